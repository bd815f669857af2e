#pragma once
// Writes resource archives in either name width: the directory in the order
// entries were added, then their bytes one after another.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/res_format.h"

namespace datakit {

class ArchiveWriter {
 public:
  explicit ArchiveWriter(const ResArchiveFormat& format) : format_(format) {}

  // Refuses an empty name, one too long for the name field, one holding a
  // zero byte, and a name already added.
  void add(const std::string& name, std::vector<std::uint8_t> bytes);
  std::size_t entry_count() const { return entries_.size(); }
  std::vector<std::uint8_t> build() const;

 private:
  struct Entry {
    std::string name;
    std::vector<std::uint8_t> bytes;
  };
  ResArchiveFormat format_;
  std::vector<Entry> entries_;
};

}  // namespace datakit
