/*
 * Serves length-prefixed blocks by position, either from one buffer holding the whole file or by
 * seeking and reading at each request. Opening decides which: a whole load closes the file at
 * once, the other way keeps it open until close. A request checks the length field, then the
 * block, against the size.
 */
#include "engine/core/offset_file.h"

#include "engine/core/byte_order.h"
#include "engine/core/work_block.h"

bool OffsetFile::open(std::string_view path, bool load_whole, bool use_shared) {
  close();
  if (!file_.open_read(path, true)) return false;
  std::int64_t size = file_.size();
  file_size_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;
  loaded_whole_ = load_whole;
  shared_ = !load_whole && use_shared;
  if (load_whole) {
    data_.assign(file_size_, 0);
    if (file_size_ && !file_.read(data_.data(), static_cast<std::uint32_t>(file_size_))) {
      file_.close();
      data_.clear();
      return false;
    }
    file_.close();
  }
  open_ = true;
  return true;
}

void OffsetFile::open_memory(std::vector<std::uint8_t> bytes) {
  close();
  data_ = std::move(bytes);
  loaded_whole_ = true;
  open_ = true;
}

const std::uint8_t* OffsetFile::get(std::uint32_t position, std::uint32_t* length) {
  if (!open_) return nullptr;
  std::uint64_t size = this->size();
  // Widened to 64 bits, since a position near the 32-bit limit would wrap to a small sum and pass.
  // It also keeps the subtractions below from wrapping: with size 10 and position 2, a length of 4
  // fits and 5 is refused.
  if (std::uint64_t{position} + 4 > size) return nullptr;
  if (loaded_whole_) {
    std::uint32_t n = byte_order::get_u32(data_.data() + position);
    if (n > size - position - 4) return nullptr;
    if (length) *length = n;
    return data_.data() + position + 4;
  }
  std::uint8_t head[4];
  if (file_.seek(position, 0) < 0 || !file_.read(head, 4)) return nullptr;
  std::uint32_t n = byte_order::get_u32(head);
  if (n > size - position - 4) return nullptr;
  std::uint8_t* block = nullptr;
  if (shared_) {
    if (n > WORK_BLOCK_SIZE) return nullptr;
    block = work_block();
  } else {
    // One byte at least, so that an empty block is not taken for a missing one.
    data_.assign(n > 0 ? n : 1, 0);
    block = data_.data();
  }
  if (n && !file_.read(block, n)) return nullptr;
  if (length) *length = n;
  return block;
}

void OffsetFile::close() {
  if (!open_) return;
  data_.clear();
  data_.shrink_to_fit();
  // A whole load has closed its file already.
  if (!loaded_whole_) file_.close();
  file_size_ = 0;
  shared_ = false;
  open_ = false;
}
