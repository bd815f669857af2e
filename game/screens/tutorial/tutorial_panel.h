#pragma once
// The tutorial window: a movable window over the zoo view that shows the
// running tutorial's page, reads it aloud and offers minimise, next,
// complete and skip. Behind it sit five lessons, one per tutorial: for
// every page each knows which widgets the player may use, what the player
// has to do before the page turns and where pulsing arrows point.
#include <cstdint>

#include "engine/render/camera_state.h"
#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class TutorialPanel : public ScreenPanel {
 public:
  // Bits of `action_flags`: what the player has done, set by other screens
  // while a tutorial runs and tested and cleared by the lessons.
  static constexpr std::uint8_t SPEED_CLICKED = 0x01, SCROLLED = 0x02, EXHIBIT_SAVED = 0x40, RENAMED = 0x80;
  static constexpr int BUTTON_COUNT = 5;
  static constexpr int LESSON_COUNT_SLOTS = 5;

  ~TutorialPanel() override { deinit(); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;

  void show();
  void hide();
  void minimise();
  void restore();
  bool is_expanded() const { return minimised == 0; }
  bool is_minimised() const { return minimised != 0; }
  // The window at (x, y) with that size, pushed inside the screen; the
  // buttons follow. The flag is not used.
  void set_window(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, int flag = 0);
  // Four arrows creeping toward the rectangle's corners.
  void draw_arrows(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void draw_background();
  static int draw_restore_button(Button& button);

  // The lessons, one per tutorial: free area, input filter (0 lets the
  // input through, 1 swallows it), per-tick step, drawing under and over.
  bool lesson1_free_area();
  int lesson1_input();
  void lesson1_process();
  void lesson1_draw_under();
  void lesson1_draw_over();
  bool lesson2_free_area();
  int lesson2_input();
  void lesson2_process();
  void lesson2_draw_under();
  void lesson2_draw_over();
  bool lesson3_free_area();
  int lesson3_input();
  void lesson3_process();
  void lesson3_draw_under();
  void lesson3_draw_over();
  bool lesson4_free_area();
  int lesson4_input();
  void lesson4_process();
  void lesson4_draw_under();
  void lesson4_draw_over();
  bool lesson5_free_area();
  int lesson5_input();
  void lesson5_process();
  void lesson5_draw_under();
  void lesson5_draw_over();
  // Lesson 4's own: arrows at the exhibit panel's tab of a category (1 to
  // 6) or at its list row of the item kind named; the pointer over the
  // bars' buttons.
  void point_at_exhibit_item(int category, const char* kind_name);
  bool pointer_over_top_bar_buttons();
  bool pointer_over_bottom_bar_buttons();

  // The window's own steps.
  // Complete or skip: the window closes, the tutorial is marked finished,
  // runs its end action and stops, and the game runs on (complete also
  // closes the system menu).
  void end_tutorial(bool completed);
  // The drag by the window's body; true when a drag starts.
  bool drag_input();
  // The page's narration, started on the second frame the page is drawn.
  void step_narration();
  // The page text and the buttons with their labels, expanded.
  void draw_page();
  // Lesson 1's arrows around a button and at the screen's edges.
  void draw_arrows_at(const Button& button);
  // The player's window: its title's width and height in the title font.
  static std::int32_t title_width();
  static std::int32_t title_height();

  Button minimise_button;  // id 0
  Button restore_button;   // id 1, drawn by draw_restore_button
  Button next_button;      // id 2
  Button complete_button;  // id 3, hot key Enter
  Button skip_button;      // id 4
  // 0 a page has just been shown, 1 its narration is to start, 2 started.
  std::uint8_t narration_state = 0;
  std::uint8_t minimised = 0;
  std::int16_t drag_ref_x = 0, drag_ref_y = 0;
  std::int8_t arrow_pulse = 1;  // 1 to 10
  // The full window while minimised.
  std::int16_t kept_left = 0, kept_top = 0, kept_right = 0, kept_bottom = 0;
  // Set while the system menu keeps the window minimised; cleared when it restores it.
  std::uint8_t minimised_by_menu = 0;

  // The lessons' working storage.
  CameraState kept_camera{};
  float scroll_max = 0.0f, turn_max = 0.0f, tilt_max = 0.0f, zoom_max = 0.0f;
  // A count of photos: wide enough for a collection of up to 1000.
  std::int32_t kept_count = 0;
  std::uint8_t kept_option = 0;
  std::uint8_t action_flags = 0;
  // Further steps' flags, set by the screens the lessons send the player to.
  std::uint8_t action_flags2 = 0;
  std::uint8_t action_flags3 = 0;
  // Lesson 2's progress bits (bit 3: the terrain editor's default tool released on its page 14).
  std::uint8_t lesson2_progress = 0;
  std::int16_t lesson_area = 0;  // the enclosure the lesson works with
  std::int16_t lesson_counts[LESSON_COUNT_SLOTS] = {};
  std::int16_t lesson_animal = 0;  // unit id
  std::uint8_t lesson_item_count = 0;
};

extern TutorialPanel tutorial_panel;
