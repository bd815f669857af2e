#pragma once
// A well-formed resource archive of either name width holding one entry, for
// tests and fuzz targets of readers that take their data from an archive.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/res_format.h"

inline std::vector<std::uint8_t> one_entry_archive(const ResArchiveFormat& format, const std::string& name,
                                                   const std::uint8_t* data, std::size_t size) {
  const std::size_t directory = format.directory_end(1);
  std::vector<std::uint8_t> bytes(directory);
  write_archive_count(format, bytes.data(), 1);
  ResDirectoryRow row;
  std::memcpy(row.name, name.data(), std::min<std::size_t>(name.size(), format.name_bytes - 1));
  row.offset = static_cast<std::uint32_t>(directory);
  row.write(format, bytes.data() + format.count_bytes);
  ResDirectoryRow end;
  end.offset = static_cast<std::uint32_t>(directory + size);
  end.write(format, bytes.data() + format.count_bytes + format.row_bytes());
  bytes.insert(bytes.end(), data, data + size);
  return bytes;
}
