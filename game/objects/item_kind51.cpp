/*
 * Names an item without a custom name after the area under its first corner, and saves the base
 * record followed by an empty image.
 */
#include "game/objects/item_kind51.h"

#include <cstdio>
#include <cstring>

#include "engine/ui/text_tables.h"
#include "game/objects/item_hooks.h"
#include "game/zoo/zoo.h"
#include "game/objects/saved_blocks.h"

const char* ItemKind51::display_name() {
  if (custom_name) return custom_name;
  Zoo* z = zoo();
  // No zoo, a corner off the map and a cell with area 0 all fall back to the type's name.
  const int area = z && z->in_map(x1, z1) ? z->cell(x1, z1)->area_id() : 0;
  if (area == 0) return Item::display_name();
  // Kept beyond the formatter's rotating buffers: callers hold the name.
  static char text[160];
  std::snprintf(text, sizeof text, "%s", t_basic.text_55(static_cast<std::int16_t>(area)));
  return text;
}

bool ItemKind51::write(File& file) { return Item::write(file) && write_empty_image(file); }
bool ItemKind51::read(File& file) { return Item::read(file) && read_empty_image(file); }
