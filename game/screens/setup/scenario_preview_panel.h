#pragma once
// The preview of one scenario before the player starts it: its name, the
// scrollable description, the starting money and time limit, a picture of
// its zoo, difficulty icons by scenario type and a scrollable list of its
// main goals, side goals and awards with targets and rewards, in three
// collapsible sections. A member of the scenario path screen, which opens it
// when the walker reaches the chosen scenario (two short narrations play
// then); the career panel opens it for the running scenario. Esc or the close
// button close it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class Scenario;
class Texture;

// Up to three award conditions (indices from 0 into the scenario's awards)
// whose awards share an award type, shown as one row.
struct PreviewAwardGroup {
  static constexpr int CAPACITY = 3;
  std::int16_t conditions[CAPACITY] = {0, 0, 0};
  std::int16_t count = 0;
};

class ScenarioPreviewPanel : public ScreenPanel {
 public:
  static constexpr int BUTTON_COUNT = 4, BAR_COUNT = 3;
  static constexpr std::int16_t WIDTH = 512, HEIGHT = 424;
  static constexpr std::int32_t ROW_HEIGHT = 30, LIST_ROWS = 4, LIST_Y = 288;
  static constexpr int MAX_DIFFICULTY = 4;
  static constexpr const char* NARRATION_ARCHIVE = "SOUND\\Wav_sc.res";

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens on scenario n (nothing for 0 or a number no scenario has).
  void show(std::int16_t n);
  // Closes and stops the narration.
  void hide();

  void draw_lists();
  // The award header and rows from list row `row`; the row after them.
  std::int32_t draw_award_rows(std::int32_t row);
  void group_awards();
  static int draw_section_arrow(Button& b);

  // The zoo picture's part name: characters 6 and 7 of the zoo file's name;
  // "" for a name shorter than seven characters.
  static std::string zoo_picture_name(const Scenario& s);
  // DIFFICULTY as the icons show it, 0 to 4.
  static std::int32_t shown_difficulty(const Scenario& s);
  // The list scroll bar's maximum for `rows` rows (4 fit).
  static std::int32_t list_maximum(std::int32_t rows);
  // The shown scenario's record; null when none.
  const Scenario* scenario() const;

  Button& close_button() { return buttons[0]; }
  Button& main_arrow() { return buttons[1]; }
  Button& side_arrow() { return buttons[2]; }
  Button& award_arrow() { return buttons[3]; }
  VScrollBar& description_bar() { return bars[0]; }
  VScrollBar& list_bar() { return bars[1]; }

  std::uint8_t first_narration_started = 0;
  std::uint8_t second_narration_started = 0;
  // The close button, then the main goals', side goals' and awards' arrows;
  // the description's bar, the list's bar and a spare one.
  Button buttons[BUTTON_COUNT];
  VScrollBar bars[BAR_COUNT];
  std::int16_t main_goal_count = 0, side_goal_count = 0;
  std::int16_t scenario_number = 0;
  Texture* preview_textures[3] = {nullptr, nullptr, nullptr};  // SPREVIEW, SPREVIE2, AWARDRES
  std::vector<PreviewAwardGroup> award_groups;

 private:
  void play_narration();
  void draw_facts(const Scenario& s);
  void draw_difficulty(const Scenario& s);
  // A section header at row `row` with its arrow; the arrow is disabled off the list.
  void draw_header(std::int32_t row, const char* text, Button& arrow);
  // A goal or award row's two plates; false when the row is off the list.
  bool draw_row_plates(std::int32_t row, bool dark, std::int32_t& top);
  bool row_visible(std::int32_t row) const;
  std::int32_t row_top(std::int32_t row) const;
};
