#pragma once
// One of the scenario screen's carry-over questions, a 333 x 144 window
// centred on the screen: stay in the finished scenario's zoo (page 6), take
// the zoo's animals along (8) or keep the game's photos (9), and the notices
// of what the scenario unlocked: ready-made exhibits (10), zoo maps for free
// games (11) and rare species (12), one notice per unlock. Choosing which
// animals or photos opens the animal panel or the photo album, which the
// question waits for until it has closed.
#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class CarryOverPanel : public ScreenPanel {
 public:
  static constexpr std::uint8_t PAGE_STAY = 6, PAGE_ANIMALS = 8, PAGE_PHOTOS = 9, PAGE_EXHIBITS = 10,
                                PAGE_MAPS = 11, PAGE_RARE_SPECIES = 12;
  static constexpr std::int16_t ALL_YES_X = 200, YES_X = 235, NO_X = 270, BUTTON_Y = 97;
  // The number of a zoo map's name, written after its first five characters.
  static constexpr int MAP_NUMBER_AT = 5;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void relayout() override;

  void show(std::uint8_t page);
  void hide();
  // The index of the notice after the current one on a notice page; -1
  // past the last notice, for an empty list and on the other pages.
  std::int16_t next_notice() const;
  // The animal panel or the photo album this question waits for, drawn by
  // the scenario screen's last pass.
  void draw_sub_screen();

  // The length of the unlock list a notice page shows, kept within the list's size.
  static int notice_count(std::uint8_t page);
  // The name the notice at `index` of the page's list shows ("" for none).
  static std::string notice_name(std::uint8_t page, int index);
  // The free-game name of an unlocked zoo map (a name of up to 33 bytes);
  // "" when no number follows its fifth character or the number has no name.
  static std::string map_display_name(const char* map_name);
  // The question's text for its page, the notice's name filled in.
  std::string message() const;

  std::uint8_t kind = 0;
  Button all_yes_button, yes_button, no_button;
  Panel* sub_screen = nullptr;
  std::int16_t notice_index = -1;

 private:
  void set_tooltips();
  // The buttons of the page: enabled, and the yes button at the notices' place.
  void arrange_buttons();
  void answered();
  void answer_yes();
  bool wait_for_sub_screen();
};
