#pragma once
// Applies the LZW codec to whole files: NAME into NAME.lzw and back; and a
// folder packer that packs a folder tree into one archive of compressed
// files and unpacks it again (a tool; the game itself does not use it).
//
// Folder archive: u32 entry count, the 158-byte entries, then the streams in
// table order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/lzw_codec.h"

class File;

struct ArchiveEntry {
  static constexpr std::size_t FOLDER_SIZE = 100;
  static constexpr std::size_t NAME_SIZE = 50;
  static constexpr std::size_t BYTES = FOLDER_SIZE + NAME_SIZE + 4 + 4;

  std::string folder;  // relative, ending in a backslash; empty for the top folder
  std::string name;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;

  bool write(File& file) const;
  // False when the texts are not terminated inside their fields.
  bool read(const std::uint8_t* bytes);
};

class LzwPacker {
 public:
  // True when a ".lzw" file was written beside the file.
  bool compress_file(std::string_view path);
  // Writes the content to the path less its last extension, or over the file
  // itself when the rest of its name holds no other '.'. False when the file
  // cannot be read or its stream is damaged.
  bool decompress_file(std::string_view path);

  // The folder packer works on `folder` (a game path, empty for the game root).
  bool pack_folder(std::string_view archive_path);
  // 1 done, 0 failed (missing or damaged archive, a folder not made), -1 the
  // archive is shorter than its table.
  std::int32_t unpack_archive(std::string_view archive_path);
  bool compress_folder_files(std::string_view archive_path);

  std::string folder;
  std::int32_t file_count = 0;
  std::vector<ArchiveEntry> entries;

 private:
  struct TreeFile {
    std::string folder;  // relative, with a trailing backslash
    std::string name;
  };
  std::vector<TreeFile> walk(std::string_view archive_path) const;
  void walk_folder(const std::string& relative, std::string_view archive_path,
                   std::vector<TreeFile>& out) const;
  std::string game_path(const std::string& relative) const;

  LzwCodec codec;
};
