// The version-24 section readers (everything but the units). Every count,
// index and coordinate is checked: records off the map are skipped, counts
// larger than the file stop the load, unknown names are replaced or skipped.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/core/util.h"
#include "game/data/model_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/decor_res.h"
#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_settings.h"
#include "game/objects/item_train_station.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/road_res.h"
#include "game/zoo/walk_changes.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_io.h"
#include "game/zoo/zoo_file_least.h"

namespace {

constexpr std::int16_t KIND_TRAIN_STATION = 88, KIND_BOAT_RIDE = 91, KIND_BRIDGE = 92;
constexpr std::int16_t CLASS_ANIMAL_FOOD = 15;
constexpr std::uint8_t STATION_REOPEN = 0x02;
constexpr int NAME = ZooFile::NAME_FIELD;

// A terrain of the stored list by its position; 1 for anything unknown.
std::uint8_t terrain_of(ZooFileIn& in, const StoredNames& names, std::int32_t position) {
  // Position 0 or one past the list has no name and becomes terrain 1 without a note. A name is
  // noted when the tables lack it or its number does not fit the corner's terrain bits.
  const char* name = names.at(position);
  const std::int16_t found = name ? terrain_res.find_terrain(name) : 0;
  if (found >= 1 && found <= CORNER_TERRAIN_MASK) return static_cast<std::uint8_t>(found);
  if (name) in.note_unknown("terrain", name);
  return 1;
}

bool finite(float v) { return std::isfinite(v); }

// Compares up to n characters ignoring case. Strings that both end earlier count as equal; if just
// one ends, its terminator mismatches, so neither is read past its end.
bool same_prefix(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i, ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    if (*a == 0) return true;
  }
  return true;
}

// The old wall-piece names, "qv_wallNx" becoming "qv_wallN-8", "-P" or "-4".
void map_old_wall_name(char (&name)[ItemType::NAME_LENGTH + 1]) {
  // The length test guarantees that name[7] and name[8] are the digit and the letter examined
  // next.
  if (std::strlen(name) != 9 || !same_prefix(name, "qv_wall", 7)) return;
  // Setting bit 0x20 folds an upper-case letter to lower case, so 'B' is handled as 'b'.
  const char n = name[7], letter = static_cast<char>(name[8] | 0x20);
  if (n < '1' || n > '4' || letter < 'a' || letter > 'c') return;
  static constexpr char SUFFIX[] = {'8', 'P', '4'};
  // The name grows from 9 to 10 characters: "qv_wall2b" gets '-' at index 8, 'P' at 9 and the
  // terminator at 10, giving "qv_wall2-P".
  name[8] = '-';
  name[9] = SUFFIX[letter - 'a'];
  name[10] = '\0';
}

// One item as stored, before any check. Fields that a version lacks keep these defaults, so the
// steps after reading need no version number.
struct ItemRecord {
  char custom[NAME + 1] = {};
  char type_name[ItemType::NAME_LENGTH + 1] = {};
  std::uint8_t direction = 0;
  std::int16_t x = 0, y = 0;
  float damage = 0.0f, height_offset = 0.0f;
  std::int16_t face = 0;
  std::uint8_t open = 0;
  bool has_open = true;  // false before version 13
};

// The record as the version stores it: the custom name from 18, damage from
// 14, height offset from 19, texture variant from 16, open flag from 13.
void read_item_record(ZooFileIn& in, ItemRecord& r, int version) {
  // The order of these reads is the file layout, and a wrong version test would shift everything
  // behind it. A version-13 record, for example, is type name, direction, x, y and open flag.
  if (version >= 18) in.name(r.custom, NAME);
  in.name(r.type_name, NAME);
  r.direction = in.u8();
  r.x = in.i16();
  r.y = in.i16();
  if (version >= 14) r.damage = in.f32();
  if (version >= 19) r.height_offset = in.f32();
  if (version >= 16) r.face = in.i16();
  r.has_open = version >= 13;
  if (r.has_open) r.open = in.u8();
}

// The type must be known and the rectangle fit the map; values must be
// numbers. An odd direction is kept: the item takes its footprint unturned,
// as an item does for any direction other than a quarter turn.
std::int16_t checked_item_type(ZooFileIn& in, const Zoo& zoo, ItemRecord& r) {
  // The rename comes first so that both the lookup and the note about an unknown name see the new
  // form.
  map_old_wall_name(r.type_name);
  const int type = item_res.find(r.type_name);
  if (type == 0) {
    in.note_unknown("item type", r.type_name);
    return 0;
  }
  // NaN compares false with everything and would pass through the later clamp of the damage, so it
  // is stopped here. Such a record is dropped without a note.
  if (r.direction > 7 || !finite(r.damage) || !finite(r.height_offset)) return 0;
  const ItemType& t = item_res.types[static_cast<std::size_t>(type)];
  // A size below 1 counts as one tile, which keeps the far corner from falling before the origin.
  const int w = std::max<int>(1, t.width_for(r.direction)), d = std::max<int>(1, t.depth_for(r.direction));
  // Testing two opposite corners covers the whole rectangle: at x 10 with width 3 the last column
  // tested is 12.
  if (!zoo.in_map(r.x, r.y) || !zoo.in_map(r.x + w - 1, r.y + d - 1)) return 0;
  return static_cast<std::int16_t>(type);
}

// Places a record that checked_item_type has accepted and copies the stored values onto the new
// item. When add_item gives no item, the record is lost and loading goes on.
void apply_item_record(Zoo& zoo, std::int16_t type, const ItemRecord& r) {
  Item* item = zoo.add_item(type, r.direction, r.x, r.y, false, false);
  if (!item) return;
  item->flags |= ITEM_NOT_PLACED_BY_PLAYER;
  item->clear_name();
  if (r.custom[0]) item->set_name(r.custom);
  item->damage = std::clamp(r.damage, 0.0f, 100.0f);
  item->set_height_offset(r.height_offset);
  // A stored variant above what this type offers becomes its highest one, a negative one 0.
  item->face = std::clamp<std::int16_t>(r.face, 0, item->item_type().face_count());
  const ItemTypeCodes codes = item->type_codes();
  // Files before version 13 store no open flag: the station stays shut.
  if (r.has_open && codes.kind == KIND_TRAIN_STATION) {
    // This only marks the station. Its tracks are linked by a later section, and
    // reopen_train_stations then opens the marked stations that can open.
    if (ItemTrainStation* s = item->as_train_station())
      s->flags = static_cast<std::uint8_t>(r.open ? (s->flags | STATION_REOPEN) : (s->flags & ~STATION_REOPEN));
  } else if (r.has_open && codes.kind == KIND_BOAT_RIDE) {
    // The flag is provisional: reopen_boat_rides clears it and opens the ride properly if its
    // finished track allows. Bit 0 alone counts here, while any nonzero value marks a station.
    if (ItemBoatRide* ride = item->as_boat_ride()) set_boat_ride_open_flag(*ride, r.open & 1);
  }
  // Portions are not part of the item record, so food starts with the number from the settings.
  if (codes.item_class == CLASS_ANIMAL_FOOD) item->portion_count = item_settings.food_portions;
}

// A road key of the 25-byte field: the whole key, or failing that the one
// key whose first 24 characters it is (longer keys were cut when written).
std::int32_t road_type_of(ZooFileIn& in, const char* key) {
  // Zero from the lookup means not found, so a complete key returns at once and the prefix search
  // is left for the rest.
  if (const std::int32_t found = road_res.find(key)) return found;
  constexpr std::size_t CUT = ZooFile::ROAD_KEY_FIELD - 1;
  // A shorter key cannot have been cut, so it gets no prefix search. If several keys share these
  // 24 characters, the lowest index wins.
  if (std::strlen(key) == CUT)
    for (int i = 1; i <= road_res.count(); ++i)
      if (same_prefix(road_res[i].key, key, CUT)) return i;
  in.note_unknown("road type", key);
  return 1;
}

// Runs over the cells in grid order until width x height are covered; each
// run's count is clamped to the cells left.
template <class Apply>
void read_runs(ZooFileIn& in, Zoo& zoo, bool occupancy, Apply apply) {
  // Widened to 64 bits before multiplying, so the cell count cannot overflow.
  const std::int64_t total = std::int64_t(zoo.width) * zoo.height;
  std::int64_t done = 0;
  while (done < total && !in.damaged()) {
    std::uint16_t value = 0;
    if (occupancy)
      ZooFile::read_occupancy_code(in, value);
    else
      value = in.u8();
    // The count is one byte, so a run covers at most 255 cells and long stretches take several
    // runs. With 10 cells left, a run of 200 covers just those 10.
    const std::int64_t count = std::min<std::int64_t>(in.u8(), total - done);
    // An empty run would never advance and could be repeated without end. After damage the count
    // is also 0, but then the problem is already recorded and the outer loop ends by itself.
    if (count == 0 && !in.damaged()) {
      in.fail("a cell run is empty");
      return;
    }
    // Cells run down y first, then on to the next x: with a height of 100, cell 250 is x 2, y 50.
    for (std::int64_t i = 0; i < count; ++i, ++done)
      apply(*zoo.cell(static_cast<int>(done / zoo.height), static_cast<int>(done % zoo.height)), value);
  }
}

Item* flagged_item_at(const Zoo& zoo, std::int16_t x, std::int16_t y) {
  for (std::int32_t n = zoo.item_count(true); n >= 1; --n)
    if (Item* item = zoo.item(n, true); item && item->x1 == x && item->z1 == y) return item;
  return nullptr;
}

}  // namespace

// Makes the search available to the code that puts loaded units back inside the item they were
// stored in, which knows that item only by its origin.
Item* zoo_file_item_at(const Zoo& zoo, std::int16_t x, std::int16_t y) { return flagged_item_at(zoo, x, y); }

// Reads a list of terrain names, then one entry for each corner of the grid. An entry holds a
// position in that list rather than a terrain number, so a map survives a reordering of the
// terrain tables.
void ZooFile::read_terrain(ZooFileIn& in, Zoo& zoo) {
  const std::uint16_t n = in.u16();
  if (!in.need(n, NAME)) return;
  StoredNames names;
  names.read(in, n, NAME);
  // Six bytes are the type, the height and the editable flag. Corners outnumber cells by one each
  // way: a 64 x 64 map has 65 x 65 = 4225 of them, or 25350 bytes. The loop does not test for
  // damage, so a short file has to stop here before zeros overwrite corners.
  if (!in.need(std::uint64_t(zoo.width + 1) * (zoo.height + 1), 6)) return;
  for (int x = 0; x <= zoo.width; ++x)
    for (int y = 0; y <= zoo.height; ++y) {
      ZooCorner& c = *zoo.corner(x, y);
      const std::uint8_t type = in.u8();
      const float z = in.f32();
      const std::uint8_t editable = in.u8();
      c.set_terrain_type(terrain_of(in, names, type));
      // A height that is no number becomes 0, since clamping would let NaN through; others are
      // held within the ground's reach.
      c.z = finite(z) ? std::clamp(z, -GROUND_REACH, GROUND_REACH) : 0.0f;
      c.set_bit(CORNER_BUILDABLE, (editable & 1) != 0);
    }
}

// Versions 1 to 3: the name list is read and not used, the stored numbers
// are the terrains themselves, and the corner grid has twice the resolution:
// only entries at even x and even y reach the map.
void ZooFile::read_terrain_v1(ZooFileIn& in, Zoo& zoo) {
  const std::uint16_t n = in.u16();
  if (!in.need(n, NAME)) return;
  StoredNames names;
  names.read(in, n, NAME);
  // For a map 64 cells wide the old grid has 129 columns, x 0 to 128, whose even ones become
  // corners 0 to 64.
  const std::uint64_t side_x = 2 * std::uint64_t(zoo.width) + 1, side_y = 2 * std::uint64_t(zoo.height) + 1;
  if (!in.need(side_x * side_y, 6)) return;
  for (int x = 0; x <= 2 * zoo.width; ++x)
    for (int y = 0; y <= 2 * zoo.height; ++y) {
      std::uint8_t type = in.u8() & CORNER_TERRAIN_MASK;
      const float z = in.f32();
      const std::uint8_t editable = in.u8();
      // This comes after the three reads because the bytes of a skipped entry must be consumed
      // too.
      if ((x & 1) || (y & 1)) continue;
      // A number the tables do not have becomes the first terrain.
      if (type < 1 || type > terrain_res.count()) type = 1;
      ZooCorner& c = *zoo.corner(x / 2, y / 2);
      c.set_terrain_type(type);
      c.z = finite(z) ? std::clamp(z, -GROUND_REACH, GROUND_REACH) : 0.0f;
      c.set_bit(CORNER_BUILDABLE, (editable & 1) != 0);
    }
}

namespace {

// Versions 13 to 20 store the rectangle alone; the target keeps its value.
void read_zoo_rect_as(ZooFileIn& in, Zoo& zoo, bool with_target) {
  std::int16_t v[5];
  for (int i = 0; i < 4; ++i) v[i] = in.i16();
  // Without a stored target nothing is read here, which leaves the stream at the next section.
  v[4] = with_target ? in.i16() : zoo.target_num_visitor;
  // The stored corners may come in any order; sorting them gives clamp_to_map a rectangle with its
  // lower corner first.
  int x1 = std::min(v[0], v[2]), y1 = std::min(v[1], v[3]), x2 = std::max(v[0], v[2]), y2 = std::max(v[1], v[3]);
  // If the clamp refuses the rectangle, the zoo keeps the one it had, while the target below is
  // still set.
  if (zoo.clamp_to_map(x1, y1, x2, y2)) {
    zoo.zoo_x1 = static_cast<std::int16_t>(x1);
    zoo.zoo_y1 = static_cast<std::int16_t>(y1);
    zoo.zoo_x2 = static_cast<std::int16_t>(x2);
    zoo.zoo_y2 = static_cast<std::int16_t>(y2);
  }
  zoo.target_num_visitor = std::max<std::int16_t>(v[4], 0);
}

}  // namespace

void ZooFile::read_zoo_rect(ZooFileIn& in, Zoo& zoo) { read_zoo_rect_as(in, zoo, true); }
void ZooFile::read_zoo_rect_v13(ZooFileIn& in, Zoo& zoo) { read_zoo_rect_as(in, zoo, false); }

void ZooFile::read_zones(ZooFileIn& in, Zoo& zoo) {
  const std::int16_t n = in.i16();
  // Rejected before the cast below, which would turn -1 into a huge unsigned count.
  if (n < 0) return in.fail("a negative zone count");
  // Nine bytes are four 16-bit coordinates and the kind.
  if (!in.need(static_cast<std::uint64_t>(n), 9)) return;
  for (int i = 0; i < n && !in.damaged(); ++i) {
    const std::int16_t a = in.i16(), b = in.i16(), c = in.i16(), d = in.i16();
    const std::uint8_t kind = in.u8();
    int x1 = std::min(a, c), y1 = std::min(b, d), x2 = std::max(a, c), y2 = std::max(b, d);
    // A refused zone is simply left out; its bytes are already consumed, so the next one reads
    // correctly.
    if (zoo.clamp_to_map(x1, y1, x2, y2)) zoo.add_zone(x1, y1, x2, y2, kind);
  }
}

namespace {

void read_items_as(ZooFileIn& in, Zoo& zoo, int version) {
  // The hold lasts until the function returns by whichever path, so it spans every item added in
  // this section.
  const Zoo::CageItemsHold hold(zoo);
  while (!in.damaged()) {
    // The section stores no count: 1 announces a record and 0 ends the list. A read past the end
    // of the file also gives 0, so the loop stops there with the failure recorded.
    const std::uint8_t marker = in.u8();
    if (marker == 0) return;
    if (marker != 1) return in.fail("an unknown item marker");
    ItemRecord r;
    read_item_record(in, r, version);
    // A record cut short is partly zeros and must not be placed as if it were real.
    if (in.damaged()) return;
    // Type 0 means the record was refused; it has been read in full, so the loop goes on with the
    // next marker.
    if (const std::int16_t type = checked_item_type(in, zoo, r)) apply_item_record(zoo, type, r);
  }
}

}  // namespace

// 19 is the highest version that read_item_record tests for, so this layout serves later versions
// as well. The readers below each pass the version at which their layout begins.
void ZooFile::read_items(ZooFileIn& in, Zoo& zoo) { read_items_as(in, zoo, 19); }
void ZooFile::read_items_v1(ZooFileIn& in, Zoo& zoo) { read_items_as(in, zoo, 1); }
void ZooFile::read_items_v13(ZooFileIn& in, Zoo& zoo) { read_items_as(in, zoo, 13); }
void ZooFile::read_items_v14(ZooFileIn& in, Zoo& zoo) { read_items_as(in, zoo, 14); }
void ZooFile::read_items_v16(ZooFileIn& in, Zoo& zoo) { read_items_as(in, zoo, 16); }
void ZooFile::read_items_v18(ZooFileIn& in, Zoo& zoo) { read_items_as(in, zoo, 18); }

namespace {

// The road types of every version; the occupancy runs from version 6 (read
// and not applied), the outside-area runs from 20.
void read_roads_as(ZooFileIn& in, Zoo& zoo, int version) {
  const std::uint16_t n = in.u16();
  if (!in.need(n, ZooFile::ROAD_KEY_FIELD)) return;
  StoredNames names;
  names.read(in, n, ZooFile::ROAD_KEY_FIELD);
  // Two bytes per cell are checked up front, because the loop would otherwise fill the rest of a
  // short map with type 0.
  if (!in.need(std::uint64_t(zoo.width) * zoo.height, 2)) return;
  // Each listed key is looked up once, on first use.
  std::vector<std::int32_t> types(static_cast<std::size_t>(n) + 1, -1);
  for (int x = 0; x < zoo.width; ++x)
    for (int y = 0; y < zoo.height; ++y) {
      const std::uint16_t position = in.u16();
      std::int32_t type = 0;
      // A position past the list becomes road type 1, while 0 stays type 0.
      if (position > n) {
        type = 1;
      } else if (position > 0) {
        // The reference writes the result back into the cache, so an unknown key is noted once for
        // the file instead of once for each cell that uses it.
        std::int32_t& known = types[position];
        if (known < 0) known = road_type_of(in, names.at(position));
        type = known;
      }
      zoo.set_road(x, y, static_cast<std::uint16_t>(type));
    }
  if (version < 6) return;
  // The runs are consumed only to bring the stream to whatever follows them.
  read_runs(in, zoo, true, [](ZooCell&, std::uint16_t) {});
  if (version < 20) return;
  note_walk_change();
  // A zero clears the flag as well, so no cell keeps an earlier value.
  read_runs(in, zoo, false, [](ZooCell& c, std::uint16_t v) { c.set_flag(CELL_OUTSIDE, v != 0); });
  // The pieces are recalculated after all runs are in, so none is worked out from a half-read
  // layer.
  for (std::int32_t id = zoo.road_piece_array.size(); id >= 1; --id)
    if (RoadPiece* piece = zoo.road_piece_array.get(id)) piece->recal_outside(zoo);
}

}  // namespace

void ZooFile::read_roads(ZooFileIn& in, Zoo& zoo) { read_roads_as(in, zoo, 20); }
void ZooFile::read_roads_v1(ZooFileIn& in, Zoo& zoo) { read_roads_as(in, zoo, 1); }
void ZooFile::read_roads_v6(ZooFileIn& in, Zoo& zoo) { read_roads_as(in, zoo, 6); }

void ZooFile::read_occupancy_code(ZooFileIn& in, std::uint16_t& occupancy) { occupancy = occupancy_of_code(in.u8()); }

// Translates the occupancy letter of the file. Other bytes, including the zero that a damaged read
// gives, count as free.
std::uint16_t ZooFile::occupancy_of_code(std::uint8_t code) {
  switch (code) {
    case 'I': return OCCUPANCY_ITEM;
    case 'U': return OCCUPANCY_UNIT;
    case 'P': return OCCUPANCY_GATE;
    case '2': return OCCUPANCY_GATE_UNIT;
    default: return OCCUPANCY_FREE;
  }
}

void ZooFile::read_base_terrain(ZooFileIn& in, Zoo& zoo) {
  char name[NAME + 1];
  in.name(name, NAME);
  // An empty name leaves 0, whereas a name that cannot be used is noted and becomes terrain 1.
  std::uint8_t type = 0;
  if (name[0]) {
    const std::int16_t found = terrain_res.find_terrain(name);
    if (found < 1 || found > CORNER_TERRAIN_MASK) in.note_unknown("terrain", name);
    type = found >= 1 && found <= CORNER_TERRAIN_MASK ? static_cast<std::uint8_t>(found) : 1;
  }
  // Only the terrain bits are replaced; the other bits of base_terrain keep their values.
  zoo.base_terrain = static_cast<std::uint8_t>((zoo.base_terrain & ~CORNER_TERRAIN_MASK) | type);
}

void ZooFile::read_decor(ZooFileIn& in, Zoo& zoo) {
  const std::uint32_t n = in.u32();
  // This is the size of a typed record, the smaller of the two forms; an untyped one has a further
  // byte for the model kind.
  if (!in.need(n, 1 + NAME + 4 + 4 + 12)) return;
  for (std::uint32_t i = 0; i < n && !in.damaged(); ++i) {
    const bool typed = in.u8() == 1;
    char name[NAME + 1];
    in.name(name, NAME);
    // The byte exists in untyped records alone, so reading it for a typed one would shift the
    // heading and all that follows.
    const std::uint8_t model_kind = typed ? 0 : in.u8();
    const float heading = in.f32();
    const std::int16_t x = in.i16(), y = in.i16();
    platform::Vector position;
    position.x = in.f32();
    position.y = in.f32();
    position.z = in.f32();
    // Tested once the record is fully read, so skipping it leaves the stream at the next. The
    // damage test is needed because a zeroed record would otherwise look like a valid one at cell
    // (0, 0).
    if (in.damaged() || !zoo.in_map(x, y) || !finite(heading) || !finite(position.x) || !finite(position.y) ||
        !finite(position.z))
      continue;
    // A typed record names a decoration kind, an untyped one a model directly; add_decor gets 0
    // for the one not used.
    if (typed) {
      if (const int kind = decor_res.find(name))
        zoo.add_decor(static_cast<std::int16_t>(kind), 0, x, y, position, heading);
      else
        in.note_unknown("decoration", name);
    } else if (const std::int16_t model = model_res.find(name, model_kind & 1)) {
      zoo.add_decor(0, model, x, y, position, heading);
    } else {
      in.note_unknown("model", name);
    }
  }
}

// Links the stored track pieces to their stations. Stations and pieces are looked up among the
// zoo's items, so the item section must have been read before.
void ZooFile::read_train_stations(ZooFileIn& in, Zoo& zoo) {
  const std::uint32_t n = in.u32();
  if (n < 1 || !in.need(n, 8)) return;
  // Gathered once for all stations, so each stored position is searched among tracks rather than
  // among all items.
  std::vector<ItemTrainTrack*> tracks;
  for (std::int32_t i = 1; i <= zoo.item_count(true); ++i)
    if (Item* item = zoo.item(i, true); item && item->as_train_track()) tracks.push_back(item->as_train_track());
  for (std::uint32_t i = 0; i < n && !in.damaged(); ++i) {
    const std::int16_t x = in.i16(), y = in.i16();
    const std::uint32_t m = in.u32();
    if (!in.need(m, 4)) return;
    ItemTrainStation* station = nullptr;
    for (std::int32_t s = 1; s <= zoo.train_station_count() && !station; ++s)
      if (ItemTrainStation* t = zoo.train_station(s); t && t->x1 == x && t->z1 == y) station = t;
    for (std::uint32_t j = 0; j < m && !in.damaged(); ++j) {
      const std::int16_t px = in.i16(), py = in.i16();
      // With no station at the stored origin, its positions are still read to reach the next
      // station.
      if (!station) continue;
      // The last matching track wins, and the station_id test passes over pieces that already
      // belong to a station.
      auto it = std::find_if(tracks.rbegin(), tracks.rend(), [&](ItemTrainTrack* t) {
        return t->x1 == px && t->z1 == py && t->station_id == 0;
      });
      if (it == tracks.rend()) continue;
      // The anchor is the piece linked last, so the chain grows in stored order; the first piece
      // has none.
      const Item* anchor = station->piece_count() > 0 ? station->track_piece(station->piece_count()) : nullptr;
      station->link_station(**it, anchor);
    }
    // Built once, after the station has all the pieces that were found.
    if (station) station->build_track_path();
  }
}

namespace {

// The bridge lies over the 8 x 8 square at (px, py) in one of its four ways.
bool bridge_over(const Item& bridge, std::int16_t px, std::int16_t py) {
  // Half the side of a square. For a square at (20, 20) the accepted bridge origins are (18, 23),
  // (18, 19), (19, 18) and (23, 18).
  constexpr int H = 4;
  const int ix = bridge.x1, iy = bridge.z1;
  return (px == ix + 2 && py + H - 1 == iy) || (px == ix + 2 && py - 1 == iy) || (px - 1 == ix && py - 2 == iy) ||
         (px + H - 1 == ix && py - 2 == iy);
}

// Gives the ride each bridge that crosses its track, comparing every bridge with the ride's
// squares. The squares must all be in place by then, or bridges over missing ones are passed over.
void enter_bridges(const Zoo& zoo, ItemBoatRide& ride) {
  const std::vector<BoatTrackSquare> squares = boat_track_squares(ride);
  for (std::int32_t i = 1; i <= zoo.item_count(true); ++i) {
    Item* item = zoo.item(i, true);
    if (!item || item->type_codes().kind != KIND_BRIDGE) continue;
    for (auto s = squares.rbegin(); s != squares.rend(); ++s)
      if (bridge_over(*item, s->x, s->y)) {
        ride.add_bridge(item->item_id);
        // One match is enough: a bridge lying over several squares is added once.
        break;
      }
  }
}

}  // namespace

// Rebuilds the track of each stored ride from its squares, then closes it off and adds the
// bridges. Like the stations, the rides must already exist as items.
void ZooFile::read_boat_rides(ZooFileIn& in, Zoo& zoo) {
  const std::uint32_t n = in.u32();
  if (n < 1 || !in.need(n, 8)) return;
  for (std::uint32_t i = 0; i < n && !in.damaged(); ++i) {
    const std::int16_t x = in.i16(), y = in.i16();
    const std::uint32_t m = in.u32();
    // Each square takes four bytes; a larger count than the file can hold marks it damaged and
    // ends the section.
    if (!in.need(m, 4)) return;
    ItemBoatRide* ride = nullptr;
    for (std::int32_t r = 1; r <= zoo.boat_station_count() && !ride; ++r)
      if (ItemBoatRide* b = zoo.boat_ride(r); b && b->x1 == x && b->z1 == y) ride = b;
    for (std::uint32_t j = 0; j < m && !in.damaged(); ++j) {
      // Read before the tests below, so squares that are skipped or have no ride do not shift the
      // next ones.
      const std::int16_t px = in.i16(), py = in.i16();
      // Squares off the map are skipped.
      if (ride && zoo.in_map(px, py) && zoo.in_map(px + 7, py + 7)) add_boat_track_square(*ride, px, py);
    }
    if (!ride) continue;
    // Linking and the loop test need the complete set of squares, so this waits until the inner
    // loop is done. Reopening the ride comes later still and asks can_open.
    finish_boat_track(*ride);
    enter_bridges(zoo, *ride);
  }
}
