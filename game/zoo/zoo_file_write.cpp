// The section writers of the version-24 body (everything but the units).
#include <cstdint>

#include "game/data/model_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/zoo/road_res.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_io.h"
#include "game/zoo/zoo_file_least.h"

namespace {

// The entrance and the three other unflagged kinds a map keeps.
bool kept_unflagged_kind(std::int16_t kind) { return kind == 55 || kind == 62 || kind == 63 || kind == 169; }
constexpr std::int16_t KIND_NEVER_WRITTEN = 167;
constexpr std::int16_t KIND_TRAIN_STATION = 88, KIND_BOAT_RIDE = 91;

// Writes one item record. The leading 1 tells a reader that an item follows; write_items puts a 0
// there after the last one. The type goes out by name, so its table number is not in the file.
void write_item(ZooFileOut& out, Item& item) {
  out.u8(1);
  out.name(item.custom_name, ZooFile::NAME_FIELD);
  out.name(item.item_type().name, ZooFile::NAME_FIELD);
  out.u8(item.direction);
  out.i16(item.x1);
  out.i16(item.z1);
  out.f32(item.damage);
  out.f32(item.height_offset);
  out.i16(item.face);
  // This byte is written for every item and stays 0 for kinds other than these two. A station
  // stores the masked flag itself, a boat ride 0 or 1.
  std::uint8_t open = 0;
  const std::int16_t kind = item.type_codes().kind;
  if (kind == KIND_TRAIN_STATION) {
    if (ItemTrainStation* s = item.as_train_station()) open = s->flags & ItemTrainStation::FLAG_OPEN;
  } else if (kind == KIND_BOAT_RIDE) {
    if (ItemBoatRide* r = item.as_boat_ride()) open = boat_ride_open_flag(*r) ? 1 : 0;
  }
  out.u8(open);
}

// Runs of (code, count) over the cells in grid order, a run closing at 255.
template <class Code, class Put>
void write_runs(ZooFileOut& out, const Zoo& zoo, Code code_of, Put put_code) {
  // No run is pending before the first cell, so the starting value 0 is not mistaken for one. 300
  // equal cells give (v, 255) and (v, 45).
  bool open = false;
  std::uint16_t value = 0;
  std::uint8_t count = 0;
  for (int x = 0; x < zoo.width; ++x)
    for (int y = 0; y < zoo.height; ++y) {
      const std::uint16_t v = code_of(*zoo.cell(x, y));
      // The count is one byte: a 256th cell would wrap it to 0, so that cell starts a new run of
      // the same value.
      if (open && v == value && count < 255) {
        ++count;
        continue;
      }
      if (open) {
        put_code(value);
        out.u8(count);
      }
      open = true;
      value = v;
      count = 1;
    }
  // The loop writes a run only when the next one begins, so the last is still pending here. A map
  // without cells writes nothing.
  if (open) {
    put_code(value);
    out.u8(count);
  }
}

}  // namespace

// The names go out in number order from 1, ahead of the corners, so a corner's type byte can be
// matched to a name.
void ZooFile::write_terrain(ZooFileOut& out, const Zoo& zoo) {
  const int n = terrain_res.count();
  out.u16(static_cast<std::uint16_t>(n));
  for (int i = 1; i <= n; ++i) out.name(terrain_res[static_cast<std::int16_t>(i)].name, NAME_FIELD);
  // Corners outnumber cells by one each way, hence <=: a 2 by 3 map writes 3 * 4 = 12.
  for (int x = 0; x <= zoo.width; ++x)
    for (int y = 0; y <= zoo.height; ++y) {
      const ZooCorner& c = *zoo.corner(x, y);
      out.u8(c.terrain_type());
      out.f32(c.z);
      out.u8(c.has(CORNER_BUILDABLE) ? 1 : 0);
    }
}

void ZooFile::write_zoo_rect(ZooFileOut& out, const Zoo& zoo) {
  out.i16(zoo.zoo_x1);
  out.i16(zoo.zoo_y1);
  out.i16(zoo.zoo_x2);
  out.i16(zoo.zoo_y2);
  out.i16(zoo.target_num_visitor);
}

void ZooFile::write_zones(ZooFileOut& out, const Zoo& zoo) {
  out.i16(static_cast<std::int16_t>(zoo.zone_count()));
  // Runs from the last zone to the first. A null record is written as zeros, since the count has
  // already gone out and must hold.
  for (std::int32_t n = zoo.zone_count(); n >= 1; --n) {
    const ZoneRecord* z = zoo.zone(n);
    out.i16(z ? z->x1 : 0);
    out.i16(z ? z->z1 : 0);
    out.i16(z ? z->x2 : 0);
    out.i16(z ? z->z2 : 0);
    out.u8(z ? z->kind : 0);
  }
}

// Unflagged items pass only if their kind is one of the four kept, flagged ones unless they are of
// kind 167. No count is written, so the closing 0 marks the end.
void ZooFile::write_items(ZooFileOut& out, const Zoo& zoo) {
  for (std::int32_t n = zoo.item_count(false); n >= 1; --n)
    if (Item* item = zoo.item(n, false); item && kept_unflagged_kind(item->type_codes().kind)) write_item(out, *item);
  for (std::int32_t n = zoo.item_count(true); n >= 1; --n)
    if (Item* item = zoo.item(n, true); item && item->type_codes().kind != KIND_NEVER_WRITTEN) write_item(out, *item);
  out.u8(0);
}

// Writes the key table, one road number per cell, then occupancy and the outside flag as runs. The
// runs have no total: a grid is complete when its counts add up to width * height.
void ZooFile::write_roads(ZooFileOut& out, const Zoo& zoo) {
  const int n = road_res.count();
  out.u16(static_cast<std::uint16_t>(n));
  // The key field is 25 bytes: longer keys keep their first 24 characters.
  for (int i = 1; i <= n; ++i) out.name(road_res[i].key, ROAD_KEY_FIELD);
  for (int x = 0; x < zoo.width; ++x)
    for (int y = 0; y < zoo.height; ++y) out.i16(static_cast<std::int16_t>(zoo.road_at_cell(*zoo.cell(x, y))));
  write_runs(
      out, zoo, [](const ZooCell& c) { return c.occupancy_value(); },
      [&out](std::uint16_t v) { write_occupancy_code(out, v); });
  write_runs(
      out, zoo, [](const ZooCell& c) { return static_cast<std::uint16_t>(c.has(CELL_OUTSIDE) ? 1 : 0); },
      [&out](std::uint16_t v) { out.u8(static_cast<std::uint8_t>(v)); });
}

// Turns occupancy 0 to 4 into a character: 0 gives a space, 3 gives 'P'.
void ZooFile::write_occupancy_code(ZooFileOut& out, std::uint16_t occupancy) {
  static constexpr char CODES[] = {' ', 'I', 'U', 'P', '2'};
  if (occupancy < sizeof CODES) out.u8(static_cast<std::uint8_t>(CODES[occupancy]));
}

void ZooFile::write_base_terrain(ZooFileOut& out, const Zoo& zoo) {
  // The mask drops the other bits before the range test. A number outside the table writes an
  // empty name, so the field is still there.
  const std::int16_t type = zoo.base_terrain & CORNER_TERRAIN_MASK;
  out.name(type >= 1 && type <= terrain_res.count() ? terrain_res[type].name : "", NAME_FIELD);
}

void ZooFile::write_decor(ZooFileOut& out, const Zoo& zoo) {
  // The count precedes the records, so the filtering has to finish before the first one is
  // written.
  std::vector<Decor*> kept;
  for (std::int32_t n = zoo.decor_count(); n >= 1; --n) {
    Decor* d = zoo.decor(n);
    if (!d) continue;
    const std::int16_t decor_class = decor_res.class_of(d->kind);
    if (decor_class == DECOR_CLASS_WATER_WAVE || decor_class == DECOR_CLASS_PE) continue;
    kept.push_back(d);
  }
  out.u32(static_cast<std::uint32_t>(kept.size()));
  for (Decor* d : kept) {
    // This flag tells a reader which layout follows: typed decor has its type name only, other
    // decor its model's name and a kind byte.
    const bool typed = decor_res.valid(d->kind);
    out.u8(typed ? 1 : 0);
    if (typed) {
      out.name(decor_res[d->kind].name, NAME_FIELD);
    } else {
      const bool has_model = d->model >= 1 && d->model <= model_res.count();
      out.name(has_model ? model_res[d->model].name : "", NAME_FIELD);
      out.u8(has_model ? model_res[d->model].kind : 0);
    }
    out.f32(d->heading);
    out.i16(d->cell_x);
    out.i16(d->cell_y);
    out.f32(d->position.x);
    out.f32(d->position.y);
    out.f32(d->position.z);
  }
}

void ZooFile::write_train_stations(ZooFileOut& out, const Zoo& zoo) {
  out.u32(static_cast<std::uint32_t>(zoo.train_station_count()));
  for (std::int32_t n = 1; n <= zoo.train_station_count(); ++n) {
    ItemTrainStation* s = zoo.train_station(n);
    out.i16(s ? s->x1 : 0);
    out.i16(s ? s->z1 : 0);
    // A null station writes cell 0, 0 and no pieces, so the station count holds and the loop below
    // never touches s.
    const std::int32_t m = s ? s->track_piece_count() : 0;
    out.u32(static_cast<std::uint32_t>(m));
    for (std::int32_t i = 1; i <= m; ++i) {
      const ItemTrainTrack* t = s->track_piece(i);
      out.i16(t ? t->x1 : 0);
      out.i16(t ? t->z1 : 0);
    }
  }
}

void ZooFile::write_boat_rides(ZooFileOut& out, const Zoo& zoo) {
  out.u32(static_cast<std::uint32_t>(zoo.boat_station_count()));
  for (std::int32_t n = 1; n <= zoo.boat_station_count(); ++n) {
    ItemBoatRide* r = zoo.boat_ride(n);
    out.i16(r ? r->x1 : 0);
    out.i16(r ? r->z1 : 0);
    // Taken once, so the count and the squares come from the same list; a null ride gives an empty
    // one.
    const std::vector<BoatTrackSquare> squares = r ? boat_track_squares(*r) : std::vector<BoatTrackSquare>{};
    out.u32(static_cast<std::uint32_t>(squares.size()));
    for (const BoatTrackSquare& s : squares) {
      out.i16(s.x);
      out.i16(s.y);
    }
  }
}
