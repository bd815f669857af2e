/*
 * Copies the matches of a wildcard search into fixed-size packed entries and adds them to whatever
 * the list already holds.
 */
#include "engine/core/file_list.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/util_files.h"
#include "platform/files/find_files.h"

// The name comes first in an entry, as the comparison wants it.
static_assert(offsetof(FileListEntry, name) == 0);

std::int32_t FileList::scan(std::string_view pattern, bool sort) {
  for (const platform::FileEntry& found : platform::find_files(pattern)) {
    FileListEntry e{};
    // One byte is held back, so the zeroed entry keeps its terminator; longer names are cut to 260
    // bytes.
    const std::size_t n = std::min(found.name.size(), sizeof e.name - 1);
    std::memcpy(e.name, found.name.data(), n);
    e.size = static_cast<std::uint32_t>(found.size);
    e.time_low = static_cast<std::uint32_t>(found.write_time);
    e.time_high = static_cast<std::uint32_t>(found.write_time >> 32);
    entries.add(&e);
  }
  if (sort) entries.sort(compare_names_nocase);
  // Entries from earlier scans count too.
  return entries.count();
}
