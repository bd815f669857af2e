#pragma once
// A renderer over the recording fake adapter, in a temporary game root,
// with message boxes and the mode chooser recorded instead of shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "platform/gfx/fake/fake_adapter.h"
#include "platform/window/choice_box.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"

class RendererTest : public ::testing::Test {
 protected:
  RendererTest();
  ~RendererTest() override;

  // Creates adapter and device; the adapter can be configured before.
  bool create();
  platform::gfx::FakeDevice& device() { return *fake->last_device; }
  std::vector<std::string> calls(const std::string& prefix) { return device().calls(prefix); }

  TempRoot root;
  BoxRecorder boxes;
  Renderer r;
  platform::gfx::FakeAdapter* fake = nullptr;  // owned by the renderer once created
};

// The mode chooser as the tests see it: boxes asked and the answer given
// (CHOOSE_DEFAULT: the default button). Queued answers go first, one a box.
constexpr int CHOOSE_DEFAULT = -100;
extern std::vector<platform::ChoiceBoxRequest> choice_boxes;
extern int choice_answer;
extern std::vector<int> choice_answers;
