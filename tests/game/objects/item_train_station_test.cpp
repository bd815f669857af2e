// The train station's track path from its pieces, with the curve check; its
// operating state; and its saved block read from bytes.
#include "game/objects/item_train_station.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/objects/item_array.h"
#include "game/objects/item_train_track.h"
#include "tests/support/temp_root.h"

namespace {

// Each test starts with a station over tiles 0 to 1 both ways, kept in the global item array as in
// the game. The track settings are global too, so they are saved first and put back at the end,
// and every item placed is noted by its id for removal.
class TrainStationPath : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = train_track_settings;
    train_track_settings = TrainTrackSettings{};  // not the kit's values another test loaded
    train_track_settings.max_step_spread = 1000.0f;  // only length and steepness judged here
    station = place<ItemTrainStation>(0, 0, 1, 1);
    station->direction = 6;
  }
  void TearDown() override {
    for (std::int32_t id : ids) item_array.remove(id);
    train_track_settings = saved;
  }
  // The footprint corners are inclusive tiles, so a track piece has both corners on the same tile.
  // The id goes on the list that TearDown removes; an item added to the array any other way would
  // stay behind for later tests.
  template <class T>
  T* place(int x1, int z1, int x2, int z2) {
    auto* item = new T;
    item->x1 = static_cast<std::int16_t>(x1);
    item->z1 = static_cast<std::int16_t>(z1);
    item->x2 = static_cast<std::int16_t>(x2);
    item->z2 = static_cast<std::int16_t>(z2);
    ids.push_back(item_array.add(item));
    return item;
  }
  // Attaching goes by item id, so the piece is placed first. The path is not rebuilt here: a test
  // calls build_track_path after its last change to the pieces.
  ItemTrainTrack* piece_at(int x, int z) {
    auto* piece = place<ItemTrainTrack>(x, z, x, z);
    station->attach_piece(piece->item_id);
    return piece;
  }
  TrainTrackSettings saved;
  ItemTrainStation* station = nullptr;
  std::vector<std::int32_t> ids;
};

}  // namespace

// Segments are numbered from 1. With no piece there is no path at all; otherwise there is one line
// through the station and one curve more than there are pieces, so one piece gives 3 segments and
// two give 4.
TEST_F(TrainStationPath, PiecesMakeALineAndCurvesThroughThem) {
  station->build_track_path();
  EXPECT_EQ(station->segment_count(), 0);
  EXPECT_EQ(station->path_length, 0.0f);

  piece_at(4, 6);
  station->build_track_path();
  ASSERT_EQ(station->segment_count(), 3);
  EXPECT_EQ(station->segment(1)->kind, 1);
  EXPECT_EQ(station->segment(2)->kind, 2);
  // Line from entry to exit, then exit -> piece -> entry: a closed loop.
  const auto end = [&](int n, float t) { return station->segment(n)->point_at(t); };
  // A tile is 32 units wide and its centre 16 in. The ends of the line are the centres of the
  // tiles just outside the station: tile -1 gives -32 + 16 = -16 and tile 2 gives 64 + 16 = 80.
  // The piece on tile (4, 6) is met at 128 + 16 = 144 and 192 + 16 = 208.
  EXPECT_NEAR(end(1, 0.0f).x, -16.0f, 1e-3f);
  EXPECT_NEAR(end(1, 1.0f).x, 80.0f, 1e-3f);
  EXPECT_NEAR(end(2, 1.0f).x, 144.0f, 1e-3f);
  EXPECT_NEAR(end(2, 1.0f).y, 208.0f, 1e-3f);
  EXPECT_NEAR(end(2, 1.0f).z, 8.0f, 1e-3f);
  EXPECT_NEAR(end(3, 1.0f).x, end(1, 0.0f).x, 1e-3f);
  float sum = 0.0f;
  for (int n = 1; n <= 3; ++n) sum += station->segment(n)->length;
  EXPECT_NEAR(station->path_length, sum, 1e-2f);
}

// One attached piece is changed in place and the path rebuilt each time. A single curve that fails
// leaves no segments, not even the station's own line.
TEST_F(TrainStationPath, ATooSteepOrTooShortCurveEmptiesThePath) {
  ItemTrainTrack* piece = piece_at(4, 6);
  train_track_settings.max_z_step = 0.5f;
  piece->height = 300.0f;
  station->build_track_path();
  EXPECT_EQ(station->segment_count(), 0);
  EXPECT_EQ(station->path_length, 0.0f);
  // The geometry is the same as in the refused build, so only the mode can account for the path
  // now being accepted.
  train_track_settings.roller_coaster = true;
  station->build_track_path();
  EXPECT_EQ(station->segment_count(), 3) << "every curve goes in roller-coaster mode";

  // The mode has to go off again, or the short curve would be accepted too. The height returns to
  // 0 so that steepness is not what refuses the path.
  train_track_settings.roller_coaster = false;
  piece->height = 0.0f;
  piece->x1 = piece->x2 = 2;  // right at the exit: a curve shorter than the least
  piece->z1 = piece->z2 = 1;
  train_track_settings.min_curve_length = 40.0f;
  station->build_track_path();
  EXPECT_EQ(station->segment_count(), 0);
}

TEST_F(TrainStationPath, OperatingNeedsOpenTwoPiecesAndACheckedPath) {
  piece_at(4, 6);
  station->build_track_path();
  station->flags = ItemTrainStation::FLAG_OPEN;
  EXPECT_FALSE(station->is_operating()) << "one piece";
  // This piece lies on the entry side. With it the path is the line and three curves: exit to
  // piece, piece to piece, and piece to entry.
  piece_at(-3, 6);
  station->build_track_path();
  ASSERT_EQ(station->segment_count(), 4);
  EXPECT_TRUE(station->is_operating());
  EXPECT_FALSE(station->can_open()) << "already open";
  // Only the flag changes and the path stays built, so the station is ready to open but not
  // operating.
  station->flags = 0;
  EXPECT_FALSE(station->is_operating());
  EXPECT_TRUE(station->can_open());
  station->flags = ItemTrainStation::FLAG_OPEN;
  // The open flag is still set here, so is_operating must look at the path as well as the flag.
  station->clear_path();
  EXPECT_FALSE(station->is_operating()) << "the check failed";
}

TEST(TrainStationBlock, ReadsFieldsAndRefusesBadValues) {
  TempRoot root;
  // Reads the bytes as one block of the body.
  const auto read = [](ItemTrainStation& station, const std::uint8_t* bytes, std::uint32_t n) {
    {
      // The inner scope ends the writing File before the same name is opened for reading.
      File f;
      if (!f.create("BLOCK.BIN", false, true) || !f.write(bytes, n)) return false;
    }
    File f;
    return f.open_read("BLOCK.BIN", false, true) && station.read_block(f);
  };
  // The layout is packed: flags at byte 0, model variant at 1, car count at 2, a stored 32-bit
  // pointer at 3 to 6, the price at 7 to 10 and the path length at 11 to 14. The floats are not
  // aligned, hence memcpy.
  std::uint8_t block[15] = {ItemTrainStation::FLAG_OPEN | ItemTrainStation::FLAG_REVERSE, 2, 4, 0x78, 0x56, 0, 0};
  const float price = 3.5f, length = 410.25f;
  std::memcpy(block + 7, &price, 4);  // little-endian host
  std::memcpy(block + 11, &length, 4);
  ItemTrainStation station;
  EXPECT_EQ(image_size(station), 15u);
  ASSERT_TRUE(read(station, block, sizeof block));
  EXPECT_EQ(station.flags, 5);
  EXPECT_EQ(station.model_variant, 2);
  EXPECT_EQ(station.car_count, 4);
  // All that survives of the stored pointer is whether it was nonzero, here 0x5678.
  EXPECT_TRUE(station.saved_system);
  EXPECT_EQ(station.system, nullptr) << "a stored pointer is never used";
  EXPECT_EQ(station.admission, 3.5f);
  EXPECT_EQ(station.path_length, 410.25f);

  // Variant 2 was accepted above and 3 is refused, with all the other bytes zero so that nothing
  // else can be the cause.
  std::uint8_t bad_variant[15] = {0, 3};
  EXPECT_FALSE(read(station, bad_variant, sizeof bad_variant));
  EXPECT_EQ(station.model_variant, 2) << "a refused block changes nothing";
  // Bytes 7 to 10 read as 0x7FC00000 in little-endian order, which is a float NaN in the price.
  std::uint8_t nan_price[15] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0xC0, 0x7F};
  EXPECT_FALSE(read(station, nan_price, sizeof nan_price));
  // The three bytes end after the car count. The fields behind it become zero instead of keeping
  // the earlier read's values, such as the length 410.25.
  const std::uint8_t shorter[3] = {1, 1, 1};
  ASSERT_TRUE(read(station, shorter, 3)) << "a shorter stored image leaves the rest zero";
  EXPECT_EQ(station.model_variant, 1);
  EXPECT_FALSE(station.saved_system);
  EXPECT_EQ(station.path_length, 0.0f);
}

TEST_F(TrainStationPath, ReleasingTheStationDropsItsPathButKeepsItsPieces) {
  piece_at(4, 6);
  station->build_track_path();
  ASSERT_EQ(station->segment_count(), 3);
  station->release();
  EXPECT_EQ(station->segment_count(), 0);
  EXPECT_EQ(station->path_length, 0.0f);
  EXPECT_EQ(station->piece_count(), 1);
}

TEST_F(TrainStationPath, LinkingPutsPiecesFirstOrAfterTheirAnchor) {
  // These are placed without piece_at, so they belong to no station until link_station is called.
  auto* a = place<ItemTrainTrack>(4, 6, 4, 6);
  auto* b = place<ItemTrainTrack>(5, 6, 5, 6);
  auto* c = place<ItemTrainTrack>(6, 6, 6, 6);
  // A null anchor and the station itself both mean the front of the list. The order grows from a,
  // to b a, to b c a, since c goes right behind its anchor b.
  station->link_station(*a, nullptr);
  station->link_station(*b, station);  // first again
  station->link_station(*c, b);
  ASSERT_EQ(station->track_piece_count(), 3);
  EXPECT_EQ(station->track_piece(1), b);
  EXPECT_EQ(station->track_piece(2), c);
  EXPECT_EQ(station->track_piece(3), a);
  EXPECT_EQ(ItemTrainStation::station_of(*c), station);
  station->unlink_piece(*c);
  EXPECT_EQ(station->track_piece_count(), 2);
  EXPECT_EQ(ItemTrainStation::station_of(*c), nullptr);
}
