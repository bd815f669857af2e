#pragma once
// The report screen's frame: background, title, close button and the column
// of five tab buttons. It chooses the open tab (the opening rule), keeps
// exactly that tab open while it runs, greys the tabs the game forbids,
// passes its input to the open tab first and closes all tabs with itself.
// It also names the zoo the tabs report on and draws their line graphs.
// Slides in from the bottom edge.
#include <cstdint>

#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class ReportPanel : public ScreenPanel {
 public:
  // The tabs, in the order of their buttons from the top.
  enum : std::int16_t { TAB_MANAGEMENT = 0, TAB_LIST = 1, TAB_FINANCE = 2, TAB_GOALS = 3, TAB_RESEARCH = 4, TAB_COUNT = 5 };
  static constexpr std::int16_t ONE_ZOO = 2;
  // The line graph's clamped scale.
  static constexpr std::int32_t GRAPH_LIMIT = 15000;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens on the tab of the opening rule, taking the zoo on view.
  void show();
  // Closes the frame, then the goals, list, management, finance and research tabs.
  void hide();
  // The show and hide of the tab numbered `tab`.
  static void show_tab(std::int16_t tab);
  static void hide_tab(std::int16_t tab);
  // The tab buttons enabled or greyed, with their disabled tooltips, by the game.
  void update_tab_states();
  bool is_sliding() const { return slide_state != 0; }

  // A value curve in (left, top)-(right, bottom): values[first..last] spread
  // from left to right, top_value at top and bottom_value at bottom. Returns
  // the y of the value 0. In the clamped scale (+-15000) values are held to
  // it and a negative one marks the zero line with a white band.
  static std::int32_t draw_line_graph(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                      const std::int32_t* values, std::int32_t first, std::int32_t last,
                                      std::int32_t top_value, std::int32_t bottom_value, Color colour);

  Button close_button;
  Button tab_buttons[TAB_COUNT];
  std::int16_t current_tab = TAB_MANAGEMENT;  // kept while closed
  std::int16_t zoo_index = 0;                 // the firm of the zoo on view, taken at every opening
  std::int16_t zoo_selection = ONE_ZOO;

 private:
  void place_widgets();
  void choose_opening_tab();
  bool process_tab_buttons();
};

extern ReportPanel report_panel;
