#pragma once
// A well-formed resource archive of either name width holding one entry, for
// tests and fuzz targets of readers that take their data from an archive.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/res_format.h"

// An archive of the entries (name, bytes) in their order.
inline std::vector<std::uint8_t> entries_archive(const ResArchiveFormat& format,
                                                 const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::size_t directory = format.directory_end(entries.size());
  std::vector<std::uint8_t> bytes(directory);
  write_archive_count(format, bytes.data(), static_cast<std::uint32_t>(entries.size()));
  std::size_t offset = directory;
  for (std::size_t i = 0; i <= entries.size(); ++i) {
    ResDirectoryRow row;
    if (i < entries.size())
      std::memcpy(row.name, entries[i].first.data(),
                  std::min<std::size_t>(entries[i].first.size(), format.name_bytes - 1));
    row.offset = static_cast<std::uint32_t>(offset);
    row.write(format, bytes.data() + format.count_bytes + format.row_bytes() * i);
    if (i < entries.size()) offset += entries[i].second.size();
  }
  for (const auto& entry : entries) bytes.insert(bytes.end(), entry.second.begin(), entry.second.end());
  return bytes;
}

inline std::vector<std::uint8_t> one_entry_archive(const ResArchiveFormat& format, const std::string& name,
                                                   const std::uint8_t* data, std::size_t size) {
  return entries_archive(format, {{name, std::string(reinterpret_cast<const char*>(data), size)}});
}
