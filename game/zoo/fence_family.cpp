/*
 * Finds related fence types by editing type names and works out the cells a fence item covers or
 * reaches. The name functions all cut at the last underscore through family_length, and the item
 * table then turns a built name back into a type number.
 */
#include "game/zoo/fence_family.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "game/objects/item.h"
#include "game/objects/item_res.h"

namespace {

// "WOOD_FENCE_2" gives 10, the length of "WOOD_FENCE"; a name without an underscore counts whole.
std::size_t family_length(const char* name) {
  const char* last = std::strrchr(name, '_');
  return last ? static_cast<std::size_t>(last - name) : std::strlen(name);
}

}  // namespace

bool same_fence_family(const char* a, const char* b) {
  const std::size_t n = family_length(a);
  return n == family_length(b) && strncasecmp(a, b, n) == 0;
}

std::int16_t fence_family_type(std::int16_t family_type, const char* suffix) {
  const char* name = item_res[family_type].name;
  char wanted[ItemType::NAME_LENGTH + 1];
  const int n = std::snprintf(wanted, sizeof wanted, "%.*s_%s", static_cast<int>(family_length(name)), name, suffix);
  // A name that did not fit is refused, as its cut form could match a different type.
  if (n < 0 || n >= static_cast<int>(sizeof wanted)) return 0;
  return static_cast<std::int16_t>(item_res.find(wanted));
}

std::int16_t fence_piece_type(std::int16_t family_type, int length) {
  // Twelve characters hold the longest int: a sign, ten digits and the terminator.
  char suffix[12];
  std::snprintf(suffix, sizeof suffix, "%d", length);
  return length > 0 ? fence_family_type(family_type, suffix) : 0;
}

bool fence_runs_along_x(int facing) { return facing == 0 || facing == 4; }

// The item's z cells become the rectangle's y.
TileRect tile_rect(const Item& item) { return {item.x1, item.z1, item.x2, item.z2}; }

TileRect fence_reach(const Item& item) {
  TileRect r = tile_rect(item);
  // A piece along x over cells 4 to 6 reaches from 3 to 7, with its y range unchanged.
  if (fence_runs_along_x(item.direction))
    --r.x1, ++r.x2;
  else
    --r.y1, ++r.y2;
  return r;
}
