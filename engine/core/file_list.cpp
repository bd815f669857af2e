#include "engine/core/file_list.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/files/find_files.h"

namespace {

int compare_names(const void* a, const void* b) {
  const char* x = static_cast<const FileListEntry*>(a)->name;
  const char* y = static_cast<const FileListEntry*>(b)->name;
  for (;; ++x, ++y) {
    const int cx = std::tolower(static_cast<unsigned char>(*x));
    const int cy = std::tolower(static_cast<unsigned char>(*y));
    if (cx != cy || cx == 0) return cx - cy;
  }
}

}  // namespace

std::int32_t FileList::scan(std::string_view pattern, bool sort) {
  for (const platform::FileEntry& found : platform::find_files(pattern)) {
    FileListEntry e{};
    const std::size_t n = std::min(found.name.size(), sizeof e.name - 1);
    std::memcpy(e.name, found.name.data(), n);
    e.size = static_cast<std::uint32_t>(found.size);
    e.time_low = static_cast<std::uint32_t>(found.write_time);
    e.time_high = static_cast<std::uint32_t>(found.write_time >> 32);
    entries.add(&e);
  }
  if (sort) entries.sort(compare_names);
  return entries.count();
}
