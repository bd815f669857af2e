#pragma once
// The career panel's awards page: one row per award the career has won
// (one per win), filtered by award class, with the class picture of the
// chosen award. It only reads.
#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"
#include "game/screens/setup/career_page_kit.h"

class Texture;

class CareerAwardPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 242, Y = 208, WIDTH = 515, HEIGHT = 351;
  static constexpr std::int16_t LAST_CLASS_POSITION = 8;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void relayout() override;

  void show();
  void hide();
  void rebuild_class_list();
  void rebuild_award_list();
  void previous_class();
  void next_class();
  bool process_class_selector();
  // The press on the open class menu; false when the menu took nothing.
  bool class_menu_hit();
  int draw_class_menu();

  Texture* award_texture = nullptr;
  Button close_button, previous_class_button, next_class_button;
  CareerPageList list;
  std::uint8_t class_filter = 0;
  std::int16_t class_position = 0;
  std::vector<std::int16_t> class_list;
  std::int16_t selected_position = 0;  // 1-based in award_list, 0 none
  std::vector<std::int16_t> award_list;
  std::uint8_t award_list_dirty = 0;
  CareerFilterMenu class_menu;

 private:
  void set_class_at_position();
  void draw_rows();
};
