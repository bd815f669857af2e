#pragma once
// The education centre's programmes: for one education centre item, every
// programme of the education table with its picture, name, two table
// figures and how many visitors attended it there. Programmes the zoo's
// company has not researched are greyed with a question mark and cannot be
// opened; a researched one opens the topic panel with its picture, name and
// description, where the researched programmes can be paged through. Slides
// in from the left edge; the item detail panel's education button toggles
// it. It changes nothing in the game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class Firm;
class ItemEducationCenter;
class Texture;

// The detail of one programme over the list.
class EduTopicPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 337, Y = 197, WIDTH = 413, HEIGHT = 270;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}

  // Opens on programme `programme` (no slide).
  void show(std::int32_t programme);
  void hide();
  // The next (step 1) or previous (-1) programme the firm has researched,
  // wrapping round; the current one when no other is researched.
  std::int32_t step_researched(int step) const;

  std::int32_t item_id = 0;  // copied from the centre panel
  std::int32_t programme = 0;
  Button close_button, previous_button, next_button;
  VScrollBar bar;
};

class EduCenterPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 268, Y = 31, WIDTH = 318, HEIGHT = 354;
  static constexpr std::int32_t ROWS_SHOWN = 3, ROW_HEIGHT = 58, ROW_WIDTH = 230;

  ~EduCenterPanel() override { deinit(); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens on the education centre item `item` with its rows built.
  void show(std::int32_t item);
  void hide();
  void build_rows();
  void clear_rows();
  // A row button's drawing: its frame, name, picture box, value boxes and icons.
  static int draw_row(Button& row);

  // The row picture of a programme code: a code longer than three
  // characters has its third character replaced by "s"; "" for a code
  // that is empty or longer than a code field.
  static std::string row_picture_name(const char* code);
  // Programme i (from 1) researched by the firm of the item's zoo.
  static bool researched(std::int32_t item, std::int32_t programme);
  // The centre shown; null when its item is gone or is no education centre.
  static ItemEducationCenter* centre(std::int32_t item);

  std::int32_t item_id = 0;
  Button close_button;
  VScrollBar bar;
  std::vector<std::unique_ptr<Button>> rows;  // row i - 1 is programme i (its id)
  Texture* pictures = nullptr;                // EDURES
  EduTopicPanel topic;

 private:
  void place_widgets();
  std::int32_t first_row_shown() const;
  std::int32_t last_row_shown() const;
  void draw_background();
  void draw_row_values(std::int32_t programme, std::int32_t top, ItemEducationCenter* c);
};

extern EduCenterPanel edu_center_panel;
