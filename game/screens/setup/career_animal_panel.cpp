/*
 * Lists the animals kept in the career profile, lets the user narrow them by type, previews the
 * chosen one and puts it into the zoo. Input handlers change the filter or the selection and
 * mostly just mark lists as out of date; the next draw rebuilds them in order, types before
 * records, and then picks a first record if none is chosen. Records are held as 1-based profile
 * indices, with 0 for none, and a filter of 0 lets records of whatever type through. Show fills
 * the lists before the panel opens, and the preview is built later because it needs an open panel.
 */
#include "game/screens/setup/career_animal_panel.h"

#include <algorithm>
#include <strings.h>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/animal_record.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/objects/game_object.h"
#include "game/screens/kit/animal_preview.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/setup/career_panel.h"
#include "game/units/unit.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color PAGE_WHITE{255, 255, 255, 255};
// These positions are offsets from the panel's top left corner, so they hold wherever the panel
// stands.
constexpr std::int16_t CLOSE_X = 490, CLOSE_Y = 4, PREV_X = 39, NEXT_X = 189, TYPE_Y = 54, PLACE_X = 240,
                       PLACE_Y = 52;
constexpr std::int16_t ROW_X = 41, ROW_Y = 106, ROW_W = 227;
constexpr std::int16_t BAR_X1 = 270, BAR_Y1 = 105, BAR_X2 = 280, BAR_Y2 = 327;
constexpr std::int16_t VIEW_X1 = 302, VIEW_Y1 = 56, VIEW_X2 = 473, VIEW_Y2 = 160;
constexpr std::int32_t MENU_X = 36, MENU_Y = 62;
constexpr float PREVIEW_DISTANCE = 100.0f, PREVIEW_HEADING = -2.0944f;
constexpr float FOLLOW_DISTANCE = 800.0f, FOLLOW_PITCH = 0.376f;
// Width in pixels of a full reputation bar: it starts 2 inside its frame, at 402, and ends at 471,
// 2 short of the frame's right edge at 473.
constexpr int BAR_INSIDE = 69;

// The table is numbered from 1. A number outside it gives an empty string rather than null, so the
// sort and the drawing can use the result unchecked.
const char* subspecies_name(std::int16_t n) {
  return n >= 1 && n <= species_res.subspecies_count() ? species_res.subspecies(n).name : "";
}

const char* type_entry_name(std::int16_t n) { return n == 0 ? t_career.text(30) : subspecies_name(n); }

const char* record_name(std::int16_t i) {
  const AnimalRecord* r = animal_profile.get(i);
  return r ? r->display_name() : "";
}

// The record's model species record; null outside the table.
const ModelSpeciesRecord* record_model(const AnimalRecord& r) {
  return r.model >= 1 && r.model <= model_species_res.count() ? &model_species_res.record(r.model) : nullptr;
}

}  // namespace

// ---- start-up and release ----

int CareerAnimalPanel::init_derived() {
  // The rectangle has to be set first: the widgets and the preview's view are both placed from x1
  // and y1.
  set_home_rect(*this, X, Y, WIDTH, HEIGHT);
  slide_mode = 1;
  layout = &layout_cpanelin;
  create_widgets();
  preview.create_view(x1 + VIEW_X1, y1 + VIEW_Y1, x1 + VIEW_X2, y1 + VIEW_Y2, PREVIEW_DISTANCE);
  // Keeps the view's starting camera as the base that update_preview copies for a new animal.
  preview_camera = preview.camera();
  type_filter = 0;
  selected_record = 0;
  type_list_dirty = 0;
  type_list.clear();
  record_list.clear();
  return 1;
}

void CareerAnimalPanel::create_widgets() {
  close_button.create(0, 0, &layout_common, "closeU", "CloseD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  previous_type_button.create(0, 0, &layout_common, "PrevU", "PrevD", "PrevO", "PrevDi", 1, 0, 0, 1, 1);
  previous_type_button.set_tooltip("CaPrAnTy");
  next_type_button.create(0, 0, &layout_common, "NextU", "NextD", "NextO", "NextDi", 1, 0, 0, 1, 1);
  next_type_button.set_tooltip("CaNxAnTy");
  place_button.create(0, 0, &layout_cpanelin, "bnPlacU", "bnPlacD", "bnPlacO", "bnPlacDi", 1, 0, 0, 1, 1);
  place_button.set_tooltip("CaPlace");
  list.create(ROW_W, "CaAnDetl");
  relayout();
}

// Places the widgets from the panel's present corner; create_widgets makes them at 0, 0 and relies
// on this call. Row i stands ROW_STEP * i below the first.
void CareerAnimalPanel::relayout() {
  const auto at = [this](Button& b, std::int32_t x, std::int32_t y) { ::place_button(*this, b, x, y); };
  at(close_button, CLOSE_X, CLOSE_Y);
  at(previous_type_button, PREV_X, TYPE_Y);
  at(next_type_button, NEXT_X, TYPE_Y);
  at(place_button, PLACE_X, PLACE_Y);
  for (int i = 0; i < CareerPageList::BUTTONS; ++i) at(list.rows[i], ROW_X, ROW_Y + CareerPageList::ROW_STEP * i);
  list.bar.move(static_cast<std::int16_t>(x1 + BAR_X1), static_cast<std::int16_t>(y1 + BAR_Y1),
                static_cast<std::int16_t>(x1 + BAR_X2), static_cast<std::int16_t>(y1 + BAR_Y2));
  // The same rectangle as the list's background frame in draw_derived; change the two together.
  list.bar.set_bounds(static_cast<std::int16_t>(x1 + 33), static_cast<std::int16_t>(y1 + 100),
                      static_cast<std::int16_t>(x1 + 288), static_cast<std::int16_t>(y1 + 327));
}

int CareerAnimalPanel::deinit_derived() {
  preview.clear_models();
  preview.release_model();
  preview.release_view();
  close_button.release();
  previous_type_button.release();
  next_type_button.release();
  place_button.release();
  list.release();
  type_list.clear();
  record_list.clear();
  return 1;
}

// ---- opening and closing ----

void CareerAnimalPanel::show() {
  type_menu.open = 0;
  type_list_dirty = 0;
  // Types come first because rebuilding them marks the record list as stale; the record rebuild
  // after it clears that mark again.
  rebuild_type_list();
  record_list_stale_flag = 0;
  rebuild_record_list();
  // An empty list drops the filter. If the profile does hold animals, the count under filter 0
  // then differs from the empty list, and the next draw rebuilds it.
  if (selected_record == 0 && record_list.empty()) {
    rebuild_record_list();
    type_filter = 0;
  }
  preview.set_lights(PanelPreview::AMBIENT_ONLY);
  Panel::show();
}

// Closes the menu, lets the career panel's button spring back and empties the preview, so a closed
// page keeps no model. The next show starts with no selection, and drawing then fills the preview
// again.
void CareerAnimalPanel::hide() {
  type_menu.open = 0;
  career_panel.animals_button.clear_pressed();
  preview.clear_models();
  preview.release_model();
  zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
  Panel::hide();
}

void CareerAnimalPanel::render_preview() {
  // The 3-D view is rendered only while the page is open and its slide_state is 0.
  if (!is_open() || slide_state != 0) return;
  if (preview.view && preview.view->is_ready()) preview.view->render();
}

// ---- the lists ----

void CareerAnimalPanel::rebuild_type_list() {
  type_list.clear();
  for (std::int32_t i = 1; i <= animal_profile.count(); ++i) {
    const std::int16_t s = animal_profile.get(i)->subspecies;
    // Adds a subspecies the first time it turns up, so three animals of one type give one entry.
    if (std::find(type_list.begin(), type_list.end(), s) == type_list.end()) type_list.push_back(s);
  }
  type_list_dirty = 0;
  // Sorts by name without regard to case; entries with equal names keep the order in which the
  // profile gave them.
  std::stable_sort(type_list.begin(), type_list.end(), [](std::int16_t a, std::int16_t b) {
    return strcasecmp(subspecies_name(a), subspecies_name(b)) < 0;
  });
  // Passes the change on: draw_derived tests this mark after the type list, so both lists are
  // renewed in the same draw.
  if (!type_list.empty()) record_list_stale_flag = 1;
}

void CareerAnimalPanel::rebuild_record_list() {
  record_list.clear();
  for (std::int32_t i = 1; i <= animal_profile.count(); ++i)
    if (type_filter == 0 || animal_profile.get(i)->subspecies == type_filter)
      record_list.push_back(static_cast<std::int16_t>(i));
  list.reset(static_cast<int>(record_list.size()));
  record_list_stale_flag = 0;
  // A rebuild drops the selection, because the old record may not pass the new filter. The next
  // draw chooses the first record in name order.
  selected_record = 0;
  std::stable_sort(record_list.begin(), record_list.end(), [](std::int16_t a, std::int16_t b) {
    return strcasecmp(record_name(a), record_name(b)) < 0;
  });
}

int CareerAnimalPanel::count_matching() const {
  int n = 0;
  for (std::int32_t i = 1; i <= animal_profile.count(); ++i)
    if (type_filter == 0 || animal_profile.get(i)->subspecies == type_filter) ++n;
  return n;
}

// Comparing counts catches animals added to or removed from the profile elsewhere. A change that
// leaves the count the same, such as a new filter matching equally many animals, has to set the
// flag.
bool CareerAnimalPanel::record_list_stale() const {
  return record_list_stale_flag != 0 || count_matching() != static_cast<int>(record_list.size());
}

// Steps back through a ring made of the sorted types and 0. With types 7, 3 and the filter at 0,
// which is not in the list, presses give 3, then 7, then 0 again.
void CareerAnimalPanel::previous_type() {
  const auto it = std::find(type_list.begin(), type_list.end(), type_filter);
  if (type_list.empty())
    type_filter = 0;
  else if (it == type_list.end())
    type_filter = type_list.back();
  else
    type_filter = it == type_list.begin() ? 0 : *(it - 1);
  record_list_stale_flag = 1;
}

// The same ring forwards: with types 7, 3 it runs 0, 7, 3 and back to 0.
void CareerAnimalPanel::next_type() {
  const auto it = std::find(type_list.begin(), type_list.end(), type_filter);
  if (type_list.empty())
    type_filter = 0;
  else if (it == type_list.end())
    type_filter = type_list.front();
  else
    type_filter = it + 1 == type_list.end() ? 0 : *(it + 1);
  record_list_stale_flag = 1;
}

// Turns the chosen profile index into its 1-based place in the sorted list, which is what the list
// widget counts in; 0 when it is not listed. If the list holds 5, 2 and record 2 is chosen, the
// result is 2.
int CareerAnimalPanel::selected_position() const {
  const auto it = std::find(record_list.begin(), record_list.end(), selected_record);
  return it == record_list.end() ? 0 : static_cast<int>(it - record_list.begin()) + 1;
}

// ---- input ----

bool CareerAnimalPanel::type_menu_hit() {
  if (!type_menu.hit(x1 + MENU_X, y1 + MENU_Y, type_list, type_filter)) return false;
  // A negative choice means the menu took the press without an entry being chosen, so it stays
  // open and the press is used up.
  if (type_menu.choice < 0) return true;
  type_menu.open = 0;
  type_filter = type_menu.choice;
  if (type_filter != 0) selected_record = 0;
  // Marking the types is enough to refresh the records too, since rebuilding a type list that
  // isn't empty marks them stale.
  type_list_dirty = 1;
  return true;
}

// Tries the controls in turn and returns 1 at the first that takes the input. The menu comes
// before the arrows and the list, so a press on its entries doesn't reach what lies beneath.
int CareerAnimalPanel::process_input_derived(bool handled) {
  if (handled || !is_open()) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (type_menu_hit()) return 1;
  // A press the open menu did not take closes it and goes no further.
  if (type_menu.open && input.pressed(1)) {
    type_menu.open = 0;
    return 1;
  }
  // The type box between the two arrows opens the menu.
  if (!type_menu.open && input.pressed_in(x1 + 56, y1 + 52, x1 + 189, y1 + 70, 1)) {
    type_menu.open = 1;
    return 1;
  }
  if (previous_type_button.process_input() > 0) {
    previous_type();
    return 1;
  }
  if (next_type_button.process_input() > 0) {
    next_type();
    return 1;
  }
  if (place_button.process_input() > 0) {
    if (selected_record != 0) place_selected(true);
    return 1;
  }
  if (list.bar.process_input() == 1) return 1;
  // Tested before the plain press, so a double click places the animal already selected instead of
  // just selecting a row.
  if (list.double_click() != 0) {
    if (selected_record != 0) place_selected(false);
    return 1;
  }
  if (const int position = list.press(); position != 0) {
    // Positions count from 1 and the vector from 0.
    selected_record = record_list[static_cast<std::size_t>(position - 1)];
    update_preview();
    return 1;
  }
  return 0;
}

// ---- placing ----

void CareerAnimalPanel::place_selected(bool from_place_button) {
  const AnimalRecord* record = animal_profile.get(selected_record);
  if (!record) return;
  // With the scenario screen open, the place button puts the animal straight in and the page stays
  // open, whether or not a place was found. A double click passes false and so takes the
  // place-animal mode below.
  if (from_place_button && scenario_panel.is_open()) {
    if (Zoo* zoo = zoo_view.current_zoo()) place_directly(*zoo);
    return;
  }
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ANIMAL, true);
  zoo_view.animal_model = record->model;
  zoo_view.animal_variant = record->skin;
  zoo_view.animal_from_profile = 1;
  hide();
}

bool CareerAnimalPanel::place_directly(Zoo& zoo) {
  AnimalRecord* record = animal_profile.get(selected_record);
  const ModelSpeciesRecord* model = record ? record_model(*record) : nullptr;
  if (!model) return false;
  // The footprint is a square of s by s cells. The loops stop where it still fits: with a width of
  // 10 and s of 3, the last x is 7, covering cells 7 to 9.
  const std::int16_t s = ZooView::animal_model_size(record->model);
  const char age = model->age_group == 'B' ? 'B' : 'A';
  for (std::int16_t y = 0; y + s <= zoo.height; ++y)
    for (std::int16_t x = 0; x + s <= zoo.width; ++x) {
      if (!zoo.can_place_unit(record->subspecies, age, x, y, x + s - 1, y + s - 1, false, nullptr)) continue;
      Unit* unit = zoo.add_animal(x, y, *record, false);
      UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
      // A failed creation ends the search; later cells are not tried and the record stays in the
      // profile.
      if (!animal) return false;
      const float price = animal->price();
      // Both calls name the same slot, so the update must come before the removal. The record
      // pointer is not used after this point.
      animal_profile.update(selected_record, *animal);
      animal_profile.remove(selected_record);
      // The index no longer names this animal. The shorter profile makes the list stale, and the
      // next draw rebuilds it and selects its first record.
      selected_record = 0;
      if (Firm* firm = zoo.firm()) firm->add_to_balance(ACCOUNT_ASSETS, price);
      if (Group* group = zoo.group()) group->add_to_balance(ACCOUNT_ASSETS, price);
      return true;
    }
  return false;
}

// ---- the preview ----

void CareerAnimalPanel::update_preview() {
  // The old models go before the checks, so a missing record or unknown model leaves the preview
  // empty instead of showing the previous animal.
  preview.clear_models();
  preview.model = nullptr;
  if (!is_open()) return;
  const AnimalRecord* record = animal_profile.get(selected_record);
  if (!record || !record_model(*record)) return;
  float distance = PREVIEW_DISTANCE;
  GameObject* object = add_walking_model(preview.scene, record->model, record->skin, distance);
  // Works on a copy, so the saved starting camera stays unchanged from one animal to the next.
  CameraState camera = preview_camera;
  camera.heading = PREVIEW_HEADING;
  camera.pitch = 0.0f;
  camera.distance = distance;
  // The height looked at grows in step with the distance.
  camera.focus.z = ANIMAL_LOOK_HEIGHT * distance;
  preview.set_camera(camera);
  if (object) preview.objects[preview.count++] = object;
}

// ---- drawing ----

int CareerAnimalPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("CPANELIN", TextureManager::LOAD_2D);
  // Must run before the record list is tested below, because it may mark that list stale.
  if (type_list_dirty) rebuild_type_list();
  draw_career_page_frame(*this);
  font_verdana12_bold_outline.draw_text(x1 + 22, y1 + 7, t_career.text(29), PAGE_WHITE);
  close_button.draw();
  view_2d.draw_frame(x1 + 36, y1 + 52, x1 + 209, y1 + 70, "TxtBgDG", layout_common);
  font_verdana_10.draw_text_centred(x1 + 56, y1 + 52, x1 + 189, y1 + 70, type_entry_name(type_filter), PAGE_WHITE);
  previous_type_button.enabled = next_type_button.enabled = type_list.empty() ? 0 : 1;
  previous_type_button.draw();
  next_type_button.draw();
  view_2d.draw_frame(x1 + 33, y1 + 100, x1 + 288, y1 + 327, "PreBg", layout_common);
  if (record_list_stale()) rebuild_record_list();
  // Covers opening, a changed filter and an animal just placed: each leaves no selection, and the
  // first record takes over along with its preview.
  if (selected_record == 0 && !record_list.empty()) {
    selected_record = record_list.front();
    update_preview();
  }
  draw_list();
  draw_details();
  return 1;
}

void CareerAnimalPanel::draw_list() {
  const int count = static_cast<int>(record_list.size());
  list.lay_out(x1 + ROW_X, y1 + ROW_Y, count, selected_position());
  // The list has one more button than it shows at a time: the first is left out when the base is
  // 1, otherwise the last.
  const Button& spare = list.rows[list.base() == 1 ? 0 : CareerPageList::BUTTONS - 1];
  for (Button& row : list.rows) {
    if (&row == &spare) continue;
    row.draw();
    // A row's id is its 1-based list position; rows past the end are drawn without text.
    if (row.id >= 1 && row.id <= count)
      font_verdana_10.draw_text(row.x1 + 3, row.y1 + 3, record_name(record_list[static_cast<std::size_t>(row.id - 1)]),
                                PAGE_WHITE, row.x2);
  }
  list.bar.draw();
}

void CareerAnimalPanel::draw_details() {
  place_button.enabled = selected_record != 0 ? 1 : 0;
  place_button.draw();
  view_2d.draw_frame(x1 + 294, y1 + 48, x1 + 484, y1 + 170, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 302, y1 + 56, x1 + 473, y1 + 160, "InBg", layout_common);
  view_2d.draw_part(x1 + 305, y1 + 58, "sABg", layout_cpanelin);
  view_2d.draw_frame(x1 + 294, y1 + 180, x1 + 484, y1 + 328, "PreBg", layout_common);
  const AnimalRecord* record = animal_profile.get(selected_record);
  // With no record chosen, the frames and the disabled place button are still drawn, but no
  // details.
  if (!record) return;
  font_verdana_10.draw_text(x1 + 300, y1 + 206, t_career.text(3), PAGE_WHITE);
  font_verdana_10.draw_text(x1 + 300, y1 + 246, t_career.text(32), PAGE_WHITE);
  if (record->sex == 'M' || record->sex == 'F') {
    const bool male = record->sex == 'M';
    font_verdana_10.draw_text(x1 + 350, y1 + 206, t_career.text(male ? 4 : 5), PAGE_WHITE);
    view_2d.draw_part(x1 + 400, y1 + 206, male ? "icMale" : "icFema", layout_common);
  }
  // Brings the reputation to a share from 0 to 1. A value of 50 gives 0.5, a bar of 34 pixels
  // (34.5 cut down) and 50 in the hover text.
  const float r = Util::clamp_float(record->reputation() / 100.0f, 0.0f, 1.0f);
  view_2d.draw_frame(x1 + 400, y1 + 246, x1 + 473, y1 + 265, "PwrBgL", layout_common);
  const std::int32_t right = x1 + 402 + static_cast<std::int32_t>(BAR_INSIDE * r);
  // A share too small for one whole pixel draws no bar: a reputation of 1 gives 0.69, cut to 0.
  if (right > x1 + 402)
    view_2d.draw_part(x1 + 402, y1 + 248, "PwrBarL", layout_common, PAGE_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, right,
                      y1 + 263);
  help_text.hover_text(x1 + 400, y1 + 246, x1 + 473, y1 + 265, t_career.text(32),
                       Util::format_int(static_cast<std::int32_t>(100.0f * r), 1));
}

// The open menu is drawn here and not in draw_derived, so the caller can put it over what was
// drawn before. Returns 1 if it drew something.
int CareerAnimalPanel::draw_type_menu() {
  if (!is_open() || !type_menu.open || type_list.empty()) return 0;
  CareerFilterMenu::draw(x1 + MENU_X, y1 + MENU_Y, type_list.size(), CareerFilterMenu::entries(type_list, type_filter),
                         type_entry_name);
  return 1;
}
