#pragma once
// One saved game of the save list: the file SAVE\NAME.SAV (or in a
// sub-folder of SAVE\) and the header of its trailer. A save file is the
// body of 17 sections (save_sections.h), normally LZW-compressed, then the
// plain trailer: the 137-byte header, its length (u32 137) and "QVSv".
// Beside it lie the thumbnail NAME.JPG and, for scenario games, the copy
// NAME.PRF of the career profile.
//
// Every write goes to a temporary file in the save's folder and replaces the
// old file only once it is complete on the disk, so a failed or interrupted
// save leaves the previous save (and its thumbnail) as it was.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/flow/game_header.h"

class File;
class View3D;

class GameFile {
 public:
  static constexpr int PATH_CHARS = 260;
  static constexpr std::uint32_t MAGIC = 0x76535651;  // "QVSv"
  static constexpr int THUMBNAIL_SIDE = 128;
  static constexpr int THUMBNAIL_ROWS = 96;  // the rows the scene fills
  // The largest body a save holds compressed and the largest file the load
  // copies: a short LZW stream can claim gigabytes.
  static constexpr std::uint32_t MAX_BODY_BYTES = 256u << 20;

  // Deletes what saves killed while writing left in `folder` (a game path
  // ending in a backslash, or empty for the root), and with `sub_folders`
  // in every folder below it: the plain body NAME.SAV.BDY, its compressed
  // copy and the unfinished final file, and the running game a load kept
  // while it read (rescue.TMP). A save clears its own folder first; the
  // save list's start-up clears SAVE\ whole.
  static void remove_interrupted_saves(const std::string& folder, bool sub_folders);

  // Both return false with the failure's text recorded in game_file_array.
  bool save(const char* description, std::uint8_t kind_of_save);
  // prepare_load, then load_prepared.
  bool load();
  // What can be checked without the world: a header the load can act on,
  // a body file that is there and, for a packed save, a stream that
  // decodes (into the load's temporary file). Nothing of the game changes.
  bool prepare_load();
  // Reads the prepared body into the emptied world, then takes the
  // scenario's career profile and the modes from the header.
  bool load_prepared();
  // The thumbnail from the view: its top 128 x 96 pixels; false when the
  // view could not draw or the JPEG could not be written.
  bool save_picture(View3D& view);
  // The save's path with everything from its last '.' replaced by ".JPG".
  char* picture_name(std::span<char> buffer) const;
  // The save's path cut after its first '.', then "PRF".
  char* profile_name(std::span<char> buffer) const;

  // Sets the path (refused over 260 characters, with a control character or
  // without a name before the extension, as "SAVE\\.SAV"); with `read`,
  // reads the header from the file's trailer.
  bool open_header(const char* file_path, bool read);
  bool read_header(File& file);
  bool write_trailer(File& file);
  // The file at `file_path` replaced by its LZW stream; refused (false, the
  // file as it was) for a missing or empty file, a folder, a ".lzw" name
  // and "compress.exe".
  bool compress(const char* file_path);
  // The file at `file_path` replaced by what its LZW stream decodes to;
  // bytes behind the stream's end code are ignored.
  bool decompress(const char* file_path);

  std::int16_t id = 0;  // position in the list, 1-based
  char path[PATH_CHARS + 1] = {};
  GameHeader header;

 private:
  bool write_body(const char* body_path);
  bool write_final(const std::vector<std::uint8_t>& body);
  bool load_body(const char* body_path);
};
