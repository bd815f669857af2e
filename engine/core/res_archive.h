#pragma once
// A resource archive: many named entries in one file, found by a binary
// search over a sorted copy of the directory and read either from the whole
// data area held in memory (preload) or one entry at a time from the file.
// ResFile and ShortResFile differ only in the width of the count and names.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/res_format.h"

class ResArchive : public File {
 public:
  ~ResArchive() override;

  // A missing file is fatal (File); a directory that does not fit the file
  // is fatal "Error Loading %s". False when the archive did not open.
  bool open(std::string_view path, bool preload = true, bool shared_buffer = false);
  // A preloaded archive from a copy of a block; false, without a report,
  // when the directory does not fit the block.
  bool open_memory(const void* data, std::size_t size);
  void close();
  bool opened() const { return opened_; }

  int entry_count() const { return count_; }
  // 1-based directory index of the entry, 0 when missing. Exact, case-sensitive.
  int find(const char* name) const;
  // Entry i's bytes: valid until another entry is read (preloaded: until close).
  const std::uint8_t* get_at(int i);
  const std::uint8_t* get(const char* name);
  std::uint32_t entry_size_at(int i) const;
  std::uint32_t entry_size(const char* name) const;
  // Entry less its first `skip` bytes into the caller's buffer; false when
  // missing or when the rest does not fit.
  bool read_into(const char* name, void* buffer, std::uint32_t size, std::uint32_t skip);
  void set_target(void* buffer, std::uint32_t size, std::uint32_t skip);
  void clear_target();
  // Positions the file at the entry for a streaming reader; null when missing
  // or when the archive was preloaded (its file is closed).
  File* seek_entry(const char* name, std::uint32_t* size);
  File* seek_entry_at(int i, std::uint32_t* size);
  const ResDirectoryRow* directory_row(int i) const;
  void build_sorted_directory();

 protected:
  explicit ResArchive(const ResArchiveFormat& format) : format_(format) {}

 private:
  bool load_directory(std::int64_t count, const std::uint8_t* rows, std::uint64_t archive_size);
  bool read_from_file(bool preload);
  std::uint32_t data_area_size() const;
  const std::uint8_t* read_entry(int i);
  const std::uint8_t* copy_to_target(const std::uint8_t* entry, std::uint32_t size);

  ResArchiveFormat format_;
  std::vector<ResDirectoryRow> directory_;  // count + 1 rows
  std::vector<ResDirectoryRow> sorted_;     // count rows; offset holds the 0-based directory index
  std::vector<std::uint8_t> data_;          // preloaded data area, a zero byte behind it
  std::vector<std::uint8_t> entry_buffer_;  // the last entry read, a zero byte behind it
  bool opened_ = false;
  bool preloaded_ = false;
  bool shared_buffer_ = false;
  int count_ = 0;
  int held_entry_ = -1;
  std::uint8_t* target_ = nullptr;
  std::uint32_t target_size_ = 0;
  std::uint32_t target_skip_ = 0;
};

// Archives with names of up to 33 characters and a 32-bit count.
class ResFile : public ResArchive {
 public:
  ResFile() : ResArchive(LONG_NAME_ARCHIVE) {}
  ResFile(std::string_view path, bool preload, bool shared_buffer = false) : ResArchive(LONG_NAME_ARCHIVE) {
    ResFile_open(path, preload, shared_buffer);
  }
  // Opens at once, as the constructor with a path does.
  bool ResFile_open(std::string_view path, bool preload, bool shared_buffer = false) {
    return open(path, preload, shared_buffer);
  }
};

// Archives with names of up to 8 characters and a 16-bit count (the
// resource sets and some .RES files).
class ShortResFile : public ResArchive {
 public:
  ShortResFile() : ResArchive(SHORT_NAME_ARCHIVE) {}
  ShortResFile(std::string_view path, bool preload, bool shared_buffer = false)
      : ResArchive(SHORT_NAME_ARCHIVE) {
    ShortResFile_open(path, preload, shared_buffer);
  }
  bool ShortResFile_open(std::string_view path, bool preload, bool shared_buffer = false) {
    return open(path, preload, shared_buffer);
  }
};
