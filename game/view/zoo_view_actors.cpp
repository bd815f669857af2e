// The zoo view's actors of the zoo's objects: each object gets one actor,
// made here on first sight, in the sector that holds it, with the render
// callback that keeps the picture in step with the object.
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/material.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/thought_bubble.h"
#include "game/data/thought_bubble_res.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/bus_line.h"
#include "game/objects/crown_marker.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_standard_server.h"
#include "game/objects/item_street_lamp.h"
#include "game/objects/repair_effect.h"
#include "game/objects/train.h"
#include "game/people/unit_human.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

// A bridge always shows at once.
constexpr std::int16_t BRIDGE_KIND = 92;
// Hardware-skinned vertices: the device poses them, the geometry stays shared.
constexpr std::uint8_t HARDWARE_SKINNED_VERTICES = 8;
// The see-through look of the previews: opaque blend 0 becomes 5, blend 1 becomes 6.
constexpr std::int32_t PREVIEW_BLEND_FROM_OPAQUE = 5, PREVIEW_BLEND_FROM_BLEND = 6;

// Table indexes count from 1, so 0, a negative number or one past the count gives null, which the
// actor makers in turn answer with no actor.
Model* entry_model(std::int16_t index) {
  return index >= 1 && index <= model_res.count() ? model_res[index].model() : nullptr;
}

Model* entry_model(ModelEntry* entry) { return entry ? entry->model() : nullptr; }

// Turns a world position into a tile, 32 units to a side, and asks the zoo for that tile's sector:
// x = 100 gives 100 / 32 = 3.125, cut to tile 3. Callers that already hold tile numbers call
// terrain_sector directly and must not come through here.
Sector* sector_at(Zoo* zoo, float x, float y) {
  return zoo ? zoo->terrain_sector(static_cast<int>(x / 32.0f), static_cast<int>(y / 32.0f)) : nullptr;
}

// A request with the fields every creation fills; without a sector the
// actor joins the zoo's scene itself.
ActorDesc describe(GameObject* object, Zoo* zoo, Sector* sector, Model* model, std::int32_t kind,
                   Actor::RenderCallback callback, bool fade_in) {
  ActorDesc d;
  // Clearing comes first because the fields not set below, such as owner, keep their cleared
  // values until a caller fills them in.
  d.clear();
  d.object = object;
  d.sector = sector;
  if (!sector && zoo) d.scene = zoo->scene;
  d.model = model;
  // A null model counts as shareable, so describe can be called before the caller has checked the
  // model; that check must still come before the pool is asked for an actor.
  d.hardware_skinning = ZooView::model_shares_geometry(model) ? 1 : 0;
  d.kind = kind;
  d.render_callback = callback;
  d.fade = fade_in ? 1 : 0;
  return d;
}

// The flag works once: create_item_actor clears it after success, so an actor made again later for
// the same item fades in, unless the item is a bridge.
bool item_shows_at_once(const Item& item) {
  return (item.flags & ITEM_NOT_PLACED_BY_PLAYER) != 0 || item.item_type().kind == BRIDGE_KIND;
}

// People are tried before animals, each with its own table whose records count from 1. A unit that
// is neither, or whose number is out of range, gives null and so gets no actor.
Model* unit_model(Unit& unit) {
  if (UnitHuman* person = unit.as_human()) {
    const std::int16_t m = person->look.model;
    return m >= 1 && m <= model_human_res.count() ? model_human_res.record(m).model() : nullptr;
  }
  if (UnitAnimal* animal = unit.as_animal()) {
    const std::int16_t m = animal->model_id;
    return m >= 1 && m <= model_species_res.count() ? model_species_res.record(m).model() : nullptr;
  }
  return nullptr;
}

}  // namespace

// A static model's one root bone is its placement, not a skeleton: it shares too.
bool ZooView::model_shares_geometry(const Model* model) {
  if (!model || model->is_static()) return true;
  const Plane* plane = model->content->plane;
  // Without a plane or bones there is nothing to pose. False is left for a boned, non-static model
  // whose vertices are of another type.
  return !plane || plane->bone_count == 0 || plane->vertex_type == HARDWARE_SKINNED_VERTICES;
}

// Fills the request by hand instead of through describe: the actor joins the view's own scene with
// no sector, render callback or fade. An actor without a plane is returned as it is, since there
// are no materials to change.
Actor* ZooView::create_preview_actor(Model* model, std::int32_t kind, void* data, GameObject* owner) {
  ActorDesc d;
  d.clear();
  d.object = owner;
  d.owner = data;
  d.scene = scene();
  d.model = model;
  d.kind = kind;
  Actor* actor = actor_pool.create_actor(d);
  if (!actor || !actor->plane) return actor;
  Plane& plane = *actor->plane;
  for (std::int32_t m = 0; m < plane.material_count; ++m) {
    Material& material = plane.materials[static_cast<std::size_t>(m)];
    // The mode is read once, before either write, so a material just moved from 0 to 5 is not
    // tested on its new value. Modes other than 0 and 1 stay as they are.
    const std::int32_t blend = mode_value(material.stage_mode);
    if (blend == 0) material.stage_mode = BlendMode{PREVIEW_BLEND_FROM_OPAQUE};
    if (blend == 1) material.stage_mode = BlendMode{PREVIEW_BLEND_FROM_BLEND};
  }
  // Marking and sorting wait until the loop is done, so both work on materials that already have
  // their final modes.
  plane.mark_changed(Plane::CHANGED_ALL);
  plane.sort_triangles_by_material(true);
  return actor;
}

Actor* ZooView::create_item_actor(Item& item) {
  // A part that belongs to another item gets no actor until its owner has one; the null result
  // leaves the item unchanged, so the call can be repeated.
  if (item.owner && !item.owner->actor) return nullptr;
  Model* model = item.item_type().preview_model();
  if (!model) return nullptr;
  Zoo* zoo = item.zoo();
  // The corners are tile numbers already, so the middle tile needs no division by 32. Halves are
  // cut off: x1 = 4 and x2 = 7 give 11 / 2 = 5.
  Sector* sector = zoo ? zoo->terrain_sector((item.x1 + item.x2) / 2, (item.z1 + item.z2) / 2) : nullptr;
  const bool at_once = item_shows_at_once(item);
  Actor* actor = actor_pool.create_actor(
      describe(&item, zoo, sector, model, Actor::KIND_ITEM, step_item_actor, !at_once));
  if (!actor) return nullptr;
  apply_shadow_setting(*actor);
  if (item.face > 0) apply_item_face(actor, item.type, item.face);
  // The carried figure is a separate item with its own actor, placed in the sector of the actor
  // just made. Testing for an existing actor keeps it from getting a second one, and a failure
  // here does not undo the main actor.
  if (Item* carried = item.server_figure; carried && !carried->actor) {
    Model* carried_model = carried->item_type().preview_model();
    ActorDesc d = describe(carried, zoo, actor->sector, carried_model, Actor::KIND_ITEM_PART,
                           step_carried_item_actor, (item.flags & ITEM_NOT_PLACED_BY_PLAYER) == 0);
    d.owner = &item;
    Actor* figure = carried_model ? actor_pool.create_actor(d) : nullptr;
    if (figure) apply_shadow_setting(*figure);
    const ItemServerPoint* point = item.item_type().server_point.get();
    if (ItemStandardServer* server = carried->as_standard_server(); figure && server && point)
      server->on_actor_created(figure, point->costume);
  }
  // The glow gets no callback of its own: step_item_actor updates it through the lamp whenever the
  // lamp's actor is stepped.
  if (ItemStreetLamp* lamp = item.as_street_lamp(); lamp && lamp->light_anchor && !lamp->light_anchor->actor) {
    ActorDesc d = describe(lamp->light_anchor, zoo, actor->sector, lamp->glow_model(),
                           Actor::KIND_ITEM_THIRD_PART, nullptr, false);
    d.owner = lamp;
    if (d.model) actor_pool.create_actor(d);
  }
  // Cleared last because the carried figure's fade above reads the same flag. The early returns
  // skip this line, so a failed attempt keeps the flag for the next one.
  item.flags &= static_cast<std::uint8_t>(~ITEM_NOT_PLACED_BY_PLAYER);
  return actor;
}

Actor* ZooView::create_unit_actor(Unit& unit) {
  // As with items, an owned unit waits until its owner has an actor.
  if (unit.owner && !unit.owner->actor) return nullptr;
  Model* model = unit_model(unit);
  if (!model) return nullptr;
  Zoo* zoo = unit.zoo();
  Sector* sector = zoo ? zoo->terrain_sector(unit.tile_x, unit.tile_z) : nullptr;
  const bool at_once = (unit.flags & Unit::FLAG_SHOW_AT_ONCE) != 0;
  Actor* actor =
      actor_pool.create_actor(describe(&unit, zoo, sector, model, Actor::KIND_UNIT, step_unit_actor, !at_once));
  if (!actor) return nullptr;
  apply_shadow_setting(*actor);
  // A person's skin goes on the actor, but an animal's goes on the plane, so the animal branch
  // needs a plane to be there.
  if (UnitHuman* person = unit.as_human())
    person->apply_skin(*actor);
  else if (UnitAnimal* animal = unit.as_animal(); animal && actor->plane)
    animal->apply_skin(*actor->plane);
  unit.flags &= static_cast<std::uint8_t>(~Unit::FLAG_SHOW_AT_ONCE);
  return actor;
}

Actor* ZooView::create_decor_actor(Decor& decor) {
  Model* model = entry_model(decor.model_record());
  if (!model) return nullptr;
  Zoo* zoo = decor.zoo();
  // Roads go into the zoo's wide sector, other decor into the sector under its position: (100, 70)
  // falls on tile 3, 2. With no zoo the choice falls to sector_at, which returns null.
  Sector* sector = decor.decor_class() == DECOR_CLASS_ROAD && zoo ? zoo->wide_sector
                                                                  : sector_at(zoo, decor.position.x, decor.position.y);
  Actor* actor = actor_pool.create_actor(
      describe(&decor, zoo, sector, model, Actor::KIND_DECORATION, step_decor_actor, false));
  if (actor) apply_shadow_setting(*actor);
  return actor;
}

Actor* ZooView::create_train_car_actor(Train& car) {
  Model* model = entry_model(car.model_entry());
  if (!model) return nullptr;
  Zoo* zoo = car.zoo();
  Sector* sector = zoo ? zoo->track_plane_sector : nullptr;
  Actor* actor = actor_pool.create_actor(
      describe(&car, zoo, sector, model, Actor::KIND_TRAIN_CAR, step_train_car_actor, true));
  if (!actor) return nullptr;
  apply_shadow_setting(*actor);
  // The driver is handled like an item's carried figure, with the car as owner, but it always asks
  // for a fade. The car's actor is returned even when the driver gets none.
  if (Item* driver = car.driver; driver && !driver->actor) {
    Model* driver_model = driver->item_type().preview_model();
    ActorDesc d =
        describe(driver, zoo, actor->sector, driver_model, Actor::KIND_ITEM_PART, step_carried_item_actor, true);
    d.owner = &car;
    if (Actor* figure = driver_model ? actor_pool.create_actor(d) : nullptr) apply_shadow_setting(*figure);
  }
  return actor;
}

Actor* ZooView::create_boat_actor(Boat& boat) {
  Model* model = entry_model(boat.model);
  if (!model) return nullptr;
  Zoo* zoo = boat.zoo();
  return actor_pool.create_actor(
      describe(&boat, zoo, sector_at(zoo, boat.position.x, boat.position.y), model, Actor::KIND_BOAT, nullptr, false));
}

Actor* ZooView::create_bubble_actor(ThoughtBubble& bubble) {
  static std::uint8_t meat_type = 0;
  // The lookup repeats on each call while the result is 0, so a table filled later is still picked
  // up; once found, the type is kept.
  if (meat_type == 0) meat_type = thought_bubble_res.find("TB-A-HUNGRY-MEAT");
  std::uint8_t type = bubble_hooks().advice_bubble_type(bubble.advice);
  // Hunger arrives as the meat type and is swapped here for one that suits the animal's diet. The
  // test for 0 keeps an unresolved meat type from matching advice without a bubble. For an animal
  // seen to eat both plants and meat, the parity of time plus id decides: 1001 ms and id 4 make
  // 1005, odd, so the plant bubble is taken if the table has it. The choice is made once per
  // actor.
  if (type != 0 && type == meat_type)
    if (Unit* unit = unit_array.get(bubble.unit); unit && unit->as_animal()) type = hunger_bubble_type(*unit, type);
  if (type < 1 || type > thought_bubble_res.type_count) return nullptr;
  BubbleType& record = thought_bubble_res.record(type);
  if (bubble.picture < 1 || bubble.picture > record.picture_count) return nullptr;
  Model* model = record.picture(bubble.picture).model();
  if (!model) return nullptr;
  Zoo* zoo = current_zoo();
  ActorDesc d =
      describe(&bubble, zoo, sector_at(zoo, bubble.x, bubble.z), model, Actor::KIND_BUBBLE, step_bubble_actor, false);
  // Has to follow describe, which turns this on for models that share geometry.
  d.hardware_skinning = 0;
  return actor_pool.create_actor(d);
}

// Only the sector and the size-dependent model are settled here; step_marker_actor sets the
// position and turn before drawing. A marker whose unit is not found gets no actor.
Actor* ZooView::create_marker_actor(CrownMarker& marker) {
  Unit* unit = unit_array.get(marker.unit_id);
  if (!unit) return nullptr;
  Model* model = entry_model(CrownMarker::model(unit->size));
  if (!model) return nullptr;
  Zoo* zoo = unit->zoo();
  Sector* sector = zoo ? zoo->terrain_sector(unit->tile_x, unit->tile_z) : nullptr;
  return actor_pool.create_actor(
      describe(&marker, zoo, sector, model, Actor::KIND_UNIT_BELONGING, step_marker_actor, false));
}

Actor* ZooView::create_item_part_actor(ItemAnimalFood& owner, int part) {
  Item* food = owner.food(part);
  if (!food) return nullptr;
  Model* model = food->item_type().preview_model();
  if (!model) return nullptr;
  // The food goes into its owner's sector; if the owner has no actor yet, the sector is null and
  // describe falls back to the zoo's scene.
  ActorDesc d = describe(food, owner.zoo(), owner.actor ? owner.actor->sector : nullptr, model,
                         Actor::KIND_ITEM_AS_PART, nullptr, true);
  d.owner = &owner;
  return actor_pool.create_actor(d);
}

// The sector comes from the repaired item's actor, if it has one. step_repair_actor later changes
// just the height and first angle, keeping the x and y it finds on the actor.
Actor* ZooView::create_repair_actor(RepairEffect& effect) {
  Item* item = item_array.get(effect.item_id);
  Model* model = entry_model(RepairEffect::model());
  if (!item || !model) return nullptr;
  return actor_pool.create_actor(describe(&effect, item->zoo(), item->actor ? item->actor->sector : nullptr, model,
                                          Actor::KIND_REPAIR, step_repair_actor, false));
}

Actor* ZooView::create_bus_actor(Bus& bus) {
  Model* model = entry_model(Bus::model());
  Zoo* zoo = bus.zoo();
  // The zoo is required here, unlike in the other makers, because its sector, bus line and ground
  // height are all read below.
  if (!model || !zoo) return nullptr;
  ActorDesc d = describe(&bus, zoo, zoo->wide_sector, model, Actor::KIND_BUS, step_bus_actor, false);
  d.hardware_skinning = 0;
  Actor* actor = actor_pool.create_actor(d);
  if (!actor) return nullptr;
  // The line keeps a bus's height from its actor: the road's, taken at the stop.
  const BusLine* line = zoo->bus;
  // This writes into the bus itself, and must come before the position is copied to the actor.
  // With a line, the height is that of the ground at the stop, even if the bus stands elsewhere;
  // without one, it is the ground under the bus.
  bus.position.z = line ? zoo->ground_height(line->stop_x, line->stop_y)
                        : zoo->ground_height(bus.position.x, bus.position.y);
  actor->set_position_vector(bus.position);
  // step_bus_actor does nothing, so the position and heading have to be set at creation.
  actor->set_first_angle(bus.heading);
  return actor;
}
