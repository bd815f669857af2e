#pragma once
// The career's full-screen container. It shows one page at a time: the new
// career's character creation (0), the campaign map (1), and after a
// scenario the won or lost splash (2), the result forms (3, 4, 5), the
// carry-over questions (6, 8 to 12), a pass-through page (7), the career
// completed form (14) and the fade into the ending (15). Its own pages are
// drawn here; the others are delegated to its members or to the creation
// and path screens. While it is open the game stays paused.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"
#include "game/screens/setup/carry_over_panel.h"
#include "game/screens/setup/scenario_result_form.h"

class Texture;

class ScenarioPanel : public ScreenPanel {
 public:
  static constexpr int RESULT_FORM_COUNT = 3, QUESTION_COUNT = 6;
  static constexpr std::int16_t FORM_WIDTH = 588, FORM_HEIGHT = 444;
  static constexpr std::int16_t QUESTION_WIDTH = 333, QUESTION_HEIGHT = 144;
  enum Page : std::int16_t {
    CREATION = 0,
    PATH = 1,
    SPLASH = 2,
    GOALS = 3,
    AWARDS = 4,
    CAREER_LEVEL = 5,
    STAY = 6,
    PASS_THROUGH = 7,
    CARRY_ANIMALS = 8,
    CARRY_PHOTOS = 9,
    NEW_EXHIBITS = 10,
    NEW_MAPS = 11,
    NEW_SPECIES = 12,
    IDLE = 13,
    COMPLETED = 14,
    FINALE = 15,
  };
  enum Fade : std::uint8_t { NO_FADE = 0, FADING_IN = 1, FADING_OUT = 2 };
  static constexpr std::uint32_t FADE_MS = 2000;
  // The first scenario whose won animals may be carried on.
  static constexpr std::int16_t FIRST_CARRYING_SCENARIO = 6;
  static constexpr std::int32_t KEY_ENTER = 13, KEY_ESCAPE = 27;

  ~ScenarioPanel() override { deinit(); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;

  // Opens on the page (everything else closed first) with its screen.
  void show(int page);
  // Closes the page screens, the forms and the questions, then the panel.
  void hide();
  // The page that follows the current one after a scenario.
  std::int16_t next_page();
  // The 3-D portrait of the current page, drawn after every panel.
  void render_preview();
  // The second pass over the page (bottom bands, buttons, texts), then the fade.
  void draw_over();
  void draw_fade();
  // The black veil's alpha at `elapsed` ms into the fade; 0 without one.
  static std::uint8_t fade_alpha(std::uint8_t state, std::uint32_t elapsed);

  bool input_character_page();
  bool input_path_page();
  bool input_splash_page();
  // The running career's "leave it?" question.
  static void on_quit_answer(std::uint8_t answer);

  // The checks of the page sequence.
  bool has_award_groups();
  static bool career_level_changed();
  static bool player_has_animals();
  static bool career_complete();

  // The form or question that shows a page; null for the panel's own pages.
  ScenarioResultForm* form_of(int page);
  CarryOverPanel* question_of(int page);

  Button tick_button;
  Button back_button;
  Button legend_button;
  Texture* back_texture = nullptr;  // SCENBGIN; the base holds SCENFGIN
  std::uint32_t shown_at = 0;       // calendar seconds of the last show
  std::int16_t page = CREATION;
  ScenarioResultForm result_forms[RESULT_FORM_COUNT];  // pages 3, 4 and 5
  CarryOverPanel questions[QUESTION_COUNT];            // pages 6, 8, 9, 10, 11 and 12
  ScenarioResultForm completed_form;                   // page 14
  std::uint8_t fade_state = NO_FADE;
  std::uint32_t fade_start = 0;  // Util::time_ms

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
  void create_buttons();
  void open_page_screen();
  void process_path_buttons();
  void draw_backgrounds();
  void draw_splash();
  void leave_for_main_menu();
  template <class Visit>
  void each_form(Visit visit) {
    for (ScenarioResultForm& form : result_forms) visit(form);
    visit(completed_form);
  }
};

extern ScenarioPanel scenario_panel;
