#pragma once
// Every file that matches a wildcard pattern, with size and last-write time.
#include <cstdint>
#include <string_view>

#include "engine/core/dyn_array.h"

struct [[gnu::packed]] FileListEntry {
  char name[261];          // the part after the last backslash, terminated
  std::uint32_t size;      // low 32 bits
  std::uint32_t time_low;  // last-write time as a Windows file time
  std::uint32_t time_high;
};
static_assert(sizeof(FileListEntry) == 273);

class FileList {
 public:
  FileList() : entries(sizeof(FileListEntry), 20, 20) {}

  // Appends every match (folders too), then sorts by name without case when
  // asked; returns the count.
  std::int32_t scan(std::string_view pattern, bool sort = false);
  const FileListEntry* entry(std::int32_t i) const {
    return static_cast<const FileListEntry*>(entries.item(i));
  }
  std::int32_t count() const { return entries.count(); }

 private:
  DynArray entries;
};
