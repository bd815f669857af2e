/*
 * Sets a unit up, tears it down, and answers questions about its name, place and present activity.
 * init fills in the zoo, footprint and clocks and places the unit through set_position; release
 * undoes what the unit holds, scene parts first, and the destructor runs it again as a backstop.
 * Calendar and clock readings come through a replaceable UnitHooks object. Differences between
 * people and animals are settled here by asking as_human and as_animal, which answer null for the
 * wrong kind.
 */
#include "game/units/unit.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/app/app.h"
#include "engine/core/saved_name.h"
#include "engine/core/utf8_cut.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/order_desc_res.h"
#include "game/data/order_res.h"
#include "game/data/sub_order_desc_res.h"
#include "game/data/task_desc_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_hooks.h"
#include "game/people/unit_human.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

UnitHooks default_unit_hooks;
// Never null: set_unit_hooks puts the default object back when given null, so unit_hooks can
// dereference it unchecked.
UnitHooks* current_unit_hooks = &default_unit_hooks;

// A description text worth showing: present, not empty, not led by a blank.
bool shown(const char* text) { return text && text[0] != '\0' && text[0] != ' '; }

// A code must lie below the table's count: with a count of 10, code 9 is looked up and code 10
// gives null.
const char* task_text(std::int32_t code) {
  if (code <= 0 || code + 1 > task_desc_res.count()) return nullptr;
  const char* text = task_desc_res.for_task(code).text;
  return shown(text) ? text : nullptr;
}

}  // namespace

// Only the pointer is kept, so the caller's object must outlive its use here.
void set_unit_hooks(UnitHooks* hooks) { current_unit_hooks = hooks ? hooks : &default_unit_hooks; }
UnitHooks& unit_hooks() { return *current_unit_hooks; }
float UnitHooks::calendar_time() { return item_hooks().calendar_time(); }
std::uint32_t UnitHooks::game_clock() { return app.game_time_ms; }

// The members' own constructors ran first; every field of the image now
// starts at zero whatever they chose.
Unit::Unit() {
  for (OrderRecord& o : orders) o.clear();
  action = UnitAction{};
}

// By now the derived part is gone, so a derived class's override of release is not reached from
// here; it has to be called before destruction.
Unit::~Unit() { Unit::release(); }

void Unit::init(std::int16_t zoo_id, std::int16_t first_x, std::int16_t first_z, std::int16_t footprint) {
  GameObject::init();
  zoo_index = zoo_id;
  zoo_kind = 0;  // the zoo keeps no kind yet
  // The size must be known before set_position, which works out the centre from it.
  size = footprint;
  y = NO_HEIGHT;
  previous_y = NO_HEIGHT;
  set_position(first_x, first_z);
  created_date = unit_hooks().calendar_date();
  created_time = unit_hooks().calendar_time();
  created_clock = unit_hooks().game_clock();
  route.init();
  action_clock = created_clock;
  flags |= FLAG_ACTION_LOOPS;
  custom_name = nullptr;
  bubble_clock = created_clock;
}

// Each step leaves a null or zero behind, which is what makes a second call, such as the
// destructor's, harmless.
void Unit::release() {
  unmark_occupancy();
  route.release();
  // The qualified call bypasses any override. It runs while marker, carried items and effects
  // still exist, since it takes their actors out of the scene before they are given up below.
  Unit::remove_from_scene(false);
  if (inside_item != 0) {
    if (Item* item = item_array.get(inside_item)) item->remove_unit(id);
    inside_item = 0;
  }
  delete marker;
  marker = nullptr;
  if (carried_count > 0) drop_carried_items(true);
  carried_count = 0;
  free_name();
  for (UnitEffect& e : effects) {
    delete e.object;
    e = UnitEffect{};
  }
  effect_count = 0;
  release_visuals();
}

Zoo* Unit::zoo() { return zoo_array.get(zoo_index); }

// Goes in two steps, from the unit's own model id to a model number and from there to the group.
// Ids count from 1; one out of range at either step gives group 0.
std::int16_t Unit::animation_group() {
  std::int16_t model = 0;
  if (UnitHuman* person = as_human()) {
    if (person->look.model >= 1 && person->look.model <= model_human_res.count())
      model = model_human_res.record(person->look.model).model_number;
  } else if (UnitAnimal* animal = as_animal()) {
    if (animal->model_id >= 1 && animal->model_id <= model_species_res.count())
      model = model_species_res.record(animal->model_id).model_number;
  }
  return model >= 1 && model <= model_res.count() ? model_res[model].animation_group : 0;
}

// The carried items leave the scene but stay in the unit's list; the effects are dropped for good.
// The effect loop relies on remove_effect lowering effect_count.
void Unit::remove_from_scene(bool fade) {
  for (std::int32_t i = carried_count - 1; i >= 0; --i)
    if (Item* item = carried[i].item_id != 0 ? item_array.get(carried[i].item_id) : nullptr)
      item->remove_from_scene(fade);
  while (effect_count > 0) remove_effect(effect_count - 1);
  remove_bubble();
  if (marker && marker->actor) marker->detach_actor(fade);
  if (actor) detach_actor(fade);
}

void Unit::set_position(std::int16_t first_x, std::int16_t first_z) {
  set_tile(first_x, first_z);
  // A cell is 32 world units wide, so half a footprint is 16 per cell: tile 10 with size 3 gives
  // 320 + 48 = 368, the middle of 320 to 416.
  x = static_cast<float>(first_x) * 32.0f + static_cast<float>(size) * 16.0f;
  z = static_cast<float>(first_z) * 32.0f + static_cast<float>(size) * 16.0f;
  recalc_z();
}

// Null or empty text leaves an empty string, not a null custom_name, and keeps the generated
// name's fields.
void Unit::set_name(const char* text) {
  // The save keeps 32 bytes of a name: a longer one is cut here, between characters.
  const std::size_t n =
      text ? utf8_fit(std::string_view(text, strnlen(text, SAVED_NAME_CHARS + 1)), SAVED_NAME_CHARS) : 0;
  // The length of the present text stands in for the buffer's size, which is at least that plus 1.
  // "Max" over "Bella" reuses the buffer; a later "Bella" allocates anew, as 3 < 5.
  const std::size_t held = custom_name ? std::strlen(custom_name) : 0;
  if (!custom_name || held < n) {
    char* grown = static_cast<char*>(std::calloc(n + 1, 1));
    // When memory runs out the old name stays whole, because it is freed only after the new buffer
    // exists.
    if (!grown) return;
    std::free(custom_name);
    custom_name = grown;
  }
  if (n > 0) std::memcpy(custom_name, text, n);
  custom_name[n] = '\0';
  if (n == 0) return;
  if (UnitAnimal* animal = as_animal()) {
    animal->name_id = 0;
    animal->name_number = 0;
  } else if (UnitHuman* person = as_human()) {
    person->first_name = 0;
    person->last_name = 0;
  }
}

void Unit::free_name() {
  std::free(custom_name);
  custom_name = nullptr;
}

// Tries the most specific text first: the head order's action, the order itself, the current task,
// the suspended tasks, then a fixed text.
const char* Unit::current_order_text() {
  if (order_count > 0) {
    const OrderRecord& head = orders[0];
    // A table order between sub-orders has no action and yields -1, which skips the action text.
    const std::int32_t action_code =
        head.kind == OrderRecord::BUILT_IN ? action.code
        : head.run.current_sub_order()     ? head.run.current_sub_order()->action
                                           : -1;
    if (action_code >= 0)
      if (const char* text = sub_order_desc_res.action_text(action_code); text && text[0]) return text;
    const bool built_in = head.kind == OrderRecord::BUILT_IN;
    const std::int16_t code =
        built_in ? static_cast<std::int16_t>(head.built_in.code) : head.run.definition ? head.run.definition->number : 0;
    if (const OrderDesc* d = order_desc_res.loaded() ? order_desc_res.find(code, built_in) : nullptr)
      if (const char* text = d->shown(); text && text[0]) return text;
  }
  if (const char* text = task_text(task.code)) return text;
  // The newest suspended task sits at the highest index, so it is asked first.
  for (int i = suspended_count - 1; i >= 0; --i)
    if (const char* text = task_text(suspended[i].code)) return text;
  return t_stafin.text_50();
}

// Only the first cell of the footprint decides, even for a unit covering several cells.
Cage* Unit::cage() {
  Zoo* z = zoo();
  if (!z || !z->in_map(tile_x, tile_z)) return nullptr;
  return z->cage_array.get(z->cell(tile_x, tile_z)->area_id());
}

// The bits go into the animal's comfort_stale, not into `flags`, and add to marks already set.
void Unit::add_flags(std::uint8_t bits) {
  if (UnitAnimal* animal = as_animal()) animal->comfort_stale |= bits;
}
