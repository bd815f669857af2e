/*
 * Opens an archive of named entries and hands out their bytes by name or by 1-based number. The
 * directory holds one row more than there are entries, so an entry's size is the next row's offset
 * minus its own. Names are looked up in a sorted copy whose offset fields hold directory indexes
 * instead. Depending on how the archive was opened, an entry comes from a preloaded area, the
 * shared work block or the archive's own buffer, unless a target buffer is set, which takes
 * precedence.
 */
#include "engine/core/res_archive.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "engine/core/error_reporter.h"
#include "engine/core/work_block.h"

namespace {

// Offsets ascend from the directory's end to at most the archive's size, so
// every entry lies inside the archive and no entry size is negative.
bool offsets_fit(const std::vector<ResDirectoryRow>& rows, std::uint64_t directory_end, std::uint64_t size) {
  // The first entry must start right behind the directory; a preload relies on this to read on
  // without a seek.
  if (rows.front().offset != directory_end) return false;
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i].offset < rows[i - 1].offset) return false;
  // As the offsets ascend, testing the last one covers the others. Offsets 60, 100, 100 in an
  // archive of 100 bytes give entries of 40 and 0 bytes.
  return rows.back().offset <= size;
}

}  // namespace

ResArchive::~ResArchive() { close(); }

bool ResArchive::load_directory(std::int64_t count, const std::uint8_t* rows, std::uint64_t archive_size) {
  // The rows passed in must reach to the directory's end. The limit leaves room for the extra row
  // within an int.
  if (count < 0 || count >= INT_MAX ||
      format_.directory_end(static_cast<std::uint64_t>(count)) > archive_size)
    return false;
  directory_.assign(static_cast<std::size_t>(count) + 1, ResDirectoryRow{});
  for (std::size_t i = 0; i < directory_.size(); ++i)
    directory_[i].read(format_, rows + i * static_cast<std::size_t>(format_.row_bytes()));
  if (!offsets_fit(directory_, format_.directory_end(static_cast<std::uint64_t>(count)), archive_size)) {
    directory_.clear();
    return false;
  }
  count_ = static_cast<int>(count);
  build_sorted_directory();
  return true;
}

std::uint32_t ResArchive::data_area_size() const {
  // Needs a loaded directory, which has at least the closing row; without entries the two rows are
  // the same and the size is 0.
  return directory_.back().offset - directory_.front().offset;
}

bool ResArchive::read_from_file(bool preload) {
  const std::int64_t size = File::size();
  std::uint8_t count_field[4] = {};
  if (size < format_.count_bytes || size > UINT32_MAX ||
      !read(count_field, static_cast<std::uint32_t>(format_.count_bytes)))
    return false;
  const std::int64_t count = read_archive_count(format_, count_field);
  // Tested before the row buffer is allocated, so that a damaged count cannot ask for more memory
  // than the file's size.
  if (count < 0 ||
      format_.directory_end(static_cast<std::uint64_t>(count)) > static_cast<std::uint64_t>(size))
    return false;
  std::vector<std::uint8_t> rows(format_.directory_end(static_cast<std::uint64_t>(count)) -
                                 format_.count_bytes);
  if (!read(rows.data(), static_cast<std::uint32_t>(rows.size())) || ended_early()) return false;
  if (!load_directory(count, rows.data(), static_cast<std::uint64_t>(size))) return false;
  if (!preload) return true;
  // One zero byte follows the area, so the last entry is terminated even when preloaded.
  data_.assign(data_area_size() + std::size_t{1}, 0);
  return read(data_.data(), data_area_size()) && !ended_early();
}

bool ResArchive::open(std::string_view path, bool preload, bool shared_buffer) {
  close();
  if (!open_read(path, true, false)) return false;
  if (!read_from_file(preload)) {
    // The copy supplies the terminator that the message's %s needs and a string view may lack.
    const std::string name(path);
    close();
    error_reporter.fatal("Error Loading %s", name.c_str());
    return false;
  }
  // Closes just the file; the archive's own close would also drop the directory and data loaded
  // above.
  if (preload) File::close();
  preloaded_ = preload;
  shared_buffer_ = !preload && shared_buffer;
  opened_ = true;
  return true;
}

bool ResArchive::open_memory(const void* data, std::size_t size) {
  close();
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (bytes == nullptr || size < static_cast<std::size_t>(format_.count_bytes) || size > UINT32_MAX)
    return false;
  if (!load_directory(read_archive_count(format_, bytes), bytes + format_.count_bytes, size)) return false;
  const std::uint8_t* area = bytes + directory_.front().offset;
  // The entries are copied, so the caller's block is not needed after this call.
  data_.assign(area, area + data_area_size());
  data_.push_back(0);
  preloaded_ = true;
  opened_ = true;
  return true;
}

void ResArchive::close() {
  if (is_open()) File::close();
  directory_.clear();
  sorted_.clear();
  data_.clear();
  entry_buffer_.clear();
  opened_ = preloaded_ = shared_buffer_ = false;
  count_ = 0;
  // Otherwise the next archive's entry of the same number would be taken for the one still in the
  // buffer.
  held_entry_ = -1;
  clear_target();
}

void ResArchive::build_sorted_directory() {
  sorted_.assign(directory_.begin(), directory_.begin() + count_);
  // The offset field now carries the row's original index, which sorting moves along with the
  // name. Names "b", "a" become "a" with 1 and "b" with 0, so find gives 2 for "a" and 1 for "b".
  // The closing row is left out.
  for (int i = 0; i < count_; ++i)
    sorted_[static_cast<std::size_t>(i)].offset = static_cast<std::uint32_t>(i);
  if (count_ < 2) return;
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const ResDirectoryRow& a, const ResDirectoryRow& b) {
    return std::strcmp(a.name, b.name) < 0;
  });
}

int ResArchive::find(const char* name) const {
  if (count_ == 0 || name == nullptr) return 0;
  int low = 0, high = count_ - 1;
  // Narrows the range to two neighbours, or one for a single entry, and compares those for
  // equality afterwards. An equal name moves low and does not end the search, so among duplicates
  // the match need not be the first: of three equal names the second is found.
  while (high - low > 1) {
    const int mid = (low + high) / 2;
    if (std::strcmp(sorted_[static_cast<std::size_t>(mid)].name, name) > 0)
      high = mid;
    else
      low = mid;
  }
  for (int at : {low, high})
    if (std::strcmp(sorted_[static_cast<std::size_t>(at)].name, name) == 0)
      return static_cast<int>(sorted_[static_cast<std::size_t>(at)].offset) + 1;
  return 0;
}

const ResDirectoryRow* ResArchive::directory_row(int i) const {
  return i >= 1 && i <= count_ ? &directory_[static_cast<std::size_t>(i - 1)] : nullptr;
}

std::uint32_t ResArchive::entry_size_at(int i) const {
  if (i < 1 || i > count_) return 0;
  // Row i is the one after entry i, and for the last entry it is the closing row.
  return directory_[static_cast<std::size_t>(i)].offset - directory_[static_cast<std::size_t>(i - 1)].offset;
}

std::uint32_t ResArchive::entry_size(const char* name) const { return entry_size_at(find(name)); }

void ResArchive::set_target(void* buffer, std::uint32_t size, std::uint32_t skip) {
  // A null buffer means no target, and the entries are then returned from the archive's own
  // storage.
  target_ = static_cast<std::uint8_t*>(buffer);
  target_size_ = size;
  target_skip_ = skip;
}

void ResArchive::clear_target() { set_target(nullptr, 0, 0); }

const std::uint8_t* ResArchive::copy_to_target(const std::uint8_t* entry, std::uint32_t size) {
  // The first test keeps the subtraction from wrapping. An entry of 10 bytes with 4 skipped needs
  // a target of at least 6.
  if (target_skip_ > size || target_size_ < size - target_skip_) return nullptr;
  std::memcpy(target_, entry + target_skip_, size - target_skip_);
  return target_;
}

const std::uint8_t* ResArchive::get_at(int i) {
  // A name that was not found arrives here as 0 and ends as null.
  if (!opened_ || i < 1 || i > count_) return nullptr;
  if (preloaded_) {
    // The preloaded area begins at the first entry, not at the archive's start, so that entry's
    // offset is subtracted.
    const std::uint8_t* entry =
        data_.data() + (directory_[static_cast<std::size_t>(i - 1)].offset - directory_.front().offset);
    return target_ != nullptr ? copy_to_target(entry, entry_size_at(i)) : entry;
  }
  // Only the own buffer can be reused; the shared work block may have been overwritten by other
  // users since.
  if (target_ == nullptr && !shared_buffer_ && i == held_entry_) return entry_buffer_.data();
  return read_entry(i);
}

const std::uint8_t* ResArchive::read_entry(int i) {
  const std::uint32_t size = entry_size_at(i);
  const std::uint32_t offset = directory_[static_cast<std::size_t>(i - 1)].offset;
  if (target_ != nullptr) {
    if (target_skip_ > size || target_size_ < size - target_skip_) return nullptr;
    seek(offset + std::int64_t{target_skip_}, 0);
    return read(target_, size - target_skip_) ? target_ : nullptr;
  }
  if (shared_buffer_) {
    if (size > WORK_BLOCK_SIZE) return nullptr;
    seek(offset, 0);
    return read(work_block(), size) ? work_block() : nullptr;
  }
  // Forgotten before the buffer is overwritten, so a failed read cannot leave a half-filled entry
  // marked as held.
  held_entry_ = -1;
  // The buffer grows but does not shrink here, so the terminator is set again for each entry.
  // Pointers returned earlier lose their content, or dangle after a resize.
  if (entry_buffer_.size() < size + std::size_t{1}) entry_buffer_.resize(size + std::size_t{1});
  entry_buffer_[size] = 0;
  seek(offset, 0);
  if (!read(entry_buffer_.data(), size)) return nullptr;
  held_entry_ = i;
  return entry_buffer_.data();
}

const std::uint8_t* ResArchive::get(const char* name) { return get_at(find(name)); }

bool ResArchive::read_into(const char* name, void* buffer, std::uint32_t size, std::uint32_t skip) {
  set_target(buffer, size, skip);
  const std::uint8_t* result = get(name);
  // Removed at once, or later gets would keep writing into the caller's buffer.
  clear_target();
  return result != nullptr;
}

File* ResArchive::seek_entry_at(int i, std::uint32_t* size) {
  // A preloaded archive has no open file to position, so it gives null. Otherwise the caller reads
  // through the archive's own file and has to stop after the given size.
  if (!opened_ || preloaded_ || i < 1 || i > count_) return nullptr;
  seek(directory_[static_cast<std::size_t>(i - 1)].offset, 0);
  if (size != nullptr) *size = entry_size_at(i);
  return this;
}

File* ResArchive::seek_entry(const char* name, std::uint32_t* size) {
  return seek_entry_at(find(name), size);
}
