// The saved game's sections of opinions, messages, the message period flags
// and goods sales, read in that order from arbitrary bytes (sized blocks):
// every record read keeps the id of its slot, every restored message is
// unread and holds a terminated text or none, and the lists are emptied
// again without leaks whether the reading failed or not.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/data/goods_sale.h"
#include "game/flow/message_store.h"
#include "game/flow/save_sections.h"
#include "game/messages/message_timer.h"
#include "game/people/visitor_opinion.h"

namespace {

void check_lists() {
  for (std::int32_t id = 1; id <= opinion_array.size(); ++id)
    if (const VisitorOpinion* o = opinion_array.get(id); o && o->id != id) __builtin_trap();
  for (std::int32_t n = 1; n <= message_store.size(); ++n) {
    const MessageRecord* m = message_store.get(n);
    if (!m) continue;
    if (m->number != n || m->read_marker != 0 || m->unit_stamp != 0) __builtin_trap();
    if (m->text() && std::strlen(m->text()) >= MessageStore::MAX_TEXT) __builtin_trap();
  }
  for (int slot = 1; slot <= sale_array.count(); ++slot)
    if (const GoodsSale* s = sale_array.get(slot); s && s->slot != slot) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("MSG.BIN", data, size);
  File file;
  if (!file.open_read("MSG.BIN", false, true)) return 0;
  if (read_opinions_section(file) && read_messages_section(file) && read_message_triggers_section(file))
    read_sales_section(file);
  check_lists();
  opinion_array.release();
  message_store.clear();
  sale_array.release();
  message_timer = MessageTimer{};
  return 0;
}
