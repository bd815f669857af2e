// An animal inside an item it may leave by itself: a transport container
// that broke or stands in a cage, and an item of kind 167 whose state lets
// it out. Inside any other item (a shelter, a theater, a ride) the task that
// put it there takes it out.
#include "game/animals/animal_task_choice.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float CAPPED_NEED = 80.0f;

// The places tried around a container, each the top-left tile of a
// footprint of the animal's size: centred, then the four corners.
void container_places(const Item& item, std::int16_t size, std::int16_t (&xs)[5], std::int16_t (&zs)[5]) {
  const int w = item.x2 - item.x1 + 1, h = item.z2 - item.z1 + 1;
  const int right = item.x2 - size + 1, bottom = item.z2 - size + 1;
  const int px[5] = {item.x1 + size / 2 - w / 2, item.x1, right, item.x1, right};
  const int pz[5] = {item.z1 + size / 2 - h / 2, item.z1, item.z1, bottom, bottom};
  for (int i = 0; i < 5; ++i) {
    xs[i] = static_cast<std::int16_t>(px[i]);
    zs[i] = static_cast<std::int16_t>(pz[i]);
  }
}

// The animal steps out of the item it is in onto (x, z) when its footprint
// fits there and leaving succeeds, with the item's own cells released from
// the occupancy map meanwhile: the item itself does not block the way out.
bool step_out(UnitAnimal& animal, Zoo& zoo_map, const Item& item, std::int16_t x, std::int16_t z) {
  const bool marks = (item.kind_info().flags & ITEM_KIND_LIST) != 0;
  const int mark = (item.item_type().flags & ITEM_TYPE_PASSABLE) ? -1 : 1;
  if (marks) zoo_map.mark_item_footprint(item.x1, item.z1, item.x2, item.z2, 0);
  const auto last = [&](std::int16_t v) { return static_cast<std::int16_t>(v + animal.size - 1); };
  const bool out = animal.fits_in_area(x, z, last(x), last(z), true) && animal.leave_item(x, z);
  if (marks) zoo_map.mark_item_footprint(item.x1, item.z1, item.x2, item.z2, mark);
  return out;
}

}  // namespace

void UnitAnimal::try_leave_item() {
  Item* item = item_array.get(inside_item);
  Zoo* zoo_map = zoo();
  if (!item || !zoo_map) return;
  const std::int16_t kind = item->type_codes().kind;
  if (kind == ITEM_KIND_TRANSPORT_CONTAINER) {
    const bool in_cage = zoo_map->in_map(item->x1, item->z1) && zoo_map->cell(item->x1, item->z1)->area_id() != 0;
    if (item->damage < 100.0f && !in_cage) return;
    std::int16_t xs[5], zs[5];
    container_places(*item, size, xs, zs);
    for (int i = 0; i < 5; ++i) {
      if (!step_out(*this, *zoo_map, *item, xs[i], zs[i])) continue;
      zoo_map->remove_item(*item, false, true, true);
      flags |= FLAG_SHOW_AT_ONCE;
      hungry_level = std::min(hungry_level, CAPPED_NEED);
      thirsty_level = std::min(thirsty_level, CAPPED_NEED);
      return;
    }
  } else if (kind == ITEM_KIND_ANIMAL_CRATE) {
    // The object's state bits: 1 once it is set up; 2 and above keep the animal in.
    if (item->state >= 2) return;
    if (!step_out(*this, *zoo_map, *item, tile_x, tile_z)) return;
    zoo_map->remove_item(*item, false, true, true);
    flags |= FLAG_SHOW_AT_ONCE;
  }
}
