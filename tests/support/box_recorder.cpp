/*
 * Catches message boxes for the one live recorder, which the static hook finds through `active`.
 */
#include "tests/support/box_recorder.h"

namespace {
BoxRecorder* active = nullptr;
}

BoxRecorder::BoxRecorder() {
  active = this;
  platform::set_message_box_hook(&BoxRecorder::record);
}

BoxRecorder::~BoxRecorder() {
  platform::set_message_box_hook(nullptr);
  active = nullptr;
}

platform::BoxAnswer BoxRecorder::record(const platform::MessageBoxRequest& request) {
  BoxRecorder& self = *active;
  self.boxes.push_back(request);
  if (self.inside_box) {
    // Cleared before it runs, so a box raised inside does not run it again; that inner box takes
    // its answer first.
    auto action = std::move(self.inside_box);
    self.inside_box = nullptr;
    action();
  }
  if (self.answers.empty()) return self.fallback;
  platform::BoxAnswer answer = self.answers.front();
  self.answers.pop_front();
  return answer;
}
