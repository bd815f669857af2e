#pragma once
// Records message boxes in place of showing them, answering from a script.
#include <deque>
#include <functional>
#include <vector>

#include "platform/window/message_box.h"

class BoxRecorder {
 public:
  BoxRecorder();
  ~BoxRecorder();
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  // Answers given in turn; once used up every box is answered `fallback`.
  std::deque<platform::BoxAnswer> answers;
  platform::BoxAnswer fallback = platform::BoxAnswer::no;
  // Runs while the next box is open (for reports raised inside a box).
  std::function<void()> inside_box;

  std::vector<platform::MessageBoxRequest> boxes;

 private:
  static platform::BoxAnswer record(const platform::MessageBoxRequest& request);
};
