/*
 * Answers which continent a map cell belongs to by looking up one letter in a constant text map
 * and turning it into a two-letter code. Nothing here changes at run time, so calls may come in
 * any order.
 */
#include "tools/datakit/lib/world_map.h"

namespace datakit {

namespace {

// One letter a cell: N North America, S South America, E Europe, F Africa,
// A Asia, U Australia and the islands north of it, X Antarctica; "." the sea.
constexpr const char* WORLD_CELLS[WORLD_ROWS] = {
    "....................................................",
    "............NNNN.NNNNNN.............................",
    "..NNN..NNNNNNNNNNNNNNNN.....E.........A.AAAAA.......",
    ".NNNNNNNNNNNNNNN.NNNNN.E..EEEEAAAAAAAAAAAAAAAAAAAAAA",
    "..NNNNNNNNNN...NNN.N.....EEEEEAAAAAAAAAAAAAAAAAAAAA.",
    ".....NNNNNNN..NNNN.......EEEEEEEAAAAAAAAAAAAAAAA.AA.",
    "........NNNNNNNNNN.......EEEEEEEAAAAAAAAAAAAAAAA....",
    "........NNNNNNNNN.......EEEEEE..AAAAAAAAAAAAAAA.....",
    ".........NNNNNNN........EFFFF.AAAAAAAAAAAAAAAAAA....",
    ".........NNNNN.........FFFFFFFFFAAAAAAAAAAAAA.......",
    ".........NNNNN.........FFFFFFFFF.AAAAAA.AAAA........",
    "...........NNN.........FFFFFFFFFFAA..AA.AAA.A.......",
    ".............NNSSSS....FFFFFFFFFFF...A...A..A.......",
    "...............SSSS......FFFFFFFF.......AAAAA.......",
    "..............SSSSSSS......FFFFFF........AAAAUUU....",
    "..............SSSSSSS......FFFFFF.........AA.UU.....",
    "...............SSSSSS......FFFFFFF.........UUUUU....",
    "...............SSSSS........FFFFF.........UUUUUU....",
    "................SSSS........FFF...........UUUUUU....",
    "................SSS..........F.............UUUUU....",
    "................SS.............................U...U",
    "................SS................................U.",
    "................S...................................",
    "....................................................",
    "...............XX..............XXXXXXXXXXXXXXXXXXX..",
    "....XXXXXXXXXXXXX.....XXXXXXXXXXXXXXXXXXXXXXXXXXXX..",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
};

}  // namespace

// The result points to a string literal, so it stays valid for the whole run and must not be
// freed.
const char* world_continent(int column, int row) {
  // Must come before the lookup. The table holds plain pointers, so the compiler checks the number
  // of rows at most, not their length: each row has to be WORLD_COLUMNS letters long.
  if (column < 0 || row < 0 || column >= WORLD_COLUMNS || row >= WORLD_ROWS) return nullptr;
  // The row comes first, then the column. A cell is about 6.9 degrees wide and 6.4 high, so column
  // 25, row 5 starts near 7 west, 58 north; its letter is E, which gives "EU".
  switch (WORLD_CELLS[row][column]) {
    case 'N':
      return "NA";
    case 'S':
      return "SA";
    case 'E':
      return "EU";
    case 'F':
      return "AF";
    case 'A':
      return "AS";
    case 'U':
      return "AU";
    case 'X':
      return "AN";
    // A letter without a case above counts as sea, so a new letter in the map needs its own case.
    default:
      return nullptr;
  }
}

}  // namespace datakit
