#pragma once
// The message window: the inbox of the zoo on view. It lists the firm's
// messages newest first through an importance and a category filter, opens
// one to read (reading marks it read), pages through them, turns the camera
// to the message's subject, shows the consultant's advice on its type and
// deletes one message or all. Slides in from the right edge; the space bar,
// the bottom bar's message button and the zoo view's panel closing open and
// close it. The firm's posting and deleting set list_changed while the
// window shows that firm; the next draw rebuilds the rows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/animal/consult_window.h"
#include "game/screens/screen_panel.h"

class Firm;
struct MessageRecord;
struct MessageType;

class MessagePanel : public ScreenPanel {
 public:
  enum : int { LIST_VIEW = 1, MESSAGE_VIEW = 2 };
  static constexpr std::int16_t WIDTH = 358, HEIGHT = 250, RIGHT_GAP = 363, TOP = 28;
  static constexpr std::int32_t ROWS_SHOWN = 3, ROW_HEIGHT = 37;
  // Real time a message must stay open in the single view to count as read.
  static constexpr std::uint32_t READ_AFTER_MS = 10;
  static constexpr int IMPORTANCE_FILTERS = 3, CATEGORY_FILTERS = 6;

  ~MessagePanel() override { deinit(); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Closes the other panels and opens on the list view with the rows
  // rebuilt; the filters stay as they were.
  void show();
  void hide();
  // The firm of the zoo on view; null when the view shows none.
  Firm* firm() const;
  // The message id of the current row; 0 when the row is none.
  std::int16_t current_message_id() const;
  void rebuild_list();
  void refresh_if_changed();
  void clear_rows();
  void draw_list();
  void draw_message();

  // A message's time of day as the window writes it ("%02d:%02d" and the
  // AM or PM word of the hour).
  static std::string time_stamp_text(std::int32_t minutes);
  // Whether a message of the type passes the filters: urgency 0 passes every
  // importance filter; GLOBAL and unclassified types only category filter 0.
  static bool passes_filters(const MessageType* type, std::int16_t importance, std::int16_t category);
  // The message's type record; null outside the table.
  static const MessageType* type_of(const MessageRecord& message);
  // The message's subject unit still the one it was about: its id in use
  // and its creation stamp the stored one.
  static bool subject_still_there(const MessageRecord& message);

  int view = LIST_VIEW;
  std::int16_t current_row = 0;  // 1-based; outside 1..rows: none
  std::uint32_t opened_at = 0;   // real time the current message came into view; 0 none pending
  std::uint8_t list_changed = 0;
  std::int16_t importance_filter = 0;  // 0 all, 1 urgent, 2 urgent and normal
  std::int16_t category_filter = 0;    // 0 all, else a message category
  ConsultWindow consult_note;
  Button close_button, delete_button, delete_all_button, list_view_button, message_view_button;
  Button next_button, previous_button, camera_button, consult_button;
  Button importance_buttons[IMPORTANCE_FILTERS];  // all, urgent and normal, urgent (top to bottom)
  Button category_buttons[CATEGORY_FILTERS];      // all, animal, visitor, staff, business, environment
  VScrollBar list_bar;
  std::vector<std::unique_ptr<Button>> rows;  // a row's id is its message's number

 private:
  void place_widgets();
  void create_buttons();
  // First and last row shown (1-based); last < first when none.
  std::int32_t first_row_shown() const;
  std::int32_t last_row_shown() const;
  void draw_list_row(Button& row, std::int32_t top);
  // The twelve steps of the input, each true when it took the input.
  bool view_buttons_input();
  bool paging_input();
  bool filter_input();
  bool camera_input();
  bool consultant_input();
  bool delete_input();
  bool delete_all_input();
  bool row_input();
  void close_consult_note();
  void set_current_row(std::int16_t row);
};

extern MessagePanel message_panel;
