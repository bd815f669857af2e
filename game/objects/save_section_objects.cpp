// The saved game's sections of decorations (8), items (10) and thought
// bubbles (13): each a slot list of its array's records. An item's record
// is preceded by its item type, by which the item factory makes it; after
// its record its post-load step runs, then its id is checked.
#include "engine/core/file.h"
#include "engine/core/saved_slots.h"
#include "game/data/thought_bubble.h"
#include "game/flow/save_sections.h"
#include "game/objects/decor.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/saved_blocks.h"
#include "game/zoo/item_list_watch.h"

namespace {

Item* make_item(File& file) {
  std::int16_t type = 0;
  if (!read_i16_block(file, type) || type < 1 || type > item_res.count()) return nullptr;
  Item* item = create_item(type);
  item->type = type;  // the record must name the same type
  item_list_watch_touch();
  return item;
}

bool read_item(File& file, Item& item) {
  const std::int16_t type = item.type;
  if (!item.read(file) || item.type != type) return false;
  item.after_load();
  return true;
}

}  // namespace

bool write_decorations_section(File& file) {
  return write_slot_list(file, decor_array.slot_table(), [&](Decor& d) { return d.write(file); });
}

bool read_decorations_section(File& file) {
  return read_slot_list(
      file, decor_array.slot_table(), [](std::int32_t) { return new Decor; },
      [&](Decor& d) { return d.read(file); }, [](Decor& d) { return d.decor_id; });
}

bool write_items_section(File& file) {
  return write_slot_list(file, item_array.slot_table(),
                         [&](Item& item) { return write_i16_block(file, item.type) && item.write(file); });
}

bool read_items_section(File& file) {
  if (!read_slot_list(
          file, item_array.slot_table(), [&](std::int32_t) { return make_item(file); },
          [&](Item& item) { return read_item(file, item); }, [](Item& item) { return item.item_id; }))
    return false;
  // The flocks live in no saved record: the items bring them back.
  PointerSlots<Item>& items = item_array.slot_table();
  for (std::int32_t id = 1; id <= items.size(); ++id)
    if (Item* item = items.get(id)) item->add_flock();
  return true;
}

bool write_bubbles_section(File& file) {
  return write_slot_list(file, bubble_array.slot_table(), [&](ThoughtBubble& b) { return b.write(file); });
}

bool read_bubbles_section(File& file) {
  return read_slot_list(
      file, bubble_array.slot_table(), [](std::int32_t) { return new ThoughtBubble; },
      [&](ThoughtBubble& b) { return b.read(file); }, [](ThoughtBubble& b) { return b.id; });
}
