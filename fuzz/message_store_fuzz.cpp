// Saved messages from arbitrary bytes: each is read and restored into the
// next slot until one is refused; every restored message keeps its number,
// is unread and holds a terminated text or none.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/flow/message_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("MSG.BIN", data, size);
  File file;
  if (!file.open_read("MSG.BIN", false)) return 0;
  std::int32_t slot = 1;
  while (message_store.read_message(file, slot)) {
    const MessageRecord* m = message_store.get(slot);
    if (!m || m->number != slot || m->read_marker != 0 || m->unit_stamp != 0) __builtin_trap();
    if (m->text() && std::strlen(m->text()) >= MessageStore::MAX_TEXT) __builtin_trap();
    ++slot;
  }
  if (message_store.size() != slot - 1) __builtin_trap();
  message_store.clear();
  return 0;
}
