#pragma once
// The new career's profile: the player's name, the player character's
// gender and its four starting skills (subdue, clean, feed, heal), each 1
// to 5 points with 5 more to share out, beside the character's head in 3-D,
// which the mouse turns. It writes straight into the career profile; the
// scenario screen's confirm button waits until every point is spent and
// the name is not empty.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "game/screens/animal/player_portrait_panel.h"
#include "game/screens/screen_panel.h"

class CharacterCreationPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 246, HEIGHT = 235;
  static constexpr int SKILLS = 5, SHOWN_SKILLS = 4, MIN_POINTS = 1, MAX_POINTS = 5, SPARE_POINTS = 5;
  static constexpr float POINT_VALUE = 20.0f;
  static constexpr float HEAD_HEADING = 3.3161256f, HEAD_PITCH = 0.1745329f;  // 190 and 10 degrees
  static constexpr float LIGHT_HEADING = 2.3561945f;                         // 135 degrees
  static constexpr float MAX_TURN = 0.5235988f, MAX_TILT = 0.1745329f, MAX_PITCH = 0.7853982f;
  static constexpr std::uint8_t OPEN_SHADOW_LEVEL = 3;
  static constexpr std::int32_t KEY_ESCAPE = 27, KEY_ENTER = 13;

  struct SkillEntry {
    std::int16_t points = MIN_POINTS;
    Button plus, minus;
  };

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;

  void reset_profile();
  void show();
  void hide();
  int draw_skill_info();
  // The scenario screen's second pass: the skill description over everything.
  int draw_over() { return draw_skill_info(); }
  void store_skill(int r);
  void set_skill(int r, std::int16_t target);
  void update_skill_buttons();
  // Whether the career may begin: every point spent and a name. The
  // scenario screen's tick waits for it, and for no skill description open.
  bool profile_complete() const;

  TextField name_field;
  Button male_button, female_button;
  SkillEntry skills[SKILLS];
  std::int16_t skill_points = SPARE_POINTS;
  std::uint8_t saved_shadow_level = 0;
  PlayerPortraitPanel portrait;
  Button info_close_button;
  std::int16_t open_skill_info = 0;  // 1 to 4 the skill described, 0 none

 private:
  void create_widgets();
  void choose_gender(char letter);
  void aim_head();
  void turn_lights(float by, bool absolute);
  bool process_skill_info();
  bool process_name_field();
  bool process_skill_buttons();
  bool process_pips();
  bool process_head_turn();
  void draw_skills();
};

extern CharacterCreationPanel character_creation_panel;
