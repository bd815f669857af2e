#pragma once
// The scenario screens' full-screen container. So far the panel the zoo view
// opens, closes, draws and routes input to, with the members it is made of:
// its three buttons (the first one the confirm button), the result forms of
// pages 3, 4 and 5, the six carry-over questions and the career-completed
// form of page 14, built in that order and released in reverse; what it shows
// comes with the screen.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"
#include "game/screens/setup/carry_over_panel.h"
#include "game/screens/setup/scenario_result_form.h"

class ScenarioPanel : public ScreenPanel {
 public:
  static constexpr int RESULT_FORM_COUNT = 3, QUESTION_COUNT = 6;
  static constexpr std::int16_t FORM_WIDTH = 588, FORM_HEIGHT = 444;
  static constexpr std::int16_t QUESTION_WIDTH = 333, QUESTION_HEIGHT = 144;

  ~ScenarioPanel() override { deinit(); }

  int init_derived() override;
  int deinit_derived() override;
  // The 3-D previews drawn after the panels: the open forms' player portraits.
  void render_preview();
  void process_derived() override;

  // The screen's first button, its confirm: the career profile screen enables it.
  Button& first_button() { return tick_button; }

  Button tick_button;  // stays the first member
  Button back_button;
  Button legend_button;
  std::int16_t state_code = 0;  // the screen's step; the portrait stands on a floor in 5 and 14
  ScenarioResultForm result_forms[RESULT_FORM_COUNT];  // pages 3, 4 and 5
  CarryOverPanel questions[QUESTION_COUNT];            // pages 6, 8, 9, 10, 11 and 12
  ScenarioResultForm completed_form;                   // page 14

  // --- what goes on into the next scenario (setup/scenario_carry.cpp) ---
  // Every animal of the player's zoos into the animal profile, their prices
  // off the books; false, nothing carried, when the profile cannot take them all.
  bool carry_animals();
  // Every animal of the current zoo let go of what holds it and out of any item.
  void release_animals();
  // The game's photos copied into the kept collection, from the last one,
  // until the collection refuses one.
  void carry_photos();

 private:
  template <class Visit>
  void each_form(Visit visit) {
    for (ScenarioResultForm& form : result_forms) visit(form);
    visit(completed_form);
  }
};

extern ScenarioPanel scenario_panel;
