#pragma once
// The animal toy window of the goods list: the zoo's animals in name order,
// each marked sold or not as a stuffed toy; OK applies the marks to every
// gift shop of the zoo at once. The chosen animal stands in a small preview
// beside its reputation and the four parts of it. A toggle puts the toys of
// animals that come later on sale by themselves. Centred on the screen and
// closed with the goods list; the marks live only in the window until OK.
#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

class UnitAnimal;

// One animal of the list: its unit id and creation stamp (so that an animal
// gone and another come in its slot are told apart) and its mark.
struct AnimalToyEntry {
  std::int16_t unit = 0;
  std::uint32_t stamp = 0;
  std::uint8_t sold = 0;
};

class AnimalToyPanel : public ScreenPanel {
 public:
  enum ButtonId { CLOSE, AUTO_TOYS, TICK_ALL, UNTICK_ALL, OK, BUTTON_COUNT };
  static constexpr std::int16_t WIDTH = 579, HEIGHT = 420;
  static constexpr int ROW_SETS = 12, SCREEN_ROWS = 11, REPUTATION_ROWS = 4, REPUTATION_ITEMS = 5;
  static constexpr std::int32_t BAR_FULL = 69;  // a reputation bar's pixels at 100

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}

  void open();
  // Empties the list (its marks are dropped), lets the goods rows follow
  // and closes.
  void hide();
  // The current zoo's animals by name, each marked as the shown shop sells it.
  void rebuild_list();
  bool list_outdated() const;
  // The marks that differ from the shown shop go to every gift shop.
  void apply();
  // The animal's toy goes on sale at every gift shop of its zoo that lacks
  // it; or off sale at every shop, its entries freed.
  static void add_toy_sales(std::int16_t unit_id);
  static void add_toy_sales(UnitAnimal& animal);
  static void remove_toy_sales(std::int16_t unit_id);
  // The goods list's shop sells the animal's toy; false without a shop.
  static bool is_sold(std::int16_t unit_id);
  // Display names without regard to case.
  static bool compare_names(const AnimalToyEntry& a, const AnimalToyEntry& b);
  // The entry's animal while it is the one listed; null when it is gone.
  static UnitAnimal* animal_of(const AnimalToyEntry& entry);
  // The entry (1-based) or null.
  AnimalToyEntry* entry(int n);
  void rebuild_preview();
  void render_preview();
  // A reputation value 0..100 as a bar's right edge from `left`: at most BAR_FULL pixels on.
  static std::int32_t bar_right(std::int32_t left, float value);

  Button buttons[BUTTON_COUNT];
  Button rows[ROW_SETS];
  Button ticks[ROW_SETS];
  Button crosses[ROW_SETS];
  VScrollBar reputation_bar;
  VScrollBar list_bar;
  std::int16_t selected = 0;  // entry number; 0 none
  std::vector<AnimalToyEntry> entries;
  std::uint8_t needs_rebuild = 0;
  PanelPreview preview;

 private:
  void create_widgets();
  bool act_on(ButtonId id);
  bool click_rows();
  void draw_frame();
  void draw_list();
  void draw_reputation();
};
