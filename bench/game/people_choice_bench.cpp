// What the people cost in one frame of a big zoo: 5,000 idle people each
// choosing a task from their type's rules, and 5,000 encounters of a
// visitor with a tour guide asking the guide's responses (encounters are
// checked every frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "game/data/respond_res.h"
#include "game/objects/game_object.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_res.h"
#include "game/units/unit_array.h"

namespace {

constexpr int PEOPLE = 5000;

// The kit's visitor rules: needs on their levels, the weather, the main
// activity and the talk that only encounters start.
const char* const VISITOR_RULES =
    "task_code UNIT_TASK_VISITOR_LEAVE_ZOO\r\npriority 4\r\n"
    "frequency if_else(visiting_desire <= 0, 10, if_else(zoo_too_many_visitor > 0, 1, 0))\r\n"
    "task_code UNIT_TASK_PICK_UP_UMBRELLA\r\npriority 3\r\nfrequency if_else(is_raining && visitor_has_umbrella == 0, 1, 0)\r\n"
    "min_skip_count 1\r\n"
    "task_code UNIT_TASK_PICK_DOWN_UMBRELLA\r\npriority 3\r\n"
    "frequency if_else(is_raining == 0 && visitor_has_umbrella > 0, 1, 0)\r\nmin_skip_count 1\r\n"
    "task_code UNIT_TASK_VISITOR_USE_RESTROOM\r\npriority 2\r\nfrequency if_else(natural_call_level > 50, natural_call_level, 0)\r\n"
    "min_skip_count 1\r\n"
    "task_code UNIT_TASK_VISITOR_EAT\r\npriority 2\r\nfrequency if_else(hungry_level > 40, hungry_level, 0)\r\nmin_skip_count 1\r\n"
    "task_code UNIT_TASK_VISITOR_DRINK\r\npriority 2\r\nfrequency if_else(thirsty_level > 40, thirsty_level, 0)\r\n"
    "min_skip_count 1\r\n"
    "task_code UNIT_TASK_VISITOR_REST\r\npriority 2\r\nfrequency if_else(tired_level > 40, tired_level, 0)\r\nmin_skip_count 1\r\n"
    "task_code UNIT_TASK_VISITOR_MAIN\r\npriority 1\r\nfrequency 10\r\n"
    "task_code UNIT_TASK_HUMAN_WALK_AROUND\r\npriority 1\r\nfrequency 2\r\nmin_skip_count 1\r\n"
    "task_code UNIT_TASK_HUMAN_TALK\r\npriority 2\r\nfrequency 0\r\nmin_skip_count 2\r\n";

// The kit's guide response, and one looked at every frame so that each
// encounter works out a condition.
const char* const GUIDE_RESPONSES =
    "GoEventId GO_EVENT_UNIT_PROCESS\r\n"
    "Condition is_visitor(other)\r\nThis.TaskId UNIT_TASK_HUMAN_TALK\r\nOther.TaskId UNIT_TASK_HUMAN_TALK\r\n"
    "UnitDist 2\r\nPriority 1\r\nFrequency 1\r\nCheckFrequency 16\r\n"
    "Condition is_visitor(other) && can_supervise(this, other) == 0 && abs(this - other) > 0\r\n"
    "This.TaskId N/A\r\nOther.TaskId UNIT_TASK_HUMAN_WALK_AROUND\r\nUnitDist 2\r\nPriority 1\r\nFrequency 3\r\n";

// 5,000 visitors on a row of cells, filed in unit_array.
struct Crowd {
  Crowd() {
    for (int i = 0; i < PEOPLE; ++i) {
      auto v = std::make_unique<UnitVisitor>();
      v->type = 1;
      v->size = 1;
      v->tile_x = static_cast<std::int16_t>(i % 100);
      v->tile_z = static_cast<std::int16_t>(i / 100);
      v->id = unit_array.add(v.get());
      people.push_back(std::move(v));
    }
  }
  ~Crowd() {
    for (auto& p : people) unit_array.remove(p->id);
  }
  std::vector<std::unique_ptr<UnitVisitor>> people;
};

void BM_HumanRuleChoiceFor5000People(benchmark::State& state) {
  task_res.release();
  const std::string text = VISITOR_RULES;
  TextReader reader;
  reader.open_memory(text.data(), text.size());
  task_res.human_lists.emplace_back().parse(reader, "VISITOR");
  task_res.human_lists.back().human_type = 1;
  task_res.human_list_count = 1;
  Crowd crowd;
  for (auto _ : state) {
    for (auto& p : crowd.people) {
      p->UnitHuman::select_task();
      benchmark::DoNotOptimize(p->task.code);
      p->task.clear();
    }
  }
  state.SetItemsProcessed(state.iterations() * PEOPLE);
  task_res.release();
}
BENCHMARK(BM_HumanRuleChoiceFor5000People)->Unit(benchmark::kMicrosecond);

void BM_FindResponseFor5000Encounters(benchmark::State& state) {
  RespondEntry entry;
  RespondRes::read_entry(entry, GUIDE_RESPONSES, std::char_traits<char>::length(GUIDE_RESPONSES));
  Crowd crowd;
  UnitTourGuide guide;
  guide.type = 8;
  guide.size = 1;
  guide.id = unit_array.add(&guide);
  Util draw;
  draw.set_seed(4157);
  int chosen = 0;
  for (auto _ : state) {
    for (auto& p : crowd.people) {
      guide.tile_x = p->tile_x;
      guide.tile_z = static_cast<std::int16_t>(p->tile_z + 1);
      chosen += RespondRes::find_response(entry, GO_EVENT_UNIT_PROCESS, guide, *p, draw) != nullptr;
    }
  }
  benchmark::DoNotOptimize(chosen);
  state.SetItemsProcessed(state.iterations() * PEOPLE);
  unit_array.remove(guide.id);
}
BENCHMARK(BM_FindResponseFor5000Encounters)->Unit(benchmark::kMicrosecond);

}  // namespace
