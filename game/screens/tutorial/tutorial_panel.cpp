#include "game/screens/tutorial/tutorial_panel.h"

TutorialPanel tutorial_panel;

// The window's own operations are filled by its work; until then it is the
// panel the zoo view opens, closes and routes input to.
int TutorialPanel::init_derived() { return 1; }
int TutorialPanel::deinit_derived() {
  skip_button.release();
  complete_button.release();
  next_button.release();
  restore_button.release();
  minimise_button.release();
  return 1;
}
int TutorialPanel::process_input_derived(bool) { return 0; }
int TutorialPanel::draw_derived() { return 1; }
void TutorialPanel::process_derived() {}
void TutorialPanel::show() { Panel::show(); }
void TutorialPanel::hide() { Panel::hide(); }
void TutorialPanel::minimise() {}
void TutorialPanel::restore() {}
void TutorialPanel::set_window(std::int32_t, std::int32_t, std::int32_t, std::int32_t, int) {}
void TutorialPanel::draw_arrows(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void TutorialPanel::draw_background() {}
int TutorialPanel::draw_restore_button(Button&) { return 1; }
