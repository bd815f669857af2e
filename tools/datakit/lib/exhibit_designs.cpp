/*
 * Builds an exhibit design file from a list of words: a fenced square of land with a pond, some
 * fixed furniture and the caller's own items. exhibit_design_file reads the words, collects the
 * distinct type names into the header, has pond_design lay out corners, cells and pieces, and
 * passes both to write_xbt. Header names and placed pieces both come from piece_type, so they
 * agree for whichever fence family is chosen.
 */
#include "tools/datakit/lib/exhibit_designs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/zoo/exhibit_file_format.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

// Cage cells 1 .. 10 both ways, fenced on the ring around them; a pond of
// 4 x 4 cells in the middle.
constexpr int SIDE = 12;
// Five corners span four cells. Corners 4 and 8 are the rim and 5 to 7 the floor, which gives the
// pond its sloping sides.
constexpr int POND_FIRST = 4, POND_LAST = 8;  // corners of the pond's floor and rim
constexpr float POND_FLOOR = -40.0f, POND_RIM = -20.0f;

struct Piece {
  const char* type;
  std::uint8_t direction;
  std::int16_t x, y;
};

// Posts at the four corners, rails between them (turned 2 down the sides),
// a door in the south fence, and a rock, a tree, a trough and a log inside.
// The fences are named in the wooden family; a design may use another.
constexpr Piece PIECES[] = {
    {"FNC_P", 0, 0, 0},  {"FNC_P", 0, 11, 0}, {"FNC_P", 0, 0, 11}, {"FNC_P", 0, 11, 11},
    {"FNC_4", 0, 1, 0},  {"FNC_3", 0, 5, 0},  {"FNC_3", 0, 8, 0},  {"FNC_4", 0, 1, 11},
    {"FNC_D", 0, 5, 11}, {"FNC_3", 0, 8, 11}, {"FNC_4", 2, 0, 1},  {"FNC_3", 2, 0, 5},
    {"FNC_3", 2, 0, 8},  {"FNC_4", 2, 11, 1}, {"FNC_3", 2, 11, 5}, {"FNC_3", 2, 11, 8},
    {"ROCK", 0, 2, 2},   {"TREE-1", 0, 9, 2}, {"TROUGH", 0, 2, 9},  {"LOG", 0, 8, 9},
};

constexpr char WOODEN[] = "FNC_";

// The piece's type name, its fence family replaced by `family`.
std::string piece_type(const Piece& p, const std::string& family) {
  const std::string type = p.type;
  // rfind from position 0 matches only at the start, so types outside the fence family, such as
  // ROCK, pass unchanged.
  if (type.rfind(WOODEN, 0) != 0) return type;
  // The underscore stays with the rest of the type: with the family FENCE, "FNC_4" becomes "FENCE"
  // + "_4".
  return family + type.substr(std::strlen(WOODEN) - 1);
}

// Corner (3, 6) is level ground at 0, (4, 6) is on the rim at -20 and (5, 6) is on the floor at
// -40.
float corner_height(int x, int y) {
  if (x < POND_FIRST || y < POND_FIRST || x > POND_LAST || y > POND_LAST) return 0.0f;
  const bool rim = x == POND_FIRST || y == POND_FIRST || x == POND_LAST || y == POND_LAST;
  return rim ? POND_RIM : POND_FLOOR;
}

// A design's own items inside the fence, "TYPE@X,Y" each.
std::vector<XbtEntry> own_items(const std::vector<std::string>& words) {
  std::vector<XbtEntry> out;
  for (const std::string& w : words) {
    // The comma is looked for after the "@", so one inside the type name does not count as the
    // separator.
    const std::size_t at = w.find('@'), comma = w.find(',', at == std::string::npos ? 0 : at);
    int x = 0, y = 0;
    if (at == std::string::npos || at == 0 || comma == std::string::npos ||
        std::sscanf(w.c_str() + at + 1, "%d,%d", &x, &y) != 2)
      throw KitError("exhibit_design: an item is TYPE@X,Y, not \"" + w + "\"");
    // Cells 1 to 10 are allowed, as 0 and 11 carry the fence. The check also makes the narrowing
    // to 16 bits below lossless.
    if (x < 1 || y < 1 || x > SIDE - 2 || y > SIDE - 2)
      throw KitError("exhibit_design: the item \"" + w + "\" stands outside the fence");
    out.push_back({"", w.substr(0, at), 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0, 0.0f, 0.0f});
  }
  return out;
}

XbtDesign pond_design(const std::string& grass, const std::string& pond, const std::string& family,
                      const std::vector<XbtEntry>& own) {
  XbtDesign d;
  d.width = d.height = SIDE;
  d.terrain_names = {grass, pond};
  // Corners outnumber cells by one each way: 13 x 13 = 169 corners around 12 x 12 = 144 cells,
  // both stored row by row.
  d.corners.resize(std::size_t(SIDE + 1) * (SIDE + 1));
  for (int y = 0; y <= SIDE; ++y)
    for (int x = 0; x <= SIDE; ++x) {
      const float z = corner_height(x, y);
      // Sunken corners get 2 and level ones 1, in step with the order of terrain_names, pond
      // second and grass first. The rim therefore already counts as pond.
      d.corners[std::size_t(x + y * (SIDE + 1))] = {static_cast<std::uint8_t>(z < 0.0f ? 2 : 1), z};
    }
  d.cells.resize(std::size_t(SIDE) * SIDE);
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      // The outermost cells, 44 of the 144, are the ones the fence pieces stand on; the other 100
      // form the inside.
      const bool ring = x == 0 || y == 0 || x == SIDE - 1 || y == SIDE - 1;
      d.cells[std::size_t(x + y * SIDE)] = ring ? 255 : 1;
    }
  for (const Piece& p : PIECES) d.entries.push_back({"", piece_type(p, family), p.direction, p.x, p.y, 0, 0.0f, 0.0f});
  d.entries.insert(d.entries.end(), own.begin(), own.end());
  return d;
}

}  // namespace

// The words come in a fixed order: name, ground terrain, pond terrain, fence family, then items.
// Items can therefore be given only when a family is named before them.
std::vector<std::uint8_t> exhibit_design_file(const std::vector<std::string>& args) {
  if (args.size() < 3)
    throw KitError("exhibit_design: give a name, a ground terrain, a pond terrain, perhaps a fence family and items");
  const std::string family = args.size() >= 4 ? args[3] : std::string(WOODEN, std::strlen(WOODEN) - 1);
  // With only three words the start is clamped to the end of the list, giving no items instead of
  // an iterator past the end.
  const std::vector<XbtEntry> own = own_items({args.begin() + std::min<std::ptrdiff_t>(4, std::ssize(args)), args.end()});
  // An underscore is refused because it separates the family from the piece in a type name.
  if (family.empty() || family.size() > 8 || family.find('_') != std::string::npos)
    throw KitError("exhibit_design: the fence family \"" + family + "\" is not a name of 1 to 8 characters");
  XbtHeader header;
  header.display_name = args[0];
  for (char& c : header.display_name)
    if (c == '_') c = ' ';
  for (const Piece& p : PIECES) {
    const std::string type = piece_type(p, family);
    bool listed = false;
    // Each type is listed once, in order of first use: the 20 fixed pieces give 8 names. Own items
    // add a name only if it is new.
    for (const std::string& n : header.item_type_names) listed |= n == type;
    if (!listed) header.item_type_names.push_back(type);
  }
  for (const XbtEntry& e : own)
    if (std::find(header.item_type_names.begin(), header.item_type_names.end(), e.type_name) ==
        header.item_type_names.end())
      header.item_type_names.push_back(e.type_name);
  std::vector<std::uint8_t> out;
  write_xbt(out, header, pond_design(args[1], args[2], family, own));
  return out;
}

}  // namespace datakit
