/*
 * Runs the left side of the adoption screen and its sub-panel confirm, which holds the list of
 * animals and is initialised, ticked, drawn and fed input from here. The choice is kept in
 * selected_model and selected_skin; update_preview builds the animal from it, and
 * copy_choice_to_zoo_view passes it to the view that places it. preview_object is owned by this
 * panel and replaced with every new preview. Closing the screen drops it and returns the view to
 * select mode.
 */
#include "game/screens/animal/adopt_animal_panel.h"
#include "game/screens/kit/animal_preview.h"

#include <algorithm>

#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/data/model_species_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/game_object.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/view/zoo_view.h"

AdoptAnimalPanel adopt_animal_panel;

namespace {

// One button of the table. The member pointer lets single loops create, move and release all the
// buttons, so a new one needs only a row. x and y count from the panel's corner, and entries may
// share a place, as prop_button and pref_button do.
struct AdoptButtonSpec {
  Button AdoptAnimalPanel::*button;
  const char* stem;
  std::int16_t x, y;
  bool on_release;
  const char* tooltip;
};

// The left panel's buttons in ANIMALIN: stem + U, D, O, Di (the close button has no Di).
const AdoptButtonSpec ADOPT_BUTTONS[] = {
    {&AdoptAnimalPanel::close_button, "close", 250, 13, true, nullptr},
    {&AdoptAnimalPanel::del_button, "minus", 225, 91, true, "ADel"},
    {&AdoptAnimalPanel::adj_button, "trans", 225, 126, true, "AAdj"},
    {&AdoptAnimalPanel::sci_button, "sci", 225, 161, false, "ASci"},
    {&AdoptAnimalPanel::prop_button, "prop", 28, 233, true, "AProp"},
    {&AdoptAnimalPanel::pref_button, "pref", 28, 233, true, "APref"},
};

constexpr std::int16_t ADOPT_PREVIEW_X1 = 41, ADOPT_PREVIEW_Y1 = 121, ADOPT_PREVIEW_X2 = 197, ADOPT_PREVIEW_Y2 = 220;
// A factor and not a height: update_preview multiplies it by the camera distance.
constexpr float ADOPT_ORBIT_HEIGHT = ANIMAL_LOOK_HEIGHT;
// The page bar's bottom by screen size.
constexpr std::int16_t ADOPT_PAGE_BAR_BOTTOM[2] = {494, 628};

void set_enabled(Button& b, bool on) { b.enabled = on ? 1 : 0; }

}  // namespace

bool AdoptAnimalPanel::large_screen() const { return screen_layout.mode() == 1; }
std::int16_t AdoptAnimalPanel::property_rows() const { return large_screen() ? 12 : 7; }
std::int16_t AdoptAnimalPanel::preference_rows() const { return large_screen() ? 24 : 15; }

// Model numbers start at 1, so the 0 set by init_derived yields null, as does a number past the
// end of the table. Callers have to test for it.
const ModelSpeciesRecord* AdoptAnimalPanel::selected_record() const {
  if (selected_model < 1 || selected_model > model_species_res.count()) return nullptr;
  return &model_species_res.record(selected_model);
}

int AdoptAnimalPanel::init_derived() {
  x1 = home_x = rest_x = X;
  y1 = home_y = rest_y = Y;
  width = WIDTH;
  height = large_screen() ? HEIGHT_1024 : HEIGHT_800;
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  slide_mode = 1;
  page = 0;
  selected_model = selected_skin = 0;
  layout = &layout_animalin;
  texture = nullptr;
  for (const AdoptButtonSpec& s : ADOPT_BUTTONS) {
    const std::string stem = s.stem;
    const std::string di = s.button == &AdoptAnimalPanel::close_button ? std::string() : stem + "Di";
    (this->*s.button)
        .create(static_cast<std::int16_t>(x1 + s.x), static_cast<std::int16_t>(y1 + s.y), &layout_animalin,
                (stem + "U").c_str(), (stem + "D").c_str(), (stem + "O").c_str(), di.empty() ? nullptr : di.c_str(),
                s.on_release ? 1 : 0, 0, 0, 1, 1);
    if (s.tooltip) (this->*s.button).set_tooltip(s.tooltip);
  }
  // Created with an empty rectangle, which place_widgets fills in right after.
  page_bar.create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
  page_bar.set_range(0, 0, 0);
  page_bar.enable_wheel(1);
  place_widgets();
  confirm.init();
  preview.scene.clear(nullptr);
  preview.create_view(x1 + ADOPT_PREVIEW_X1, y1 + ADOPT_PREVIEW_Y1, x1 + ADOPT_PREVIEW_X2, y1 + ADOPT_PREVIEW_Y2,
                      PREVIEW_DISTANCE);
  CameraState camera;
  camera.heading = PREVIEW_HEADING;
  camera.distance = PREVIEW_DISTANCE;
  preview.saved_camera = camera;
  preview.set_camera(camera);
  // Overwrites the pointer without deleting anything, so deinit_derived has to run before a second
  // init if an animal is still held.
  preview_object = nullptr;
  return 1;
}

// Shared by init and relayout, so the page bar lands in the same place both times. Its bounds run
// from 36 to 211 across, far wider than the bar itself at 194 to 203.
void AdoptAnimalPanel::place_widgets() {
  const std::int16_t bar_bottom = ADOPT_PAGE_BAR_BOTTOM[large_screen() ? 1 : 0];
  page_bar.move(static_cast<std::int16_t>(x1 + 194), static_cast<std::int16_t>(y1 + 266),
                static_cast<std::int16_t>(x1 + 203), static_cast<std::int16_t>(y1 + bar_bottom));
  page_bar.set_bounds(static_cast<std::int16_t>(x1 + 36), static_cast<std::int16_t>(y1 + 238),
                      static_cast<std::int16_t>(x1 + 211), static_cast<std::int16_t>(y1 + bottom() - 30));
}

void AdoptAnimalPanel::relayout() {
  for (const AdoptButtonSpec& s : ADOPT_BUTTONS)
    (this->*s.button).move(static_cast<std::int16_t>(x1 + s.x), static_cast<std::int16_t>(y1 + s.y), -1, -1, false);
  place_widgets();
}

int AdoptAnimalPanel::deinit_derived() {
  // The animal goes first, while the scene it was added to is still intact; the view is released
  // last.
  release_preview();
  preview.release_model();
  preview.scene.clear(nullptr);
  confirm.deinit();
  if (texture) {
    texture_manager.release(texture);
    texture = nullptr;
  }
  for (const AdoptButtonSpec& s : ADOPT_BUTTONS) (this->*s.button).release();
  page_bar.release();
  preview.release_view();
  return 1;
}

// ---- opening and closing ----

void AdoptAnimalPanel::show() {
  // A second call while open must not close the panels and set up the screen again.
  if (is_open()) return;
  zoo_view.close_panels(false, false);
  // The catalogue selects its entry first; the preview follows once the panel is open.
  confirm.show();
  preview.set_lights(PanelPreview::AMBIENT_ONLY);
  Panel::show();
  // Has to follow Panel::show, because update_preview builds nothing while the panel is closed.
  update_preview();
}

void AdoptAnimalPanel::hide() {
  // Without this test, hiding a closed panel would still throw the zoo view out of its current
  // mode.
  if (!is_open()) return;
  release_preview();
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  confirm.hide();
  Panel::hide();
}

void AdoptAnimalPanel::copy_choice_to_zoo_view() const {
  zoo_view.animal_model = selected_model;
  zoo_view.animal_variant = selected_skin;
}

// ---- the preview ----

void AdoptAnimalPanel::release_preview() {
  // The pointer is cleared after the delete, so calling this twice in a row does no harm.
  if (!preview_object) return;
  preview_object->release_visuals();
  delete preview_object;
  preview_object = nullptr;
}

// Drops the old animal before any test, so a closed panel or an invalid choice ends with an empty
// preview. Otherwise it fits the camera to the animal and then adds the model to the scene.
void AdoptAnimalPanel::update_preview() {
  release_preview();
  const ModelSpeciesRecord* record = selected_record();
  if (!is_open() || !record) return;
  Model* model = record->model();
  CameraState camera = preview.camera();
  // Without a loaded model the distance comes from the species record alone.
  const float d =
      model ? animal_preview_distance(*record, *model, camera.pitch) : fitted_animal_distance(*record, nullptr, 0.0f);
  camera.distance = d;
  camera.focus.x = camera.focus.y = 0.0f;
  // The focus rises in proportion to the distance: twice as far away means looking at a point
  // twice as high, which keeps large and small animals at a similar place in the frame.
  camera.focus.z = ADOPT_ORBIT_HEIGHT * d;
  preview.set_camera(camera);
  float fitted = 0.0f;  // the adoption screen frames the model its own way
  preview_object = add_walking_model(preview.scene, selected_model, selected_skin, fitted);
}

void AdoptAnimalPanel::render_preview() { preview.render(is_open(), slide_state != 0, false); }

// ---- stepping through the catalogue ----

void AdoptAnimalPanel::step_selection(std::int32_t step) {
  AdoptConfirmPanel& c = confirm;
  // Does nothing during a tutorial, or when no entry or one beyond the list is selected.
  if (tutorial_state.running_tutorial() != 0 || c.selected_entry == 0 || c.selected_entry > c.count()) return;
  if (AdoptionEntry* old = c.entry(c.selected_entry)) old->set_pressed(0);
  // Clamped and not wrapped, so a step past either end stays on the first or last entry.
  const std::int32_t n = std::clamp<std::int32_t>(c.selected_entry + step, 1, c.count());
  c.select_entry(n);
  update_preview();
  const std::int32_t last_shown = std::min<std::int32_t>(c.top_entry + AdoptConfirmPanel::VISIBLE - 1, c.count());
  // The list scrolls by one row, and only when the new entry lies outside the visible part.
  if (n < c.top_entry)
    c.list_bar.set_value(c.list_bar.value - 1);
  else if (n > last_shown)
    c.list_bar.set_value(c.list_bar.value + 1);
  // Taken from the bar's value, so the top entry always begins a grid row: value 0 gives entry 1,
  // value 1 gives COLUMNS + 1. layout_tiles comes after it because the page has moved.
  c.top_entry = static_cast<std::int16_t>(c.list_bar.value * AdoptConfirmPanel::COLUMNS + 1);
  c.layout_tiles();
  copy_choice_to_zoo_view();
  // The new choice is copied first, then the running placement is entered again with it. In other
  // modes the step changes only the selection.
  if (zoo_view.mode == ZOOVIEW_MODE_PLACE_ANIMAL) zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ANIMAL, false);
}

// ---- per tick ----

void AdoptAnimalPanel::process_derived() {
  // Ticked before the open test, so the sub-panel goes on being processed while this panel is
  // closed.
  confirm.process();
  if (!is_open()) return;
  // While the player places the animal the catalogue gets out of the way.
  if (zoo_view.mode == ZOOVIEW_MODE_PLACE_ANIMAL) confirm.hide();
  if (preview.view) {
    CameraState camera = preview.camera();
    // Set back on every tick, so this preview does not turn; pitch, distance and focus are kept.
    camera.heading = PREVIEW_HEADING;
    preview.set_camera(camera);
  }
  if (preview_object) {
    preview_object->update_effect_position();
    preview_object->update_effect_time(preview.view);
  }
}

// ---- drawing ----

int AdoptAnimalPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("ANIMALIN", TextureManager::LOAD_2D);
  // Drawn before the background, so this panel's pictures lie on top wherever the two overlap.
  confirm.draw();
  const std::int32_t b = y1 + bottom();
  view_2d.draw_part(x1, y1, "bg01", layout_animalin);
  view_2d.draw_part(x1, y1 + 255, "bg02a", layout_animalin);
  // The tall layout fits an extra piece, bg02b, at 372 and moves bg02c down to 511; the short one
  // puts bg02c straight at 372.
  if (large_screen()) {
    view_2d.draw_part(x1, y1 + 372, "bg02b", layout_animalin);
    view_2d.draw_part(x1, y1 + 511, "bg02c", layout_animalin);
  } else {
    view_2d.draw_part(x1, y1 + 372, "bg02c", layout_animalin);
  }
  view_2d.draw_part(x1 + 23, y1 + 33, "leaf0", layout_animalin);
  view_2d.draw_part(x1 + 29, b - 247, "leafbg", layout_animalin);
  set_enabled(sci_button, large_screen());
  // The button only mirrors map_shown, which process_input_derived toggles, so the flag is what
  // decides.
  sci_button.set_pressed(confirm.map_shown);
  for (Button* button : {&close_button, &del_button, &adj_button, &sci_button}) button->draw();
  draw_species_frame();
  return 1;
}

// ---- input ----

int AdoptAnimalPanel::process_input_derived(bool handled) {
  // The buttons are tried in turn and the first to react ends the pass; the sub-panel gets the
  // input last, when nothing here has taken it.
  if (!is_open() || handled) return 0;
  if (close_button.process_input()) {
    hide();
    return 1;
  }
  if (del_button.process_input()) {
    // The list is put away before the view starts removing animals; the move button below does the
    // same.
    confirm.hide();
    zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_ANIMAL, true);
    input.clear_buttons();
    return 1;
  }
  if (adj_button.process_input()) {
    confirm.hide();
    zoo_view.set_mode(ZOOVIEW_MODE_MOVE_OBJECT, true);
    // Written after set_mode, so the value stands whatever the mode change does to it.
    zoo_view.move_kind = 2;
    input.clear_buttons();
    return 1;
  }
  if (sci_button.process_input()) {
    confirm.map_shown = confirm.map_shown ? 0 : 1;
    return 1;
  }
  // Only the page button drawn this frame is enabled.
  if (prop_button.process_input()) {
    page = 1;
    return 1;
  }
  if (pref_button.process_input()) {
    page = 0;
    return 1;
  }
  if (page_bar.process_input()) return 1;
  return confirm.process_input(false);
}
