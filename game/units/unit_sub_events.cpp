// Named program ends of table orders: sub-orders whose "Process" is
// "Program" end when the unit's code says so, and a fixed set of them have
// side effects on the frame they end (a bear catches a fish, an elephant
// sprays the visitors, a panda leaves its log). Rows are tried in order; an
// order or sub-order with no row ends at once.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/skeleton.h"
#include "engine/model/smo_model.h"
#include "engine/render/transform.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_res.h"
#include "game/data/order_res.h"
#include "game/messages/post_message.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/units/tile_search.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_places.h"
#include "game/units/unit_sub_events.h"
#include "game/zoo/zoo.h"

namespace {

// Decides when a program-ended sub-order is over and runs its side effect at that moment.
// program_sub_order_ended looks the order and sub-order up in SUB_EVENTS, waits for the animation
// where the row asks for it, then calls the row's effect. The effects act on the unit, its first
// use point, its carried items and its attached effects, and through these on the zoo's items.
// Several work in pairs across two sub-orders, one undoing what the other began, so such rows must
// be changed together.
constexpr int KIND_DROPPINGS = 62, KIND_RUBBISH = 63, KIND_FISH = 174, KIND_UMBRELLA = 187;
constexpr std::int16_t ACTION_THROW_RUBBISH = 73;
constexpr std::int32_t TASK_RUN_FROM_SHOT = 326;
constexpr int MESSAGE_ELEPHANT_PICKED_ITEM = 56;
constexpr std::uint8_t CARRY_BOX06 = 64;

// Only ONE_CYCLE reaches the row's effect: it waits for animation_done(1) first. The other two
// return before the effect is looked at.
enum class Ends { ONE_CYCLE, NEVER, AT_ONCE };
using Effect = void (*)(Unit& unit, OrderRun& run);

struct SubEvent {
  const char* order;
  const char* sub_order;  // null: any sub-order
  std::int16_t action;    // nonzero: the sub-order's action must match
  Ends ends;
  Effect effect;  // null: none
};

// Looks at the first use point alone. Callers must test for null, which also covers a unit with no
// use point.
Item* used_item(Unit& unit) {
  return unit.use_point_count > 0 ? item_array.get(unit.use_points[0].item_id) : nullptr;
}

// Returns 0 when the kind has no type, and callers take 0 as nothing to place or carry.
std::int16_t random_type_of_kind(int kind) {
  const ItemType* type = item_res.random_of_kind(kind);
  return type ? type->id : 0;
}

// Doubling the roll keeps the direction even: a roll of 3 gives 6.
std::int16_t random_even_direction() { return static_cast<std::int16_t>(util.random(4) * 2); }

// Partner of leave_item below: the occupancy dropped here belongs to the unit getting onto the
// item, and the later sub-order puts it back on the ground.
void sit_on(Unit& unit, OrderRun&) { unit.unmark_occupancy(); }

void leave_item(Unit& unit, OrderRun&) {
  if (Item* item = used_item(unit)) put_back_on_ground(unit, item->item_id);
}

// Where a bone of the unit's model (by bone-name id) stands in the world, as
// its actor was last posed; the unit's own place while it has no actor.
Vector bone_position(Unit& unit, std::int32_t bone_id) {
  Vector place{unit.x, unit.z, unit.y};
  Actor* actor = unit.actor;
  // Each link from the actor to its skeleton may be absent, and then the unit's own place is used.
  const Skeleton* skeleton =
      actor && actor->model && actor->model->content ? actor->model->content->skeleton : nullptr;
  if (!skeleton || !actor->plane) return place;
  Transform* bone = actor->plane->get_bone(skeleton->find_bone(bone_id));
  if (!bone) return place;
  // The bone's own origin, taken through its world matrix, is the bone's position in the world.
  Vector origin{};
  point_transform(origin, bone->world_matrix());
  return origin;
}

// An effect left in the world at the elephant's trunk, turned to its facing
// (it stays where the trunk was when it started).
void trunk_effect(Unit& unit, const char* name, std::int32_t bone) {
  const Vector direction{unit.facing.radians(), 0.0f, 0.0f};
  unit.add_particle_effect(name, 2, 1, -1, bone_position(unit, bone), direction);
}

// The first attached effect of that script stops emitting; its particles
// live out their time.
void stop_effect(Unit& unit, const char* name) {
  for (int i = 0; i < unit.effect_count && i < Unit::MAX_EFFECTS; ++i) {
    GameObject* object = unit.effects[i].object;
    // The comparison is case-sensitive, unlike the order names in the table, so a stop must use
    // exactly the name the start used.
    if (!object || std::strcmp(object->effect_script, name) != 0) continue;
    if (object->effect) object->effect->stop();
    return;
  }
}

void bathing_start(Unit& unit, OrderRun&) {
  const UnitAnimal* animal = unit.as_animal();
  // Babies use bone 11 and other units bone 10; a unit that is no animal also gets 10.
  trunk_effect(unit, "BATHING", animal && animal->is_baby() ? 11 : 10);
}
void bathing_stop(Unit& unit, OrderRun&) { stop_effect(unit, "BATHING"); }
void sand(Unit& unit, OrderRun&) { trunk_effect(unit, "SAND", 10); }

// Every visitor within five tiles of the task's target tile runs off in the
// elephant's compass direction.
void send_visitors_running(Unit& elephant) {
  const std::int32_t argument = elephant.task.argument;
  // The target tile is packed with x in the upper 16 bits and z in the lower: 0x000C0007 is x 12,
  // z 7. The mask after the shift removes copies of the sign bit.
  const std::int32_t cx = (argument >> 16) & 0xFFFF, cz = argument & 0xFFFF;
  const std::int32_t direction = elephant.direction();
  for (std::int32_t id = unit_array.size(); id >= 1; --id) {
    Unit* u = unit_array.get(id);
    if (!u || !u->as_visitor() || u->zoo_index != elephant.zoo_index) continue;
    // For target tile 12, 7 the rectangle runs from 7, 2 to 17, 12. The gap is measured to the
    // visitor's whole footprint, so one tile of it inside is enough.
    if (Util::rect_gap(cx - 5, cz - 5, cx + 5, cz + 5, u->tile_x, u->tile_z, u->tile_x2(), u->tile_z2()) > 0) continue;
    u->cancel_all();
    // The elephant's direction travels as the task's argument, so all these visitors get the same
    // one.
    u->start_task(TASK_RUN_FROM_SHOT, direction);
  }
}

void spray(Unit& unit, OrderRun&) {
  trunk_effect(unit, "SHOT-WARTER", 10);
  send_visitors_running(unit);
}
void spray_stop(Unit& unit, OrderRun&) { stop_effect(unit, "SHOT-WARTER"); }

void catch_fish(Unit& unit, OrderRun&) {
  if (const std::int16_t fish = random_type_of_kind(KIND_FISH))
    unit.carry_new_item(fish, CarryItem::MOUTH, true, Vector{}, Vector{});
}

void eat_portion(Unit& unit, OrderRun&) {
  if (Item* item = used_item(unit)) eat_food_portion(unit, *item, unit.use_points[0].use_point);
}

// Four of the eight directions is half a turn, and the remainder wraps it: 6 becomes 2.
void turn_around(Unit& unit, OrderRun&) { unit.set_direction(static_cast<std::uint8_t>((unit.direction() + 4) % 8)); }

void move_to_free_tile(Unit& unit) {
  TileSearch search;
  search.from_unit(unit);
  std::int16_t x = unit.tile_x, z = unit.tile_z;
  // The position changes only when the search succeeds; otherwise the unit stays put.
  if (unit.find_free_tile(x, z, &search)) unit.set_position(x, z);
}

void pick_up_item(Unit& unit, OrderRun&) {
  Item* item = used_item(unit);
  if (!item) return;
  // The item is about to go, so its other users are moved aside first; the elephant itself is
  // skipped.
  for (int n = 0; n < Item::USE_GROUPS; ++n) {
    const std::int16_t user_id = item->use_point_user(n);
    Unit* user = user_id != unit.id ? unit_array.get(user_id) : nullptr;
    if (user) move_to_free_tile(*user);
  }
  // The name is cut to fit the table's names; a cut name finds nothing.
  const std::int16_t model = item->item_type().model;
  const char* model_name = model >= 1 && model <= model_res.count() ? model_res[model].name : "";
  char name[ItemType::NAME_LENGTH + 1];
  const int length = std::snprintf(name, sizeof name, "%s_Box06", model_name);
  // snprintf returns the length the full name needed, so a value of sizeof name or more means it
  // was cut, and a negative one means it failed.
  const int box = length > 0 && length < static_cast<int>(sizeof name) ? item_res.find(name) : 0;
  // Without a matching box type the elephant carries nothing, but the item is still taken off the
  // map below.
  if (box != 0)
    unit.carry_new_item(static_cast<std::int16_t>(box), CARRY_BOX06, false, Vector{}, Vector{});
  // The elephant gives up its own use points while the item is still in the zoo, before the
  // removal.
  unit.release_use_points();
  Zoo* zoo = unit.zoo();
  if (zoo) {
    // This is the last use of item; the message after it draws only on the unit and the zoo.
    zoo->remove_item(*item, false, false, false);
    post_message_to(MESSAGE_ELEPHANT_PICKED_ITEM, unit.id, zoo->firm_id, {unit.display_name()});
  }
}

void drop_all(Unit& unit, OrderRun&) { unit.drop_carried_items(false); }

// Droppings on the rear edge of the footprint, by the compass direction.
void leave_droppings(Unit& unit, OrderRun&) {
  const std::int16_t type = unit.size <= 2 ? static_cast<std::int16_t>(item_res.find("AnimalDroppings03"))
                                           : random_type_of_kind(KIND_DROPPINGS);
  std::int16_t x = 0, z = 0;
  droppings_tile(unit, x, z);
  if (Zoo* zoo = unit.zoo(); zoo && type != 0) zoo->add_item(type, random_even_direction(), x, z, false, false);
  // The flag is cleared even when no droppings could be placed.
  if (UnitAnimal* animal = unit.as_animal()) animal->animal_flags &= static_cast<std::uint8_t>(~UnitAnimal::FLAG_HAS_EAT);
}

void scatter_rubbish(Unit& unit, OrderRun&) {
  Zoo* zoo = unit.zoo();
  if (!zoo) return;
  std::int16_t sx = 0, sz = 0;
  Unit::direction_offset(unit.direction(), sx, sz);
  // Twenty throws, not twenty pieces: a throw that misses the map or the road is not repeated.
  for (int t = 0; t < 20; ++t) {
    // The square is centred three steps along the direction offset. At tile 30 with sx 1, a roll
    // of 0 gives 29 and a roll of 8 gives 37.
    const int x = unit.tile_x + util.random(9) - 4 + sx * 3;
    const int z = unit.tile_z + util.random(9) - 4 + sz * 3;
    // This test must come before the cell is read, since the pointer is dereferenced without a
    // check.
    if (!zoo->in_map(x, z)) continue;
    const ZooCell& cell = *zoo->cell(x, z);
    if (cell.road_piece_id() == 0 || (cell.flags & CELL_OUTSIDE) != 0) continue;
    if (const std::int16_t type = random_type_of_kind(KIND_RUBBISH))
      zoo->add_item(type, random_even_direction(), x, z, false, true);
  }
}

// A visitor picking up its umbrella carries one the whole time.
void hold_umbrella(Unit& unit) {
  UnitVisitor* visitor = unit.as_visitor();
  // Makes repeated calls harmless: a visitor already holding an umbrella gets no second one.
  if (!visitor || visitor->carried_umbrella() != 0) return;
  // The type is picked once and kept on the visitor, so later pick-ups show the same umbrella.
  if (visitor->umbrella_type == 0) visitor->umbrella_type = random_type_of_kind(KIND_UMBRELLA);
  if (visitor->umbrella_type != 0)
    unit.carry_new_item(visitor->umbrella_type, CarryItem::RIGHT_HAND, true, Vector{}, Vector{});
}

// Putting it away: the umbrella goes once the action has played.
void put_away_umbrella(Unit& unit, OrderRun&) { unit.drop_carried_items_of_kind(KIND_UMBRELLA, false); }

// The first matching row wins, so a row with a null sub-order must follow the specific rows of its
// order. BEAR_FISHING_DOWN catches a fish and ends, while any other sub-order of that order falls
// to the NEVER row.
constexpr SubEvent SUB_EVENTS[] = {
    {"ORDER_VISITOR_UM_PICK_UP", nullptr, 0, Ends::ONE_CYCLE, nullptr},
    {"ORDER_VISITOR_UM_PICK_DOWN", nullptr, 0, Ends::ONE_CYCLE, put_away_umbrella},
    {"ORDER_PANDA_EAT_SIT_ON_LOG", "SIT_ON", 0, Ends::ONE_CYCLE, sit_on},
    {"ORDER_PANDA_EAT_SIT_ON_LOG", "LEAVE_LOG", 0, Ends::ONE_CYCLE, leave_item},
    {"ORDER_PANDA_SIT_ON_LOG", "PANDA_SIT_ON", 0, Ends::ONE_CYCLE, sit_on},
    {"ORDER_PANDA_SIT_ON_LOG", "PANDA_LEAVE_LOG", 0, Ends::ONE_CYCLE, leave_item},
    {"ORDER_PANDA_LIE_ON_LOG", "PANDA_LIE_ON", 0, Ends::ONE_CYCLE, sit_on},
    {"ORDER_PANDA_LIE_ON_LOG", "LEAVE_LOG", 0, Ends::ONE_CYCLE, leave_item},
    {"ORDER_PANDA_CLIMB_ROCK", "PANDA_CLIMB_UP", 0, Ends::ONE_CYCLE, sit_on},
    {"ORDER_PANDA_CLIMB_ROCK", "PANDA_LEAVE_ROCK", 0, Ends::ONE_CYCLE, leave_item},
    {"ORDER_ELEPHANT_BATHING", "ELEPHANT_BATHING1", 0, Ends::ONE_CYCLE, bathing_start},
    {"ORDER_ELEPHANT_BATHING", "ELEPHANT_BATHING2", 0, Ends::ONE_CYCLE, bathing_stop},
    {"ORDER_ELEPHANT_FILL_WITH_SAND", "ELEPHANT_FILL_WITH_SAND1", 0, Ends::ONE_CYCLE, sand},
    {"ORDER_ELEPHANT_FILL_WITH_SAND", "ELEPHANT_FILL_WITH_SAND2", 0, Ends::ONE_CYCLE,
     [](Unit& u, OrderRun&) { stop_effect(u, "SAND"); }},
    {"ORDER_ELEPHANT_SHOT_WATER", "ELEPHANT_SHOT_WATER1", 0, Ends::ONE_CYCLE, spray},
    {"ORDER_ELEPHANT_SHOT_WATER", "ELEPHANT_SHOT_WATER2", 0, Ends::ONE_CYCLE, spray_stop},
    {"ORDER_LEOPARD_SIT_ON_LOG", "LEOPARD_SIT_ON", 0, Ends::ONE_CYCLE, sit_on},
    {"ORDER_LEOPARD_SIT_ON_LOG", "LEOPARD_LEAVE_LOG", 0, Ends::ONE_CYCLE, leave_item},
    {"ORDER_BEAR_LIE_ON_LOG", "BEAR_LIE_ON", 0, Ends::ONE_CYCLE, sit_on},
    {"ORDER_BEAR_LIE_ON_LOG", "BEAR_LEAVE_LOG", 0, Ends::ONE_CYCLE, leave_item},
    {"ORDER_BEAR_FISHING", "BEAR_FISHING_DOWN", 0, Ends::ONE_CYCLE, catch_fish},
    {"ORDER_BEAR_FISHING", nullptr, 0, Ends::NEVER, nullptr},
    {"ORDER_BEAR_PICK_UP_FOOD", "BEAR_EAT_HEAD_DOWN", 0, Ends::ONE_CYCLE, eat_portion},
    {"ORDER_BEAR_EAT", "BEAR_EAT_PUT_DOWN", 0, Ends::ONE_CYCLE, nullptr},
    {"ORDER_BEAR_EAT", "BEAR_EAT_END", 0, Ends::ONE_CYCLE, nullptr},
    {"ORDER_TURN_AROUND_B4_SLEEP", "TURN_AROUND_B4_SLEEP", 0, Ends::ONE_CYCLE, turn_around},
    {"ORDER_ELEPHANT_PICK_LAMP", "ELEPHANT_PICK_UP_VITEM1", 0, Ends::ONE_CYCLE, pick_up_item},
    {"ORDER_ELEPHANT_PICK_LAMP", "ELEPHANT_PICK_UP_VITEM2", 0, Ends::ONE_CYCLE, drop_all},
    {"ORDER_ELEPHANT_PICK_BENCH", "ELEPHANT_PICK_UP_VITEM1", 0, Ends::ONE_CYCLE, pick_up_item},
    {"ORDER_ELEPHANT_PICK_BENCH", "ELEPHANT_PICK_UP_VITEM2", 0, Ends::ONE_CYCLE, drop_all},
    {"ORDER_OR_C", "OR_C1", 0, Ends::ONE_CYCLE, leave_droppings},
    {"ORDER_THROW_RUBBISH_EVERYWHERE3", nullptr, ACTION_THROW_RUBBISH, Ends::ONE_CYCLE, scatter_rubbish},
};

const SubEvent* find_sub_event(const char* order, const SubOrder& sub_order) {
  for (const SubEvent& e : SUB_EVENTS) {
    if (strcasecmp(e.order, order) != 0) continue;
    if (e.sub_order && strcasecmp(e.sub_order, sub_order.name) != 0) continue;
    if (e.action != 0 && e.action != sub_order.action) continue;
    return &e;
  }
  return nullptr;
}

}  // namespace

void eat_food_portion(Unit& unit, Item& item, std::int16_t use_point) {
  if (ItemAnimalFood* container = item.as_animal_food()) {
    // Use points count from 1 and slots from 0, so points 1 to 4 reach slots 0 to 3.
    const int slot = use_point - 1;
    if (slot < 0 || slot >= ItemAnimalFood::SLOTS) return;  // a point outside the four slots
    Item* food = container->food(slot);
    if (!food) return;
    if (food->portion_count > 0) --food->portion_count;
    // An emptied slot is cleared, while the container itself stays. Food already at 0 is cleared
    // here too.
    if (food->portion_count == 0) container->set_food(slot, 0);
    return;
  }
  if (item.portion_count > 0) --item.portion_count;
  // With 2 portions left, one is eaten and the item stays; with 1 or 0 it goes on to be marked.
  if (item.portion_count != 0) return;
  // Used up: it goes now when the zoo allows, else with the next revalidation.
  item.flags |= ITEM_MARKED_FOR_REMOVAL;
  Zoo* zoo = unit.zoo();
  if (zoo && zoo->can_remove_item(item, false)) zoo->remove_item(item, false, false, false);
}

void droppings_tile(const Unit& unit, std::int16_t& x, std::int16_t& z) {
  const std::int16_t x1 = unit.tile_x, z1 = unit.tile_z;
  const std::int16_t x2 = static_cast<std::int16_t>(x1 + unit.size - 1), z2 = static_cast<std::int16_t>(z1 + unit.size - 1);
  const std::int16_t h = static_cast<std::int16_t>(unit.size / 2);
  // Both tables are indexed by direction, 0 to 7. For size 3 at tile 10, 20 the half is 1, so
  // direction 0 gives 10, 21, direction 2 gives 11, 20 and direction 4 gives 12, 21.
  const std::int16_t xs[8] = {x1, x1, static_cast<std::int16_t>(x1 + h), x2, x2, x2, static_cast<std::int16_t>(x1 + h), x1};
  const std::int16_t zs[8] = {static_cast<std::int16_t>(z1 + h), z1, z1, z1, static_cast<std::int16_t>(z1 + h), z2, z2, z2};
  const int d = unit.direction();
  x = xs[d];
  z = zs[d];
}

// Returns 1 when the sub-order is over and 0 to keep it running; the effect runs only in a call
// that returns 1.
int Unit::program_sub_order_ended(OrderRun& run, const SubOrder& sub_order) {
  Unit& unit = of(run);
  const char* order = run.definition ? run.definition->name : "";
  // Runs ahead of the animation test, so the umbrella is in hand while the action still plays.
  // That is why its table row has no effect.
  if (strcasecmp(order, "ORDER_VISITOR_UM_PICK_UP") == 0) hold_umbrella(unit);
  const SubEvent* event = find_sub_event(order, sub_order);
  if (!event) return 1;
  if (event->ends == Ends::NEVER) return 0;
  if (event->ends == Ends::AT_ONCE) return 1;
  if (!unit.animation_done(1)) return 0;
  if (event->effect) event->effect(unit, run);
  return 1;
}
