#pragma once
// The game options screen: two pages of sliders and option circles over
// the options record (display, controls and sound; graphic detail). Every
// change takes effect at once; OK keeps the values and writes CONFIG.DAT,
// Close puts back the values the screen opened with and writes them.
// Slides in from the left edge.
#include <cstdint>

#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/main_menu.h"
#include "game/screens/screen_panel.h"

// The colour the game options screen draws its labels in.
extern Color game_option_label_colour;

class GameOptionMenu : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 8, Y = 31, WIDTH = 552, HEIGHT = 423;
  static constexpr std::int32_t SETTINGS_PAGE = 0, DETAIL_PAGE = 1;
  static constexpr int SLIDER_COUNT = 8, CIRCLE_COUNT = 31;
  static constexpr std::int16_t SLIDER_THUMB = 10;
  static constexpr int FILTER_CIRCLES = 2, SPEED_SLIDERS = 2, HELP_CIRCLES = 3, LEVEL_SLIDERS = 5,
                       DETAIL_CIRCLES = 29, VOLUME_STEPS = 11;

  // The 21 option fields the screen opened with, each in its record width,
  // in the order they are kept.
  struct Remembered {
    std::uint8_t brightness = 0;     // 50
    std::uint8_t mip_filter = 0;     // 75
    std::uint8_t zoom_speed = 0;     // 41
    std::uint8_t mouse_speed = 0;    // 42
    std::uint8_t help_mode = 0;      // 45
    std::int16_t music_volume = 0;   // 54
    std::int16_t sound_volume = 0;   // 57
    std::int16_t follow_distance = 0;  // 46
    std::int16_t draw_distance = 0;    // 48
    std::uint8_t grass_on = 0;       // 81
    float grass_density = 0;         // 77
    std::uint8_t reflection_quality = 0;  // 86
    std::uint8_t flocks_on = 0;      // 82
    std::uint8_t shadow_level = 0;   // 90
    std::uint8_t show_kinds_53_54 = 0;  // 87
    std::uint8_t show_kind_52 = 0;   // 88
    std::uint8_t show_decor_cat1 = 0;  // 89
    std::uint8_t show_particles = 0;   // 83
    std::uint8_t animal_bubble_level = 0;  // 84
    std::uint8_t visitor_bubble_level = 0;  // 85
    std::uint8_t terrain_large_chosen = 0;  // 7
  };

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}
  void relayout() override;

  void show();
  void hide();
  void remember_options();
  void restore_options();
  void draw_settings_page();
  void draw_detail_page();
  void register_tooltips();
  bool handle_settings_page();
  bool handle_detail_page();

  static bool option_slider_draw(HScrollBar& bar);
  static int option_circle_draw(Button& circle);

  // Slider values from the record and back; the grass by the [DYNGRASS] distances.
  static std::int16_t draw_distance_of(std::int32_t slider);
  static std::int16_t clip_distance_of(std::int32_t slider);
  static std::int32_t draw_distance_slider_of(std::int16_t distance);
  static std::int32_t clip_distance_slider_of(std::int16_t distance);
  static float grass_distance_of(std::int32_t slider);
  static std::int32_t grass_slider_of(float distance);

  // The slider of the option table's rows (0 to 7) and the circle (0 to 30),
  // counted in the order of the rows.
  HScrollBar& slider(int i);
  Button& circle(int i);
  // The music volume of a volume step (0 to 10) from [SOUND] "musVol00" to
  // "musVol10", read on the first call; 0 for other steps. Nothing reads it:
  // the music slider stores slider x 10 as its volume.
  std::int32_t music_volume_step(int step);

  // The screen's widgets in the order it is made of: the buttons and tabs,
  // then the option table's controls grouped as they follow one another.
  Button ok_button, close_button, settings_tab, detail_tab;
  HScrollBar brightness_slider;
  Button filter_circles[FILTER_CIRCLES];
  HScrollBar speed_sliders[SPEED_SLIDERS];   // scroll speed, mouse sensitivity
  Button help_circles[HELP_CIRCLES];
  HScrollBar level_sliders[LEVEL_SLIDERS];   // sound, music, draw, clip and grass distance
  Button detail_circles[DETAIL_CIRCLES];     // the detail page's 26, then three spare never made
  std::uint8_t volume_table_read = 0;
  std::int32_t music_volume_steps[VOLUME_STEPS] = {};
  std::int32_t page = SETTINGS_PAGE;
  Remembered remembered;
  // The main menu's saved bytes as they were when the screen opened over it.
  std::uint8_t menu_saved[MainMenu::OPTION_COUNT] = {};
  bool menu_saved_kept = false;

 private:
  bool handle_page(std::int32_t which);
  void set_controls_from_record();
  void draw_option_labels(std::int32_t which);
};

extern GameOptionMenu game_option_menu;
