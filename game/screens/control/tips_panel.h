#pragma once
// The tips window and its button. The button stands at the lower right of
// the screen while tips are offered; the window in the middle shows one
// offered tip at a time, with buttons to step through the tip types and
// through the tips of the current type. Slides in from the right edge.
#include <cstdint>
#include <string>

#include "engine/core/dyn_array.h"
#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class TipsPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 325, HEIGHT = 220;
  // The tips button's place from the screen's right and bottom edges.
  static constexpr std::int16_t BUTTON_FROM_RIGHT = 43, BUTTON_FROM_BOTTOM = 84;
  static constexpr std::int32_t LIST_GROWTH = 30;
  // The counter's widest single line; a wider one wraps into the taller box.
  static constexpr std::int32_t COUNTER_LINE_WIDTH = 211;
  // Tips of this type are not offered in a free game, of the other in a scenario.
  static constexpr std::int16_t SCENARIO_TYPE = 2, FREE_GAME_TYPE = 3;

  TipsPanel();
  // Slides in from the right edge.
  int init() { return Panel::init(-1, -1, 0, 0, 0, 1, 0, 0, 1, 3); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // The tips button, drawn every frame before the panels while tips are offered.
  void draw_button();
  bool button_shown() const { return new_tips || type_list.count() > 0; }
  // A click on the tips button opens or closes the window: 1 when it used the input.
  int button_input(bool handled);
  void layout_window();
  void open();
  void hide();
  // The end of a game: the button goes until tips are offered again.
  void reset();
  // Tips were offered: the lists are built again and the button shows.
  void mark_tips_offered();
  void build_type_list();
  void build_tip_list();
  void previous_type();
  void next_type();
  void previous_tip();
  void next_tip();
  int window_input(bool handled);
  void draw_window();

  // The tip type id at a 1-based place of the type list, and the tip id of the tip list; 0 outside.
  std::int16_t type_at(std::int32_t position) const;
  std::int16_t tip_at(std::int32_t position) const;
  // The counter under the tip: the type label, the tip's place and the count.
  std::string counter_text() const;

  Button close_button, tips_button, previous_type_button, next_type_button, previous_tip_button, next_tip_button;
  std::int16_t current_type = 0;
  DynArray type_list;
  bool type_list_stale = true;
  std::int16_t current_tip = 0;
  DynArray tip_list;
  bool tip_list_stale = true;
  bool new_tips = false;

 private:
  void step_type(int direction);
  const char* type_label() const;
};

extern TipsPanel tips_panel;
