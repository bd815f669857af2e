/*
 * Runs the career panel: a portrait, a lower half that switches between skills and status, and
 * four buttons that open the cash, animals and awards pages and the scenario description. The
 * three pages are members and live and die with the panel, while the description window is
 * borrowed from scenario_path_panel. Opening one closes the other three, and each stays tied to
 * its button's pressed state, which process_derived() brings back into line when a page closes by
 * another route. Figures are read from the profile, the zoos and the game while drawing, so
 * nothing here has to be refreshed when they change.
 */
#include "game/screens/setup/career_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/animal_profile.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/people/unit_player_character.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/scenario_path_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

// The one instance; the cash page also reaches it by this name to release its button when it
// closes.
CareerPanel career_panel;

namespace {

constexpr Color CAREER_TEXT{255, 255, 255, 255}, CAREER_LINE{74, 182, 70, 255};
constexpr std::int16_t PORTRAIT_X = 54, PORTRAIT_Y = 80, PORTRAIT_W = 160, PORTRAIT_H = 194;
// Measured from the panel's corner, this is the area of the outer "PreBg" frame in
// draw_frame_and_portrait(), and a double click in it looks at the player character. Move the two
// together.
constexpr std::int32_t PORTRAIT_X1 = 32, PORTRAIT_Y1 = 46, PORTRAIT_X2 = 206, PORTRAIT_Y2 = 277;

// One row of the skills view: where it stands and what it reads.
struct SkillRow {
  // Every coordinate in a row is an offset from the panel's top left corner.
  std::int32_t top;
  const char *background, *icon;
  // Here text is an index into t_career. The value right_base is where the bar's right edge stands
  // for a skill of zero, not the right end of a full bar.
  std::int32_t icon_x, icon_y, text, label_x, label_y, frame_x1, frame_y1, frame_x2, frame_y2, bar_x, bar_y,
      right_base;
  const char* topic;
};

// The order must match the values array in draw_skills_view(), which is paired with it by index.
// The first two rows have their icon at the right; the other four have it at the left, with the
// bar 12 further right to make room.
constexpr SkillRow SKILL_ROWS[] = {
    {316, "bnSkTop", "IcDilig", 147, 320, 17, 47, 317, 51, 328, 120, 342, 53, 330, 49, "GeDili"},
    {346, "bnSkTop", "IcSkill", 147, 351, 18, 47, 347, 51, 358, 120, 372, 53, 360, 49, "GeOver"},
    {376, "bnSkDG", "icSubdu", 43, 380, 19, 63, 377, 63, 388, 132, 402, 65, 390, 61, "GeSubd"},
    {406, "bnSkLG", "icClean", 43, 410, 20, 63, 407, 63, 418, 132, 432, 65, 420, 61, "GeClea"},
    {436, "bnSkDG", "icFeed", 43, 440, 21, 63, 437, 63, 448, 132, 462, 65, 450, 61, "GeFeed"},
    {466, "bnSkLG", "icHeal", 43, 470, 22, 63, 467, 63, 478, 132, 492, 65, 480, 61, "GeHeal"}};

}  // namespace

// ---- start-up and release ----

int CareerPanel::init_derived() {
  set_home_rect(*this, X, Y, WIDTH, HEIGHT);
  slide_mode = 1;
  layout = &layout_careerin;
  create_widgets();
  portrait.init_at(PORTRAIT_X, PORTRAIT_Y, PORTRAIT_W, PORTRAIT_H);
  // A decision, as for the staff portraits: the head panel frames the head
  // with the kit's portrait routine; the figure's own camera shows the kit's
  // taller figure from the neck down.
  portrait.frame_head = true;
  for (Panel* page : std::initializer_list<Panel*>{&cash_page, &animal_page, &award_page})
    page->init(-1, -1, 0, 0, 0, 1, 0, 0, 1, 0);
  // Borrowed, not owned: deinit_derived() only drops the pointer, and the functions that use it
  // allow for null.
  scenario_description = &scenario_path_panel.preview;
  return 1;
}

void CareerPanel::create_widgets() {
  close_button.create(0, 0, &layout_common, "closeU", "CloseD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  const struct {
    Button* button;
    const char *base, *topic;
  } PAGES[] = {{&cash_button, "bonus", "CaCash"},
               {&animals_button, "star", "CaProf"},
               {&awards_button, "award", "CaAward"},
               {&scenario_button, "Scen", "CaSenDes"}};
  // Each base gets the four endings for up, down, over and disabled. The buffers hold eight
  // characters and the terminator, so a base may have at most six letters before "Di" would be
  // cut; the longest now have five.
  for (const auto& p : PAGES) {
    char u[9], d[9], o[9], di[9];
    std::snprintf(u, sizeof u, "%sU", p.base);
    std::snprintf(d, sizeof d, "%sD", p.base);
    std::snprintf(o, sizeof o, "%sO", p.base);
    std::snprintf(di, sizeof di, "%sDi", p.base);
    p.button->create(0, 0, &layout_careerin, u, d, o, di, 0, 0, 0, 1, 1);
    p.button->set_tooltip(p.topic);
  }
  skills_switch.create(0, 0, &layout_careerin, "skillU", "skillD", "skillO", "skillDi", 1, 0, 0, 1, 1);
  skills_switch.set_tooltip("CaStatus");
  status_switch.create(0, 0, &layout_careerin, "statsU", "statsD", "statsO", "statsDi", 1, 0, 0, 1, 1);
  status_switch.set_tooltip("CaSkill");
  relayout();
}

// The two view switches share one place. Just one is drawn at a time, by the view it belongs to.
void CareerPanel::relayout() {
  const auto at = [this](Button& b, std::int32_t x, std::int32_t y) { ::place_button(*this, b, x, y); };
  at(close_button, 240, 4);
  at(cash_button, 225, 33);
  at(animals_button, 225, 68);
  at(awards_button, 225, 102);
  at(scenario_button, 225, 138);
  at(skills_switch, 31, 282);
  at(status_switch, 31, 282);
}

int CareerPanel::deinit_derived() {
  portrait.deinit();
  cash_page.deinit();
  animal_page.deinit();
  award_page.deinit();
  scenario_description = nullptr;
  for (Button* b : {&close_button, &cash_button, &animals_button, &awards_button, &scenario_button, &skills_switch,
                    &status_switch})
    b->release();
  return 1;
}

// ---- opening and closing ----

void CareerPanel::show() {
  zoo_view.close_panels(false, false);
  Panel::show();
  portrait.gender = player_profile.gender;
  portrait.appearance = PlayerPortraitPanel::PLAYER_APPEARANCE;
  portrait.show();
  // Before FIRST_CAREER_PAGE_SCENARIO the cash, animals and awards buttons are disabled. The
  // scenario description can be opened from the start.
  const bool pages = game.scenario_number >= FIRST_CAREER_PAGE_SCENARIO;
  for (Button* b : {&cash_button, &animals_button, &awards_button}) b->enabled = pages ? 1 : 0;
  scenario_button.enabled = 1;
}

// The pages and the description are panels of their own and would stay on screen without their
// owner, so each is closed here.
void CareerPanel::hide() {
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  portrait.hide();
  cash_page.hide();
  animal_page.hide();
  award_page.hide();
  close_scenario_description();
  Panel::hide();
  portrait.hide();
}

int CareerPanel::render_preview() {
  // Comes before the open test, so the animals page gets its call even while this panel is closed.
  // The portrait is rendered only when the panel is open and no slide is under way.
  animal_page.render_preview();
  if (!is_open() || slide_state != 0) return 0;
  portrait.render_preview();
  return 1;
}

// Kept out of draw_derived() so that the open filter menus can be drawn in a later pass, over the
// pages.
void CareerPanel::draw_overlays() {
  animal_page.draw_type_menu();
  award_page.draw_class_menu();
}

void CareerPanel::open_scenario_description() {
  ScenarioPreviewPanel* window = scenario_description;
  if (!window) return;
  // The current, home and resting places are all set, so the window stands beside this panel
  // whatever place it had when last used elsewhere. The right edge is inclusive: a width of 300
  // from x 500 ends at 799.
  window->x1 = window->home_x = window->rest_x = SCENARIO_WINDOW_X;
  window->x2 = static_cast<std::int16_t>(SCENARIO_WINDOW_X + window->width - 1);
  window->show(game.scenario_number);
}

void CareerPanel::close_scenario_description() {
  // The button is released even when the window was already closed or is absent.
  if (scenario_description && scenario_description->is_open()) scenario_description->hide();
  scenario_button.clear_pressed();
}

// ---- input ----

UnitPlayerCharacter* CareerPanel::find_player_character() {
  // Zoo numbers start at 1, and empty slots are skipped. Searching from the highest number down
  // means that the character in the last zoo wins if several have one; null when none has.
  for (std::int32_t n = zoo_array.size(); n >= 1; --n)
    if (const Zoo* zoo = zoo_array.get(n))
      if (UnitPlayerCharacter* pc = zoo->player_character()) return pc;
  return nullptr;
}

void CareerPanel::select_page_button(const Button& pressed) {
  // The button just pressed is left alone, as its own pressed state is what keeps its page marked
  // as open.
  for (Button* b : {&cash_button, &animals_button, &awards_button, &scenario_button})
    if (b != &pressed) b->clear_pressed();
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
}

int CareerPanel::process_input_derived(bool handled) {
  // The first part to take the input ends the call, so the order below decides who gets a press
  // where areas overlap.
  if (handled || !is_open()) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  // Asked before the panel's own buttons because the pages are drawn over its right edge: a press
  // on the shared strip belongs to the page on top.
  for (Panel* page : std::initializer_list<Panel*>{&cash_page, &animal_page, &award_page})
    if (page->process_input(handled)) return 1;
  if (scenario_description && scenario_description->process_input(false)) return 1;
  if (input.double_clicked_in(x1 + PORTRAIT_X1, y1 + PORTRAIT_Y1, x1 + PORTRAIT_X2, y1 + PORTRAIT_Y2, 1)) {
    // Nothing to look at without a player character in the zoo on view.
    const Zoo* zoo = zoo_view.current_zoo();
    if (UnitPlayerCharacter* pc = zoo ? zoo->player_character() : nullptr) zoo_view.look_at_unit(*pc, true, false);
    return 1;
  }
  if (process_page_buttons()) return 1;
  if (skills_switch.process_input() > 0) {
    // Each switch is named after the view it is drawn in, not the one it leads to: skills_switch
    // stands in the skills view (0) and opens the status view (1). As both stand in the same
    // place, the hidden one is disabled, and returning at once keeps one press from switching
    // there and back.
    status_view = 1;
    status_switch.enabled = 1;
    skills_switch.enabled = 0;
    return 1;
  }
  if (status_switch.process_input() > 0) {
    status_view = 0;
    skills_switch.enabled = 1;
    status_switch.enabled = 0;
    return 1;
  }
  return 0;
}

bool CareerPanel::process_page_buttons() {
  // These buttons latch: after a press, pressed tells whether the button went down, which opens
  // the page, or came up, which closes it. Each opening branch also closes the other three, so at
  // most one stands beside the panel.
  if (cash_button.process_input() > 0) {
    if (cash_button.pressed) {
      select_page_button(cash_button);
      animal_page.hide();
      award_page.hide();
      cash_page.show();
      close_scenario_description();
    } else {
      cash_page.hide();
    }
    return true;
  }
  if (animals_button.process_input() > 0) {
    if (animals_button.pressed) {
      select_page_button(animals_button);
      cash_page.hide();
      animal_page.show();
      award_page.hide();
      close_scenario_description();
    } else {
      animal_page.hide();
    }
    return true;
  }
  if (awards_button.process_input() > 0) {
    if (awards_button.pressed) {
      select_page_button(awards_button);
      cash_page.hide();
      animal_page.hide();
      close_scenario_description();
      award_page.show();
    } else {
      award_page.hide();
    }
    return true;
  }
  if (scenario_button.process_input() > 0) {
    // The description window may be absent. The button still goes down then, and process_derived()
    // lets it up again.
    if (scenario_button.pressed) {
      select_page_button(scenario_button);
      open_scenario_description();
      cash_page.hide();
      animal_page.hide();
      award_page.hide();
    } else if (scenario_description) {
      scenario_description->hide();
    }
    return true;
  }
  return false;
}

void CareerPanel::process_derived() {
  if (!is_open()) return;
  // Covers a missing window as well as one closed by its own button, so the scenario button stays
  // down only while there is a description to see.
  if (!scenario_description || !scenario_description->is_open()) scenario_button.clear_pressed();
  // A page closed from outside (Escape) lets its button go.
  if (!cash_page.is_open()) cash_button.clear_pressed();
  // The same holds for the pages that aren't open: a latched button left down would need two
  // presses to open its page again, the first only letting it up.
  if (!animal_page.is_open()) animals_button.clear_pressed();
  if (!award_page.is_open()) awards_button.clear_pressed();
  portrait.process();
}

// ---- drawing ----

int CareerPanel::draw_derived() {
  // Loaded at the first draw and kept; later draws find it set.
  if (!texture) texture = texture_manager.load("CAREERIN", TextureManager::LOAD_2D);
  draw_frame_and_portrait();
  if (status_view == 0)
    draw_skills_view();
  else
    draw_status_view();
  // Decision: the pages reach 26 pixels over the panel's right edge, so they
  // are drawn over it; drawn under it, the panel covered their titles' first letters.
  cash_page.draw();
  animal_page.draw();
  award_page.draw();
  if (scenario_description) scenario_description->draw();
  return 1;
}

void CareerPanel::draw_frame_and_portrait() {
  const InterfaceLayout& l = layout_careerin;
  // The frame is three pieces stacked at offsets 0, 190 and 288. All else is drawn after them, as
  // it lies on top.
  view_2d.draw_part(x1, y1, "FmTop", l);
  view_2d.draw_part(x1, y1 + 190, "FmMid", l);
  view_2d.draw_part(x1, y1 + 288, "FmBot", l);
  font_verdana12_bold_outline.draw_text(x1 + 22, y1 + 4, t_career.text(1), CAREER_TEXT);
  for (Button* b : {&close_button, &cash_button, &animals_button, &awards_button, &scenario_button}) b->draw();
  view_2d.draw_frame(x1 + 32, y1 + 46, x1 + 206, y1 + 277, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 40, y1 + 52, x1 + 199, y1 + 251, "InBg", layout_common);
  view_2d.draw_frame(x1 + 40, y1 + 252, x1 + 199, y1 + 270, "TxtBgDG", layout_common);
  view_2d.draw_part(x1 + 41, y1 + 51, "CBg", l);
  font_verdana_10.draw_text_centred(x1 + 43, y1 + 252, x1 + 196, y1 + 270, player_profile.name.c_str(), CAREER_TEXT);
  view_2d.draw_part(x1 + 31, y1 + 282, "BgBot", l);
  // Last, so that the head covers the background and frames painted above.
  portrait.draw();
}

void CareerPanel::draw_skills_view() {
  skills_switch.draw();
  font_verdana_10_bold.draw_text(x1 + 69, y1 + 293, t_career.text(16), CAREER_TEXT, x2 - 58);
  // Looked up on every draw, so no pointer is kept to a character that may have gone since.
  UnitPlayerCharacter* pc = find_player_character();
  // Without a player character the bars stay empty.
  const float values[] = {pc ? pc->diligence : 0.0f, pc ? pc->ability() : 0.0f, pc ? pc->subdue : 0.0f,
                          pc ? pc->care : 0.0f,      pc ? pc->feeding : 0.0f,   pc ? pc->curing : 0.0f};
  // The loop counts the rows, not the values, so a new row needs a value at the same index.
  for (std::size_t r = 0; r < std::size(SKILL_ROWS); ++r) {
    const SkillRow& row = SKILL_ROWS[r];
    // Skills run from 0 to 100; the clamp keeps a bar inside its frame for values beyond either
    // end, such as 130, which draws as full.
    const float v = Util::clamp_float(values[r] / 100.0f, 0.0f, 1.0f);
    view_2d.draw_part(x1 + 39, y1 + row.top, row.background, layout_careerin);
    view_2d.draw_part(x1 + row.icon_x, y1 + row.icon_y, row.icon, layout_careerin);
    font_verdana_10.draw_text(x1 + row.label_x, y1 + row.label_y, t_career.text(row.text), CAREER_TEXT);
    view_2d.draw_frame(x1 + row.frame_x1, y1 + row.frame_y1, x1 + row.frame_x2, y1 + row.frame_y2, "PwrBgM",
                       layout_common);
    // In every row right_base lies 4 to the left of bar_x, so a fill of 4 gives an edge exactly at
    // the bar's start and draws nothing, while 5 draws. A very low skill therefore shows an empty
    // frame, and the test also keeps the part from being given a width of zero or less.
    const std::int32_t right = x1 + row.right_base + static_cast<std::int32_t>(BAR_INSIDE * v);
    if (right > x1 + row.bar_x)
      view_2d.draw_part(x1 + row.bar_x, y1 + row.bar_y, "PwrBarM", layout_common, CAREER_TEXT, 0, 0, 0, -1, -1, -1,
                        -1, 0, right, y1 + row.frame_y2 - 2);
    // Thirty pixels high, like the spacing of the rows: the first covers 316 to 345 and the next
    // starts at 346, so the help areas neither overlap nor leave gaps.
    help_text.hover_topic(x1 + 39, y1 + row.top, x1 + 202, y1 + row.top + 29, row.topic);
  }
}

std::int32_t CareerPanel::career_bar_width(float percentage) {
  // A percentage of 50 gives half of CAREER_BAR_INSIDE, rounded down. Anything below 0 gives 0 and
  // anything above 100 the full width.
  return static_cast<std::int32_t>(CAREER_BAR_INSIDE * Util::clamp_float(percentage / 100.0f, 0.0f, 1.0f));
}

void CareerPanel::draw_status_view() {
  status_switch.draw();
  font_verdana_10_bold.draw_text(x1 + 69, y1 + 293, t_career.text(2), CAREER_TEXT, x2 - 58);
  for (std::int32_t y : {338, 368, 402, 436, 470}) view_2d.draw_line(x1 + 39, y1 + y, x1 + 203, y1 + y, CAREER_LINE, CAREER_LINE);
  const Font2D& label = font_verdana10_bold_outline;
  label.draw_text(x1 + 39, y1 + 318, t_career.text(3), CAREER_TEXT);
  // Any other letter leaves the field blank instead of falling back on one of the two texts.
  if (player_profile.gender == 'M' || player_profile.gender == 'F') {
    const bool male = player_profile.gender == 'M';
    font_verdana_10.draw_text(x1 + 117, y1 + 318, t_career.text(male ? 4 : 5), CAREER_TEXT);
    view_2d.draw_part(x1 + 177, y1 + 318, male ? "icMale" : "icFema", layout_common);
  }
  label.draw_text(x1 + 39, y1 + 348, t_career.text(6), CAREER_TEXT);
  view_2d.draw_frame(x1 + 117, y1 + 348, x1 + 191, y1 + 362, "PwrBgM", layout_common);
  const float percentage = player_profile.career_percentage();
  const std::int32_t bar = career_bar_width(percentage);
  // At zero the bar is skipped and only its empty frame shows.
  if (bar > 0)
    view_2d.draw_part(x1 + 119, y1 + 350, "PwrBarM", layout_common, CAREER_TEXT, 0, 0, 0, -1, -1, -1, -1, 0,
                      x1 + 119 + bar, y1 + 360);
  // The hover text uses the same limits as the bar, so the number and the picture agree: 137 reads
  // as 100, and 42.7 as 42.
  const float f = Util::clamp_float(percentage / 100.0f, 0.0f, 1.0f);
  help_text.hover_text(x1 + 117, y1 + 348, x1 + 191, y1 + 362, t_career.text(6),
                       Util::format_int(static_cast<std::int32_t>(100.0f * f), 1));
  label.draw_text_wrapped(x1 + 39, y1 + 380, x1 + 115, y1 + 402, t_career.text(7), CAREER_TEXT);
  font_verdana_10.draw_text(x1 + 117, y1 + 382, Util::format_int(static_cast<std::int32_t>(player_profile.money), 2),
                            CAREER_TEXT);
  // Shared by the two counts below, each drawn before the next one overwrites it. Sixteen
  // characters hold any 32-bit number with its sign.
  char number[16];
  label.draw_text_wrapped(x1 + 39, y1 + 414, x1 + 115, y1 + 436, t_career.text(8), CAREER_TEXT);
  std::snprintf(number, sizeof number, "%d", animal_profile.count());
  font_verdana_10.draw_text(x1 + 117, y1 + 416, number, CAREER_TEXT);
  label.draw_text_wrapped(x1 + 39, y1 + 440, x1 + 115, y1 + 480, t_career.text(9), CAREER_TEXT);
  std::snprintf(number, sizeof number, "%d", player_profile.reward_count());
  font_verdana_10.draw_text(x1 + 117, y1 + 450, number, CAREER_TEXT);
  label.draw_text_wrapped(x1 + 39, y1 + 474, x1 + 115, y1 + 514, t_career.text(10), CAREER_TEXT);
  // The five level names are texts 11 to 15, directly after their label at 10. Without the clamp a
  // level of 6 would show text 16, the heading of the skills view, and a level of 0 the label
  // itself.
  const int level = std::clamp(player_profile.reputation_level(), 1, 5);
  font_verdana_10.draw_text_wrapped(x1 + 117, y1 + 474, x1 + 207, y1 + 514, t_career.text(10 + level), CAREER_TEXT);
}
