// Modes 14 to 17: animals and staff put into the zoo and taken out. The
// placing modes show a see-through preview facing the camera on a square
// outlined green where it may stand; the press (not the release) places.
#include <algorithm>
#include <cmath>

#include "engine/app/input.h"
#include "engine/core/byte_angle.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/render/segment.h"
#include "engine/render/view3d.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_res.h"
#include "game/data/human_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/animal_record.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/group.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/game_object.h"
#include "game/people/unit_human.h"
#include "game/people/unit_staff.h"
#include "game/screens/screens.h"
#include "game/units/unit.h"
#include "game/view/animal_from_profile_command.h"
#include "game/view/animal_remove_command.h"
#include "game/view/staff_remove_command.h"
#include "game/view/unit_place_command.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

namespace {

// The career's animals page again after a career animal was placed or the
// placing cancelled; the career panel, which draws its pages, opens first.
void reopen_career_animals() {
  if (!career_panel.is_open()) career_panel.show();
  career_panel.animals_button.set_pressed();
  career_panel.animal_page.show();
}

constexpr std::int32_t APOSTROPHE_KEY = 39, PREVIOUS_KEY = '[', NEXT_KEY = ']';
constexpr Color GREEN{0, 255, 0, 255}, RED{255, 0, 0, 255};
// Upper limit for staff_type in staff_place_ok(), applied together with the record count of
// human_res, so the smaller of the two decides.
constexpr std::int16_t HUMAN_TYPE_COUNT = 11;
// The player's character stands idle in the preview; staff wait with code 27.
constexpr std::int32_t IDLE_ACTION = 0, STAFF_WAIT_ACTION = 27;

// Model numbers count from 1. Zero, which stands for no model chosen, fails here, as does a number
// past the table, so this test comes before a lookup with model_species_res.record().
bool valid_animal_model(std::int16_t model) { return model >= 1 && model <= model_species_res.count(); }
bool valid_staff_model(std::int16_t model) { return model >= 1 && model <= model_human_res.count(); }

bool mouse_over(const Panel& panel) {
  return panel.is_open() && input.mouse_in_rect(panel.x1, panel.y1, panel.x2, panel.y2);
}

// The unit a pick at the screen point hit, if any.
Unit* picked_unit(ZooView& v, std::int32_t sx, std::int32_t sy) {
  // A hit on bare ground carries no actor, and an actor may have no game object behind it; both
  // cases give null, as does an object that is not a unit.
  const PickResult hit = v.pick_terrain(static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy), true);
  return hit.actor && hit.actor->object ? hit.actor->object->as_unit() : nullptr;
}

// An animated preview plays an entry of its model's animation group, looping.
void play_group_action(Actor& actor, std::int16_t model_number, std::int32_t action) {
  // An actor that already has an animation set is left alone, so the render functions can call
  // this on each frame without starting the loop again from its beginning.
  if (actor.model_is_static() || actor.animation_set) return;
  if (model_number < 1 || model_number > model_res.count()) return;
  const ModelEntry& entry = model_res[model_number];
  if (entry.animation_group == 0) return;
  AnimationEntry* found = animation_res.find_entry(entry.animation_group, action, 0);
  if (found && found->animation())
    actor.play_action(found->animation(), found->anim_name, 0, true, found->blend_time > 0,
                      static_cast<float>(found->blend_time));
}

float ground_at(const Zoo& zoo, float x, float y) {
  // Cells are 32 units wide. Rounding down keeps a negative coordinate in a negative cell: x = -5
  // gives cell -1, where a plain cast would give 0. A point outside the map gets height 0 without
  // ground_height() being asked.
  const int cx = static_cast<int>(std::floor(x / 32.0f)), cy = static_cast<int>(std::floor(y / 32.0f));
  return zoo.in_map(cx, cy) ? zoo.ground_height(x, y) : 0.0f;
}

}  // namespace

// Sends a ray through the middle of the view and snaps the reverse of its horizontal direction to
// one of eight headings. The fallback is returned when there is no usable view or camera, or when
// the ray is vertical and has no horizontal direction. The callers pass the present heading, so
// the preview then keeps facing as it did.
std::uint8_t ZooView::heading_towards_camera(std::uint8_t fallback) const {
  if (!view || !view->camera || view->width < 1 || view->height < 1) return fallback;
  Segment ray{};
  view->pick_ray(static_cast<float>(view->width) / 2.0f, static_cast<float>(view->height) / 2.0f, ray);
  // The difference runs from the ray's second point back to its first. With p0 at (0, 0) and p1 at
  // (10, 0), dx is -10 and dy is 0, which gives half a turn: facing back along the ray.
  const float dx = ray.p0.x - ray.p1.x, dy = ray.p0.y - ray.p1.y;
  if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0.0f && dy == 0.0f)) return fallback;
  ByteAngle angle;
  angle.set_radians(std::atan2(dy, dx));
  return static_cast<std::uint8_t>(angle.direction8());
}

// The longer side of the footprint serves as both sides of a square, so turning the preview does
// not change the cells it needs. A footprint of 2 by 3 gives 3; an unknown model or a zero
// footprint gives 1.
std::int16_t ZooView::animal_model_size(std::int16_t model) {
  if (!valid_animal_model(model)) return 1;
  const ModelSpeciesRecord& r = model_species_res.record(model);
  return static_cast<std::int16_t>(std::max<int>({r.footprint_width, r.footprint_length, 1}));
}

// Counts back from today so that an animal whose age group is not 'B' starts at its adult age.
// With an adult_age of 2.5 years and today at day 5000, 912 days come off (912.5 cut to a whole
// number), giving 4088; the random spread is then taken off as well. A model of group 'B', or one
// without a known subspecies, gets the spread alone.
std::int32_t ZooView::new_animal_birth_day(std::int16_t model, std::int32_t today) {
  std::int32_t birth = today;
  if (valid_animal_model(model)) {
    const ModelSpeciesRecord& r = model_species_res.record(model);
    if (r.age_group != 'B' && r.subspecies >= 1 && r.subspecies <= species_res.subspecies_count()) {
      const float years = species_res.subspecies(r.subspecies).adult_age;
      // The test for a finite number must come before the cast, since converting an infinite or
      // undefined float to an integer has no defined result.
      if (std::isfinite(years) && years > 0.0f) birth -= static_cast<std::int32_t>(years * 365.0f);
    }
  }
  return birth - util.random(BIRTH_SPREAD_DAYS + 1);
}

// Both the outline colour and place_animal_now() rest on this answer, so a green square and a
// successful check mean the same thing. The corner cells are inclusive: size 3 at x = 10 covers
// cells 10 to 12, hence the n - 1.
bool ZooView::animal_place_ok(const Zoo& zoo) const {
  if (!valid_animal_model(animal_model)) return false;
  const ModelSpeciesRecord& r = model_species_res.record(animal_model);
  const std::int16_t n = animal_model_size(animal_model);
  // Age groups other than 'B' are passed as 'A'. The flag after the corners is true for a bought
  // animal and false for one from the career.
  return zoo.can_place_unit(r.subspecies, r.age_group == 'B' ? 'B' : 'A', animal_x, animal_y, animal_x + n - 1,
                            animal_y + n - 1, animal_from_profile == 0, nullptr);
}

// ---- mode 14 ----

void ZooView::detect_place_animal() {
  Zoo* zoo = current_zoo();
  // While the pointer is over the adoption panel nothing below runs, so a press on its controls
  // does not also place an animal behind it, and the preview stays on its last cell.
  if (animal_model == 0 || !zoo || mouse_over(adopt_animal_panel)) return;
  if (input.clicked(2)) {
    // Read before set_mode(), so the choice of panel below does not depend on what the mode change
    // does to the field.
    const bool profile = animal_from_profile != 0;
    set_mode(ZOOVIEW_MODE_SELECT, true);
    if (profile)
      reopen_career_animals();
    else
      adopt_animal_panel.confirm.show();
    return;
  }
  const bool valid = valid_animal_model(animal_model);
  if (valid && input.key_pressed(APOSTROPHE_KEY)) swap_animal_sex();
  // Stepping through the animals by key is held back while a tutorial runs; swapping the sex is
  // not.
  if (valid && tutorial_state.running_tutorial() == 0) {
    if (input.key_pressed(PREVIOUS_KEY)) adopt_animal_panel.step_selection(-1);
    if (input.key_pressed(NEXT_KEY)) adopt_animal_panel.step_selection(1);
  }
  std::int16_t cx = 0, cy = 0;
  // When the pointer gives no cell, the last one found is kept and the preview stays there.
  if (unit_place_cell(cx, cy)) animal_x = cx, animal_y = cy;
  animal_heading = heading_towards_camera(animal_heading);
  // The model is tested again instead of reusing valid, because the key handling above can change
  // animal_model.
  if (valid_animal_model(animal_model) && view && input.pressed_in(view->x0, view->y0, view->x1, view->y1, 1))
    place_animal_now(*zoo);
}

// The cell under the pointer, or in the frame of a left press under the
// point pressed: the press may come in the same frame as the move that
// brought the pointer there, and the cell a frame before would place the
// animal or person where the pointer was on its way (or refuse it there).
bool ZooView::unit_place_cell(std::int16_t& cx, std::int16_t& cy) {
  const bool press = input.pressed(1) != 0;
  const auto sx = static_cast<std::int16_t>(press ? input.press_x(1) : input.mouse_x);
  const auto sy = static_cast<std::int16_t>(press ? input.press_y(1) : input.mouse_y);
  return mouse_to_cell(sx, sy, cx, cy, true, nullptr);
}

// Looks for the model of the same subspecies and age group with the other sex. If there is none,
// the find gives 0 and the choice stays as it was. The caller must have checked animal_model, as
// its record is read straight away.
void ZooView::swap_animal_sex() {
  const ModelSpeciesRecord& r = model_species_res.record(animal_model);
  const char other = r.gender == 'M' ? 'F' : 'M';
  const std::int16_t found = model_species_res.find(r.subspecies, other, r.age_group);
  if (found == 0) return;
  // The old actor is taken off the preview so that render_place_animal(), which builds one when it
  // is missing, makes it anew from the other model.
  if (GameObject* preview = holder(ANIMAL_PREVIEW)) preview->detach_actor(false);
  animal_model = found;
  // The confirm panel holds its own copy of the sex, so it must follow the swap and rebuild its
  // list.
  adopt_animal_panel.confirm.sex = other == 'M' ? AdoptConfirmPanel::MALE : AdoptConfirmPanel::FEMALE;
  adopt_animal_panel.confirm.rebuild_list();
}

// Returns null, with the mode unchanged, if the place is refused or the zoo adds no unit. A career
// animal ends the mode after one placing; a bought one leaves it on, so the next press can place
// another.
Unit* ZooView::place_animal_now(Zoo& zoo) {
  // Made before the zoo changes and kept until the function returns, so its lifetime spans the
  // whole placing.
  AnimalHappinessWatch watch(zoo);
  if (!animal_place_ok(zoo)) return nullptr;
  const ModelSpeciesRecord& model = model_species_res.record(animal_model);
  const bool pay = animal_from_profile == 0;
  // A career animal comes with its own record (name, age, reputation); a new one with a fresh record.
  const std::int32_t entry = pay ? 0 : career_panel.animal_page.selected_record;
  // The entry is 0 for a bought animal. When no kept record is found under the entry, a fresh one
  // is built from the chosen model, variant and a computed birth day.
  AnimalRecord record;
  if (const AnimalRecord* kept = animal_profile.get(entry))
    record = *kept;
  else
    record.init(animal_model, animal_variant, new_animal_birth_day(animal_model, calendar.date), nullptr, nullptr);
  Unit* unit = zoo.add_animal(animal_x, animal_y, record, pay);
  if (!unit) return nullptr;
  unit->facing.set_direction8(animal_heading);
  // A subspecies outside the table counts as price 0, since the animal already stands in the zoo
  // by now.
  const float price = model.subspecies >= 1 && model.subspecies <= species_res.subspecies_count()
                          ? species_res.subspecies(model.subspecies).price
                          : 0.0f;
  if (!pay) {
    // The kept record is first brought up to date from the placed animal and then removed. The
    // selection is cleared afterwards, because it would otherwise still name the removed entry.
    if (animal_profile.get(entry) && unit->as_animal()) animal_profile.update(entry, *unit->as_animal());
    if (animal_profile.get(entry)) animal_profile.remove(entry);
    career_panel.animal_page.selected_record = 0;
    // The firm's books and the group's move together, as a paid adoption books them.
    if (Firm* firm = zoo.firm()) firm->add_to_balance(1, price);
    if (Group* group = zoo.group()) group->add_to_balance(1, price);
    set_mode(ZOOVIEW_MODE_SELECT, true);
    reopen_career_animals();
    set_undo_command(new AnimalFromProfileCommand(*unit), UNDO_TAG_ANIMAL_FROM_PROFILE);
    return unit;
  }
  auto* command = new UnitPlaceCommand(*unit);
  // The price is attached to the command for a bought animal; the career branch sets a command of
  // its own and returns before this point.
  command->cost.set_transfer(0, 1, price, ACTION_COST_GREEN);
  set_undo_command(command, UNDO_TAG_ANIMAL_PLACE);
  return unit;
}

void ZooView::render_place_animal() {
  Zoo* zoo = current_zoo();
  if (!zoo || !valid_animal_model(animal_model)) return;
  GameObject* preview = holder(ANIMAL_PREVIEW);
  const ModelSpeciesRecord& r = model_species_res.record(animal_model);
  // The actor is built on the first frame that finds none. The skin is applied just then, so a
  // changed model or variant shows once the old actor has been detached.
  if (preview && !preview->actor) {
    if (Model* model = r.model()) {
      Actor* actor = create_preview_actor(model, Actor::KIND_PREVIEW, preview, preview);
      if (actor && actor->plane) apply_species_skin(*actor->plane, animal_model, animal_variant);
    }
  }
  const std::int16_t n = animal_model_size(animal_model);
  if (preview && preview->actor) {
    Actor& actor = *preview->actor;
    // The middle of the square: a cell is 32 units, so half the side is n * 16. Size 3 at cell 10
    // covers 320 to 416 and gives 320 + 48 = 368.
    const float x = animal_x * 32.0f + n * 16.0f, y = animal_y * 32.0f + n * 16.0f;
    actor.set_position(x, y, ground_at(*zoo, x, y));
    actor.set_heading(animal_heading);
    Vector at{x, y, ground_at(*zoo, x, y)};
    // The record's offset is turned into a world place through the actor's own transform, so
    // position and heading must be set first. The actor is then moved to the result.
    transform_offset(*actor.get_transform(), {r.point_x, r.point_y, r.point_z}, at);
    actor.set_position_vector(at);
    play_group_action(actor, r.model_number, 0);
  }
  const bool ok = animal_place_ok(*zoo);
  // Sets or clears the one flag and keeps the other bits. The outline below is drawn even when no
  // preview actor could be made.
  cursor_flags = static_cast<std::uint8_t>(ok ? (cursor_flags | PLACE_UNIT_OK) : (cursor_flags & ~PLACE_UNIT_OK));
  draw_area_outline(animal_x, animal_y, animal_x + n - 1, animal_y + n - 1, ok ? GREEN : RED, false);
}

// ---- mode 15 ----

void ZooView::detect_remove_animal() {
  if (input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    if (adopt_animal_panel.is_open()) adopt_animal_panel.confirm.show();
    return;
  }
  if (!current_zoo()) return;
  Unit* unit = picked_unit(*this, input.mouse_x, input.mouse_y);
  UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
  Zoo* zoo = animal ? animal->zoo() : nullptr;
  // The zoo asked is the animal's own. A refusal ends the step before the double click is looked
  // at.
  if (!zoo || !zoo->can_remove_unit(*animal, false)) return;
  if (!view || !input.double_clicked_in(view->x0, view->y0, view->x1, view->y1, 1)) return;
  AnimalHappinessWatch watch(*zoo);
  // The undo command is built from the animal while it still stands in the zoo, so it must come
  // before remove_unit().
  set_undo_command(new AnimalRemoveCommand(*animal), UNDO_TAG_ANIMAL_REMOVE);
  zoo->remove_unit(*animal, true, true);
  animal_panel.step_animal(+1);
  animal_panel.after_animal_removed();
}

void ZooView::render_remove_animal() {}

// ---- mode 16 ----

// Placing, dismissing or moving staff from the hiring panel ends with its
// applicant list back, chosen afresh, while the panel stays open.
void ZooView::reopen_applicant_list() {
  if (hire_staff_panel.is_open()) hire_staff_panel.hire_list.open();
}

// The type must be at least 1 and within both limits before its record is read. The person needs a
// square of footprint_size cells, at least one: size 2 at cell (5, 7) covers 5 to 6 and 7 to 8.
bool ZooView::staff_place_ok(const Zoo& zoo) const {
  if (staff_type < 1 || staff_type > HUMAN_TYPE_COUNT || staff_type > human_res.count()) return false;
  const PersonType& type = human_res.record(staff_type);
  const int n = std::max<int>(type.footprint_size, 1);
  return zoo.area_is_free(type.number, staff_x, staff_y, staff_x + n - 1, staff_y + n - 1, nullptr);
}

void ZooView::detect_place_staff() {
  Zoo* zoo = current_zoo();
  // A type, an applicant and a firm must all be chosen; with one of them at 0 even the cancelling
  // click is not handled here.
  if (staff_type == 0 || staff_applicant == 0 || staff_firm == 0 || !zoo || mouse_over(staff_panel)) return;
  if (input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    reopen_applicant_list();
    return;
  }
  std::int16_t cx = 0, cy = 0;
  if (unit_place_cell(cx, cy)) staff_x = cx, staff_y = cy;
  staff_heading = heading_towards_camera(staff_heading);
  if (view && input.pressed_in(view->x0, view->y0, view->x1, view->y1, 1)) place_staff_now();
}

Unit* ZooView::place_staff_now() {
  Firm* firm = firm_array.get(staff_firm);
  // The zoo comes from the hiring firm and not from current_zoo(), so the place is checked in the
  // zoo that firm belongs to.
  Zoo* zoo = firm ? firm->zoo() : nullptr;
  if (!zoo || !staff_place_ok(*zoo)) return nullptr;
  Unit* person = firm->hire(staff_type, staff_x, staff_y, staff_applicant);
  // A failed hiring leaves the mode on, so another cell can be tried.
  if (!person) return nullptr;
  person->facing.set_direction8(staff_heading);
  // The mode ends after one person, since the applicant has now been hired, and the list is opened
  // again before the undo command is set.
  set_mode(ZOOVIEW_MODE_SELECT, true);
  reopen_applicant_list();
  set_undo_command(new UnitPlaceCommand(*person), UNDO_TAG_STAFF_PLACE);
  return person;
}

void ZooView::render_place_staff() {
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  GameObject* preview = holder(STAFF_PREVIEW);
  if (preview && !preview->actor && valid_staff_model(staff_model)) {
    if (Model* model = model_human_res.record(staff_model).model()) {
      Actor* actor = create_preview_actor(model, Actor::KIND_PREVIEW, preview, preview);
      if (actor) apply_human_skin(actor, staff_model, staff_skin[0], staff_skin[1]);
    }
  }
  int n = 1;
  std::int16_t person_type = 0;
  // The size is found in two steps, from the model to its person type and from there to the
  // footprint, and stays 1 if either is unknown. The outline matches the area tested by
  // staff_place_ok() as long as this person type equals staff_type.
  if (valid_staff_model(staff_model)) person_type = model_human_res.record(staff_model).person_type;
  if (person_type >= 1 && person_type <= human_res.count())
    n = std::max<int>(human_res.record(person_type).footprint_size, 1);
  if (preview && preview->actor) {
    Actor& actor = *preview->actor;
    const float x = staff_x * 32.0f + n * 16.0f, y = staff_y * 32.0f + n * 16.0f;
    actor.set_position(x, y, ground_at(*zoo, x, y));
    actor.set_heading(staff_heading);
    const HumanModelRecord& r = model_human_res.record(staff_model);
    play_group_action(actor, r.model_number, person_type == 1 ? IDLE_ACTION : STAFF_WAIT_ACTION);
  }
  const bool ok = staff_place_ok(*zoo);
  cursor_flags = static_cast<std::uint8_t>(ok ? (cursor_flags | PLACE_UNIT_OK) : (cursor_flags & ~PLACE_UNIT_OK));
  draw_area_outline(staff_x, staff_y, staff_x + n - 1, staff_y + n - 1, ok ? GREEN : RED, false);
}

// ---- mode 17 ----

void ZooView::detect_dismiss_staff() {
  if (input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    reopen_applicant_list();
    return;
  }
  if (!view || !input.double_clicked_in(view->x0, view->y0, view->x1, view->y1, 1)) return;
  // The pick runs after the double click is confirmed and uses the point pressed, so a pointer
  // that has moved on since does not choose someone else.
  Unit* unit = picked_unit(*this, input.press_x(1), input.press_y(1));
  Zoo* zoo = unit ? unit->zoo() : nullptr;
  if (!zoo || !zoo->can_remove_unit(*unit, false)) return;
  if (UnitStaff* staff = unit->as_staff()) {
    Firm* firm = zoo->firm();
    if (!firm) return;
    // Built before fire(), while the person is still on the staff.
    set_undo_command(new StaffRemoveCommand(*staff), UNDO_TAG_STAFF_DISMISS);
    firm->fire(*staff, false);
  } else if (unit->as_visitor() && zoo_edit_menu.free_building) {
    zoo->remove_unit(*unit, true, false);
  }
}

void ZooView::render_dismiss_staff() {}
