#include "game/objects/item_kind51.h"

#include <cstdio>
#include <cstring>

#include "game/objects/item_hooks.h"
#include "game/zoo/zoo.h"

const char* ItemKind51::display_name() {
  if (custom_name) return custom_name;
  Zoo* z = zoo();
  const int area = z && z->in_map(x1, z1) ? z->cell(x1, z1)->area_id() : 0;
  if (area == 0) return Item::display_name();
  // The format comes from a text table: only its first "%d" is filled.
  static char text[160];
  const char* format = item_hooks().exhibit_area_name_format();
  const char* at = std::strstr(format, "%d");
  if (at == nullptr) return format;
  std::snprintf(text, sizeof text, "%.*s%d%s", static_cast<int>(at - format), format, area, at + 2);
  return text;
}
