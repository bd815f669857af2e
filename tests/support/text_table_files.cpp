/*
 * Fills a test's game root with minimal resource files, taking their paths and names from the
 * engine's own tables.
 */
#include "tests/support/text_table_files.h"

#include <string>

#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "tools/datakit/lib/font_pictures.h"

void write_empty_text_tables(const TempRoot& root) {
  for (const TextTableFile& file : text_table_files()) {
    // Works on a copy, since a backslash would be part of a file name on POSIX.
    std::string relative = file.path;
    for (char& c : relative)
      if (c == '\\') c = '/';
    root.write(relative, "T\r\n0\r\n#\r\n");
  }
}

void write_interface_resources(const TempRoot& root) {
  static std::vector<std::vector<std::uint8_t>> pictures;  // rasterised once per process
  if (pictures.empty())
    for (const FontSpec& f : FONT_TABLE) pictures.push_back(datakit::font_picture(f.name));
  // Pictures were added in FONT_TABLE's order, so one index pairs each with its name.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    root.write(std::string("TEXTURE/") + FONT_TABLE[i].name + ".TGA",
               std::string(pictures[i].begin(), pictures[i].end()));
  root.write("RESOURCE/HELP.RES", "");
}
