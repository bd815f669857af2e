// An album's title file of arbitrary bytes, read back and listed on the
// album list page: the title is at most 127 bytes and never reaches the
// page raw, so no tag, quote or ampersand of it leaves the option's text;
// an empty one shows the folder's name.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_files.h"
#include "game/screens/photo/web_album.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path root = fuzz::game_root();
  fuzz::put_file("WEBSITE/album00/AlbumNam.txt", data, size);
  const std::optional<std::string> title = WebAlbum::read_album_name("album00");
  if (!title || title->size() > WebAlbum::MAX_TITLE) __builtin_trap();
  if (!WebAlbum::write_side_page()) return 0;
  std::ifstream in(root / "WEBSITE" / "side.html", std::ios::binary);
  std::stringstream page;
  page << in.rdbuf();
  const std::string text = page.str();
  const std::string start = "<option value=\"album00/index.html\">";
  const std::size_t at = text.find(start);
  if (at == std::string::npos) __builtin_trap();
  const std::size_t end = text.find("</option>", at);
  if (end == std::string::npos) __builtin_trap();
  const std::string shown = text.substr(at + start.size(), end - at - start.size());
  if (shown.find_first_of("<>\"'") != std::string::npos) __builtin_trap();
  // An empty title shows the folder's name.
  if ((title->empty() ? std::string("album00") : WebAlbum::escape_html(*title)) != shown) __builtin_trap();
  return 0;
}
