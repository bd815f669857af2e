#pragma once
// The demo teaser: up to three full-screen teaser pictures with a button on
// each, the last page offering the two web links. Nothing in the game opens
// it; the rest of the game only asks whether it is open.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/interface_layout.h"
#include "game/screens/screen_panel.h"

class DemoScreen : public ScreenPanel {
 public:
  // Modes: back to the main menu at the end, or the program ends.
  static constexpr std::int32_t MODE_MENU = 0, MODE_QUIT = 1;
  static constexpr std::uint8_t LAST_PAGE = 3;
  static constexpr const char* MAKER_LINK = "weblinks\\tolvenk.url";
  static constexpr const char* PRODUCT_LINK = "weblinks\\zoo.url";

  ~DemoScreen() override { deinit(); }

  int init_derived() override;
  int deinit_derived() override;
  // The current page's buttons; a click reports the input handled.
  int process_input_derived(bool handled) override;
  // The page's teaser picture over the whole screen, then its buttons.
  int draw_derived() override;
  void process_derived() override {}

  // Opens on page 1 (mode 0) or page 2 (mode 1) and pauses the game.
  void open(std::int32_t new_mode);
  // Back to the main menu with the game speed restored.
  void close();

  std::int32_t mode = MODE_MENU;
  std::uint8_t page = 0;  // 0 before opening, then 1 to 3
  Button first_button, second_button, last_button, maker_link_button, product_link_button;
  // The buttons' pictures: a layout of the screen's own, which start-up
  // leaves empty (the buttons keep their sizes and take clicks anyway).
  InterfaceLayout demo_layout;

 private:
  void create_last_button(const char* up, const char* over);
  void open_link(const char* link_file);
};

extern DemoScreen demo_screen;
