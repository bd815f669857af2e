// The availability tables AVAIL and AVAISPEC from arbitrary dBASE bytes:
// marks go to the scenarios numbered 1 to 21 only, each number once a list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dbf_table.h"
#include "game/flow/scenario_res.h"
#include "platform/window/message_box.h"

namespace {

// Answers no to each message box raised while the hook is set, so a run does not stop to wait for
// a player.
platform::BoxAnswer answer_no(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

// Takes its list by value, since sorting puts equal numbers side by side but would reorder the
// scenario's own list: 3, 1, 3 becomes 1, 3, 3 and counts as a repeat.
bool has_repeats(std::vector<std::int16_t> list) {
  std::sort(list.begin(), list.end());
  return std::adjacent_find(list.begin(), list.end()) != list.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::set_message_box_hook(answer_no);
  DbfTable table;
  if (!table.open_memory(data, size)) return 0;
  ScenarioRes res;
  std::string error;
  for (const char* name : {"SCENARIO1", "SCENARIO21", "SCENARIO22"}) res.add_script(name, "", error);
  res.add_availability(table);
  // The second pass offers the same marks again, so a list that took them twice fails even when
  // the table itself repeats nothing.
  res.add_availability(table);
  for (int i = 1; i <= res.count(); ++i) {
    const Scenario& s = res.scenario(i);
    for (const auto* list : {&s.subspecies_available, &s.subspecies_research, &s.items_available,
                             &s.items_research, &s.item_kinds_available, &s.item_kinds_research}) {
      if (has_repeats(*list)) __builtin_trap();
      if (s.number > ScenarioRes::TABLE_MARKS && !list->empty()) __builtin_trap();
    }
  }
  return 0;
}
