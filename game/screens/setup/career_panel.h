#pragma once
// The career screen of a scenario game: the player character's live
// portrait and name, its six skills as bars or the career's status (gender,
// progress, career cash, animals, awards, level), and the buttons of the
// career's pages beside it: cash transfer, career animals, awards and the
// scenario's description. Opened by the C key and the bottom bar's button.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/animal/player_portrait_panel.h"
#include "game/screens/screen_panel.h"
#include "game/screens/setup/career_animal_panel.h"
#include "game/screens/setup/career_award_panel.h"
#include "game/screens/setup/career_cash_panel.h"

class ScenarioPreviewPanel;

class UnitPlayerCharacter;

class CareerPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 4, Y = 28, WIDTH = 264, HEIGHT = 528;
  static constexpr std::int16_t FIRST_CAREER_PAGE_SCENARIO = 6;  // cash, animals and awards from here on
  static constexpr std::int16_t SCENARIO_WINDOW_X = 272;
  static constexpr std::int32_t BAR_INSIDE = 69, CAREER_BAR_INSIDE = 70;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  void show();
  void hide();
  // The portrait and the animals page's preview, after all panels; 1 when the portrait was drawn.
  int render_preview();
  // The pages' drop-down lists, over every panel.
  void draw_overlays();
  void select_page_button(const Button& pressed);
  void draw_skills_view();
  void draw_status_view();
  // The player character of the highest zoo slot that has one; null when none does.
  static UnitPlayerCharacter* find_player_character();
  // The career bar's inside width for a career percentage: 70 pixels at 100.
  static std::int32_t career_bar_width(float percentage);

  Button close_button, cash_button, animals_button, awards_button, scenario_button;
  std::uint8_t status_view = 0;  // 0 the skills view, 1 the status view
  Button skills_switch, status_switch;
  PlayerPortraitPanel portrait;
  CareerCashPanel cash_page;
  CareerAnimalPanel animal_page;
  CareerAwardPanel award_page;
  // The scenario path screen's preview, shown here for the running scenario.
  ScenarioPreviewPanel* scenario_description = nullptr;

 private:
  void create_widgets();
  bool process_page_buttons();
  void open_scenario_description();
  void close_scenario_description();
  void draw_frame_and_portrait();
};

extern CareerPanel career_panel;
