/*
 * Runs the form that shows one page of a scenario's result at a time: goals, awards, career level
 * or career completed. show picks the page through kind and prepares what it needs, and drawing,
 * input and hide then branch on that same value. The goals page is the shared win_lose_screen
 * drawn inside the form, and the two career pages share the portrait. The form also changes the
 * player's shadow setting while it is open, so every show must be matched by a hide that puts it
 * back.
 */
#include "game/screens/setup/scenario_result_form.h"

#include <algorithm>

#include "engine/app/config.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/kit/scroll_skins.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/setup/sub_panel_release.h"
#include "game/screens/win_lose_screen.h"

namespace {

constexpr Color FORM_GREEN{119, 176, 24, 255};
constexpr Color FORM_WHITE{255, 255, 255, 255};
constexpr std::int16_t NEXT_X = 397, NEXT_Y = 395;
// The wheel area starts at WHEEL_X1, well left of the bar, so the wheel also scrolls the list with
// the pointer over the rows.
constexpr std::int16_t BAR_X1 = 558, BAR_Y1 = 98, BAR_X2 = 568, BAR_Y2 = 368, WHEEL_X1 = 160;
constexpr std::int32_t GRADE_X = 364, GRADE_Y = 213, STAR_Y = 337;

// A word-wrapped text of the forms; a box lower than one line still shows its first line.
void draw_form_text(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* text) {
  const Font2D& font = font_verdana12_bold_outline;
  // The box on the career level page from 118 to 128 is only 10 pixels high; a font taller than
  // that stretches it to one line.
  font.draw_text_wrapped(x1, y1, x2, std::max(y2, y1 + font.height), text, FORM_WHITE);
}

}  // namespace

// ---- start-up and release ----

int ScenarioResultForm::init_derived() {
  slide_mode = 0;
  layout = &layout_scenfmin;
  next_button.create(0, 0, &layout_scenfmin, "bnNextU", "bnNextD", "bnNextO", "bnNextDi", 1, 0, 0, 1, 1);
  next_button.set_tooltip("SenOkay");
  list_bar.create_list(0, 0, 1, 1, VISIBLE_ROWS, draw_vscroll_skin, 0, 1, 1);
  list_bar.layout = &layout_common;
  list_bar.set_range(1, 1, 1);
  list_bar.enable_wheel(1);
  for (int i = 0; i < ROW_COUNT; ++i) {
    // Even buttons are "dbar" and odd ones "lbar"; draw_award_rows picks buttons by this parity,
    // so the two must change together.
    const char* stripe = i % 2 == 0 ? "dbar" : "lbar";
    row_buttons[i].create(0, 0, &layout_scenfmin, stripe, stripe, stripe, stripe, 1, 0, 0, 1, 1);
  }
  award_groups.clear();
  selected_group = 0;
  award_texture = nullptr;
  relayout();
  // The portrait's result becomes the result of the whole start-up.
  return portrait.init_at(static_cast<std::int16_t>(x1 + PORTRAIT_X), static_cast<std::int16_t>(y1 + PORTRAIT_Y),
                          PORTRAIT_SIZE, PORTRAIT_SIZE);
}

void ScenarioResultForm::relayout() {
  place_button(*this, next_button, NEXT_X, NEXT_Y);
  list_bar.move(static_cast<std::int16_t>(x1 + BAR_X1), static_cast<std::int16_t>(y1 + BAR_Y1),
                static_cast<std::int16_t>(x1 + BAR_X2), static_cast<std::int16_t>(y1 + BAR_Y2));
  list_bar.set_bounds(static_cast<std::int16_t>(x1 + WHEEL_X1), static_cast<std::int16_t>(y1 + BAR_Y1),
                      static_cast<std::int16_t>(x1 + BAR_X2), static_cast<std::int16_t>(y1 + BAR_Y2));
}

// The pointer and the groups are reset as well as released, so nothing stale is left for a later
// start-up.
int ScenarioResultForm::deinit_derived() {
  portrait.deinit();
  if (award_texture) texture_manager.release(award_texture);
  award_texture = nullptr;
  award_groups.clear();
  list_bar.release();
  release_in_reverse(row_buttons);
  next_button.release();
  return 1;
}

// ---- opening and closing ----

void ScenarioResultForm::show(std::uint8_t form_kind) {
  // Read before Panel::show, after which the form would no longer count as closed.
  const bool was_open = is_open();
  kind = form_kind;
  // Groups are rebuilt on each show of the awards page, which also moves the selection back to the
  // first row.
  if (kind == KIND_AWARDS) build_award_groups();
  if (kind == KIND_CAREER_LEVEL || kind == KIND_COMPLETED) open_portrait();
  Panel::show();
  // Kept once: a second show must not keep the raised value as the player's.
  if (!was_open) saved_shadow_level = config.shadow_level;
  config.shadow_level = FORM_SHADOW_LEVEL;
}

void ScenarioResultForm::hide() {
  // The scenario screen hides all its forms: a closed one leaves the others' state alone.
  if (is_open()) {
    if (kind == KIND_GOALS) {
      win_lose_screen.hide();
      // Undoes the 0 that draw_goals sets while the result window sits inside the form.
      win_lose_screen.slide_mode = 1;
    }
    if (kind == KIND_AWARDS) {
      award_groups.clear();
      selected_group = 0;
    }
    if (kind == KIND_CAREER_LEVEL || kind == KIND_COMPLETED) portrait.hide();
    // Valid only while open: a form that was never shown has no saved level, and a closed one may
    // hold an old value.
    config.shadow_level = saved_shadow_level;
  }
  Panel::hide();
}

void ScenarioResultForm::open_portrait() {
  portrait.gender = player_profile.gender;
  portrait.appearance = PlayerPortraitPanel::PLAYER_APPEARANCE;
  portrait.show();
}

// ---- input ----

int ScenarioResultForm::process_input_derived(bool handled) {
  if (handled || !is_open()) return 0;
  if (next_button.process_input() != 0) {
    // Hiding first restores the shadow level, so if the next page opens this form again, show
    // saves the player's value and not the raised one. It also clears up by the old kind before
    // show replaces it.
    hide();
    scenario_panel.show(scenario_panel.next_page());
    return 1;
  }
  // The goals page has no controls of its own apart from the next button, so the result window's
  // answer is passed on.
  if (kind == KIND_GOALS) return win_lose_screen.process_input(false);
  if (kind != KIND_AWARDS) return 0;
  // The bar is asked before the rows because its wheel area lies over them.
  if (list_bar.process_input() != 0) return 1;
  for (Button& row : row_buttons)
    if (row.enabled && row.process_input() != 0) {
      // The id was set by draw_award_rows to the entry shown in that row, so a click after
      // scrolling selects the right group. Disabled rows are skipped, which keeps id 0 out of the
      // selection.
      selected_group = static_cast<std::int16_t>(row.id);
      return 1;
    }
  return 0;
}

// ---- drawing ----

int ScenarioResultForm::draw_derived() {
  if (!texture) texture = texture_manager.load("SCENFMIN", TextureManager::LOAD_2D);
  draw_frame_and_title();
  next_button.draw();
  // An unknown kind still gets the frame, the scenario's name and the next button, so the player
  // can move on.
  switch (kind) {
    case KIND_GOALS:
      draw_goals();
      break;
    case KIND_AWARDS:
      draw_awards();
      break;
    case KIND_CAREER_LEVEL:
      draw_career_level();
      break;
    case KIND_COMPLETED:
      draw_career_completed();
      break;
    default:
      break;
  }
  return 1;
}

void ScenarioResultForm::draw_frame_and_title() {
  help_text.hover_text(x1, y1, x2, y2, "", "");  // nothing behind the form shows its tooltip
  view_2d.draw_part(x1, y1, "frame0", layout_scenfmin);
  view_2d.draw_part(x1, y1 + 96, "frame1", layout_scenfmin);
  view_2d.draw_part(x2 - 23, y1 + 96, "frame2", layout_scenfmin);
  view_2d.draw_part(x1, y1 + 376, "frame3", layout_scenfmin);
  // The centre is stretched to fill the gap exactly: it ends at x2 - 24 and y1 + 375, one pixel
  // short of the right and bottom pieces.
  view_2d.draw_part(x1 + 20, y1 + 96, "frame_sp", layout_scenfmin, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                    x2 - 24, y1 + 375);
  const Scenario* scenario = scenario_res.find_number(game.scenario_number);
  const Font2D& font = font_verdana12_bold_outline;
  // If the scenario is not found the frame is drawn without a name.
  if (scenario)
    font.draw_text_centred(x1 + 50, y1 + 16, x2 - 50, y1 + 16 + font.height, scenario->name.c_str(), FORM_GREEN);
}

void ScenarioResultForm::draw_title(std::int16_t text_id) {
  const Font2D& font = font_verdana12_bold_outline;
  font.draw_text_centred(x1 + 8, y1 + 45, x1 + 576, y1 + 45 + font.height, t_scenar.text(text_id), FORM_GREEN);
}

// The result window inside the form, asked for again each frame with the game's result.
void ScenarioResultForm::draw_goals() {
  win_lose_screen.slide_mode = 0;
  win_lose_screen.show(game.result, 1, 0);
  win_lose_screen.draw();
  draw_title(33);
}

void ScenarioResultForm::draw_level_frames() {
  view_2d.draw_frame(x1 + 308, y1 + 104, x1 + 551, y1 + 322, "lkp_0", layout_scenfmin);
  view_2d.draw_frame(x1 + 316, y1 + 206, x1 + 543, y1 + 314, "dkp_0", layout_scenfmin);
  view_2d.draw_frame(x1 + 308, y1 + 331, x1 + 551, y1 + 370, "lkp_0", layout_scenfmin);
}

void ScenarioResultForm::draw_stars() {
  // Clamped so that a level outside 0 to 5 cannot draw more than five stars. The position depends
  // on the number of stars as well as on the index.
  const int level = std::clamp(player_profile.reputation_level(), 0, 5);
  for (int i = 0; i < level; ++i) view_2d.draw_part(x1 + star_x(level, i), y1 + STAR_Y, "starS", layout_scenfmin);
}

void ScenarioResultForm::draw_career_level() {
  draw_title(20);
  draw_level_frames();
  draw_form_text(x1 + 312, y1 + 118, x1 + 548, y1 + 128, t_scenar.text(25));
  draw_form_text(x1 + 358, y1 + 144, x1 + 501, y1 + 204, t_scenar.text(26));
  const int level = player_profile.reputation_level();
  // The level texts have ids 11 to 15, so level 3 shows text 13. Level 0, or one above 5, leaves
  // the box empty.
  if (level >= 1 && level <= 5)
    draw_form_text(x1 + 326, y1 + 216, x1 + 533, y1 + 304, t_career.text(10 + level));
  draw_stars();
  portrait.draw();
}

void ScenarioResultForm::draw_career_completed() {
  draw_title(21);
  draw_level_frames();
  draw_form_text(x1 + 316, y1 + 109, x1 + 544, y1 + 169, t_scenar.text(31));
  draw_form_text(x1 + 316, y1 + 176, x1 + 544, y1 + 196, t_scenar.text(32));
  view_2d.draw_part(x1 + GRADE_X, y1 + GRADE_Y, grade_picture(player_profile.grade()).c_str(), layout_scenfmin);
  draw_stars();
  // Reopens the portrait if it was closed while this page is still showing.
  if (!portrait.is_open()) open_portrait();
  portrait.draw();
}

std::string ScenarioResultForm::grade_picture(char grade) {
  switch (grade) {
    case 'S':
      return "l_s";
    case 'A':
      return "l_a";
    case 'B':
      return "l_b";
    case 'C':
      return "l_c";
    // D and any grade not listed above share the same picture, so there is always a name to draw.
    default:
      return "l_d";
  }
}
