#pragma once
// The small centred window the bottom bar asks through when the player opens
// or closes the zoo: a picture, the caller's text and Yes (with No when it is
// a question). The caller's callback hears the answer code of every input
// pass; the window knows nothing of zoos beyond its two pictures.
#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class ZooOpenPanel : public ScreenPanel {
 public:
  // Answer codes: Yes (its click or Enter), Enter the button did not take, No
  // (its click or Escape), Escape the button did not take; 0 nothing.
  static constexpr int ANSWER_NONE = 0, ANSWER_YES = 1, ANSWER_ENTER = 2, ANSWER_NO = 3, ANSWER_ESCAPE = 4;
  static constexpr std::uint8_t PICTURE_OPEN = 1, PICTURE_CLOSE = 2;
  static constexpr std::int16_t WIDTH = 385, HEIGHT = 413;
  using AnswerCallback = void (*)(int answer);

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}
  void relayout() override;

  // Picture 1 "open", any other "close"; with_no offers No; the text is
  // copied; the callback may be null. Closes the other panels and opens.
  void ask(int picture, int with_no, const char* question, AnswerCallback callback);
  void hide();

  Button no_button;
  Button yes_button;
  AnswerCallback answer_callback = nullptr;
  std::string text;
  std::uint8_t picture_choice = PICTURE_CLOSE;
  std::uint8_t with_no_button = 0;

 private:
  int answer();
};

extern ZooOpenPanel zoo_open_panel;
