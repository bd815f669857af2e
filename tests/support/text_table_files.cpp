#include "tests/support/text_table_files.h"

#include <string>

#include "engine/ui/text_tables.h"

void write_empty_text_tables(const TempRoot& root) {
  for (const TextTableFile& file : text_table_files()) {
    std::string relative = file.path;
    for (char& c : relative)
      if (c == '\\') c = '/';
    root.write(relative, "T\r\n0\r\n#\r\n");
  }
}
