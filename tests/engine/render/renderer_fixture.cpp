/*
 * Hands the renderer a fake adapter the test can configure beforehand, and answers choice boxes
 * from a queue or a fixed answer while recording each request.
 */
#include "tests/engine/render/renderer_fixture.h"

std::vector<platform::ChoiceBoxRequest> choice_boxes;
int choice_answer = CHOOSE_DEFAULT;
std::vector<int> choice_answers;

namespace {

std::unique_ptr<platform::gfx::FakeAdapter> pending_adapter;

// Moving the pointer out leaves it null, so the adapter is handed over once and a second call
// would return null.
std::unique_ptr<platform::gfx::Adapter> take_pending_adapter() { return std::move(pending_adapter); }

int record_choice(const platform::ChoiceBoxRequest& request) {
  choice_boxes.push_back(request);
  int answer = choice_answer;
  if (!choice_answers.empty()) {
    answer = choice_answers.front();
    choice_answers.erase(choice_answers.begin());
  }
  return answer == CHOOSE_DEFAULT ? request.default_choice : answer;
}

}  // namespace

RendererTest::RendererTest() {
  pending_adapter = std::make_unique<platform::gfx::FakeAdapter>();
  // The plain pointer lets a test configure the fake after ownership has passed to the renderer.
  fake = pending_adapter.get();
  r.set_adapter_factory(&take_pending_adapter);
  choice_boxes.clear();
  choice_answer = CHOOSE_DEFAULT;
  choice_answers.clear();
  platform::set_choice_box_hook(&record_choice);
}

RendererTest::~RendererTest() {
  // The renderer lets go of its device while the hook is still set.
  r.release();
  pending_adapter.reset();
  platform::set_choice_box_hook(nullptr);
}

bool RendererTest::create() { return r.create_adapter() && r.create_device(); }
