/*
 * Converts the display mode record to and from its fixed byte layout and moves those bytes through
 * a file. Fields are placed byte by byte, so neither struct padding nor the machine's byte order
 * reaches the file.
 */
#include "engine/render/display_mode_file.h"

#include <string>

#include "engine/core/file.h"
#include "engine/core/util.h"

namespace {

// Lowest byte first: 1024 (0x400) is stored as 00 04 00 00.
void put_u32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t get_u32(const std::uint8_t* p) {
  // The top byte is widened before the shift, since a value of 128 or more would otherwise run
  // into the sign bit of int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::array<std::uint8_t, DisplayModeRecord::FILE_SIZE> DisplayModeRecord::to_bytes() const {
  std::array<std::uint8_t, FILE_SIZE> b{};
  put_u32(&b[0], width);
  put_u32(&b[4], height);
  put_u32(&b[8], depth);
  put_u32(&b[12], refresh_rate);
  b[16] = shader_enable;
  return b;
}

DisplayModeRecord DisplayModeRecord::from_bytes(const std::array<std::uint8_t, FILE_SIZE>& b) {
  DisplayModeRecord r;
  r.width = get_u32(&b[0]);
  r.height = get_u32(&b[4]);
  r.depth = get_u32(&b[8]);
  r.refresh_rate = get_u32(&b[12]);
  r.shader_enable = b[16];
  return r;
}

bool load_display_mode(DisplayModeRecord& record, const char* path) {
  if (!path) path = DISPLAY_MODE_FILE;
  if (!Util::file_exists(path)) return false;
  File file;
  if (!file.open_read(path, true)) return false;
  // Any other length is refused before reading, and the caller's record is assigned only after a
  // whole read, so on failure it keeps its values.
  if (file.size() != DisplayModeRecord::FILE_SIZE) return false;
  std::array<std::uint8_t, DisplayModeRecord::FILE_SIZE> bytes{};
  if (!file.read(bytes.data(), DisplayModeRecord::FILE_SIZE) || file.ended_early()) return false;
  record = DisplayModeRecord::from_bytes(bytes);
  return true;
}

bool save_display_mode(const DisplayModeRecord& record, const char* path) {
  if (!path) path = DISPLAY_MODE_FILE;
  File file;
  if (!file.create_replacing(path, true, false, FileUse::player)) return false;
  const auto bytes = record.to_bytes();
  // The commit is reached only after a successful write, so a failed write does not replace the
  // old file.
  return file.write(bytes.data(), DisplayModeRecord::FILE_SIZE) && file.commit();
}
