#pragma once
// A finished enclosure taken out of a zoo to be stored and built again
// elsewhere: the corner heights and terrain types around a cage, a mask of
// the cells that belong to it, and the items that stand in it or fence it.
// Placing turns it by r eighths (0, 2, 4 or 6) and either tests the place
// and prices it, or builds it into an ExhibitPlaceCommand.
#include <cstdint>
#include <string>
#include <vector>

class Cage;
class ExhibitPlaceCommand;
class Zoo;

// Cell codes of a design.
enum : std::uint8_t {
  EXHIBIT_CELL_NONE = 0,
  EXHIBIT_CELL_CAGE = 1,
  EXHIBIT_CELL_RING = 255,  // not the cage's, but next to a cell that is
};

struct ExhibitCorner {
  float z = 0.0f;
  std::uint8_t terrain = 0;  // terrain type, the corner flags not kept
};

struct ExhibitEntry {
  std::string name;  // the item's custom name; empty for none
  std::int16_t item_type = 0;
  std::uint8_t direction = 0;  // 0-7 in the design's frame
  std::int16_t x = 0, y = 0;   // top-left tile from the design's cell (0, 0)
  std::int16_t face = 0;
  float height_offset = 0.0f;
  float damage = 0.0f;
};

class ExhibitDesign {
 public:
  // Heights a placed corner is held to.
  static constexpr float LOWEST_Z = -40.0f, HIGHEST_Z = 448.0f;
  // The T_INTER hint texts of a refused place.
  enum Hint : std::int32_t {
    HINT_OFF_MAP = 76,
    HINT_OCCUPIED = 77,
    HINT_ROAD = 78,
    HINT_OTHER_CAGE = 79,
    HINT_DOOR_SPACE = 80,
    HINT_USE_POINT = 81,
    HINT_DOOR_BLOCKED = 82,
    HINT_CASH = 83,
    HINT_NOT_EDITABLE = 107,
    HINT_VISITOR = 111,
  };

  void release();
  void reset() { release(); }

  // Replaces the content with the cage's surroundings: its rectangle grown
  // by one cell and cut to the map, and the items in it or fencing it.
  void capture(const Cage& cage);
  // Without a command: tests the place and answers the cost, or -1 after
  // setting the zoo view's hint. With one: builds the design, records it in
  // the command and answers the cost. A rotation other than 0, 2, 4 or 6 is
  // -1 without a hint.
  float place(Zoo& zoo, int px, int py, int r, ExhibitPlaceCommand* command) const;
  // Entry n (from 1) names an item type the zoo's firm has not researched.
  bool item_locked(const Zoo& zoo, int n) const;
  bool has_locked_items(const Zoo& zoo) const;

  // The placed extent of a design turned by r.
  int extent_x(int r) const { return r == 2 || r == 6 ? height : width; }
  int extent_y(int r) const { return r == 2 || r == 6 ? width : height; }
  // An entry's facing once the design is turned by r.
  static std::uint8_t placed_direction(int r, std::uint8_t direction) {
    return static_cast<std::uint8_t>((r + direction) % 8);
  }

  // Element access: corners 0..width by 0..height, cells 0..width-1 by
  // 0..height-1, entries from 1. Callers keep inside.
  ExhibitCorner& corner(int x, int y) { return corners[std::size_t(x + y * (width + 1))]; }
  const ExhibitCorner& corner(int x, int y) const { return corners[std::size_t(x + y * (width + 1))]; }
  std::uint8_t& cell(int x, int y) { return cells[std::size_t(x + y * width)]; }
  std::uint8_t cell(int x, int y) const { return cells[std::size_t(x + y * width)]; }
  const ExhibitEntry& item_entry(int n) const { return entries[std::size_t(n - 1)]; }
  std::int32_t count() const { return static_cast<std::int32_t>(entries.size()); }
  // Sizes the grids for a width and height (corners and cells zeroed).
  void allocate(int w, int h);

  std::vector<ExhibitCorner> corners;
  std::vector<std::uint8_t> cells;
  std::int16_t width = 0, height = 0;
  std::vector<ExhibitEntry> entries;

 private:
  bool test_cells(Zoo& zoo, int px, int py, int r) const;
  float place_terrain(Zoo& zoo, int px, int py, int r, bool build) const;
  bool place_items(Zoo& zoo, int px, int py, int r, ExhibitPlaceCommand* command, float& cost) const;
};
