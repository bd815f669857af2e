/*
 * Keeps a set of map cells as rectangles that share no cell, and adds, subtracts, merges, compares
 * and stores such sets. Adding and subtracting both rest on cut_overlaps; adding then appends the
 * newcomer whole. The list is the first count_ slots of data_, and the slots behind them are spare
 * room. Areas, splitting and merging rely on the rectangles being disjoint, so code that appends
 * directly must keep them so.
 */
#include "game/zoo/rect_list.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"

using namespace byte_order;

RectList::RectList(const CellRect& rect) : data_(GROWTH), count_(1) { data_[0] = rect; }

RectList::RectList(const RectList& other) {
  if (other.count_ == 0) return;
  data_ = other.data_;
  count_ = other.count_;
}

void RectList::assign(const RectList& source) {
  if (source.count_ == 0) {
    clear();
    return;
  }
  // Storage only grows here, so a longer buffer is kept for later appends.
  if (capacity() < source.capacity()) data_.resize(source.data_.size());
  std::copy_n(source.data_.begin(), source.count_, data_.begin());
  count_ = source.count_;
}

// The vector's size serves as the capacity. Fresh slots read as the single cell (0, 0), not as
// empty rectangles, so count_ alone tells what is listed.
void RectList::reserve_slots(std::int32_t slots) { data_.resize(static_cast<std::size_t>(slots)); }

void RectList::append(int x1, int y1, int x2, int y2) {
  if (x1 > x2 || y1 > y2) return;
  if (count_ + 1 > capacity()) reserve_slots(capacity() + GROWTH);
  data_[static_cast<std::size_t>(count_)].set(x1, y1, x2, y2);
  ++count_;
}

// The last rectangle fills the gap, so indices are not stable: code that removes while walking
// must go from the last index down.
void RectList::remove(std::int32_t i) {
  if (count_ == 1) {
    count_ = 0;
    return;
  }
  if (i != count_) rect(i) = rect(count_);
  --count_;
}

// Walking down makes editing in place work: pieces are appended past the walk, and what remove
// moves into slot i is either such a piece or a rectangle already checked. Neither needs another
// look, since pieces share no cell with n.
void RectList::cut_overlaps(const CellRect& n) {
  const int nx1 = n.x1, ny1 = n.y1, nx2 = n.x2, ny2 = n.y2;
  for (std::int32_t i = count_; i >= 1; --i) {
    // A copy, since append may reallocate the storage and remove overwrites the slot.
    const CellRect e = rect(i);
    if (nx2 < e.x1 || e.x2 < nx1 || ny2 < e.y1 || e.y2 < ny1) continue;
    const int ex1 = e.x1, ey1 = e.y1, ex2 = e.x2, ey2 = e.y2;
    // Each bit tells that one edge of e lies within n's span: 1 for x1, 2 for x2, 4 for y1, 8 for
    // y2. An unset bit means e sticks out there by at least one cell, so the strip cut on that
    // side is not empty.
    const int edges = (nx1 <= ex1 && ex1 <= nx2 ? 1 : 0) | (nx1 <= ex2 && ex2 <= nx2 ? 2 : 0) |
                      (ny1 <= ey1 && ey1 <= ny2 ? 4 : 0) | (ny1 <= ey2 && ey2 <= ny2 ? 8 : 0);
    switch (edges) {
      // Cutting (3,3)-(5,5) from (0,0)-(9,9) leaves strips of 30, 40, 9 and 12 cells, 91 of the
      // 100.
      case 0:  // n strictly inside e: nothing else can touch n
        append(ex1, ey1, nx1 - 1, ey2);
        append(nx2 + 1, ey1, ex2, ey2);
        append(nx1, ey1, nx2, ny1 - 1);
        append(nx1, ny2 + 1, nx2, ey2);
        remove(i);
        return;
      case 1:
        append(nx2 + 1, ey1, ex2, ey2);
        append(ex1, ey1, nx2, ny1 - 1);
        append(ex1, ny2 + 1, nx2, ey2);
        break;
      case 2:
        append(ex1, ey1, nx1 - 1, ey2);
        append(nx1, ey1, ex2, ny1 - 1);
        append(nx1, ny2 + 1, ex2, ey2);
        break;
      case 3:
        append(ex1, ey1, ex2, ny1 - 1);
        append(ex1, ny2 + 1, ex2, ey2);
        break;
      case 4:
        append(ex1, ny2 + 1, ex2, ey2);
        append(ex1, ey1, nx1 - 1, ny2);
        append(nx2 + 1, ey1, ex2, ny2);
        break;
      case 5:
        append(ex1, ny2 + 1, ex2, ey2);
        append(nx2 + 1, ey1, ex2, ny2);
        break;
      case 6:
        append(ex1, ny2 + 1, ex2, ey2);
        append(ex1, ey1, nx1 - 1, ny2);
        break;
      case 7:
        append(ex1, ny2 + 1, ex2, ey2);
        break;
      case 8:
        append(ex1, ey1, ex2, ny1 - 1);
        append(ex1, ny1, nx1 - 1, ey2);
        append(nx2 + 1, ny1, ex2, ey2);
        break;
      case 9:
        append(ex1, ey1, ex2, ny1 - 1);
        append(nx2 + 1, ny1, ex2, ey2);
        break;
      case 10:
        append(ex1, ey1, ex2, ny1 - 1);
        append(ex1, ny1, nx1 - 1, ey2);
        break;
      case 11:
        append(ex1, ey1, ex2, ny1 - 1);
        break;
      case 12:
        append(ex1, ey1, nx1 - 1, ey2);
        append(nx2 + 1, ey1, ex2, ey2);
        break;
      case 13:
        append(nx2 + 1, ey1, ex2, ey2);
        break;
      case 14:
        append(ex1, ey1, nx1 - 1, ey2);
        break;
      default:  // 15: e lies inside n
        break;
    }
    remove(i);
  }
}

void RectList::add_all(const RectList& other) {
  for (std::int32_t i = other.count_; i >= 1; --i) add(other.rect(i));
}

void RectList::subtract_all(const RectList& other) {
  for (std::int32_t i = other.count_; i >= 1; --i) cut_overlaps(other.rect(i));
}

RectList RectList::unite(const RectList& a, const RectList& b) {
  RectList out(a);
  out.add_all(b);
  return out;
}

RectList RectList::minus(const RectList& a, const RectList& b) {
  RectList out(a);
  out.subtract_all(b);
  return out;
}

bool RectList::same_cells(const RectList& a, const RectList& b) {
  RectList ca(a), cb(b);
  ca.split_into_cells();
  cb.split_into_cells();
  if (ca.count_ != cb.count_) return false;
  for (std::int32_t i = 1; i <= ca.count_; ++i)
    if (!(ca.rect(i) == cb.rect(i))) return false;
  return true;
}

// Equals the number of cells only while no cell is listed twice.
std::int32_t RectList::area() const {
  std::int64_t total = 0;
  for (std::int32_t i = 1; i <= count_; ++i) total += std::int64_t{rect(i).width()} * rect(i).height();
  // Rectangles read from a file may span the whole 16-bit range.
  return static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

void RectList::split_into_cells() {
  const std::int64_t total = area();
  // A list of map cells is far below the bound; more is not a cell list.
  if (total > MAX_SPLIT_CELLS) return;
  const auto cells = static_cast<std::int32_t>(total);
  if (cells == count_ || cells <= 1) return;
  if (capacity() < count_ + cells) reserve_slots(count_ + cells + GROWTH);
  // Cells are written behind the rectangles still to be read. With 2 rectangles of 5 cells in all
  // they fill slots 2 to 6; slots 5 and 6 then move to 0 and 1, leaving the list in slots 0 to 4.
  std::size_t at = static_cast<std::size_t>(count_);
  for (std::int32_t i = count_; i >= 1; --i) {
    const CellRect r = rect(i);
    for (int x = r.x1; x <= r.x2; ++x)
      for (int y = r.y1; y <= r.y2; ++y) data_[at++].set_point(x, y);
  }
  // The last `count_` cells move to the front; the sequence's start follows them.
  std::copy_n(data_.begin() + cells, count_, data_.begin());
  count_ = cells;
}

// Both starts are tried because a pass stops at its first round without a join. Cells (1,1) and
// (1,2) do not join as a row, so the row start ends with 2 rectangles; the column start makes them
// 1.
void RectList::merge() {
  if (count_ <= 1) return;
  RectList columns(*this);
  merge_pass(1);
  columns.merge_pass(0);
  if (columns.count_ < count_) assign(columns);
}

// Each round sorts, joins neighbours in one direction and flips the direction, until a round joins
// nothing. Cells (1,1), (2,1), (1,2), (2,2) become two rows, then one rectangle. Disjoint
// rectangles never share a first corner, so the sort has no ties and the order is fixed.
void RectList::merge_pass(int mode) {
  std::vector<CellRect> runs(data_.size());
  for (;;) {
    const auto first = data_.begin(), last = data_.begin() + count_;
    if (mode == 0)
      std::sort(first, last, [](const CellRect& a, const CellRect& b) {
        return a.x1 != b.x1 ? a.x1 < b.x1 : a.y1 < b.y1;
      });
    else
      std::sort(first, last, [](const CellRect& a, const CellRect& b) {
        return a.y1 != b.y1 ? a.y1 < b.y1 : a.x1 < b.x1;
      });
    std::int32_t run_count = 0;
    bool joined = false;
    for (std::int32_t i = 0; i < count_; ++i) {
      const CellRect& r = data_[static_cast<std::size_t>(i)];
      CellRect* run = run_count > 0 ? &runs[static_cast<std::size_t>(run_count - 1)] : nullptr;
      const bool continues =
          run && (mode == 0 ? r.x1 == run->x1 && r.x2 == run->x2 && r.y1 == run->y2 + 1
                            : r.y1 == run->y1 && r.y2 == run->y2 && r.x1 == run->x2 + 1);
      if (continues) {
        run->x2 = r.x2;
        run->y2 = r.y2;
        joined = true;
      } else {
        runs[static_cast<std::size_t>(run_count++)] = r;
      }
    }
    mode ^= 1;
    if (!joined) return;
    std::copy_n(runs.begin(), run_count, data_.begin());
    count_ = run_count;
  }
}

bool RectList::inside(const CellRect& r) const {
  for (std::int32_t i = count_; i >= 1; --i)
    if (!rect(i).inside(r)) return false;
  return true;
}

// r is covered when adding it brings no new cell, so the area stays the same.
bool RectList::covers(const CellRect& r) const { return unite(*this, RectList(r)).area() == area(); }

bool RectList::write(File& file) const {
  std::uint8_t head[4];
  put_i32(head, count_);
  if (!file.write(head, sizeof head)) return false;
  if (count_ <= 0) return true;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count_) * RECORD_SIZE);
  for (std::int32_t i = 0; i < count_; ++i) {
    const CellRect& r = data_[static_cast<std::size_t>(i)];
    std::uint8_t* p = bytes.data() + static_cast<std::size_t>(i) * RECORD_SIZE;
    put_i16(p, r.x1);
    put_i16(p + 2, r.y1);
    put_i16(p + 4, r.x2);
    put_i16(p + 6, r.y2);
  }
  return file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

bool RectList::read(File& file) {
  // The count stays 0 until the last record has passed, so a failure part way leaves an empty list
  // whatever the slots hold.
  count_ = 0;
  std::uint8_t head[4];
  if (!file.read(head, sizeof head)) return false;
  const std::int32_t stored = static_cast<std::int32_t>(get_u32(head));
  if (stored <= 0) return true;
  // Checked before allocating, so a damaged count cannot ask for a huge buffer; the 64-bit product
  // cannot wrap.
  if (static_cast<std::uint64_t>(stored) * RECORD_SIZE > file.source_remaining()) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stored) * RECORD_SIZE);
  if (!file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) return false;
  reserve_slots(stored + GROWTH);
  for (std::int32_t i = 0; i < stored; ++i) {
    const std::uint8_t* p = bytes.data() + static_cast<std::size_t>(i) * RECORD_SIZE;
    CellRect& r = data_[static_cast<std::size_t>(i)];
    r.set(get_i16(p), get_i16(p + 2), get_i16(p + 4), get_i16(p + 6));
    // The list never holds an empty rectangle; one in a file is damage.
    if (r.empty()) return false;
  }
  count_ = stored;
  return true;
}
