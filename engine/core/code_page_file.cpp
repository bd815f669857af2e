#include "engine/core/code_page_file.h"

#include <cstdlib>

#include "engine/core/text_functions.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"

namespace {

// One line of the file; an empty line reads as an empty text (the reader's
// own line read would take the next line instead).
void read_line(TextReader& reader, char* buffer, int n) {
  const char* p = reader.cursor();
  while (*p == ' ' || *p == ',' || *p == ':' || *p == '\t') ++p;
  if (*p == '\r' || *p == TextReader::END_MARK) {
    buffer[0] = 0;
    reader.next_line();
    return;
  }
  reader.read_line_text(buffer, n);
}

}  // namespace

bool apply_code_page_file(const char* path) {
  if (!Util::file_exists(path)) return false;
  TextReader reader;
  if (!reader.open(path)) return false;
  char locale[81] = {}, code_page[81] = {}, mode[81] = {}, ranges[121] = {};
  read_line(reader, locale, 80);
  read_line(reader, code_page, 80);
  read_line(reader, mode, 80);
  if (!reader.at_end()) read_line(reader, ranges, 120);
  set_text_encoding(locale, static_cast<unsigned>(std::atoi(code_page)), std::atoi(mode), ranges);
  return true;
}
