#pragma once
// The .XBT exhibit design file as it lies on disk, every table entry by its
// name: a header (versions, save times, the item types used, the game date,
// the display name) and the design part (grids, terrain names, entries).
// Little-endian, names in 33-byte fields, no block sizes. Reading checks
// every count and length against the bytes left.
#include <cstdint>
#include <string>
#include <vector>

class ByteSource;

inline constexpr std::uint16_t XBT_VERSION = 2;  // header and design part as written
inline constexpr int XBT_NAME_FIELD = 33;
inline constexpr int XBT_DISPLAY_NAME_FIELD = 101;
// Sides a stored design may have; a cage never spans more than a map.
inline constexpr int XBT_MAX_SIDE = 480;

struct XbtHeader {
  std::uint16_t header_version = XBT_VERSION;
  std::uint16_t design_version = XBT_VERSION;
  std::uint64_t saved_utc = 0;  // Windows file times
  std::uint64_t saved_local = 0;
  std::vector<std::string> item_type_names;
  std::uint32_t game_date = 0;
  float game_time = 0.0f;
  std::uint32_t start_year = 0;  // only in header version 2
  std::string display_name;

  // Versions 1 and 2 have a header; other versions stop after the two numbers.
  bool known_version() const { return header_version == 1 || header_version == 2; }
};

struct XbtCorner {
  std::uint8_t terrain = 0;  // 1-based index into the terrain names
  float z = 0.0f;
};

struct XbtEntry {
  std::string name;  // custom name, empty for none
  std::string type_name;
  std::uint8_t direction = 0;
  std::int16_t x = 0, y = 0, face = 0;
  float height_offset = 0.0f;
  float damage = 0.0f;
};

struct XbtDesign {
  std::int16_t width = 0, height = 0;
  std::vector<std::string> terrain_names;
  std::vector<XbtCorner> corners;  // corner (x, y) at x + y * (width + 1)
  std::vector<std::uint8_t> cells;  // cell (x, y) at x + y * width
  std::vector<XbtEntry> entries;
};

// False, with the reason, for bytes that do not hold the part whole.
bool read_xbt_header(ByteSource& source, XbtHeader& header, std::string* why = nullptr);
bool read_xbt_design(ByteSource& source, std::uint16_t design_version, XbtDesign& design,
                     std::string* why = nullptr);
// Appends the header and the design part in the versions the header names
// (only 2 is written by the game; 1 serves old files in tests).
void write_xbt(std::vector<std::uint8_t>& out, const XbtHeader& header, const XbtDesign& design);
