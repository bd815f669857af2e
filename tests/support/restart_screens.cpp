#include "tests/support/restart_screens.h"

#include <algorithm>
#include <string_view>

#include "engine/core/resource_sets.h"
#include "game/flow/game_resources.h"

namespace {

// The steps from the zoo view's on are the view and the screens; the two
// profiles are changed by the career and scenario screens' tests.
constexpr std::string_view FIRST_SCREEN_STEP = "zoo_view.init()";
constexpr std::string_view PROFILE_STEPS[] = {"animal_profile.init()", "player_profile.init()"};

bool restarted(const ResourceStep& step) {
  if (!step.init || !step.release) return false;
  const auto steps = resource_steps();
  const auto first = std::find_if(steps.begin(), steps.end(),
                                  [](const ResourceStep& s) { return s.text == FIRST_SCREEN_STEP; });
  return (first != steps.end() && &step >= &*first) || std::find(std::begin(PROFILE_STEPS), std::end(PROFILE_STEPS),
                                       std::string_view(step.text)) != std::end(PROFILE_STEPS);
}

const ResourceStep* step_named(std::string_view text) {
  for (const ResourceStep& step : resource_steps())
    if (step.text == text) return &step;
  return nullptr;
}

}  // namespace

void release_screens() {
  const auto order = resource_release_order();
  for (const char* text : order)
    if (const ResourceStep* step = step_named(text); step && restarted(*step)) step->release();
  // The steps the release order does not name go last, as in release_game_resources.
  for (const ResourceStep& step : resource_steps())
    if (restarted(step) &&
        std::none_of(order.begin(), order.end(), [&](const char* text) { return step.text == std::string_view(text); }))
      step.release();
}

void start_screens() {
  const int set = resource_sets.find_set("STD");
  const bool opened = set != 0 && resource_sets.select(set);
  for (const ResourceStep& step : resource_steps())
    if (restarted(step)) step.init();
  if (opened) resource_sets.close_set();
}
