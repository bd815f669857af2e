// The item's saved form: the 90-byte block, then its custom name, the units
// inside, its server figure and its orders when it has them. Run-time
// pointers in the block are only tested for zero on reading.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "game/data/order_res.h"
#include "game/objects/Itemres.h"
#include "game/objects/item.h"
#include "game/objects/item_standard_server.h"

namespace {

class BlockWriter {
 public:
  template <class T>
  void put(T value) {
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, &value, sizeof(T));  // the game runs on little-endian machines only
    bytes.insert(bytes.end(), b, b + sizeof(T));
  }
  void put_pointer(const void* p) { put<std::uint32_t>(p ? 1u : 0u); }
  std::vector<std::uint8_t> bytes;
};

class BlockReader {
 public:
  explicit BlockReader(const std::uint8_t* p) : at(p) {}
  template <class T>
  T get() {
    T value;
    std::memcpy(&value, at, sizeof(T));
    at += sizeof(T);
    return value;
  }
  const std::uint8_t* at;
};

template <class T>
bool read_value(ReadStream& stream, T& value) {
  return stream.read(&value, sizeof(T)) && !stream.ended_early();
}

// Order records: definition number, target, item, parameters, current
// sub-order and its start time; performer, entry and callbacks are set again.
constexpr std::uint32_t ORDER_RECORD_SIZE = 2 + 2 + 2 + 4 + 2 * 3 + 2 + 4;

}  // namespace

bool Item::write(File& file) { return GameObject::write(file) && write_saved(file); }

bool Item::read(File& file) {
  if (!GameObject::read(file)) return false;
  ReadStream stream;
  if (!stream.attach_file(file)) return false;
  return read_saved(stream);
}

bool Item::write_saved(File& file) {
  BlockWriter w;
  w.put<std::int32_t>(item_id);
  w.put<std::int16_t>(zoo_id);
  w.put_pointer(custom_name);
  w.put<std::int16_t>(type);
  w.put<std::uint8_t>(direction);
  w.put<std::int16_t>(x1);
  w.put<std::int16_t>(z1);
  w.put<std::int16_t>(x2);
  w.put<std::int16_t>(z2);
  w.put<float>(height);
  w.put<float>(height_offset);
  w.put<float>(damage);
  w.put<std::uint8_t>(portion_count);
  w.put<std::int16_t>(face);
  w.put<std::int32_t>(placed_time);
  w.put<std::uint8_t>(flags);
  w.put<std::int32_t>(use_count);
  w.put<float>(effect_switch_time);
  w.put_pointer(server_figure);
  w.put_pointer(nullptr);  // the repair effect is made again when the item breaks again
  for (std::int16_t u : use_point_users) w.put<std::int16_t>(u);
  w.put_pointer(inside);
  w.put<std::uint8_t>(inside_count);
  w.put_pointer(order_count ? orders : nullptr);
  w.put<std::uint8_t>(order_count);
  w.put<std::int16_t>(animation);
  w.put<std::int32_t>(animation_start);
  w.put<std::uint8_t>(animation_flags);
  if (!file.write(w.bytes.data(), static_cast<std::uint32_t>(w.bytes.size()))) return false;
  // After the block: the figure, the units inside, the custom name (a u16
  // length, 0 for none), then the orders.
  if (server_figure && !server_figure->write_saved(file)) return false;
  BlockWriter tail;
  for (int i = 0; i < inside_count; ++i) tail.put<std::int16_t>(inside[i]);
  const auto n =
      static_cast<std::uint16_t>(custom_name ? std::min<std::size_t>(std::strlen(custom_name), 0xFFFF) : 0);
  tail.put<std::uint16_t>(n);
  if (n) tail.bytes.insert(tail.bytes.end(), custom_name, custom_name + n);
  if (!file.write(tail.bytes.data(), static_cast<std::uint32_t>(tail.bytes.size()))) return false;
  BlockWriter o;
  for (int i = 0; i < order_count; ++i) {
    const OrderRun& r = orders[i];
    o.put<std::int16_t>(r.definition ? r.definition->number : 0);
    o.put<std::int16_t>(r.target_x);
    o.put<std::int16_t>(r.target_z);
    o.put<std::int32_t>(r.item);
    o.put<std::int16_t>(r.parameter1);
    o.put<std::int16_t>(r.parameter2);
    o.put<std::int16_t>(r.parameter3);
    o.put<std::int16_t>(r.current);
    o.put<std::uint32_t>(r.start_time);
  }
  return o.bytes.empty() || file.write(o.bytes.data(), static_cast<std::uint32_t>(o.bytes.size()));
}

bool Item::read_saved(ReadStream& stream) {
  std::uint8_t block[SAVED_SIZE];
  if (!stream.read(block, SAVED_SIZE) || stream.ended_early()) return false;
  BlockReader r(block);
  const auto new_id = r.get<std::int32_t>();
  const auto new_zoo = r.get<std::int16_t>();
  r.get<std::uint32_t>();  // the custom name: its length follows the block
  const auto new_type = r.get<std::int16_t>();
  if (new_type < 1 || new_type > item_res.count()) return false;
  release();
  item_id = new_id;
  zoo_id = new_zoo;
  type = new_type;
  direction = r.get<std::uint8_t>();
  x1 = r.get<std::int16_t>();
  z1 = r.get<std::int16_t>();
  x2 = r.get<std::int16_t>();
  z2 = r.get<std::int16_t>();
  height = r.get<float>();
  height_offset = r.get<float>();
  const float stored_damage = r.get<float>();
  damage = std::isnan(stored_damage) ? 0.0f : std::clamp(stored_damage, 0.0f, 100.0f);
  portion_count = r.get<std::uint8_t>();
  face = std::clamp<std::int16_t>(r.get<std::int16_t>(), 0, item_type().face_count());
  placed_time = r.get<std::int32_t>();
  flags = static_cast<std::uint8_t>(r.get<std::uint8_t>() | ITEM_NOT_PLACED_BY_PLAYER);
  use_count = r.get<std::int32_t>();
  effect_switch_time = r.get<float>();
  const bool has_figure = r.get<std::uint32_t>() != 0;
  r.get<std::uint32_t>();  // the repair effect: none after reading
  for (std::int16_t& u : use_point_users) u = r.get<std::int16_t>();
  r.get<std::uint32_t>();
  const auto stored_inside = r.get<std::uint8_t>();
  r.get<std::uint32_t>();
  const auto stored_orders = r.get<std::uint8_t>();
  animation = r.get<std::int16_t>();
  animation_start = r.get<std::int32_t>();
  animation_flags = r.get<std::uint8_t>();
  if (stored_orders > MAX_ORDERS) return false;

  if (has_figure) {
    auto* figure = new ItemStandardServer;
    server_figure = figure;
    if (!figure->read_saved(stream)) return false;
  }
  allocate_inside(std::max<std::int32_t>(item_type().max_live_inside, stored_inside));
  for (int i = 0; i < stored_inside; ++i) {
    std::int16_t unit = 0;
    if (!read_value(stream, unit)) return false;
    inside[inside_count++] = unit;
  }
  std::uint16_t n = 0;
  if (!read_value(stream, n)) return false;
  if (n) {
    std::vector<char> text(n + 1u, '\0');
    if (!stream.read(text.data(), n) || stream.ended_early()) return false;
    set_name(text.data());
  }
  ensure_orders();
  for (int i = 0; i < stored_orders; ++i) {
    std::uint8_t record[ORDER_RECORD_SIZE];
    if (!stream.read(record, ORDER_RECORD_SIZE) || stream.ended_early()) return false;
    BlockReader o(record);
    const auto number = o.get<std::int16_t>();
    if (number < 1 || number > order_res.count()) return false;
    const auto tx = o.get<std::int16_t>(), tz = o.get<std::int16_t>();
    const auto target_item = o.get<std::int32_t>();
    const auto p1 = o.get<std::int16_t>(), p2 = o.get<std::int16_t>(), p3 = o.get<std::int16_t>();
    const auto current = o.get<std::int16_t>();
    const auto start = o.get<std::uint32_t>();
    OrderRun* run = insert_order(number, order_count + 1, p1, p2, p3);
    if (!run) return false;
    run->target_x = tx;
    run->target_z = tz;
    run->item = target_item;
    run->current = std::clamp<std::int16_t>(current, 0, run->definition->sub_order_count);
    run->start_time = start;
  }
  return true;
}
