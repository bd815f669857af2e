#pragma once
// One of the scenario screen's result forms, a 588 x 444 window inside it:
// the finished scenario's goals (kind 3, the scenario result window embedded),
// its awards grouped by award type with the ones won (kind 4), the player's
// new career level (kind 5) and the career completed (kind 14). Next closes
// the form and lets the scenario screen move on. While a form is open the
// shadow option is raised to 3 for its portrait; hiding puts it back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/animal/player_portrait_panel.h"
#include "game/screens/screen_panel.h"

class Texture;
struct ScenarioAward;

class ScenarioResultForm : public ScreenPanel {
 public:
  static constexpr std::uint8_t KIND_GOALS = 3, KIND_AWARDS = 4, KIND_CAREER_LEVEL = 5, KIND_COMPLETED = 14;
  static constexpr int ROW_COUNT = 4, VISIBLE_ROWS = 3, GROUP_SLOTS = 3;
  static constexpr std::int16_t ROW_WIDTH = 394, ROW_HEIGHT = 90;
  // The portrait's place in the form.
  static constexpr std::int16_t PORTRAIT_X = 30, PORTRAIT_Y = 106, PORTRAIT_SIZE = 260;
  static constexpr std::uint8_t FORM_SHADOW_LEVEL = 3;
  // One row of the awards form: up to three award numbers of the current
  // scenario (1-based into its awards), 0 for an empty slot.
  using AwardGroup = std::array<std::int16_t, GROUP_SLOTS>;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void relayout() override;

  void show(std::uint8_t form_kind);
  void hide();
  // The current scenario's awards, one entry per award type (searched from
  // the last entry); a fourth award of a type takes the third slot's place.
  void build_award_groups();
  // The player profile holds the reward key won in the current scenario.
  static bool award_won(std::int16_t reward_key);
  // "<label> : <subspecies>" for an animal reward, "<label> : <amount>" otherwise.
  static std::string award_condition_text(const ScenarioAward& award);
  // The first award of the group that was won gives its class picture,
  // else the first award's shadow picture; empty for an empty group.
  static std::string group_picture(const AwardGroup& group);
  // The career-completed form's grade picture for the profile's grade.
  static std::string grade_picture(char grade);
  // The stars' left edges for a career level: 45 apart, centred on x 430.
  static std::int32_t star_x(int level, int i) { return 430 - (45 * level - 45) / 2 - 12 + 45 * i; }

  std::uint8_t kind = 0;
  Button next_button;
  Button row_buttons[ROW_COUNT];  // "dbar" for the first and third, "lbar" for the others
  std::vector<AwardGroup> award_groups;
  std::int16_t selected_group = 0;  // 1-based, 0 none
  Texture* award_texture = nullptr;
  VScrollBar list_bar;
  std::uint8_t saved_shadow_level = 0;
  PlayerPortraitPanel portrait;

  // The three visible rows of the award groups from the scroll bar's first entry.
  void draw_award_rows();

 private:
  void open_portrait();
  void draw_frame_and_title();
  void draw_title(std::int16_t text_id);
  void draw_goals();
  void draw_awards();
  void draw_award_row(int offset, std::int16_t entry);
  void draw_award_slot(const ScenarioAward& award, std::int32_t x, std::int32_t y);
  void draw_career_level();
  void draw_career_completed();
  void draw_level_frames();
  void draw_stars();
};
