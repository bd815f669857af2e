// Unit responses from arbitrary bytes, read as one entry's text and as a
// whole archive: no list holds more than ten responses, every condition
// evaluates without a unit, and the choice among a list's responses runs
// for two units on several frames (check frequencies of 0 or below
// included).
#include <cstddef>
#include <cstdint>

#include "engine/app/app.h"
#include "engine/core/res_archive.h"
#include "engine/core/util.h"
#include "game/data/respond_res.h"
#include "game/units/unit.h"
#include "platform/window/message_box.h"

namespace {

platform::BoxAnswer answer_no(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

// A unit of no kind, outside unit_array and any zoo.
struct Loose : Unit {
  char sex() override { return 'F'; }
  const char* display_name() override { return ""; }
  void select_task() override {}
  bool can_enter_cell(const ZooCell&) override { return true; }
};

void check(const RespondEntry& entry, Unit& a, Unit& b, Util& draw) {
  for (const ResponseList& list : entry.lists) {
    if (list.count < 0 || list.count > ResponseList::MAX_RESPONSES) __builtin_trap();
    for (int i = 0; i < list.count; ++i)
      if (const auto& c = list.responses[i].condition) c->evaluate_for(nullptr, nullptr);
    // The choice is made among the responses of the event's first list.
    const ResponseList* first = &list;
    for (const ResponseList& l : entry.lists)
      if (l.event == list.event) {
        first = &l;
        break;
      }
    for (std::uint32_t frame = 0; frame < 3; ++frame) {
      app.game_time_ms = frame;
      const Response* r = RespondRes::find_response(entry, list.event, a, b, draw);
      if (r && (r < first->responses || r >= first->responses + first->count || r->frequency < 1)) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::set_message_box_hook(answer_no);  // keys out of place warn
  Loose a, b;
  a.id = 3;
  b.id = 4;
  a.size = b.size = 1;
  b.tile_x = 2;
  Util draw;
  draw.set_seed(1);
  RespondEntry entry;
  RespondRes::read_entry(entry, reinterpret_cast<const char*>(data), size);
  check(entry, a, b, draw);
  ShortResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  RespondRes res;
  res.load(archive);
  for (int i = 1; i <= res.count(); ++i) check(res.entry(i), a, b, draw);
  return 0;
}
