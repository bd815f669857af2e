// A scenario script of SCENARIO.RES from arbitrary bytes: the record keeps
// within its limits and widths, its goals and awards evaluate with no zoo,
// and the sort and link pass take it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/flow/scenario_res.h"
#include "platform/window/message_box.h"

namespace {

platform::BoxAnswer answer_no(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The hook answers no to message boxes raised while scripts load, so a run does not wait for a
  // person.
  platform::set_message_box_hook(answer_no);
  ScenarioRes res;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!res.add_script("SCENARIO1", text, error)) {
    // A refusal must leave a message that names the refused script.
    if (error.find("SCENARIO1") == std::string::npos) __builtin_trap();
    return 0;
  }
  // The second script is the latter half of the same bytes, from byte 5 of 10. Its result is
  // ignored, so the checks below must hold whether or not it was added.
  res.add_script("SCENARIO2", text.substr(size / 2), error);
  // The sort and link pass runs after both adds, because link targets are checked against the
  // final count, with 0 accepted too.
  res.finish_scripts();
  for (int i = 1; i <= res.count(); ++i) {
    const Scenario& s = res.scenario(i);
    if (s.zoos.size() > Scenario::MAX_ZOOS || s.links.size() > Scenario::MAX_LINKS ||
        s.unlock_exhibits.size() > Scenario::MAX_UNLOCK_EXHIBITS || s.name.size() > Scenario::NAME_LENGTH)
      __builtin_trap();
    for (const ScenarioLink& l : s.links)
      if (l.nodes.size() > ScenarioLink::MAX_NODES || l.target < 0 || l.target > res.count())
        __builtin_trap();
    for (const ScenarioZooEntry& z : s.zoos)
      if (z.zoo_file.size() > ScenarioZooEntry::FILE_LENGTH ||
          z.zoo_name.size() > ScenarioZooEntry::NAME_LENGTH)
        __builtin_trap();
    for (std::size_t g = 0; g < s.goals.size(); ++g) {
      if (s.goals[g].text.size() > ScenarioGoal::TEXT_LENGTH) __builtin_trap();
      s.goal_reached(static_cast<int>(g), 0);
    }
    // The condition is dereferenced without a test, so every award kept must own one.
    for (const ScenarioAward& a : s.awards) a.condition->evaluate_for(1);
    s.goals_met(true);
    s.goals_met(false);
  }
  return 0;
}
