/*
 * Builds, places, ticks, draws and feeds input to a panel that shows either a list of the viewed
 * zoo's animals or one chosen animal. The member `view` decides which half runs in each tick, draw
 * and input pass, while `current_animal` (a unit id) and `list_position` carry the choice between
 * them. A table of button specs drives creation, moving and release, so the three stay in step.
 * process_derived notices a change of zoo and sets button states; draw_derived then settles the
 * theatre button and the scenario limits just before the buttons are drawn. Widgets need the
 * panel's corner and height, so init_derived sets the geometry first.
 */
#include "game/screens/animal/animal_panel.h"

#include <strings.h>

#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/flow/animal_profile.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/scenario_panel.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

AnimalPanel animal_panel;

namespace {

// One row of the button table. `get` is a lambda without captures turned into a plain function
// pointer, so the table can be constant and still reach a member of the panel it is given. The
// places are offsets from the panel's corner, and a null tooltip is skipped when the button is
// created.
struct ButtonSpec {
  Button& (*get)(AnimalPanel&);
  const char* pictures[4];
  std::int16_t x, y;
  bool on_release;
  const char* tooltip;
  const char* disabled_tooltip;
};

// Every button of the panel, its pictures in ANIMALIN, place and tooltips.
const ButtonSpec BUTTONS[] = {
    {[](AnimalPanel& p) -> Button& { return p.close_button; }, {"closeU", "CloseD", "closeO", nullptr}, 250, 13,
     true, nullptr, nullptr},
    {[](AnimalPanel& p) -> Button& { return p.list_button; }, {"listU", "listD", "listO", "listDi"}, 194, 47, true,
     "AList", "AListDi"},
    {[](AnimalPanel& p) -> Button& { return p.previous_animal; }, {"lastU", "lastD", "lastO", "lastDi"}, 34, 86,
     true, "PAnimal", nullptr},
    {[](AnimalPanel& p) -> Button& { return p.next_animal; }, {"NextU", "NextD", "NextO", "NextDi"}, 187, 86, true,
     "NAnimal", nullptr},
    {[](AnimalPanel& p) -> Button& { return p.previous_sort; }, {"lastU", "lastD", "lastO", "lastDi"}, 34, 86, true,
     "LASort", nullptr},
    {[](AnimalPanel& p) -> Button& { return p.next_sort; }, {"NextU", "NextD", "NextO", "NextDi"}, 187, 86, true,
     "NASort", nullptr},
    {[](AnimalPanel& p) -> Button& { return p.consult_button; }, {"consulU", "consulD", "consulO", "consulDi"}, 225,
     92, false, "AConsult", "AConsulD"},
    {[](AnimalPanel& p) -> Button& { return p.science_button; }, {"sciU", "sciD", "sciO", "sciDi"}, 225, 127, false,
     "ASci", "aSciD"},
    {[](AnimalPanel& p) -> Button& { return p.theatre_button; }, {"TheatrU", "TheatrD", "TheatrO", "TheatrDi"}, 225,
     162, false, "SendThea", "SendTheD"},
    {[](AnimalPanel& p) -> Button& { return p.profile_button; }, {"ProfilU", "ProfilD", "ProfilO", "ProfilDi"}, 225,
     197, true, "AProf", "AProfD"},
    {[](AnimalPanel& p) -> Button& { return p.remove_button; }, {"RemoveU", "RemoveD", "RemoveO", "RemoveDi"}, 225,
     232, true, "ReAnimal", "ReAnimaD"},
    {[](AnimalPanel& p) -> Button& { return p.first_person_button; }, {"firstU", "firstD", "firstO", "firstDi"},
     225, 267, false, "AniFirsV", nullptr},
    {[](AnimalPanel& p) -> Button& { return p.third_person_button; }, {"thirdU", "thirdD", "thirdO", "thirdDi"},
     225, 302, false, "AniThirV", nullptr},
    {[](AnimalPanel& p) -> Button& { return p.rename_button; }, {"RenameU", "RenameD", "RenameO", "RenameDi"}, 225,
     337, false, "RenameAn", "RenameAD"},
    {[](AnimalPanel& p) -> Button& { return p.page_buttons[0]; }, {"propU", "propD", "propO", "propDi"}, 28, 233,
     true, "AProp", nullptr},
    {[](AnimalPanel& p) -> Button& { return p.page_buttons[1]; }, {"attrU", "attrD", "attrO", "attrDi"}, 28, 233,
     true, "AAttr", nullptr},
    {[](AnimalPanel& p) -> Button& { return p.page_buttons[2]; }, {"prefU", "prefD", "prefO", "prefDi"}, 28, 233,
     true, "APref", nullptr},
    {[](AnimalPanel& p) -> Button& { return p.note_button; }, {"MaxU", "MaxD", "MaxO", "MaxDi"}, 187, 242, true,
     "ANote", nullptr},
};

constexpr std::int16_t ANIMAL_PREVIEW_X1 = AnimalPanel::PREVIEW_X1, ANIMAL_PREVIEW_Y1 = AnimalPanel::PREVIEW_Y1,
                       ANIMAL_PREVIEW_X2 = AnimalPanel::PREVIEW_X2, ANIMAL_PREVIEW_Y2 = AnimalPanel::PREVIEW_Y2;
// Handed to init_at as they stand, without the panel's corner added, unlike the button offsets
// above.
constexpr std::int16_t CONSULT_X = 406, CONSULT_Y = 103;
constexpr Color ANIMAL_LABEL{232, 216, 78, 255};
// Both page bars share this column and top edge; only their bottoms differ. All are offsets from
// the panel's corner.
constexpr std::int32_t PAGE_BAR_X1 = 194, PAGE_BAR_X2 = 203, PAGE_BAR_TOP = 266;
// The page bars' bottoms: A (pages 0 and 1) and B (page 2), by screen size.
constexpr std::int16_t PAGE_BAR_A_BOTTOM[2] = {494, 628}, PAGE_BAR_B_BOTTOM[2] = {461, 596};

void enable(Button& b, bool on) { b.enabled = on ? 1 : 0; }

}  // namespace

// Layout mode 1 selects the taller panel, its row count and index 1 of the bottom tables; any
// other mode gets the smaller set.
bool AnimalPanel::large_screen() const { return screen_layout.mode() == 1; }

std::int32_t AnimalPanel::shown_rows() const { return large_screen() ? ROWS_1024 : ROWS_800; }

Zoo* AnimalPanel::current_zoo() const { return zoo_view.current_zoo(); }

// The id is looked up anew on each call instead of keeping a pointer, so a unit that has left the
// array gives null here. Id 0 stands for no animal.
UnitAnimal* AnimalPanel::shown_animal() const {
  Unit* unit = current_animal != 0 ? unit_array.get(current_animal) : nullptr;
  return unit ? unit->as_animal() : nullptr;
}

// The id alone is not enough, as its slot may hold a different animal by the time an answer
// arrives. The serial must match the stamp too, otherwise the result is null.
UnitAnimal* AnimalPanel::animal_again(std::int16_t id, std::int32_t stamp) {
  Unit* unit = id != 0 ? unit_array.get(id) : nullptr;
  UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
  return animal && animal->serial == stamp ? animal : nullptr;
}

int AnimalPanel::init_derived() {
  // The corner and height come before create_buttons and the preview, which compute their places
  // from them. Both far edges are inclusive: x2 is 4 + 274 - 1 = 277, and y2 is 25 + 534 - 1 = 558
  // on the small screen or 697 on the large one.
  x1 = home_x = rest_x = X;
  y1 = home_y = rest_y = Y;
  width = WIDTH;
  height = large_screen() ? HEIGHT_1024 : HEIGHT_800;
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  slide_mode = 1;
  view = ANIMAL_LIST_VIEW;
  page = 0;
  current_animal = list_position = 0;
  // With both null, the first tick of the open panel that finds a zoo counts as a change of zoo
  // and rebuilds the list.
  zoo_now = zoo_seen = nullptr;
  layout = &layout_animalin;
  texture = nullptr;
  create_buttons();
  consult_window.init_at(CONSULT_X, CONSULT_Y, ConsultWindow::WIDTH, ConsultWindow::HEIGHT);
  distribution.init_stand_alone();
  theatre.init();
  list_rows.clear();
  preview.create_view(x1 + ANIMAL_PREVIEW_X1, y1 + ANIMAL_PREVIEW_Y1, x1 + ANIMAL_PREVIEW_X2,
                      y1 + ANIMAL_PREVIEW_Y2, PREVIEW_DISTANCE);
  // The animal is seen from one side, level, at a fixed distance.
  CameraState camera;
  camera.heading = PREVIEW_HEADING;
  camera.distance = PREVIEW_DISTANCE;
  preview.saved_camera = camera;
  preview.set_camera(camera);
  preview_object = nullptr;
  return 1;
}

// The animal arrows and the sort arrows have the same pictures and places in the table, because
// each pair serves a different view.
void AnimalPanel::create_buttons() {
  for (const ButtonSpec& s : BUTTONS) {
    Button& b = s.get(*this);
    b.create(static_cast<std::int16_t>(x1 + s.x), static_cast<std::int16_t>(y1 + s.y), &layout_animalin,
             s.pictures[0], s.pictures[1], s.pictures[2], s.pictures[3], s.on_release ? 1 : 0, 0, 0, 1, 1);
    if (s.tooltip) b.set_tooltip(s.tooltip);
    if (s.disabled_tooltip) b.set_disabled_tooltip(s.disabled_tooltip);
  }
  // The bars are created with empty rectangles; place_widgets at the end gives them their real
  // ones, so it has to stay after both loops.
  for (VScrollBar* bar : {&list_bar, &page_bar_a, &page_bar_b}) {
    bar->create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
    bar->set_range(0, 0, 0);
    bar->enable_wheel(1);
  }
  for (HScrollBar& bar : power_bars) {
    bar.create_list(0, 0, 0, 0, 2, draw_power_bar, 0, 1, 1);
    bar.layout = &layout_animalin;
    bar.set_range(0, 101, 0);
  }
  place_widgets();
}

// Shared by creation and relayout. It reads x1, y1 and, through bottom(), height, so these must be
// up to date before the call.
void AnimalPanel::place_widgets() {
  const int size = large_screen() ? 1 : 0;
  const auto at = [this](std::int32_t dx, std::int32_t dy) {
    return std::pair<std::int16_t, std::int16_t>{static_cast<std::int16_t>(x1 + dx), static_cast<std::int16_t>(y1 + dy)};
  };
  // Each bar gets two rectangles, both relative to the panel's corner: its own place, and the
  // wider area of the rows it belongs to, passed to set_bounds.
  const auto place_bar = [&](VScrollBar& bar, std::int32_t bx1, std::int32_t by1, std::int32_t bx2, std::int32_t by2,
                             std::int32_t wx1, std::int32_t wy1, std::int32_t wx2, std::int32_t wy2) {
    const auto [ax, ay] = at(bx1, by1);
    const auto [bx, by] = at(bx2, by2);
    bar.move(ax, ay, bx, by);
    const auto [cx, cy] = at(wx1, wy1);
    const auto [dx, dy] = at(wx2, wy2);
    bar.set_bounds(cx, cy, dx, dy);
  };
  // On the small screen the bar ends at 533 - 25 = 508 and its area at 117 + 37 * 10 = 487; on the
  // large one these are 647 and 117 + 37 * 14 = 635.
  place_bar(list_bar, 200, 117, 209, bottom() - 25, 30, 117, 214, 117 + ROW_HEIGHT * shown_rows());
  place_bar(page_bar_a, PAGE_BAR_X1, PAGE_BAR_TOP, PAGE_BAR_X2, PAGE_BAR_A_BOTTOM[size], 36, 238, 211, bottom() - 22);
  place_bar(page_bar_b, PAGE_BAR_X1, PAGE_BAR_TOP, PAGE_BAR_X2, PAGE_BAR_B_BOTTOM[size], 36, 238, 211, bottom() - 22);
  for (std::int32_t i = 0; i < POWER_BARS; ++i) {
    // The bars are 31 pixels apart: bar 0 runs from 269 to 279, bar 1 from 300 to 310.
    const auto [ax, ay] = at(115, 269 + 31 * i);
    const auto [bx, by] = at(183, 279 + 31 * i);
    power_bars[i].move(ax, ay, bx, by);
  }
}

void AnimalPanel::relayout() {
  for (const ButtonSpec& s : BUTTONS)
    s.get(*this).move(static_cast<std::int16_t>(x1 + s.x), static_cast<std::int16_t>(y1 + s.y), -1, -1, false);
  place_widgets();
}

int AnimalPanel::deinit_derived() {
  // The shown object is let go while the preview's scene and view still exist; the view itself is
  // released at the end.
  release_preview();
  preview.scene.clear(nullptr);  // the lights go too
  for (const ButtonSpec& s : BUTTONS) s.get(*this).release();
  for (VScrollBar* bar : {&list_bar, &page_bar_a, &page_bar_b}) bar->release();
  for (HScrollBar& bar : power_bars) bar.release();
  consult_window.deinit();
  distribution.deinit();
  theatre.deinit();
  list_rows.clear();
  preview.release_view();
  return 1;
}

// ---- opening and closing ----

void AnimalPanel::show(bool only_profile) {
  // A second call on an open panel changes nothing, so the player's current view and animal stay
  // as they are.
  if (is_open()) return;
  zoo_view.close_panels(false, false);
  view = ANIMAL_LIST_VIEW;
  rebuild_list();
  // With only_profile these all go off and just the profile button is turned on; the close and
  // sort buttons are left alone. process_derived sets many of these states again on later ticks,
  // so they are only a starting point.
  for (Button* b : {&list_button, &previous_animal, &next_animal, &consult_button, &science_button, &remove_button,
                    &rename_button, &theatre_button, &page_buttons[0], &page_buttons[1], &page_buttons[2],
                    &note_button, &first_person_button, &third_person_button})
    enable(*b, !only_profile);
  enable(profile_button, true);
  preview.set_lights(PanelPreview::AMBIENT_ONLY);
  Panel::show();
}

void AnimalPanel::hide() {
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  release_preview();
  follow_nothing();
  // The consultant window goes at once: no drawer moving back, no slide.
  consult_window.slide_mode = 0;
  // slide_mode 0 and the idle drawer have to be in place before the hide call below.
  consult_window.slide_state = 0;
  consult_window.drawer_state = ConsultWindow::DRAWER_IDLE;
  consult_window.drawer_offset = 0;
  consult_window.hide();
  // Mode 0 was meant for that one hide; 3 is put back for the window's later use.
  consult_window.slide_mode = 3;
  distribution.hide();
  theatre.hide();
  rename_panel.hide();
  Panel::hide();
}

void AnimalPanel::follow_nothing() {
  // The close view is released only if it follows this panel's animal, so one following another
  // unit is left alone. The test for 0 keeps "no animal" from matching a close view that follows
  // nothing. The map's own follow is ended in either case.
  if (current_animal != 0 && zoo_view.close_view_unit == static_cast<std::uint32_t>(current_animal))
    zoo_view.follow_unit(0);
  zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
}

// Called on each tick of the list view through set_list_view_states, so it has to cope with
// windows that are already hidden. The theatre list is not among them; hide() closes that one.
void AnimalPanel::close_member_windows() {
  rename_panel.hide();
  consult_window.hide();
  distribution.hide();
}

// ---- what the zoo tells the panel ----

void AnimalPanel::on_animal_added() {
  // While one animal is shown the rows are not on screen, so an addition leaves them alone.
  if (is_open() && view == ANIMAL_LIST_VIEW) rebuild_list();
}

void AnimalPanel::on_unit_removed(std::int16_t unit_id) {
  // In the list view any removal rebuilds the rows. In the animal view only the shown animal
  // matters: with current_animal 12, removing unit 9 is ignored, while removing 12 drops back to
  // the list.
  if (!is_open() || (unit_id != current_animal && view != ANIMAL_LIST_VIEW)) return;
  view = ANIMAL_LIST_VIEW;
  rebuild_list();
}

void AnimalPanel::on_unit_entered_item(std::int16_t unit_id) {
  // Unlike a removal, this reacts only to the current animal, whichever view is open.
  if (!is_open() || unit_id != current_animal) return;
  view = ANIMAL_LIST_VIEW;
  rebuild_list();
}

// Expects the animal to be out of the unit array already: the step to a neighbour happens only
// when the current id no longer resolves. If the zoo is empty or there is none, the choice is
// cleared. The preview is refreshed last so that it matches the outcome.
void AnimalPanel::after_animal_removed() {
  Zoo* zoo = current_zoo();
  if (zoo && zoo->animal_count() > 0) {
    if (!shown_animal()) step_animal(+1);
  } else {
    list_position = 0;
    current_animal = 0;
  }
  refresh_preview();
}

// Zoos, their animals and the profile records are all numbered from 1, and empty places are
// skipped. No animal is left out of the search, so an animal's own present name counts as used
// too.
bool AnimalPanel::is_name_used(const char* text) {
  if (!text) return false;
  for (std::int32_t z = zoo_array.size(); z >= 1; --z) {
    const Zoo* zoo = zoo_array.get(z);
    if (!zoo) continue;
    for (std::int32_t n = zoo->animal_count(); n >= 1; --n)
      if (UnitAnimal* a = zoo->animal(n); a && strcasecmp(a->display_name(), text) == 0) return true;
  }
  for (std::int32_t r = animal_profile.count(); r >= 1; --r)
    if (const AnimalRecord* record = animal_profile.get(r); record && strcasecmp(record->display_name(), text) == 0)
      return true;
  return false;
}

// ---- per tick ----

void AnimalPanel::process_derived() {
  // These come before the open check so that the member windows get their tick even while the
  // panel is closed.
  consult_window.process();
  distribution.process();
  theatre.process();
  if (!is_open()) return;
  zoo_now = current_zoo();
  // The id and position belong to the old zoo, so they are cleared before the list is rebuilt. As
  // zoo_seen is updated only while the panel is open, a switch made while it was closed is picked
  // up on the first tick after opening.
  if (zoo_now != zoo_seen) {
    current_animal = 0;
    list_position = 0;
    rebuild_list();
    zoo_seen = zoo_now;
  }
  if (view == ANIMAL_VIEW) {
    enable(profile_button, true);
  } else {
    enable(profile_button, false);
    profile_button.set_disabled_tooltip("AProfD");
  }
  // While the scenario panel is open, the states set by these two methods stay as they were.
  if (!scenario_panel.is_open()) {
    if (view == ANIMAL_LIST_VIEW)
      set_list_view_states();
    else
      set_animal_view_states();
  }
  // Repeated here because the branch above, which also closes these windows, is skipped while the
  // scenario panel is open.
  if (view != ANIMAL_VIEW) {
    consult_window.hide();
    distribution.hide();
  }
  // The button's pressed look is taken from the window itself, so it stays right however the
  // window was closed.
  consult_button.set_pressed(consult_window.is_open());
  if (preview.view) {
    // The camera is read back first so that only the heading is forced and its other values, such
    // as the distance, survive.
    CameraState camera = preview.camera();
    camera.heading = PREVIEW_HEADING;
    preview.set_camera(camera);
  }
  if (preview_object) {
    preview_object->update_effect_position();
    preview_object->update_effect_time(preview.view);
  }
}

// Runs every tick of the list view. It ends any following on the map and turns off the actions
// that need one chosen animal, leaving the sort arrows on.
void AnimalPanel::set_list_view_states() {
  zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
  enable(previous_sort, true);
  enable(next_sort, true);
  for (Button* b : {&list_button, &previous_animal, &next_animal, &rename_button, &theatre_button, &science_button,
                    &profile_button, &remove_button, &first_person_button, &third_person_button, &page_buttons[0],
                    &page_buttons[1], &page_buttons[2], &consult_button})
    enable(*b, false);
  profile_button.set_disabled_tooltip("AProfD");
  consult_button.set_disabled_tooltip("AConsulD");
  close_member_windows();
}

// ---- drawing ----

int AnimalPanel::draw_derived() {
  // Loaded on the first draw, as init_derived leaves the texture null.
  if (!texture) texture = texture_manager.load("ANIMALIN", TextureManager::LOAD_2D);
  // The member windows are drawn first, so the panel's pictures cover them where they overlap.
  distribution.draw();
  consult_window.draw();
  theatre.draw();
  // The panel's last pixel row on the screen; the leaf picture hangs from it and so moves down
  // with the taller panel.
  const std::int32_t b = y1 + bottom();
  view_2d.draw_part(x1, y1, "bg01", layout_animalin);
  view_2d.draw_part(x1, y1 + 255, "bg02N", layout_animalin);
  view_2d.draw_part(x1, y1 + 372, "bg03N", layout_animalin);
  // The taller panel inserts one more background piece, pushing the closing piece from 500 to 639.
  // Those 139 pixels are exactly the difference between the heights 673 and 534.
  if (large_screen()) {
    view_2d.draw_part(x1, y1 + 500, "bg02b", layout_animalin);
    view_2d.draw_part(x1, y1 + 639, "bg04N", layout_animalin);
  } else {
    view_2d.draw_part(x1, y1 + 500, "bg04N", layout_animalin);
  }
  view_2d.draw_part(x1 + 29, b - 247, "leafbg", layout_animalin);
  view_2d.draw_frame(x1 + 16, y1 + 56, x1 + 199, y1 + 71, "NameBar", layout_animalin);
  view_2d.draw_part(x1 + 23, y1 + 33, "leaf0", layout_animalin);
  if (view == ANIMAL_LIST_VIEW)
    draw_list_view();
  else
    draw_animal_view();
  if (view == ANIMAL_VIEW) {
    // Code 1 is the only one that enables the theatre button; any other code selects the tooltip
    // explaining why it is off.
    const std::int8_t code = theatre_availability();
    enable(theatre_button, code == 1);
    if (code != 1) theatre_button.set_disabled_tooltip(theatre_disabled_tooltip(code));
    theatre_button.set_pressed(theatre.is_open());
  }
  // Must follow the states set above and precede the drawing below, so that the limits have the
  // last word and show in the same frame.
  apply_scenario_limits();
  for (Button* button : {&close_button, &list_button, &rename_button, &consult_button, &science_button,
                         &profile_button, &remove_button, &first_person_button, &third_person_button,
                         &theatre_button})
    button->draw();
  return 1;
}

void AnimalPanel::draw_animal_view() {
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, t_animal.text_25());
  view_2d.draw_frame(x1 + 32, y1 + 84, x1 + 206, y1 + 102, "TextBg", layout_animalin);
  view_2d.draw_frame(x1 + 32, y1 + 111, x1 + 207, y1 + 229, "PreBg", layout_animalin);
  view_2d.draw_frame(x1 + 39, y1 + 119, x1 + 199, y1 + 222, "InBg", layout_animalin);
  view_2d.draw_part(x1 + 40, y1 + 120, "ABg", layout_animalin);
  help_text.hover_topic(x1 + 39, y1 + 119, x1 + 199, y1 + 222, "AFollow");
  previous_animal.draw();
  next_animal.draw();
  Zoo* zoo = current_zoo();
  // Position 0 means nothing is chosen yet, for example after a change of zoo, so the view falls
  // back to the zoo's first animal. If that entry is null the id becomes 0, and the name block
  // below is skipped.
  if (list_position == 0 && zoo && zoo->animal_count() > 0) {
    list_position = 1;
    UnitAnimal* first = zoo->animal(1);
    current_animal = first ? first->id : 0;
  }
  if (UnitAnimal* animal = shown_animal()) {
    view_2d.draw_frame(x1 + 31, y1 + 67, x1 + 156, y1 + 90, "AdTitle", layout_animalin);
    font_verdana10_bold_outline.draw_text(x1 + 34, y1 + 68, t_animal.text_93(), ANIMAL_LABEL);
    font_verdana_10.draw_text_centred(x1 + 52, y1 + 86, x1 + 186, y1 + 98, animal->display_name());
  }
  draw_page_area();
}

// The frame of the pages, then the page shown; each page shows its own
// button and disables the others.
void AnimalPanel::draw_page_area() {
  view_2d.draw_frame(x1 + 36, y1 + 238, x1 + 211, y1 + bottom() - 22, "PreBg",
                     layout_animalin);
  view_2d.draw_part(x1 + 40, y1 + 240, "PreTitle", layout_animalin);
  // Set again on every draw, so that the note button follows the page without the code that
  // switches pages having to handle it.
  enable(note_button, page == 2);
  if (page == 0) draw_property_page();
  if (page == 1) draw_attribute_page();
  if (page == 2) draw_preference_page();
}

// ---- input ----

int AnimalPanel::process_input_derived(bool handled) {
  // Returns 1 when the panel has used the input and 0 when others may still have it. The order is
  // the priority: the close button, the shown view, the distribution map, the theatre list, and
  // last the preview.
  if (!is_open() || handled) return 0;
  if (close_button.process_input()) {
    hide();
    return 1;
  }
  if (view == ANIMAL_LIST_VIEW && list_view_input()) return 1;
  if (view == ANIMAL_VIEW && process_animal_input()) return 1;
  if (distribution.process_input(false)) return 1;
  if (theatre.process_input(false)) return 1;
  // Reached only when nothing above took the input. A double click here is used up even if no
  // animal resolves; otherwise the zoo view turns to the animal.
  if (input.double_clicked_in(x1 + ANIMAL_PREVIEW_X1, y1 + ANIMAL_PREVIEW_Y1, x1 + ANIMAL_PREVIEW_X2,
                              y1 + ANIMAL_PREVIEW_Y2, 1)) {
    if (UnitAnimal* animal = shown_animal()) zoo_view.look_at_unit(*animal, true, false);
    return 1;
  }
  return 0;
}
