#include "game/screens/scenario_panel.h"

#include "engine/render/screen_layout.h"
#include "game/screens/setup/sub_panel_release.h"

ScenarioPanel scenario_panel;

namespace {

struct FormPlace {
  std::int16_t x, y;
};
// The forms' corner in 800 x 600 and in 1024 x 768.
constexpr FormPlace FORM_PLACES[2] = {{108, 80}, {220, 164}};

// Accepts input, closed, returns home, no slide: their own operations place and open them.
int init_member(Panel& member, std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h) {
  return member.init(x, y, w, h, 0, 1, 0, 0, 1, 0);
}

}  // namespace

int ScenarioPanel::init_derived() {
  const FormPlace& form = FORM_PLACES[screen_layout.mode() == 1 ? 1 : 0];
  const auto question_x = static_cast<std::int16_t>((screen_layout.width() - QUESTION_WIDTH) / 2);
  const auto question_y = static_cast<std::int16_t>((screen_layout.height() - QUESTION_HEIGHT) / 2);
  int ok = 1;
  for (ScenarioResultForm& f : result_forms) ok &= init_member(f, form.x, form.y, FORM_WIDTH, FORM_HEIGHT);
  for (CarryOverPanel& q : questions) ok &= init_member(q, question_x, question_y, QUESTION_WIDTH, QUESTION_HEIGHT);
  ok &= init_member(completed_form, form.x, form.y, FORM_WIDTH, FORM_HEIGHT);
  return ok;
}

int ScenarioPanel::deinit_derived() {
  completed_form.deinit();
  release_in_reverse(questions);
  release_in_reverse(result_forms);
  legend_button.release();
  back_button.release();
  tick_button.release();
  return 1;
}

void ScenarioPanel::render_preview() {
  each_form([](ScenarioResultForm& form) { form.portrait.render_preview(); });
}

void ScenarioPanel::process_derived() {
  each_form([](ScenarioResultForm& form) { form.portrait.process(); });
}
