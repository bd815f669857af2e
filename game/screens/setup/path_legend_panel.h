#pragma once
// The campaign map's legend: what each node picture and the player figure
// mean. Its full form, shown when the map opens outside a scenario, also
// carries the campaign's opening texts; the scenario screen's legend button
// opens the short form.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class Texture;

class PathLegendPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 640, SHORT_HEIGHT = 320, FULL_HEIGHT = 460;
  static constexpr int ROWS = 6;
  static constexpr std::int32_t ROW_GAP = 40, SHORT_TOP = 32, FULL_TOP = 68;
  static constexpr std::int32_t ONE_LINE_WIDTH = 541;  // a wider text wraps within its row
  static constexpr std::int32_t KEY_ENTER = 13;

  ~PathLegendPanel() override { deinit(); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}
  void relayout() override;

  void show(std::uint8_t short_form);
  void hide() { Panel::hide(); }
  // The top of legend row n (0 to 5).
  std::int32_t row_top(int n) const { return y1 + (short_form ? SHORT_TOP : FULL_TOP) + ROW_GAP * n; }
  void draw_legend_line(int n);

  Button next_button;
  std::uint8_t short_form = 0;
  Texture* path_texture = nullptr;  // "SCENPATH", for the node pictures

 private:
  void draw_intro_texts();
};
