#pragma once
// The game's mouse pointers, drawn in code: a picture table (CURSOR.RES) and
// the palette pictures it points into (I_CURSOR.RES), always made together so
// that the positions agree.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

struct CursorArt {
  std::string name;
  int hot_x = 0, hot_y = 0;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // palette indices, 255 transparent
};

// Pictures 1-15 in number order: 1 is the plain arrow.
std::vector<CursorArt> cursor_art();
// I_CURSOR.RES: per picture a u32 length, then u16 width, u16 height, the indices.
std::vector<std::uint8_t> cursor_picture_file();
// CURSOR.RES: a dBASE table, per picture a name, hot x, hot y and its position.
std::vector<std::uint8_t> cursor_table_file();

}  // namespace datakit
