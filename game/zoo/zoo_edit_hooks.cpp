/*
 * Answers the zoo's questions about items and roads through one replaceable object. Callers fetch
 * it with zoo_edit_hooks(), which hands out the object set last or the static defaults. The
 * default methods hold no state: they forward to the item or zoo they are given. A change record
 * taken off a kind-167 item is wrapped on the way out, so that its undo fits the interface the zoo
 * calls.
 */
#include "game/zoo/zoo_edit_hooks.h"

#include <memory>
#include <utility>

#include "game/objects/item_animal_food.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_kind167.h"
#include "game/view/item_edit_command.h"
#include "game/zoo/zoo.h"

namespace {
ZooEditHooks defaults;
// Not owned and never null. An object set here must outlive its use or be replaced first.
ZooEditHooks* current = &defaults;

// A kind-167 item's change record as the zoo undoes it.
class EditCommandRecord : public ItemChangeRecord {
 public:
  explicit EditCommandRecord(std::unique_ptr<ItemEditCommand> c) : command(std::move(c)) {}
  void undo(Zoo& /*zoo*/) override { command->undo(); }

 private:
  std::unique_ptr<ItemEditCommand> command;
};

}  // namespace

void set_zoo_edit_hooks(ZooEditHooks* hooks) { current = hooks ? hooks : &defaults; }
ZooEditHooks& zoo_edit_hooks() { return *current; }

void ZooEditHooks::shape_boat_basin(Zoo& /*zoo*/, ItemBoatRide& ride, int x1, int y1, int x2, int y2, float level,
                                    float level2) {
  ride.dig_rect(x1, y1, x2, y2, level, level2);
}

void ZooEditHooks::record_fence_door_areas(ItemFenceDoor& door) { door.read_side_areas(); }

int ZooEditHooks::filled_food_slots(Item& item) {
  const ItemAnimalFood* dispenser = item.as_animal_food();
  int filled = 0;
  // The null test sits in the loop condition, so an item that is no food dispenser gives 0.
  for (int s = 0; dispenser && s < ItemAnimalFood::SLOTS; ++s) filled += dispenser->food(s) ? 1 : 0;
  return filled;
}

void ZooEditHooks::record_taken_over(ItemKind167& item, Item& taken) { item.record_removed_item(taken); }
void ZooEditHooks::record_put_down(ItemKind167& item, Item& added) { item.record_placed_item(added); }

std::unique_ptr<ItemChangeRecord> ZooEditHooks::detach_change_record(ItemKind167& item) {
  std::unique_ptr<ItemEditCommand> command = item.take_change_record();
  if (!command) return nullptr;
  // Ownership passes from the item through the wrapper to the caller.
  return std::make_unique<EditCommandRecord>(std::move(command));
}

bool ZooEditHooks::can_build_road(Zoo& zoo, int x1, int y1, int x2, int y2, int road_type, int /*flag*/) {
  return zoo.can_build_road(x1, y1, x2, y2, static_cast<std::uint16_t>(road_type));
}

void ZooEditHooks::set_road(Zoo& zoo, int x, int y, int road_type) {
  zoo.set_road(x, y, static_cast<std::uint16_t>(road_type));
}
