#pragma once
// A set of map cells kept as disjoint cell rectangles. Adding a rectangle
// first cuts its cells out of those listed and then appends it whole, so no
// cell is listed twice; merging joins the rectangles into as few as it can.
// The ground meshes feed it one flat cell at a time and draw each merged
// rectangle as one quad. Rectangles are addressed from 1; the cut, split and
// merge fix their order exactly (removal moves the last into the gap).
#include <algorithm>
#include <cstdint>
#include <vector>

class File;

struct CellRect {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive

  void set_point(int x, int y) { set(x, y, x, y); }
  void set(int nx1, int ny1, int nx2, int ny2) {
    x1 = static_cast<std::int16_t>(nx1);
    y1 = static_cast<std::int16_t>(ny1);
    x2 = static_cast<std::int16_t>(nx2);
    y2 = static_cast<std::int16_t>(ny2);
  }
  bool empty() const { return x1 > x2 || y1 > y2; }
  std::int32_t width() const { return x2 - x1 + 1; }
  std::int32_t height() const { return y2 - y1 + 1; }
  // Capped: a rectangle read from a file may span the whole 16-bit range.
  std::int32_t area() const {
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{width()} * height(), INT32_MAX));
  }
  // Sharing one cell is enough.
  bool overlaps(const CellRect& o) const { return x2 >= o.x1 && x1 <= o.x2 && y2 >= o.y1 && y1 <= o.y2; }
  bool inside(const CellRect& o) const { return x1 >= o.x1 && x2 <= o.x2 && y1 >= o.y1 && y2 <= o.y2; }
  bool operator==(const CellRect&) const = default;
};

class RectList {
 public:
  static constexpr std::int32_t GROWTH = 256;  // slots added at a time
  static constexpr int RECORD_SIZE = 8;        // bytes of a stored CellRect
  // Most cells split_into_cells writes out.
  static constexpr std::int64_t MAX_SPLIT_CELLS = 1 << 24;

  RectList() = default;
  explicit RectList(const CellRect& rect);
  RectList(const RectList& other);
  RectList& operator=(const RectList& other) {
    if (this != &other) assign(other);
    return *this;
  }

  // Source empty: clear; else grows to the source's capacity when smaller
  // and copies count and rectangles.
  void assign(const RectList& source);
  std::int32_t count() const { return count_; }
  std::int32_t capacity() const { return static_cast<std::int32_t>(data_.size()); }
  // Rectangle i from 1, unchecked.
  CellRect& rect(std::int32_t i) { return data_[static_cast<std::size_t>(i - 1)]; }
  const CellRect& rect(std::int32_t i) const { return data_[static_cast<std::size_t>(i - 1)]; }
  // Count 0; the storage stays.
  void clear() { count_ = 0; }
  // Ignored when empty.
  void append(int x1, int y1, int x2, int y2);
  void remove(std::int32_t i);
  // Takes the rectangle's cells out of every listed one.
  void cut_overlaps(const CellRect& n);
  void add(const CellRect& n) {
    cut_overlaps(n);
    append(n.x1, n.y1, n.x2, n.y2);
  }
  // The other list's rectangles from its last to its first.
  void add_all(const RectList& other);
  void subtract_all(const RectList& other);
  static RectList unite(const RectList& a, const RectList& b);
  static RectList minus(const RectList& a, const RectList& b);
  // Both split into single cells, then equal count and cells in order.
  static bool same_cells(const RectList& a, const RectList& b);
  static bool different_cells(const RectList& a, const RectList& b) { return !same_cells(a, b); }
  std::int32_t area() const;
  void split_into_cells();
  // Two passes, one starting with rows and one with columns; the fewer wins,
  // a tie keeps the row-first result.
  void merge();
  // Every listed rectangle lies within r (true for none).
  bool inside(const CellRect& r) const;
  // Every cell of r is listed.
  bool covers(const CellRect& r) const;

  // The count as 4 bytes, then count 8-byte records; false at a failed write.
  bool write(File& file) const;
  // A count of 0 or less reads as an empty list; a count the file's bytes
  // cannot hold, or an empty rectangle, is refused, leaving the list empty.
  bool read(File& file);

 private:
  void reserve_slots(std::int32_t slots);
  // One pass starting in mode 0 (columns: x1 then y1) or 1 (rows).
  void merge_pass(int mode);

  std::vector<CellRect> data_;  // capacity slots
  std::int32_t count_ = 0;
};
