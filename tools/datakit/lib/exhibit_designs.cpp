#include "tools/datakit/lib/exhibit_designs.h"

#include <cstring>

#include "game/zoo/exhibit_file_format.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

// Cage cells 1 .. 10 both ways, fenced on the ring around them; a pond of
// 4 x 4 cells in the middle.
constexpr int SIDE = 12;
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
  if (type.rfind(WOODEN, 0) != 0) return type;
  return family + type.substr(std::strlen(WOODEN) - 1);
}

float corner_height(int x, int y) {
  if (x < POND_FIRST || y < POND_FIRST || x > POND_LAST || y > POND_LAST) return 0.0f;
  const bool rim = x == POND_FIRST || y == POND_FIRST || x == POND_LAST || y == POND_LAST;
  return rim ? POND_RIM : POND_FLOOR;
}

XbtDesign pond_design(const std::string& grass, const std::string& pond, const std::string& family) {
  XbtDesign d;
  d.width = d.height = SIDE;
  d.terrain_names = {grass, pond};
  d.corners.resize(std::size_t(SIDE + 1) * (SIDE + 1));
  for (int y = 0; y <= SIDE; ++y)
    for (int x = 0; x <= SIDE; ++x) {
      const float z = corner_height(x, y);
      d.corners[std::size_t(x + y * (SIDE + 1))] = {static_cast<std::uint8_t>(z < 0.0f ? 2 : 1), z};
    }
  d.cells.resize(std::size_t(SIDE) * SIDE);
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      const bool ring = x == 0 || y == 0 || x == SIDE - 1 || y == SIDE - 1;
      d.cells[std::size_t(x + y * SIDE)] = ring ? 255 : 1;
    }
  for (const Piece& p : PIECES) d.entries.push_back({"", piece_type(p, family), p.direction, p.x, p.y, 0, 0.0f, 0.0f});
  return d;
}

}  // namespace

std::vector<std::uint8_t> exhibit_design_file(const std::vector<std::string>& args) {
  if (args.size() != 3 && args.size() != 4)
    throw KitError("exhibit_design: give a name, a ground terrain, a pond terrain and perhaps a fence family");
  const std::string family = args.size() == 4 ? args[3] : std::string(WOODEN, std::strlen(WOODEN) - 1);
  if (family.empty() || family.size() > 8 || family.find('_') != std::string::npos)
    throw KitError("exhibit_design: the fence family \"" + family + "\" is not a name of 1 to 8 characters");
  XbtHeader header;
  header.display_name = args[0];
  for (char& c : header.display_name)
    if (c == '_') c = ' ';
  for (const Piece& p : PIECES) {
    const std::string type = piece_type(p, family);
    bool listed = false;
    for (const std::string& n : header.item_type_names) listed |= n == type;
    if (!listed) header.item_type_names.push_back(type);
  }
  std::vector<std::uint8_t> out;
  write_xbt(out, header, pond_design(args[1], args[2], family));
  return out;
}

std::vector<std::uint8_t> exhibit_picture_file(const std::vector<std::string>&) {
  constexpr std::uint32_t SIZE = 128, ROWS = 96, CELL = ROWS / SIDE;
  constexpr std::uint32_t LEFT = (SIZE - CELL * SIDE) / 2;
  std::vector<std::uint32_t> pixels(std::size_t(SIZE) * SIZE, 0x000000);
  for (std::uint32_t py = 0; py < ROWS; ++py)
    for (std::uint32_t px = LEFT; px < LEFT + CELL * SIDE; ++px) {
      const int x = int((px - LEFT) / CELL), y = int(py / CELL);
      const bool ring = x == 0 || y == 0 || x == SIDE - 1 || y == SIDE - 1;
      const float z = (corner_height(x, y) + corner_height(x + 1, y) + corner_height(x, y + 1) +
                       corner_height(x + 1, y + 1)) / 4.0f;
      pixels[std::size_t(py) * SIZE + px] = ring ? 0x8A6A44 : z <= -16.0f ? 0x3A6EA5 : 0x4F8A32;
    }
  return jpeg_picture(SIZE, SIZE, pixels);
}

}  // namespace datakit
