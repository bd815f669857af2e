// Unit responses from arbitrary bytes, read as one entry's text and as a
// whole archive: no list holds more than ten responses, and every condition
// evaluates without a unit.
#include <cstddef>
#include <cstdint>

#include "engine/core/res_archive.h"
#include "game/data/respond_res.h"
#include "platform/window/message_box.h"

namespace {

platform::BoxAnswer answer_no(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

void check(const RespondEntry& entry) {
  for (const ResponseList& list : entry.lists) {
    if (list.count < 0 || list.count > ResponseList::MAX_RESPONSES) __builtin_trap();
    for (int i = 0; i < list.count; ++i)
      if (const auto& c = list.responses[i].condition) c->evaluate_for(nullptr, nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::set_message_box_hook(answer_no);  // keys out of place warn
  RespondEntry entry;
  RespondRes::read_entry(entry, reinterpret_cast<const char*>(data), size);
  check(entry);
  ShortResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  RespondRes res;
  res.load(archive);
  for (int i = 1; i <= res.count(); ++i) check(res.entry(i));
  return 0;
}
