#pragma once
// The zoo map files of the folder ZOO\ with their headers, through which the
// game finds the map it builds a zoo from. Entries are owned by the list.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/zoo/zoo_file.h"

class File;

class ZooFileArray {
 public:
  ~ZooFileArray() { clear(); }

  void init() { scan(); }
  // Lists ZOO\*.ZOO again, last listed first. Files are opened with reports
  // off: one that cannot be read, or whose name holds a separator, is left out.
  void scan();
  // A new entry: with an open file its path and header, without one a
  // zero-filled record for the caller to set up.
  ZooFile* add_file(File* file);
  void remove(std::int32_t i);
  void clear();
  // Entry i from 1; null outside 1 .. size.
  ZooFile* get(std::int32_t i) const;
  std::int32_t size() const { return static_cast<std::int32_t>(files.size()); }
  // From the last entry back, the first whose base name equals the name
  // (without folder and extension) ignoring case; null when none.
  ZooFile* find(std::string_view base_name) const;

 private:
  std::vector<std::unique_ptr<ZooFile>> files;
};

extern ZooFileArray zoo_file_array;
