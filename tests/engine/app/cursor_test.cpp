/*
 * Checks how the cursor reads its picture file and table, keeps its hot point in place and drives
 * a device, here a recorder that holds the last values it was sent. The fixture builds a picture
 * file of two length-prefixed blocks and the matching table records in memory. load() parses both
 * and hands the table to the cursor, so a test can change the records first and then select
 * pictures. The checks compare the cursor's own fields with what reached the device. The last test
 * goes through load() of the cursor itself, with generated files in a temporary folder.
 */
#include "engine/app/cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/cursor_art.h"

namespace {

class RecordingCursorDevice : public platform::CursorDevice {
 public:
  // Copies a full CURSOR_SIZE square whatever the picture's own size, so the cursor must pass a
  // buffer of that many pixels.
  void set_picture(const std::uint32_t* p, std::int32_t hx, std::int32_t hy) override {
    pixels.assign(p, p + platform::CURSOR_SIZE * platform::CURSOR_SIZE);
    hot_x = hx, hot_y = hy;
  }
  void set_position(std::int32_t x, std::int32_t y) override { px = x, py = y; }
  void show(bool v) override { visible = v; }
  void release() override { released = true; }

  std::vector<std::uint32_t> pixels;
  // The -1 start values differ from the positions and hot spots the tests expect, so a call that
  // never came shows up.
  std::int32_t hot_x = -1, hot_y = -1, px = -1, py = -1;
  bool visible = false, released = false;
};

std::vector<std::uint8_t> picture(int w, int h, std::uint8_t fill) {
  // The header is width and height, 16 bits each with the low byte first; one palette index per
  // pixel follows, so a 4 x 4 picture takes 4 + 16 = 20 bytes.
  std::vector<std::uint8_t> p = {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                                 static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8)};
  p.insert(p.end(), static_cast<std::size_t>(w * h), fill);
  return p;
}

void add_block(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& block) {
  auto n = static_cast<std::uint32_t>(block.size());
  // The block length goes in front as 32 bits, low byte first, and does not count its own four
  // bytes.
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  file.insert(file.end(), block.begin(), block.end());
}

std::vector<std::uint8_t> record(const char* hot, std::uint32_t position) {
  std::string text = std::string("        ") + hot;  // 8 unused bytes, then 6 hot-spot digits
  std::vector<std::uint8_t> r(text.begin(), text.end());
  for (int i = 0; i < 4; ++i) r.push_back(static_cast<std::uint8_t>(position >> (8 * i)));
  return r;
}

class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Picture 1: 4 x 4 with a transparent top-left pixel; 2: 40 x 40 to be cut.
    std::vector<std::uint8_t> first = picture(4, 4, 7);
    // Byte 4 is the first pixel, just after the four header bytes.
    first[4] = 255;
    add_block(file, first);
    add_block(file, picture(40, 40, 9));
    // The second block starts at 24: four length bytes and 20 picture bytes of the first. The
    // digits give hot spots (1, 2) and (10, 20), three characters a number.
    records = {record("  1  2", 0), record(" 10 20", 4 + 20)};
    // A grey ramp: index i becomes colour (i, i, i), so index 7 must reach the device as
    // 0xFF070707.
    for (int i = 0; i < 256; ++i)
      palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = static_cast<std::uint8_t>(i);
    c.set_device(&device);
  }

  bool load() {
    c.picture_file.open_memory(file);
    std::vector<CursorPicture> table;
    std::string error;
    // Record numbers count from 1, hence the n - 1 in the callback.
    bool ok = read_cursor_table(
        static_cast<int>(records.size()), CURSOR_RECORD_DATA_LENGTH,
        [this](int n) { return records[static_cast<std::size_t>(n - 1)].data(); }, c.picture_file, table,
        error);
    last_error = error;
    // The table reaches the cursor only when the whole read succeeded.
    if (ok) c.load_tables(palette, std::move(table));
    return ok;
  }

  std::vector<std::uint8_t> file;
  std::vector<std::vector<std::uint8_t>> records;
  std::uint8_t palette[PALETTE_BYTES] = {};
  std::string last_error;
  // Declared before the cursor, so it is destroyed after the cursor that points to it.
  RecordingCursorDevice device;
  Cursor c;
};

TEST_F(CursorTest, NewPictureKeepsTheHotPoint) {
  ASSERT_TRUE(load());
  c.select(1);
  c.move_to(500, 400);
  EXPECT_EQ(c.left, 499);
  EXPECT_EQ(c.top, 398);
  // Picture 2 has hot spot (10, 20), so the corner jumps from (499, 398) to (490, 380) while the
  // hot point stays at (500, 400).
  c.select(2);
  EXPECT_EQ(c.left, 490);
  EXPECT_EQ(c.top, 380);
  EXPECT_EQ(c.left + c.hot_x, 500);
  EXPECT_EQ(c.top + c.hot_y, 400);
  EXPECT_EQ(device.px, 500);
  EXPECT_EQ(device.hot_x, 10);
  EXPECT_TRUE(device.visible);
}

TEST_F(CursorTest, IndexTwoFiftyFiveIsTransparentOthersOpaque) {
  ASSERT_TRUE(load());
  c.select(1);
  ASSERT_EQ(device.pixels.size(), 32u * 32u);
  EXPECT_EQ(device.pixels[0], 0u);
  EXPECT_EQ(device.pixels[1], 0xFF070707u);
  // The last pixel of the 4 x 4 picture, at row 3 and column 3 of the 32-pixel-wide device image.
  EXPECT_EQ(device.pixels[3 * 32 + 3], 0xFF070707u);
  EXPECT_EQ(device.pixels[4], 0u);  // outside the picture
}

TEST_F(CursorTest, LargePictureIsCutAtThirtyTwo) {
  ASSERT_TRUE(load());
  c.select(2);
  // The cursor keeps the full width of 40; only the image sent to the device is cut.
  EXPECT_EQ(c.width, 40);
  EXPECT_EQ(device.pixels[31 * 32 + 31], 0xFF090909u);
}

TEST_F(CursorTest, NumbersOutsideTheTableAreRefused) {
  ASSERT_TRUE(load());
  c.select(1);
  for (int n : {0, 3, -2, 32767}) {
    c.select(n);
    EXPECT_EQ(c.current_number, 1) << n;
  }
  c.select(CURSOR_CUSTOM);  // no custom picture yet
  EXPECT_EQ(c.current_number, 1);
  std::vector<std::uint8_t> own = picture(2, 2, 3);
  ASSERT_TRUE(c.set_custom_picture(own.data(), own.size(), 1, 1));
  c.select(CURSOR_CUSTOM);
  EXPECT_EQ(c.current_number, CURSOR_CUSTOM);
  // Five bytes hold the header and one pixel, but a 2 x 2 picture needs 4 + 4 = 8.
  EXPECT_FALSE(c.set_custom_picture(own.data(), 5, 0, 0));
}

TEST_F(CursorTest, PositionsOutsideThePictureFileAreErrors) {
  // In turn: a block at the very end, an offset far beyond it, only three bytes left for the
  // four-byte length, and an offset inside the first length. Reading at 1 gives bytes 0, 0, 0, 4,
  // a length of 67108864.
  struct Case {
    std::uint32_t position;
  } cases[] = {{static_cast<std::uint32_t>(file.size())},
               {0xFFFFFFFFu},
               {static_cast<std::uint32_t>(file.size() - 3)},
               {1}};
  for (const Case& k : cases) {
    records[1] = record(" 10 20", k.position);
    EXPECT_FALSE(load()) << k.position;
    EXPECT_NE(last_error.find("I_CURSOR.RES"), std::string::npos);
  }
}

TEST_F(CursorTest, HiddenCursorHidesOnMoveAndShowsAgain) {
  ASSERT_TRUE(load());
  c.select(1);
  // Setting the field does nothing to the device by itself; the next move_to applies it.
  c.hidden = 1;
  c.move_to(10, 10);
  EXPECT_FALSE(device.visible);
  c.hidden = 0;
  c.move_to(20, 20);
  EXPECT_TRUE(device.visible);
  EXPECT_EQ(device.px, 20);
  c.release();
  EXPECT_TRUE(device.released);
  EXPECT_EQ(c.system_cursor_balance, 0);
  c.select(1);  // nothing after release
  EXPECT_EQ(c.current_number, 0);
}

TEST(CursorFiles, DataKitPicturesLoad) {
  TempRoot root;
  BoxRecorder boxes;
  auto as_text = [](const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); };
  root.write("RESOURCE/CURSOR.RES", as_text(datakit::cursor_table_file()));
  root.write("RESOURCE/I_CURSOR.RES", as_text(datakit::cursor_picture_file()));
  // Every colour is 0x40 grey after eight leading bytes, so the pixel check below proves an opaque
  // pixel, not a particular palette index.
  root.write("RESOURCE/PAL_STD.RES", std::string(8 + PALETTE_BYTES, '\x40'));
  RecordingCursorDevice device;
  Cursor c;
  c.set_device(&device);
  c.load();
  ASSERT_EQ(c.loaded, 1);
  EXPECT_EQ(c.picture_count, 15);
  c.select(1);
  EXPECT_EQ(c.width, 12);
  EXPECT_EQ(c.height, 19);
  EXPECT_EQ(device.hot_x, 0);
  EXPECT_EQ(device.pixels[0], 0xFF404040u);  // the arrow's tip is outline
  c.select(15);
  EXPECT_EQ(c.current_number, 15);
  EXPECT_EQ(device.hot_x, 16);
}

}  // namespace
