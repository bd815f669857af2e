#pragma once
// VIDEO.DAT: the display mode chosen once and reused at later starts.
// Exactly 17 bytes, little-endian: u32 width, u32 height, u32 colour depth
// (always 32, never read), u32 refresh rate (0 = default), u8 vertex-shader
// path enable.
#include <array>
#include <cstdint>

struct DisplayModeRecord {
  static constexpr std::uint32_t FILE_SIZE = 17;

  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t depth = 32;
  std::uint32_t refresh_rate = 0;
  std::uint8_t shader_enable = 1;

  std::array<std::uint8_t, FILE_SIZE> to_bytes() const;
  static DisplayModeRecord from_bytes(const std::array<std::uint8_t, FILE_SIZE>& bytes);
  bool operator==(const DisplayModeRecord&) const = default;
};

constexpr const char* DISPLAY_MODE_FILE = "VIDEO.DAT";

// True only for a file of exactly 17 bytes that reads whole. Path null
// means VIDEO.DAT.
bool load_display_mode(DisplayModeRecord& record, const char* path = nullptr);
// Written beside the old file and renamed over it when complete.
bool save_display_mode(const DisplayModeRecord& record, const char* path = nullptr);
