#pragma once
// The career panel's cash page: moves money one way, from the career cash
// the player profile keeps into the player company's cash, in steps of 5,000.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class CareerCashPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 242, Y = 208, WIDTH = 352, HEIGHT = 212;
  static constexpr float STEP = 5000.0f;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void relayout() override;

  void show() { Panel::show(); }
  void hide();
  // The chosen amount, cut to the career cash (which may have fallen since
  // it was chosen), into the company; the amount is 0 after.
  void transfer();

  Button close_button, minus_button, plus_button, transfer_button;
  float transfer_amount = 0.0f;
};
