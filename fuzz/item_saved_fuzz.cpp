// An item's saved record (the 90-byte block and what follows it: name, units
// inside, server figure, orders) from arbitrary bytes, read into a fresh item
// over a small item and order table. Whatever the bytes, the read either
// refuses or leaves an item whose counts fit its arrays.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/read_stream.h"
#include "game/data/order_res.h"
#include "game/objects/Itemres.h"
#include "game/objects/item.h"

namespace {

void set_up_tables() {
  item_res.kinds.resize(200);
  item_res.types.resize(4);
  for (int i = 1; i < 4; ++i) {
    ItemType& t = item_res.types[static_cast<std::size_t>(i)];
    t.set_defaults();
    t.width = t.depth = 1;
    t.max_live_inside = static_cast<std::uint8_t>(i);
  }
  item_res.types[2].add_face("face");
  OrderDefinition d;
  d.number = 1;
  d.sub_orders.resize(1);
  d.sub_order_count = 1;
  order_res.definitions.push_back(d);
  order_res.definition_count = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (set_up_tables(), true);
  (void)ready;
  ReadStream stream;
  stream.open_memory(data, static_cast<std::uint32_t>(size));
  Item item;
  if (!item.read_saved(stream)) return 0;
  if (item.order_count > Item::MAX_ORDERS || item.units_inside() > item.inside_room) __builtin_trap();
  if (item.face < 0 || item.face > item.item_type().face_count()) __builtin_trap();
  if (!(item.damage >= 0.0f && item.damage <= 100.0f)) __builtin_trap();
  for (int i = 1; i <= item.units_inside(); ++i) (void)item.unit_inside(i);
  return 0;
}
