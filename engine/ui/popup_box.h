#pragma once
// The game's message box: a centred, draggable panel with a message (or a
// drawing routine of its opener), up to three buttons and an answer routine.
// There is one, `popup_box`; the zoo view gives it the input before every
// other panel and draws it after them. Answers:
//   0 nothing, 1 the tick clicked (or Enter released), 2 Enter pressed,
//   3 the cross clicked (or Esc released), 4 Esc pressed, 5 the second
//   captioned button clicked; the box closes itself on 1, 3 and 5.
// Button sets: 0 none, 1 the tick, 2 tick and cross, 3 two captioned buttons
// (T_BASIC "POPUPBOX" 1 and 2) with a close cross in the top-right corner.
#include <cstdint>
#include <string>

#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"

class Font2D;

class PopupBox : public Panel {
 public:
  using AnswerCallback = void (*)(std::uint8_t answer);
  using DrawCallback = int (*)();
  enum Answer : std::uint8_t { NONE = 0, OK = 1, ENTER = 2, CANCEL = 3, ESCAPE = 4, ALT = 5 };
  static constexpr std::int16_t WIDTH = 300, HEIGHT = 150, ALT_HEIGHT = 20;
  static constexpr std::int32_t KEY_ENTER = 13, KEY_ESCAPE = 27;
  static constexpr const char* TEXTURE_NAME = "popupbox";

  PopupBox() = default;
  ~PopupBox() override { deinit(); }

  // Start-up: centred, 300 wide, closed, draggable; the buttons from the POPUPBOX layout. 1.
  int init();
  void open(const Font2D* message_font, const char* text, AnswerCallback answer, int button_set,
            std::int16_t extra_width, std::int16_t extra_height, Color colour);
  // A custom drawing routine in place of the message; the size and the answer routine stay.
  void open_custom(DrawCallback draw, int button_set);
  // Copies the message, sizes the box to it and centres it vertically.
  void set_message(const char* text);
  void close();
  // Centres a box of this size on the screen; home and rest follow, the buttons are placed again.
  void size_box(std::int32_t w, std::int32_t h);

  int init_derived() override { return 1; }
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}
  void on_moved() override;
  bool is_on_drag_area() override;

  Button ok_button, alt_button, cancel_button;
  AnswerCallback answer_callback = nullptr;
  DrawCallback draw_callback = nullptr;
  Color text_colour{};
  const Font2D* font = nullptr;
  std::string message;
  // Two values the opener keeps for its drawing routine; cleared on close.
  std::int32_t user_value1 = 0, user_value2 = 0;
  // Counts the openings, so that an answer routine opening the box anew is seen.
  std::uint32_t openings = 0;

 protected:
  // 1 while the captioned second button shows (set 3), which adds a strip under the frame.
  std::int32_t alt_rows() const { return alt_button.visible ? 1 : 0; }
  void arrange_buttons(int button_set);
  // The left edge of set 3's captioned buttons.
  std::int16_t caption_left() const;
  void load_texture();
  // The frame down to `bottom`, the strip under it (set 3) and the bottom row.
  void draw_background(std::int32_t bottom, bool strip);
  // The answer of this frame's input from the three buttons (0 none).
  std::uint8_t button_answer();
};

// The drawing routine of set 3's captioned buttons. 1.
int popup_button_draw(Button& button);

extern PopupBox popup_box;
