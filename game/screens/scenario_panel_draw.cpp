// The scenario screen's drawing: the backgrounds and its page, the splash,
// the second pass with the bottom bands and buttons, the fade's veil and
// the page's 3-D portrait.
#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/screens/kit/centred_part.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/setup/character_creation_panel.h"

namespace {

// Ink of the creation page's title and of the caption beside the tick.
constexpr Color SCENARIO_INK{255, 255, 255, 255};
// The backgrounds of 800 x 600 stand 112 pixels left of the screen's edge.
constexpr std::int16_t BAND_LEFT[2] = {-112, 0};

// Folds every layout mode other than 1 to 0, so the result can index BAND_LEFT and unknown modes
// get the 800 x 600 placement.
int scenario_draw_mode() { return screen_layout.mode() == 1 ? 1 : 0; }

}  // namespace

// ---- drawing ----

int ScenarioPanel::draw_derived() {
  if (!is_open()) return 0;
  // The sheets are loaded on the first drawn frame after opening; draw_over tests the same pointer
  // and draws nothing until this has run.
  if (!texture) texture = texture_manager.load("SCENFGIN", TextureManager::LOAD_2D);
  if (!back_texture) back_texture = texture_manager.load("SCENBGIN", TextureManager::LOAD_2D);
  // Tested on every frame, so a game set running while the screen is open is paused again at the
  // next draw.
  if (app.game_speed != 0.0f) app.pause();
  if (page != SPLASH) draw_backgrounds();
  if (page == CREATION) {
    character_creation_panel.draw();
  } else if (page == PATH) {
    scenario_path_panel.draw();
  } else if (page == SPLASH) {
    draw_splash();
  } else if (page >= GOALS && page <= COMPLETED) {
    // All forms and questions get the call whichever of these pages is up; the page number picks
    // none of them here.
    for (ScenarioResultForm& form : result_forms) form.draw();
    for (CarryOverPanel& question : questions) question.draw();
    completed_form.draw();
  }
  return 1;
}

void ScenarioPanel::draw_backgrounds() {
  const int mode = scenario_draw_mode();
  const std::int16_t left = BAND_LEFT[mode];
  // Only character creation uses the SCENBGIN sheet; the other pages give the green picture an
  // explicit right and bottom edge, 1023 and 687 on the larger screen, 799 and 570 on the smaller.
  if (page == CREATION)
    view_2d.draw_part(left, mode == 1 ? 57 : -27, "scenBg", layout_scenbgin);
  else
    view_2d.draw_part(0, mode == 1 ? 57 : 0, "green_bg", layout_scenfgin, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1,
                      0, mode == 1 ? 1023 : 799, mode == 1 ? 687 : 570);
  view_2d.draw_part(left, 44, "DBrwnTop", layout_scenfgin);
  view_2d.draw_part(left, 0, "LBrwnTop", layout_scenfgin);
  // Placed from the right edge, unlike the bands, so it follows the panel's width.
  view_2d.draw_part(x2 - 415, 0, "grassTop", layout_scenfgin);
}

void ScenarioPanel::draw_splash() {
  const std::int32_t h = screen_layout.height();
  // Result 1 is a win and -1 a loss; any other value draws nothing. On a screen 768 high the won
  // picture stands at (768 - 224) / 2 - 50 = 222 and its caption at 640.
  if (game.result == 1) {
    draw_part_centred_across(layout_scenfgin, "sc", (h - 224) / 2 - 50);
    draw_part_centred_across(layout_scenfgin, "scc", h - 128);
  } else if (game.result == -1) {
    draw_part_centred_across(layout_scenfgin, "sf", (screen_layout.width() - 572) / 2);  // from the width, as the lost splash always stood
    draw_part_centred_across(layout_scenfgin, "sfc", h - 128);
  }
}

void ScenarioPanel::draw_over() {
  if (!is_open() || page == SPLASH || !texture) return;
  const int mode = scenario_draw_mode();
  const std::int16_t left = BAND_LEFT[mode];
  view_2d.draw_part(left, mode == 1 ? 656 : 505, "DBrwnBot", layout_scenfgin);
  view_2d.draw_part(left, mode == 1 ? 688 : 528, "LBrwnBot", layout_scenfgin);
  view_2d.draw_part(0, y2 - 215, "grassBot", layout_scenfgin);
  // The result forms and questions get the bottom bands but neither the panel's buttons nor its
  // texts.
  if (page != CREATION && page != PATH) return;
  if (page == CREATION) character_creation_panel.draw_over();
  if (page == PATH) legend_button.draw();
  tick_button.draw();
  back_button.draw();
  if (page != CREATION) return;
  font_verdana12_bold_outline.draw_text(10, 10, t_scenar.text(6), SCENARIO_INK);
  // The caption is right-aligned to end 20 pixels before the tick button, so longer text grows to
  // the left.
  font_verdana12_bold_outline.draw_text_right(tick_button.x1 - 20, tick_button.y1 + 5, t_scenar.text(16),
                                              SCENARIO_INK);
}

std::uint8_t ScenarioPanel::fade_alpha(std::uint8_t state, std::uint32_t elapsed) {
  // The time is compared before the multiplication counts, which keeps the product within 32 bits.
  // At 500 ms thick is 255 * 500 / 2000 = 63: alpha 63 when fading out, 192 when fading in. Past
  // FADE_MS the veil stays at 255 or 0.
  const std::uint32_t thick = elapsed < FADE_MS ? 255u * elapsed / FADE_MS : 255u;
  if (state == FADING_IN) return static_cast<std::uint8_t>(255u - thick);
  if (state == FADING_OUT) return static_cast<std::uint8_t>(thick);
  return 0;
}

void ScenarioPanel::draw_fade() {
  if (!is_open()) return;
  // Drawn before the veil so that a fade covers the sub-screen too. Both pages belong to a
  // question, so question_of gives no null here.
  if (page == CARRY_ANIMALS || page == CARRY_PHOTOS) question_of(page)->draw_sub_screen();
  if (fade_state == NO_FADE) return;
  // The unsigned difference stays right when the millisecond clock wraps around.
  const std::uint8_t alpha = fade_alpha(fade_state, Util::time_ms() - fade_start);
  if (alpha != 0) view_2d.draw_rect(x1, y1, x2, y2, Color{0, 0, 0, alpha});
}

void ScenarioPanel::render_preview() {
  if (!is_open()) return;
  // Of the result pages only these two have a portrait drawn, and both are shown by a form, so
  // form_of gives no null.
  if (page == CREATION)
    character_creation_panel.portrait.render_preview();
  else if (page == PATH)
    scenario_path_panel.render_preview();
  else if (page == CAREER_LEVEL || page == COMPLETED)
    form_of(page)->portrait.render_preview();
}
