// The item base record of saved games, after the game object's: the 90-byte
// image, the server figure's own record, the units inside, the custom name,
// the three 48-byte running-order records and, per running order, its code
// and its animation entry's group, action and condition.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_name.h"
#include "engine/core/saved_rules.h"
#include "game/data/animation_res.h"
#include "game/data/order_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/objects/item_standard_server.h"
#include "game/objects/repair_effect.h"
#include "game/objects/saved_blocks.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr std::size_t ORDER_RECORD_SIZE = 48;
constexpr float MINUTES_PER_DAY = 1440.0f;

// One running-order record as it lies in the order block: the run's values,
// its pointers and callbacks as presence words.
struct StoredOrder {
  std::uint32_t performer = 0, definition = 0;
  std::int16_t target_x = 0, target_z = 0;
  std::int32_t item = 0;
  std::int16_t parameter1 = 0, parameter2 = 0, parameter3 = 0;
  std::uint32_t entry = 0, on_begin = 0, on_end = 0, end_test = 0, custom_start = 0;
  std::int16_t current = 0;
  std::uint32_t start_time = 0;

  template <class Io>
  void image_fields(Io& io) {
    io.u32(performer).u32(definition).i16(target_x).i16(target_z).i32(item);
    io.i16(parameter1).i16(parameter2).i16(parameter3);
    io.u32(entry).u32(on_begin).u32(on_end).u32(end_test).u32(custom_start);
    io.i16(current).u32(start_time);
  }

  static StoredOrder of(const OrderRun& r) {
    StoredOrder s;
    s.performer = r.performer ? 1 : 0;
    s.definition = r.definition ? 1 : 0;
    s.target_x = r.target_x;
    s.target_z = r.target_z;
    s.item = r.item;
    s.parameter1 = r.parameter1;
    s.parameter2 = r.parameter2;
    s.parameter3 = r.parameter3;
    s.entry = r.entry ? 1 : 0;
    s.on_begin = r.on_begin ? 1 : 0;
    s.on_end = r.on_end ? 1 : 0;
    s.end_test = r.end_test ? 1 : 0;
    s.custom_start = r.custom_start ? 1 : 0;
    s.current = r.current;
    s.start_time = r.start_time;
    return s;
  }
};

struct StoredOrderBlock {
  StoredOrder orders[Item::MAX_ORDERS];
  template <class Io>
  void image_fields(Io& io) {
    for (StoredOrder& o : orders) o.image_fields(io);
  }
};

// The cells an item covers lie on its zoo's map (on the largest map when it
// belongs to no zoo yet): the map's code indexes its corners unchecked.
bool rectangle_fits(const Item& item) {
  if (item.x1 < 0 || item.z1 < 0 || item.x1 > item.x2 || item.z1 > item.z2) return false;
  const Zoo* zoo = zoo_array.get(item.zoo_id);
  const int width = zoo ? zoo->width : Zoo::MAX_SIDE, height = zoo ? zoo->height : Zoo::MAX_SIDE;
  return item.x2 < width && item.z2 < height;
}

// A time of day in minutes. Builds before this layout kept the figure's
// presence word (1) where the time now lies: a value no clock gives, so
// those saves are refused rather than read with their fields crossed.
bool switch_time_sound(float minutes) {
  if (!(minutes >= 0.0f && minutes <= MINUTES_PER_DAY)) return false;
  return minutes == 0.0f || minutes >= std::numeric_limits<float>::min();
}

// Items stand on the ground and may be raised as far again.
constexpr float ITEM_HEIGHT_REACH = 2.0f * GROUND_REACH;

// What a stored item must hold before the game uses it, and why.
const SavedRule<Item> ITEM_RULES[] = {
    {"item type", [](const Item& i) { return i.type >= 1 && i.type <= item_res.count(); },
     "the item table is indexed by it"},
    {"order count", [](const Item& i) { return i.order_count <= Item::MAX_ORDERS; },
     "it indexes the order block"},
    // A decision: the list is made as long as the type's places, as a new
    // item's is; a stored count above them is a state no game reaches.
    {"units inside", [](const Item& i) { return i.inside_count <= i.item_type().max_live_inside; },
     "the units inside are kept in the type's places"},
    {"direction", [](const Item& i) { return i.direction < 8; },
     "footprints turn and eight-way tables are read by it"},
    {"height",
     [](const Item& i) {
       return saved_range::within(i.height, -ITEM_HEIGHT_REACH, ITEM_HEIGHT_REACH) &&
              saved_range::within(i.height_offset, -ITEM_HEIGHT_REACH, ITEM_HEIGHT_REACH);
     },
     "the actor stands and the units climb at it"},
    {"damage", [](const Item& i) { return !std::isnan(i.damage); },
     "read as 0 to 100, it decides breakdowns"},
    {"cells", rectangle_fits, "the map's cells and corners are indexed by them unchecked"},
    {"switch time", [](const Item& i) { return switch_time_sound(i.effect_switch_time); },
     "the effect switches when the calendar's minutes pass it"},
};

bool write_order_codes(File& file, const OrderRun& r) {
  if (r.definition && !write_i16_block(file, r.definition->number)) return false;
  if (!r.entry) return true;
  return write_i16_block(file, r.entry->group) && write_i16_block(file, r.entry->action) &&
         write_i16_block(file, r.entry->condition);
}

}  // namespace

bool Item::write(File& file) { return GameObject::write(file) && write_item_record(file); }

// The item's parts go before the object's record is read: releasing them
// afterwards would also drop the effect that record has just brought back.
bool Item::read(File& file) {
  release();
  return GameObject::read(file) && read_item_record(file);
}

bool Item::write_item_record(File& file) {
  if (!write_image(file, *this, SAVED_SIZE)) return false;
  if (server_figure && !server_figure->write(file)) return false;
  std::vector<std::uint8_t> ids(2u * inside_count);
  for (int i = 0; i < inside_count; ++i) byte_order::put_i16(ids.data() + 2 * i, inside[i]);
  if (!file.write(ids.data(), static_cast<std::uint32_t>(ids.size()))) return false;
  if (!write_saved_name(file, custom_name)) return false;
  if (!orders) return true;
  StoredOrderBlock block;
  // Records past the count are finished orders' leftovers: stored empty, as
  // the reader leaves them.
  for (int i = 0; i < order_count; ++i) block.orders[i] = StoredOrder::of(orders[i]);
  if (!write_image(file, block, MAX_ORDERS * ORDER_RECORD_SIZE)) return false;
  for (int i = 0; i < order_count; ++i)
    if (!write_order_codes(file, orders[i])) return false;
  return true;
}

bool Item::read_item_record(File& file) {
  StoredImage image;
  if (!image.read(file, *this, SAVED_SIZE)) return false;
  // The pointers of the image are stale: each part is made below or stays none.
  custom_name = nullptr;
  server_figure = nullptr;
  repair_effect = nullptr;
  inside = nullptr;
  orders = nullptr;
  const std::uint8_t stored_inside = inside_count, stored_orders = order_count;
  const bool sound = broken_rule(*this, ITEM_RULES) == nullptr;
  inside_count = 0;
  order_count = 0;
  if (!sound) return false;
  damage = std::clamp(damage, 0.0f, 100.0f);

  if (image.had(&server_figure)) {
    auto* figure = new ItemStandardServer;
    server_figure = figure;
    if (!figure->read(file)) return false;
  }
  allocate_inside(item_type().max_live_inside);
  std::vector<std::uint8_t> ids(2u * stored_inside);
  if (!file.read(ids.data(), static_cast<std::uint32_t>(ids.size())) || file.ended_early()) return false;
  for (int i = 0; i < stored_inside; ++i) inside[inside_count++] = byte_order::get_i16(ids.data() + 2 * i);
  char name[SAVED_NAME_CHARS + 1];
  if (!read_saved_name(file, name)) return false;
  if (name[0]) set_name(name);
  if (image.had(&orders) && !read_orders(file, stored_orders)) return false;

  flags |= ITEM_NOT_PLACED_BY_PLAYER;
  face = std::clamp<std::int16_t>(face, 0, item_type().face_count());
  return true;
}

bool Item::read_orders(File& file, std::uint8_t count) {
  ensure_orders();
  StoredOrderBlock block;
  StoredImage image;
  if (!image.read(file, block, MAX_ORDERS * ORDER_RECORD_SIZE)) return false;
  for (int i = 0; i < MAX_ORDERS; ++i) orders[i].clear();
  for (int i = 0; i < count; ++i) {
    const StoredOrder& s = block.orders[i];
    OrderRun& run = orders[i];
    // A running order without its definition could not be carried out.
    if (!s.definition) return false;
    std::int16_t code = 0;
    if (!read_i16_block(file, code) || code < 1 || code > order_res.count()) return false;
    OrderDefinition* definition = &order_res.record(code);
    run.setup(&performer, definition, s.target_x, s.target_z, s.item, s.parameter1, s.parameter2, s.parameter3,
              on_sub_order_begin, on_sub_order_end, sub_order_done, nullptr);
    run.current = std::clamp<std::int16_t>(s.current, 0, definition->sub_order_count);
    run.start_time = s.start_time;
    if (s.entry) {
      std::int16_t group = 0, action = 0, condition = 0;
      if (!read_i16_block(file, group) || !read_i16_block(file, action) || !read_i16_block(file, condition))
        return false;
      run.entry = animation_res.find_entry(group, action, condition);
    }
    order_count = static_cast<std::uint8_t>(i + 1);
  }
  return true;
}

void Item::after_load() {
  // A broken item shows its repair sign again.
  const ItemKind& k = kind_info();
  if (damage >= 100.0f && (k.flags & ITEM_KIND_REPAIR) && k.breakdown_effect() <= ITEM_BREAKDOWN_DELETE &&
      !repair_effect) {
    repair_effect = new RepairEffect;
    repair_effect->set_item(static_cast<std::int16_t>(item_id));
  }
}
