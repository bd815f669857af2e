#pragma once
// The consultant's advice window that hangs beside the animal, staff, visitor
// and message panels: a frame with a title and a close button, and a drawer
// holding the advice texts that apply to one unit (or one fixed text handed
// over by the owner). The window slides in from the right edge; then the
// drawer slides out of the frame to the left, and slides back before the
// window leaves. The owners embed it by value and drive it from their slots.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/data/advice_res.h"
#include "game/screens/screen_panel.h"

class ConsultWindow : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 364, HEIGHT = 213, MESSAGE_HEIGHT = 209;
  static constexpr std::int16_t DRAWER_OUT = 128;  // the drawer's full way, in pixels
  static constexpr std::size_t TEXT_LIMIT = 5000;   // the built advice text is cut here
  static constexpr std::int32_t SHOWN_LINES = 7;
  // Panel's own slide state while the drawer moves.
  static constexpr std::uint8_t SLIDE_DRAWER = 3;
  enum DrawerState : std::uint8_t { DRAWER_IDLE = 0, DRAWER_EXTENDING = 1, DRAWER_RETRACTING = 2 };

  // At the owner's corner: not scaled, takes input, closed, fixed, home on show.
  int init_at(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h) {
    return Panel::init(x, y, w, h, 0, 1, 0, 0, 1, 3);
  }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}
  // The drawer's step and the widgets' places (run while sliding).
  void relayout() override;

  // Lists the unit's advice, bringing `advice` into view (0: from the top).
  void show(std::int16_t unit, std::int16_t advice);
  // Shows the text instead of a unit's advice; the window keeps its own copy.
  void show_text(const char* text);
  void hide();

  // The advice text and its line counts as the window lays them out.
  struct AdviceLayout {
    std::string text;                 // "* " entries with a blank line between
    std::int32_t total_lines = 0;     // entries' wrapped lines, each plus 1
    std::int32_t advice_line = 0;     // the first line of the advice asked for; 0 when absent
    std::int32_t scroll_maximum = 1;  // 1 under 8 lines, else total - 1
  };
  // Lines a text takes in the text box.
  using LineMeasure = std::function<std::int32_t(const char*)>;
  static AdviceLayout lay_out_advice(const std::vector<AdviceEntry>& entries, std::int16_t advice,
                                     const LineMeasure& lines);
  // The drawer's offset t ms into a move of T ms.
  static std::int16_t extending_offset(std::uint32_t t_ms, std::uint32_t T_ms);
  static std::int16_t retracting_offset(std::uint32_t t_ms, std::uint32_t T_ms);
  // The unit still exists (its slot taken).
  bool subject_exists() const;

  std::uint8_t drawer_state = DRAWER_IDLE;
  std::int16_t drawer_offset = 0;
  Button close_button;
  Button note_button;
  VScrollBar text_bar;
  std::int16_t subject_unit = 0;
  std::int16_t scroll_to_advice = 0;
  std::string fixed_text;
  std::uint32_t drawer_start = 0;
  std::uint32_t slide_ms = 0;  // [FRAME2D] SLIDEINT, read at start-up

 private:
  // The drawer's start moved so that a reversed move continues from where it is.
  void reverse_drawer(std::uint32_t now);
  void open_or_turn_drawer();
  void place_widgets();
  void draw_advice();
  void draw_fixed_text();
  std::int32_t text_left() const { return x1 + 13 - drawer_offset; }
};
