#pragma once
// The popup box with a one-line text entry: a prompt, a text field and the
// tick and cross. There is one, `input_box`; the screens that ask for a name
// open it, and their answer routine reads the field at answer 1 (or 2)
// before the box empties it on closing.
#include <cstdint>

#include "engine/ui/popup_box.h"
#include "engine/ui/text_field.h"

class InputBox : public PopupBox {
 public:
  static constexpr std::int16_t MAX_TEXT = 100;

  InputBox() = default;
  ~InputBox() override { deinit(); }

  // Start-up: the popup box, then the field over the box. 1.
  int init();
  void open(const Font2D* prompt_font, const char* prompt, AnswerCallback answer, const Font2D* field_font,
            const char* initial_text, int button_set, std::int16_t extra_width, std::int16_t prompt_h,
            Color prompt_colour, std::int16_t field_h, Color field_colour);
  void set_text(const char* text) { text_field.set_text(text); }
  // Empties the field and takes the keyboard focus from it.
  void clear_text();

  int init_derived() override { return 1; }
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void on_moved() override;
  bool is_on_drag_area() override;

  TextField text_field;
  std::int16_t prompt_height = 0;
  std::int16_t field_height = 0;
};

extern InputBox input_box;
