#pragma once
// The tutorial window's picture (32-bit TGA); its layout table
// data/sets/interfac/tutorin.csv cuts the parts by the same rectangles.
#include <cstdint>
#include <vector>

namespace datakit {

// TUTORIN, 256 x 256:
//   minU/D/O/Di 18 x 18 at (19 s, 0); maxU/D/O/Di 16 x 16 at (80 + 17 s, 0);
//   nextU/D/O/Di 36 x 30 at (37 s, 20); ST_U/D/O/Di 36 x 30 at (37 s, 52);
//   TuBg0-8, the window's frame, 16 x 16 pieces from (160, 0); TMBg (0, 84) 160 x 34, the minimised bar;
//   ArrDR, ArrDL, ArrUR, ArrUL, ArrU, ArrDn, ArrL, ArrR, 26 x 26 at (27 i, 120).
std::vector<std::uint8_t> tutorial_window_atlas();

}  // namespace datakit
