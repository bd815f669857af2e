// An album folder built from arbitrary bytes: file names of any kind (the
// photos' own, thumbnails, other names, odd cases and lengths) with .PHF
// subject files of any length, then the album loaded, its next free names
// taken and its photos copied into a second album. Every entry stays inside
// its folder, every path fits, and a copy never replaces a file.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_files.h"
#include "game/screens/photo/photo_collection.h"

namespace {

constexpr const char* FOLDER = "PHOTO\\FUZZ\\";
constexpr const char* TARGET = "PHOTO\\KEPT\\";

bool starts_with(const char* text, const char* start) { return std::strncmp(text, start, std::strlen(start)) == 0; }

void check_entries(PhotoCollection& album, const char* folder) {
  for (std::int32_t i = 1; i <= album.count(); ++i) {
    const Photo& p = *album.photo(i);
    for (const char* path : {p.photo_path, p.thumbnail_path, p.subject_path}) {
      if (std::memchr(path, 0, PHOTO_PATH_SIZE) == nullptr) __builtin_trap();
      if (!starts_with(path, folder) || std::strchr(path + std::strlen(folder), '\\')) __builtin_trap();
    }
  }
}

// One file name of the input: a single path part, never "." or "..".
std::string file_name(const std::uint8_t*& data, const std::uint8_t* end) {
  static const char* const STEMS[] = {"PHOTO", "XHOTO", "photo", "Photo", "PHOT", ""};
  static const char* const ENDS[] = {".JPG", ".jpg", ".PHF", ".phf", ".JPEG", ""};
  if (end - data < 3) return {};
  std::string name = STEMS[data[0] % 6];
  const int digits = data[1] % 6;
  for (int k = 0; k < digits && data + 3 + k < end; ++k) name += static_cast<char>('0' + data[3 + k] % 10);
  name += ENDS[data[2] % 6];
  data += 3 + digits;
  return name.empty() ? "X" : name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path root = fuzz::game_root();
  std::error_code ec;
  std::filesystem::remove_all(root / "PHOTO", ec);
  const std::uint8_t* at = data;
  const std::uint8_t* const end = data + size;
  int files = 0;
  while (at < end && files < 64) {
    const std::string name = file_name(at, end);
    if (name.empty()) break;
    std::size_t length = 0;
    if (at < end) {
      const std::size_t wanted = *at % 9;
      ++at;
      length = std::min(wanted, std::size_t(end - at));
    }
    fuzz::put_file("PHOTO/FUZZ/" + name, at, length);
    at += length;
    ++files;
  }

  PhotoCollection album, kept;
  album.load(FOLDER);
  if (album.count() > files) __builtin_trap();
  check_entries(album, FOLDER);
  char names[3][PHOTO_PATH_SIZE];
  if (album.next_free_names(names[0], names[1], names[2]) && !starts_with(names[0], FOLDER)) __builtin_trap();
  kept.load(TARGET);
  for (std::int32_t i = 1; i <= album.count(); ++i) {
    const std::int32_t before = kept.count();
    const bool copied = album.copy_photo_to(i, kept);
    if (kept.count() != before + (copied ? 1 : 0)) __builtin_trap();
    if (copied && kept.photo(kept.count())->subjects != album.photo(i)->subjects) __builtin_trap();
  }
  check_entries(kept, TARGET);
  album.clear();
  kept.clear();
  return 0;
}
