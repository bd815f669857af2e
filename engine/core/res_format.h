#pragma once
// Byte layout of the two resource-archive kinds: an entry count, n + 1
// directory rows (name, absolute offset; the extra row's offset ends the last
// entry) and the entries' bytes in directory order.
#include <cstddef>
#include <cstdint>

struct ResArchiveFormat {
  int count_bytes;  // 4: u32 count; 2: 16-bit count read as signed
  int name_bytes;   // name field width, terminator included

  int row_bytes() const { return name_bytes + 4; }
  std::uint64_t directory_end(std::uint64_t count) const {
    return static_cast<std::uint64_t>(count_bytes) + static_cast<std::uint64_t>(row_bytes()) * (count + 1);
  }
};

inline constexpr ResArchiveFormat LONG_NAME_ARCHIVE{4, 34};
inline constexpr ResArchiveFormat SHORT_NAME_ARCHIVE{2, 9};
inline constexpr int MAX_ARCHIVE_NAME = 34;
inline constexpr std::int64_t MAX_SHORT_ARCHIVE_ENTRIES = 32767;

// One directory row in memory. The name always ends in a zero byte: a name
// that fills its field is cut to the field width less one.
struct ResDirectoryRow {
  char name[MAX_ARCHIVE_NAME] = {};
  std::uint32_t offset = 0;

  void read(const ResArchiveFormat& format, const std::uint8_t* p);
  void write(const ResArchiveFormat& format, std::uint8_t* p) const;
};

// The entry count at the start of an archive; negative for a short-name
// count with its sign bit set.
std::int64_t read_archive_count(const ResArchiveFormat& format, const std::uint8_t* p);
void write_archive_count(const ResArchiveFormat& format, std::uint8_t* p, std::uint32_t count);
