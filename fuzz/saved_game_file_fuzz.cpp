// The saved-game container from arbitrary bytes: the trailer's magic, length
// and header as the save list reads them, and the body's LZW decompression
// as the load runs it. Whatever the bytes, a header that is taken ends its
// description inside its field, and a decoded body stays within its bound.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "fuzz/fuzz_files.h"
#include "game/flow/game_file.h"
#include "game/flow/game_file_array.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("SAVE/FUZZ.SAV", data, size);
  fuzz::put_file("SAVE/loadgame.TMP", data, size);
  game_file_array.list_folder("SAVE\\", false);

  GameFile file;
  if (file.open_header("SAVE\\FUZZ.SAV", true)) {
    if (std::memchr(file.header.description, 0, sizeof file.header.description) == nullptr) __builtin_trap();
    if (file.header.reserved != 0) __builtin_trap();
  }
  if (file.decompress("SAVE\\loadgame.TMP")) {
    std::error_code ec;
    const auto decoded = std::filesystem::file_size(fuzz::game_root() / "SAVE/loadgame.TMP", ec);
    if (ec || decoded > GameFile::MAX_BODY_BYTES) __builtin_trap();
  }
  game_file_array.clear();
  return 0;
}
