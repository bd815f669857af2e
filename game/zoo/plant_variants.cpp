/*
 * Builds the name of a numbered plant variant from a sibling's name, and finds the highest item
 * type of a kind.
 */
#include "game/zoo/plant_variants.h"

#include <cstring>

#include "engine/core/util.h"
#include "game/objects/item_res.h"

std::string plant_variant_name(const char* name, char cut, int variant) {
  const char* at = nullptr;
  for (const char* c = name; *c; ++c)
    if (Util::to_lower_char(*c) == Util::to_lower_char(cut)) at = c;
  if (!at) return {};
  // With cut '-' and variant 3, "LPLANT-12" gives "LPLANT-3".
  return std::string(name, static_cast<std::size_t>(at - name + 1)) + std::to_string(variant);
}

std::int16_t last_type_of_kind(std::int16_t kind) {
  for (int i = item_res.count(); i >= 1; --i)
    if (item_res[i].kind == kind) return static_cast<std::int16_t>(i);
  return 0;
}
