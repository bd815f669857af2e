// The saved-game records of items, decorations and thought bubbles from
// arbitrary bytes, read in sized-blocks mode as the body holds them: items
// of every class (each preceded by its type, made by the item factory over
// a small table with one type per class), then a decoration and a bubble.
// Whatever the bytes, a read refuses or leaves an object whose counts fit
// its arrays.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/data/order_res.h"
#include "game/data/thought_bubble.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/saved_blocks.h"

namespace {

// Type n + 1 is made as the class of kind KINDS[n]; type 1 is a plain item.
constexpr std::int16_t KINDS[] = {0, 42, 44, 51, 56, 88, 89, 90, 91, 110, 120, 122, 152, 167, 179};
constexpr int TYPES = static_cast<int>(sizeof KINDS / sizeof KINDS[0]);

void set_up_tables() {
  item_res.kinds.resize(200);
  item_res.types.resize(TYPES + 2);
  for (int i = 1; i <= TYPES + 1; ++i) {
    ItemType& t = item_res.types[static_cast<std::size_t>(i)];
    t.set_defaults();
    t.width = t.depth = 1;
    t.max_live_inside = 2;
    t.kind = i <= TYPES ? KINDS[i - 1] : 0;
  }
  item_res.types[TYPES + 1].item_class = 31;  // a shop
  item_res.types[2].add_face("face");
  OrderDefinition d;
  d.number = 1;
  d.sub_orders.resize(1);
  d.sub_order_count = 1;
  order_res.definitions.push_back(d);
  order_res.definition_count = 1;
}

void check_item(Item& item) {
  if (item.order_count > Item::MAX_ORDERS || item.units_inside() > item.inside_room) __builtin_trap();
  if (item.face < 0 || item.face > item.item_type().face_count()) __builtin_trap();
  if (!(item.damage >= 0.0f && item.damage <= 100.0f)) __builtin_trap();
  if (item.actor || item.owner) __builtin_trap();
  for (int i = 1; i <= item.units_inside(); ++i) (void)item.unit_inside(i);
  for (int i = 1; i <= item.orders_running(); ++i) (void)item.current_order(i)->current_sub_order();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (set_up_tables(), true);
  (void)ready;
  fuzz::put_file("SAVE.BIN", data, size);
  File file;
  if (!file.open_read("SAVE.BIN", false, true)) return 0;
  // Items as the items section holds them, until one is refused.
  for (int i = 0; i < 4; ++i) {
    std::int16_t type = 0;
    if (!read_i16_block(file, type) || type < 1 || type > item_res.count()) break;
    std::unique_ptr<Item> item(create_item(type));
    item->type = type;
    if (!item->read(file)) break;
    item->after_load();
    check_item(*item);
  }
  Decor decor;
  if (decor.read(file) && (decor.action < 0 || decor.model != 0 || decor.kind != 0)) __builtin_trap();
  ThoughtBubble bubble;
  if (bubble.read(file) && (bubble.actor || bubble.owner)) __builtin_trap();
  return 0;
}
