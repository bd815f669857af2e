#pragma once
// A file of length-prefixed blocks addressed by their position: at each
// position a u32 length, then that many bytes. Read whole into memory, or one
// block at a time.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/file.h"

class OffsetFile {
 public:
  OffsetFile() = default;
  ~OffsetFile() { close(); }
  OffsetFile(const OffsetFile&) = delete;
  OffsetFile& operator=(const OffsetFile&) = delete;

  // A missing file is fatal (File). Blocks read one at a time go to the
  // reader's own buffer, or with `use_shared` to the engine's work block,
  // which then refuses blocks longer than its 64 KB.
  bool open(std::string_view path, bool load_whole, bool use_shared = false);
  // Takes the bytes as a file loaded whole.
  void open_memory(std::vector<std::uint8_t> bytes);
  // The block stored at `position` (past its length), or null when its length
  // or its bytes do not lie inside the file. Blocks read one at a time stay
  // valid until the next get.
  const std::uint8_t* get(std::uint32_t position, std::uint32_t* length = nullptr);
  void close();

  bool is_open() const { return open_; }
  std::size_t size() const { return loaded_whole_ ? data_.size() : file_size_; }

 private:
  File file_;
  bool loaded_whole_ = false;
  bool shared_ = false;
  bool open_ = false;
  std::vector<std::uint8_t> data_;
  std::uint64_t file_size_ = 0;
};
