#pragma once
// The top bar along the top edge while a game runs: the zoo's figures
// (visitors, animals, cash, the zoo's name, visitor satisfaction, animal
// happiness, zoo rating) and four buttons: the recording panel, the camera,
// the photo album and the mini map. Its toggles follow their panels each tick.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class TopMenuBar : public ScreenPanel {
 public:
  static constexpr std::int16_t BAR_HEIGHT = 24;
  static constexpr int STATISTICS = 6, SEPARATORS = 4;
  // The statistics in drawing order: visitors, animals, cash, visitor
  // satisfaction, animal happiness, zoo rating.
  enum Statistic { VISITORS, ANIMALS, CASH, SATISFACTION, HAPPINESS, RATING };

  // The places of the current screen mode, filled by init_derived.
  struct Places {
    std::int16_t frame_top = 0;
    std::int16_t stat_x[STATISTICS] = {};
    std::int16_t stat_width[STATISTICS] = {};
    std::int16_t separator_x[SEPARATORS] = {};
    std::int16_t name_left = 0, name_right = 0;
    std::int16_t video_x = 0, camera_x = 0, album_x = 0, map_x = 0;
  };

  // Standard, but open from the start.
  int init() { return Panel::init(-1, -1, 0, 0, 0, 1, 1, 0, 1, 0); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;

  void open() { Panel::show(); }
  void close() { Panel::hide(); }

  // The statistic's value as shown: cut toward zero (0 without a zoo).
  static std::int32_t statistic_value(Statistic s);
  // Where a statistic's figure starts.
  std::int16_t text_x(Statistic s) const { return static_cast<std::int16_t>(places.stat_x[s] + 25); }

  Button camera_button, album_button, map_button, video_button;
  Places places;

 private:
  void draw_pictures() const;
  void draw_figures() const;
  void register_tooltips() const;
};

extern TopMenuBar top_menu_bar;
