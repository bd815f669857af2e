// Visitor opinions from arbitrary bytes, read as one entry's text and as a
// whole OPINION.RES archive: no group holds more than 127 levels, every
// text fits its field, every group is found by its own code, and every
// level's choice and condition evaluate without a visitor.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/res_archive.h"
#include "game/people/opinion_res.h"
#include "platform/window/message_box.h"

namespace {

platform::BoxAnswer answer_no(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

void check(OpinionGroup& group) {
  if (group.level_count() > OpinionGroup::MAX_LEVELS) __builtin_trap();
  for (int i = 1; i <= group.level_count(); ++i) {
    const OpinionLevel& l = *group.level(i);
    if (strnlen(l.text, sizeof l.text) > OpinionLevel::TEXT_SIZE) __builtin_trap();
    if (l.condition) l.condition->evaluate_for(nullptr, nullptr);
  }
  const int best = group.best_level(nullptr, nullptr);
  if (best < 0 || best > group.level_count()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::set_message_box_hook(answer_no);  // stray keys and names warn
  OpinionGroup entry;
  OpinionRes::read_entry(entry, reinterpret_cast<const char*>(data), size);
  check(entry);
  ResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  OpinionRes res;
  res.load(archive);
  int found = 0;
  for (int code = -1; code <= OPINION_COUNT + 1; ++code)
    if (OpinionGroup* g = res.group(code)) {
      if (g->code != code) __builtin_trap();
      check(*g);
      ++found;
    }
  if (found != res.group_count()) __builtin_trap();
  return 0;
}
