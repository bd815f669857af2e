/*
 * Collects named byte blocks in memory and lays them out as one archive: entry count, directory
 * rows, then the data. add() vets each entry as it arrives, so build() has only the total size
 * left to check. build() changes nothing and may be called repeatedly.
 */
#include "tools/datakit/lib/archive_writer.h"

#include <cstring>

#include "tools/datakit/lib/kit_error.h"

namespace datakit {

void ArchiveWriter::add(const std::string& name, std::vector<std::uint8_t> bytes) {
  const std::size_t max_name = static_cast<std::size_t>(format_.name_bytes - 1);
  if (name.empty() || name.size() > max_name || name.find('\0') != std::string::npos)
    throw KitError("archive entry name \"" + name + "\" must have 1 to " + std::to_string(max_name) +
                   " characters");
  for (const Entry& e : entries_)
    if (e.name == name) throw KitError("archive entry \"" + name + "\" added twice");
  // The largest wide count stays one below the 32-bit maximum, so the entries plus the closing row
  // still fit in 32 bits.
  const std::int64_t limit = format_.count_bytes == 2 ? MAX_SHORT_ARCHIVE_ENTRIES : 0xFFFFFFFELL;
  if (static_cast<std::int64_t>(entries_.size()) >= limit) throw KitError("too many archive entries");
  entries_.push_back({name, std::move(bytes)});
}

std::vector<std::uint8_t> ArchiveWriter::build() const {
  const std::uint64_t data_start = format_.directory_end(entries_.size());
  std::uint64_t end = data_start;
  for (const Entry& e : entries_) end += e.bytes.size();
  // Checked before allocating, because row offsets are cut to 32 bits below.
  if (end > 0xFFFFFFFFULL) throw KitError("archive larger than 4 GB");

  std::vector<std::uint8_t> out(static_cast<std::size_t>(end));
  write_archive_count(format_, out.data(), static_cast<std::uint32_t>(entries_.size()));
  std::uint8_t* row_at = out.data() + format_.count_bytes;
  std::uint64_t offset = data_start;
  // One pass more than there are entries: the extra row carries the end of the data. Entries of 10
  // and 0 bytes give offsets D, D+10 and D+10, D being data_start.
  for (std::size_t i = 0; i <= entries_.size(); ++i) {
    ResDirectoryRow row;
    if (i < entries_.size()) std::memcpy(row.name, entries_[i].name.data(), entries_[i].name.size());
    row.offset = static_cast<std::uint32_t>(offset);
    row.write(format_, row_at);
    row_at += format_.row_bytes();
    if (i < entries_.size()) {
      if (!entries_[i].bytes.empty())
        std::memcpy(out.data() + offset, entries_[i].bytes.data(), entries_[i].bytes.size());
      offset += entries_[i].bytes.size();
    }
  }
  return out;
}

}  // namespace datakit
