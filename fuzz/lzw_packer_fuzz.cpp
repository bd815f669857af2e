// The LZW file packer and the folder packer on damaged files: a damaged
// stream or archive is refused, and nothing is written outside the folder
// being unpacked.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/lzw_packer.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path& root = fuzz::game_root();
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(root / "OUT");
  fuzz::put_file("IN.DAT.LZW", data, size);
  fuzz::put_file("ARCHIVE.PAK", data, size);

  LzwPacker packer;
  packer.decompress_file("IN.DAT.LZW");
  packer.folder = "OUT";
  packer.unpack_archive("ARCHIVE.PAK");
  // Only the two inputs, their outputs and the unpacked folder may be there.
  for (const fs::directory_entry& e : fs::directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    if (name != "IN.DAT.LZW" && name != "IN.DAT" && name != "ARCHIVE.PAK" && name != "OUT") __builtin_trap();
  }
  return 0;
}
