#pragma once
// One exhibit design file (EXHIBIT\*.XBT or EXHIBIT\UNLOCKED\*.XBT) as the
// design list keeps it: its path and header. The design itself is read from
// disk each time it is loaded. Beside the file lies its 128 x 128 JPEG
// thumbnail, the same path ending in ".JPG".
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/zoo/exhibit_file_format.h"

class ByteSource;
class ExhibitDesign;
class View3D;

class ExhibitFile {
 public:
  static constexpr int PATH_LENGTH = 260;
  static constexpr int DISPLAY_NAME_LENGTH = 100;
  static constexpr int THUMBNAIL_SIDE = 128, THUMBNAIL_ROWS = 96;

  // Reads the two versions and, for versions 1 and 2, the header; false for
  // bytes that do not hold it.
  bool read_header(ByteSource& file);
  // Reads the file at path into the design (released first). A missing or
  // damaged file is false with a message, never the end of the game.
  bool load_design(ExhibitDesign& design);
  // The header for saving: versions 2, the clock, the calendar, the name and
  // the item types the entries use.
  void set_header(const ExhibitDesign& design, const char* name);
  // Writes the header and the design in version 2 to path (EXHIBIT\ made
  // when missing); the old file stays until the new one is complete. False
  // with a message when it could not be written.
  bool save_design(const ExhibitDesign& design, const char* name);
  // Draws the view into a 128 x 128 picture (its top 96 rows) and saves it as
  // the thumbnail; false when the view was not ready or nothing was written.
  bool save_thumbnail(View3D& view);
  // The path with everything from its last "." replaced by ".JPG".
  const char* thumbnail_path(std::span<char> buffer) const;
  void free_item_types() { item_types.clear(), item_types.shrink_to_fit(); }
  void set_path(const char* text);
  // Creates the folder of path when it is missing.
  void make_folder() const;

  // The file's header and design part in their on-disk form (names).
  XbtHeader header_record() const;
  XbtDesign design_record(const ExhibitDesign& design) const;
  // Resolves names through the item and terrain tables: unknown item types
  // drop their entries, unknown terrains become type 1.
  static void apply_design_record(const XbtDesign& record, ExhibitDesign& design);

  std::int16_t header_version = 0;
  std::int16_t design_version = 0;
  char path[PATH_LENGTH + 1] = {};
  std::uint8_t unlocked = 0;
  std::uint64_t saved_utc = 0;  // Windows file times
  std::uint64_t saved_local = 0;
  std::vector<std::int16_t> item_types;
  std::uint32_t game_date = 0;
  float game_time = 0.0f;
  std::uint32_t start_year = 0;
  char display_name[DISPLAY_NAME_LENGTH + 1] = {};
  // Why the last load or save failed, for the interface.
  std::string message;
};
