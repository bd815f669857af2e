/*
 * Runs the in-game menu from one table, ENTRIES, which ties a button to its id, its icon and its
 * row for the state of the scenario. The show step sizes and places the panel, picks the visible
 * buttons and greys those a tutorial blocks; drawing then lays the buttons out again at the
 * panel's current position. A click opens a screen at once or asks a question in a popup box. The
 * answer returns to a static callback, which either opens the save screen first or runs the
 * leaving action. Height, rows and visibility are worked out separately from the same game state,
 * so they must change together.
 */
#include "game/screens/setup/option_menu.h"

#include <string>

#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/setup/game_option_menu.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/save_load_exhibit_panel.h"
#include "game/screens/setup/save_load_panel.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/view/zoo_view.h"

// The answer callbacks are static and have no object of their own, so they reach the menu through
// this instance.
OptionMenu option_menu;

namespace {

constexpr Color WHITE{255, 255, 255, 255};
constexpr Color BLACK{0, 0, 0, 255};
constexpr Color GREY{150, 150, 150, 255};
constexpr Color HIGHLIGHT{255, 204, 0, 255};

// The rows' columns: outside a scenario, a scenario still open, a decided one.
enum Column { OUTSIDE, OPEN, DECIDED };

// One row of the menu's table. Creation, layout, drawing and release loop over the table, so a new
// entry needs a row here, plus its visibility and its click handling.
struct EntrySpec {
  // A pointer to member, so the table can be constexpr and is applied to the menu with this->*.
  Button OptionMenu::*button;
  std::int32_t id;
  // The stem of the picture's name; draw_entry appends the state, so "SGame_" becomes "SGame_U",
  // "SGame_D", "SGame_O" or "SGame_Di".
  const char* icon;
  std::int16_t rows[3];  // 0: not shown in that column
};

// In the order the entries are drawn.
constexpr EntrySpec ENTRIES[] = {
    {&OptionMenu::options_button, OptionMenu::ID_OPTIONS, "Optio_", {50, 50, 50}},
    {&OptionMenu::save_button, OptionMenu::ID_SAVE_GAME, "SGame_", {83, 83, 83}},
    {&OptionMenu::load_button, OptionMenu::ID_LOAD_GAME, "LGame_", {116, 116, 116}},
    {&OptionMenu::save_exhibit_button, OptionMenu::ID_SAVE_EXHIBIT, "SExhi_", {149, 149, 149}},
    {&OptionMenu::load_exhibit_button, OptionMenu::ID_LOAD_EXHIBIT, "LExhi_", {182, 182, 182}},
    {&OptionMenu::restart_button, OptionMenu::ID_RESTART, "RS_", {0, 215, 215}},
    {&OptionMenu::career_button, OptionMenu::ID_CAREER, "CAR_", {0, 248, 248}},
    {&OptionMenu::main_menu_button, OptionMenu::ID_MAIN_MENU, "Qmenu_", {215, 281, 248}},
    {&OptionMenu::quit_button, OptionMenu::ID_QUIT, "Qwin_", {248, 314, 281}},
    {&OptionMenu::next_button, OptionMenu::ID_NEXT, "NS_", {0, 314, 281}},
};
// The cross is measured from the right edge x2, unlike the title, which is measured from x1.
constexpr std::int16_t CLOSE_FROM_RIGHT = 24, CLOSE_Y = 7;
constexpr std::int16_t TITLE_X = 17, TITLE_Y = 8;
// The second background piece starts 112 below the top, and each middle piece adds 31 before the
// bottom one.
constexpr std::int16_t BG_SECOND = 112, BG_STEP = 31;
// The middle bar piece ends at right - 11 and the right piece starts at right - 10, so the two
// meet without a gap. With left 0 and right 144 that is 37 to 133, then 134 onwards.
constexpr std::int16_t BAR_LEFT = 29, BAR_MIDDLE = 37, BAR_RIGHT_END = 11, BAR_RIGHT = 10, CAPTION_BOTTOM = 4;
// The tutorial's steps that keep its window as it is under the menu.
constexpr int SHOW_TUTORIAL = 1, EXHIBIT_TUTORIAL = 2, EXHIBIT_SAVE_STEP = 11;

bool in_scenario() { return game.scenario_number != 0; }
bool goals_met() { return game.result == 1; }

// Picks the index into EntrySpec::rows. Any result other than 0 counts as decided, while goals_met
// wants exactly 1, so a decided scenario is not necessarily a met one.
Column column() {
  if (!in_scenario()) return OUTSIDE;
  return game.result == 0 ? OPEN : DECIDED;
}

bool tutorial_runs() { return tutorial_state.running_tutorial() != 0; }
bool at_tutorial_step(int tutorial, int step) {
  return tutorial_state.running_tutorial() == tutorial && tutorial_state.step() == step;
}
bool exhibit_save_step() { return at_tutorial_step(EXHIBIT_TUTORIAL, EXHIBIT_SAVE_STEP); }

// Linear search of the table by id. An id without a row, such as ID_SPARE, gives null, and
// draw_entry then draws nothing.
const EntrySpec* spec_of(std::int32_t id) {
  for (const EntrySpec& s : ENTRIES)
    if (s.id == id) return &s;
  return nullptr;
}

// The question's popup box: OK and cancel during a tutorial, else the two
// captioned answers and the cross.
void ask(const char* tutorial_text, const char* text, PopupBox::AnswerCallback answer) {
  // Read once, so the text and the number of buttons come from the same state.
  const bool tutorial = tutorial_runs();
  popup_box.open(&font_verdana_10, tutorial ? tutorial_text : text, answer, tutorial ? 2 : 3, 0, 0, WHITE);
}

// Saving first opens the save screen with the leaving step as its follow-up;
// going ahead leaves at once. False for an answer that does nothing.
bool answer_leads_on(std::uint8_t answer, std::uint8_t action) {
  // Outside a tutorial, OK means saving first: the save screen gets the leaving action and the
  // caller must stop here. During a tutorial OK falls through to the last line and means going
  // ahead, as ALT does.
  if (answer == PopupBox::OK && !tutorial_runs()) {
    save_load_panel.open(SaveLoadPanel::SAVE, action);
    return false;
  }
  return answer == PopupBox::OK || answer == PopupBox::ALT;
}

// Draws one piece at its own place; a right edge other than the default -1 is what the middle bar
// piece uses to reach across the entry.
void draw_state_part(std::int32_t x, std::int32_t y, const std::string& name, std::int32_t right = -1) {
  view_2d.draw_part(x, y, name.c_str(), layout_opmenu, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, right, -1);
}

}  // namespace

// Gives 308 outside a scenario, 333 in a decided one and 370 in an open one. The rows and the
// background pieces follow the same three cases, so a new height has to match them.
std::int16_t OptionMenu::menu_height() {
  switch (column()) {
    case OUTSIDE:
      return FULL_HEIGHT - CUT_OUTSIDE_SCENARIO;
    case DECIDED:
      return FULL_HEIGHT - CUT_DECIDED;
    default:
      return FULL_HEIGHT;
  }
}

int OptionMenu::init_derived() {
  layout = &layout_opmenu;
  for (const EntrySpec& s : ENTRIES) {
    Button& b = this->*s.button;
    // Made at 0, 0 because relayout gives the real position. The corners are inclusive, so 0 to
    // 144 is the full width of 145. Drawing goes through draw_entry, which finds the entry again
    // by the id set next.
    b.create_custom(0, 0, ENTRY_WIDTH - 1, ENTRY_HEIGHT - 1, draw_entry, 1, 0, 0, 1, 1);
    b.set_id(s.id);
  }
  // Made with the others and never shown.
  spare_button.create_custom(0, 0, ENTRY_WIDTH - 1, ENTRY_HEIGHT - 1, draw_entry, 1, 0, 0, 1, 0);
  spare_button.set_id(ID_SPARE);
  close_button.create(0, 0, &layout_opmenu, "Close_U", "Close_D", "Close_O", "Close_Di", 1, 0, 0, 1, 1);
  return 1;
}

int OptionMenu::deinit_derived() {
  for (const EntrySpec& s : ENTRIES) (this->*s.button).release();
  spare_button.release();
  close_button.release();
  // The texture exists once the menu has been drawn, so it may still be null here. Clearing the
  // pointer lets a later draw load it again.
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  return 1;
}

// Runs on show and on each draw, so the buttons stay with the panel when x1 and y1 change as it
// slides.
void OptionMenu::relayout() {
  const Column c = column();
  for (const EntrySpec& s : ENTRIES) {
    const std::int16_t row = s.rows[c];
    // A zero row leaves the button where it was. That holds only because set_visibility hides the
    // same buttons: restart, career and next outside a scenario.
    if (row == 0) continue;
    (this->*s.button)
        .move(static_cast<std::int16_t>(x1 + ENTRY_X), static_cast<std::int16_t>(y1 + row), -1, -1, false);
  }
  close_button.move(static_cast<std::int16_t>(x2 - CLOSE_FROM_RIGHT), static_cast<std::int16_t>(y1 + CLOSE_Y), -1,
                    -1, false);
}

void OptionMenu::show() {
  // During a tutorial the other panels are left open, so its window is still there to be minimised
  // below.
  if (!tutorial_runs()) zoo_view.close_panels(false, false);
  // The height comes first because y1 is derived from it. On a 1024 x 768 screen outside a
  // scenario, x1 is 1024 - 222 = 802 and y1 is 768 - 308 - 45 = 415; the inclusive corners x2 and
  // y2 are 1018 and 722.
  height = menu_height();
  width = WIDTH;
  x1 = home_x = rest_x = static_cast<std::int16_t>(screen_layout.width() - RIGHT_MARGIN);
  y1 = home_y = rest_y = static_cast<std::int16_t>(screen_layout.height() - height - BOTTOM_MARGIN);
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  set_visibility();
  relayout();
  Panel::show();
  set_tutorial_states();
  // Minimises an expanded tutorial window, except at the steps that need it in view, and records
  // that the menu did so. A window that was already minimised does not get the mark, so hide()
  // leaves it alone.
  if (tutorial_panel.is_open() && tutorial_panel.is_expanded() && !at_tutorial_step(SHOW_TUTORIAL, 14) &&
      !at_tutorial_step(SHOW_TUTORIAL, 15) && !exhibit_save_step()) {
    tutorial_panel.minimise();
    tutorial_panel.minimised_by_menu = 1;
  }
}

// Next and quit share a row in each scenario column, so exactly one of them is shown: next once
// the goals are met, quit otherwise.
void OptionMenu::set_visibility() {
  const bool scenario = in_scenario(), met = scenario && goals_met();
  const auto shown = [](Button& b, bool on) { on ? b.show() : b.hide(); };
  shown(restart_button, scenario);
  shown(next_button, met);
  shown(career_button, scenario && !met);
  shown(quit_button, !met);
}

// Greys the entries a tutorial must not reach. Saving an exhibit stays available at the one
// tutorial step that asks for it, as exhibit_save_step tells.
void OptionMenu::set_tutorial_states() {
  const bool tutorial = tutorial_runs();
  for (Button* b : {&save_button, &load_button, &load_exhibit_button}) tutorial ? b->disable() : b->enable();
  (!tutorial || exhibit_save_step()) ? save_exhibit_button.enable() : save_exhibit_button.disable();
  !tutorial ? options_button.enable() : options_button.disable();
}

void OptionMenu::hide() {
  Panel::hide();
  // Restores the tutorial window only when the menu minimised it, then clears the mark so that a
  // second hide does nothing more.
  if (tutorial_panel.is_open() && tutorial_panel.minimised_by_menu && !exhibit_save_step()) {
    tutorial_panel.restore();
    tutorial_panel.minimised_by_menu = 0;
  }
}

int OptionMenu::process_input_derived(bool handled) {
  if (handled) return 0;
  return process_entries() ? 1 : 0;
}

// Buttons take input in the order of the chain and the first click ends it, so at most one entry
// acts per call. Returns whether one did.
bool OptionMenu::process_entries() {
  const auto clicked = [](Button& b) { return b.process_input() > 0; };
  if (clicked(options_button)) {
    choose_options();
  } else if (clicked(save_button)) {
    zoo_view.close_panels(false, false);
    save_load_panel.open(SaveLoadPanel::SAVE, LEAVE_NONE);
  } else if (clicked(load_button)) {
    zoo_view.close_panels(false, false);
    save_load_panel.open(SaveLoadPanel::LOAD, LEAVE_NONE);
  } else if (clicked(save_exhibit_button)) {
    zoo_view.close_panels(false, false);
    save_load_exhibit_panel.open(SaveLoadExhibitPanel::SAVE);
  } else if (clicked(load_exhibit_button)) {
    zoo_view.close_panels(false, false);
    save_load_exhibit_panel.open(SaveLoadExhibitPanel::LOAD);
  } else if (in_scenario() && clicked(restart_button)) {
    ask(t_opmenu.text_15(), t_opmenu.text_11(), on_restart_answer);
  } else if (in_scenario() && game.result == 0 && clicked(career_button)) {
    ask(t_opmenu.text_20(), t_opmenu.text_19(), on_career_answer);
  } else if (clicked(main_menu_button)) {
    ask(t_opmenu.text_16(), t_opmenu.text_12(), on_main_menu_answer);
  } else if (clicked(quit_button)) {
    ask(t_opmenu.text_17(), t_opmenu.text_13(), on_quit_answer);
  } else if (clicked(next_button)) {
    scenario_panel.show(ScenarioPanel::PASS_THROUGH);
  } else if (clicked(close_button)) {
    hide();
  } else {
    return false;
  }
  return true;
}

// The game options open over a tutorial window the menu had minimised, and keep it so.
void OptionMenu::choose_options() {
  // Taken before close_panels and show run, so that the value put back below is the one from
  // before either of them could touch it.
  const std::uint8_t kept = tutorial_panel.minimised_by_menu;
  zoo_view.close_panels(false, false);
  game_option_menu.show();
  if (!tutorial_panel.is_open()) return;
  tutorial_panel.minimised_by_menu = kept;
  if (kept) tutorial_panel.minimise();
}

// Outside a tutorial, OK ends at the first line with the save screen open; ALT hides the menu and
// restarts at once. An answer that is neither OK nor ALT changes nothing.
void OptionMenu::on_restart_answer(std::uint8_t answer) {
  if (!answer_leads_on(answer, LEAVE_RESTART)) return;
  hide_at_once(option_menu);
  run_leave_action(LEAVE_RESTART);
}

void OptionMenu::on_career_answer(std::uint8_t answer) {
  if (!answer_leads_on(answer, LEAVE_CAREER)) return;
  hide_at_once(option_menu);
  // Tested before the tutorial is stopped, since stopping it is what the last of these steps does.
  // The end action runs while the tutorial is still the current one.
  if (answer == PopupBox::OK && tutorial_runs()) {
    // Going to the career ends the tutorial.
    tutorial_panel.hide();
    tutorial_state.mark_finished();
    tutorial_state.run_end_action();
    tutorial_state.stop();
  }
  run_leave_action(LEAVE_CAREER);
}

void OptionMenu::on_main_menu_answer(std::uint8_t answer) {
  if (!answer_leads_on(answer, LEAVE_MAIN_MENU)) return;
  hide_at_once(option_menu);
  run_leave_action(LEAVE_MAIN_MENU);
}

// Unlike the other answers, this one does not hide the menu before the leaving action.
void OptionMenu::on_quit_answer(std::uint8_t answer) {
  if (!answer_leads_on(answer, LEAVE_QUIT)) return;
  run_leave_action(LEAVE_QUIT);
}

int OptionMenu::draw_derived() {
  // Loaded on the first draw: start-up runs without a device in the tests.
  if (!texture) texture = texture_manager.load("OPMENU", TextureManager::LOAD_2D);
  relayout();
  view_2d.draw_part(x1, y1, "GMbg0", layout_opmenu);
  // Ends at y1 + 112 outside a scenario, y1 + 143 in a decided one and y1 + 174 in an open one, as
  // zero, one or two middle pieces are drawn.
  std::int32_t bottom_piece = y1 + BG_SECOND;
  if (in_scenario()) {
    view_2d.draw_part(x1, y1 + BG_SECOND, "GMbg1", layout_opmenu);
    bottom_piece += BG_STEP;
    if (game.result == 0) {
      view_2d.draw_part(x1, y1 + BG_SECOND + BG_STEP, "GMbg1", layout_opmenu);
      bottom_piece += BG_STEP;
    }
  }
  view_2d.draw_part(x1, bottom_piece, "GMbg2", layout_opmenu);
  font_verdana12_bold_outline.draw_text(x1 + TITLE_X, y1 + TITLE_Y, t_opmenu.text_1(), WHITE, -1, 0, 1, 2, 0, 1.0f,
                                        1.0f, -1, 0, 1, HIGHLIGHT);
  for (const EntrySpec& s : ENTRIES) (this->*s.button).draw();
  close_button.draw();
  return 1;
}

// Shared by all entries: the id leads to both the icon in the table and the caption in the text
// table, so changing an id changes both.
int OptionMenu::draw_entry(Button& entry) {
  const EntrySpec* spec = spec_of(entry.id);
  if (!spec) return 0;
  const std::int32_t left = entry.x1, top = entry.y1, right = entry.x2, bottom = entry.y2;
  std::string icon_state = "U", bar_state = "U";
  Color caption = WHITE;
  // The picture's shift by state: 1 at rest or disabled, 0 when pressed, -1 under the mouse.
  std::int32_t offset = 1;
  // Disabled is tested first, so a greyed entry does not light up under the mouse. Its bar keeps
  // the "U" pictures; the icon and the caption colour show the state.
  if (!entry.enabled) {
    icon_state = "Di";
    caption = GREY;
  } else if (entry.pressed) {
    icon_state = bar_state = "D";
    offset = 0;
  } else if (input.mouse_in_rect(left, top, right, bottom)) {
    icon_state = bar_state = "O";
    offset = -1;
    caption = BLACK;
  }
  draw_state_part(left + BAR_LEFT, top + offset, "GMbar0" + bar_state);
  draw_state_part(left + BAR_MIDDLE, top + offset, "GMbar1" + bar_state, right - BAR_RIGHT_END);
  draw_state_part(right - BAR_RIGHT, top + offset, "GMbar2" + bar_state);
  draw_state_part(left, top, spec->icon + icon_state);
  font_verdana_10_bold.draw_text_box(left + BAR_LEFT, top + offset, right, bottom - CAPTION_BOTTOM,
                                     t_opmenu.text(static_cast<std::int16_t>(entry.id)), caption, 0, 0, 1, 2, 0,
                                     1.0f, 1.0f, 2);
  return 1;
}
