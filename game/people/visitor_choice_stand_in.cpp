// MERGE: delete this file; the activity choice defines these.
// STAND-IN for the two operations of the visitors' activity choice that the
// facility tasks call, until the choice lands: buying books nothing, and the
// items of a 4x4 block are those overlapping it.
#include <algorithm>
#include <vector>

#include "game/objects/item.h"
#include "game/people/unit_visitor.h"
#include "game/zoo/zoo.h"

float UnitVisitor::buy_goods(Item&, std::int16_t, UnitVisitor*) { return 0.0f; }

void UnitVisitor::items_at_block(Zoo& zoo, std::int32_t x, std::int32_t z, std::vector<Item*>& list) {
  list.clear();
  if (x < 0 || z < 0 || !zoo.in_map(x, z)) return;
  const std::int32_t bx = x & ~3, bz = z & ~3;
  zoo.items_in_area(list, bx, bz, std::min(bx + 3, zoo.width - 1), std::min(bz + 3, zoo.height - 1), true);
}
