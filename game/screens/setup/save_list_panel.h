#pragma once
// What the save and load screens for games and for exhibit designs share:
// the frame at (15, 33), 505 x 316, sliding in from the left edge; OK, two
// close buttons and a delete button; a list of row buttons with its 8-row
// scroll bar; the selected row and the thumbnail of its file. Each screen
// fills the rows, draws the details and acts on a row.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class HScrollBar;
class InterfaceLayout;
class Texture;

class SaveListPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 15, Y = 33, WIDTH = 505, HEIGHT = 316;
  static constexpr std::int32_t VISIBLE_ROWS = 8, ROW_STEP = 21;
  static constexpr std::int16_t ROW_X = 207, ROW_Y = 98;
  static constexpr std::int32_t SAVE = 0, LOAD = 1;


  // Sliding in from the left.
  int init() { return Panel::init(-1, -1, 0, 0, 0, 1, 0, 0, 1, 1); }
  void relayout() override;

  // Row n from 1; null outside the list.
  Button* row(std::int32_t n) const;
  std::int32_t row_count() const { return static_cast<std::int32_t>(rows.size()); }
  // The id of the selected row; -1 with none.
  std::int32_t selected_id() const;
  // The last row shown: seven below the first visible one, at most the last row.
  std::int32_t last_visible_row() const;

  // What OK and a double click do with the selected row.
  virtual void act_on_row() = 0;

  Texture* thumbnail = nullptr;
  Button ok_button, close_button, top_close_button;
  std::vector<std::unique_ptr<Button>> rows;
  std::int32_t selected_row = -1;
  Button delete_button;
  VScrollBar list_bar;
  std::int32_t mode = SAVE;
  ListRect list_rect;  // where the mouse is on the list

 protected:
  struct Pictures {
    const char* up;
    const char* down;
    const char* over;
    const char* disabled;
  };
  // init_derived's shared part: the frame, the layout and the widgets.
  void set_up(InterfaceLayout& screen_layout, const Pictures& delete_pictures, const char* delete_tooltip,
              const char* delete_disabled_tooltip);
  // deinit_derived's shared part.
  void tear_down();
  void release_rows();
  Button& add_row(std::int32_t id, const char* tooltip);
  // Odd positions "Bar_1U", even ones "Bar_2U", so the stripes alternate as listed.
  void rename_stripes();
  // Range 1 .. rows, first row shown; with a selected row, scrolled so that it shows.
  void reset_scroll();
  // The thumbnail of the picture file at that game path (the previous one
  // let go at once); none when the file is missing or unreadable.
  void load_thumbnail(const char* path);
  void release_thumbnail();
  // OK, the close buttons, then delete; 0 when none was clicked.
  enum Control { NONE, OK, CLOSE, DELETE };
  Control clicked_control();
  // The scroll bar and the visible rows: a press selects, a double click acts.
  void process_list();
  // Moves and draws the visible rows with their icon and label.
  void draw_rows(const char* new_row_icon, std::int32_t new_dx, std::int32_t new_dy, const char* file_icon,
                 std::int32_t file_dx, std::int32_t file_dy);
  // The row's label for its id (0 the new row).
  virtual const char* row_label(std::int32_t id) const = 0;
  // A row was pressed: it is selected and Delete follows it.
  virtual void on_row_selected(std::int32_t id) = 0;
  // The title (save or load) at (x + 25, y + 8).
  void draw_title(const char* text) const;
  // OK, both close buttons and Delete (hidden over the main menu), then the scroll bar.
  void draw_controls();
  void select_row(std::int32_t n);
};

// The list scroll bars' draw callback of both screens: the track "VSBarBg0",
// "VSBarBg1" stretched, "VSBarBg3"; the thumb "VSBar0-2" with the state
// suffix Di, D, O or U, a short thumb as its two ends around its middle.
bool draw_save_list_scroll_bar(HScrollBar& bar);
