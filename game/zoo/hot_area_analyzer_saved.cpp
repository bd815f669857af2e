// The hot-area analyser in saved games: image(100); block(32 x c) of its c
// cells; per cell the item scores and the animal scores (6 bytes each) when
// the cell has them; then the blocks of each level in use (4 bytes each).
#include <algorithm>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/zoo.h"

namespace {

// The lists grow by these steps; the stored capacity says so.
constexpr std::int32_t SCORE_STEP = 8;
constexpr std::int32_t BLOCK_STEP = 128;
constexpr int BLOCK_PAIR_SIZE = 4;

// Rounds the count up to a whole number of steps, with one step as the minimum: for step 8, counts
// 0 and 8 give 8 and count 9 gives 16.
std::int32_t stored_capacity(std::size_t count, std::int32_t step) {
  const auto n = static_cast<std::int32_t>(count);
  return std::max(step, (n + step - 1) / step * step);
}

// A vector holds storage when it was ever filled; that is the stored pointer.
template <class T>
HotAreaListMarks list_marks(const std::vector<T>& list, std::int32_t step) {
  if (list.capacity() == 0) return {};
  return {list.data(), static_cast<std::int32_t>(list.size()), stored_capacity(list.size(), step)};
}

// Joins a cell with the marks of its two lists, so that writing and reading go through the same
// field order. The marks must be filled before writing; on reading they receive the stored counts.
struct CellImage {
  HotAreaCell& cell;
  HotAreaListMarks items, animals;
  template <class Io>
  void image_fields(Io& io) {
    cell.image_fields(io, items, animals);
  }
};

// Does for the analyser what CellImage does for a cell: the marks carry the stored fields that the
// analyser has no member for.
struct AnalyzerImage {
  HotAreaAnalyzer& analyzer;
  HotAreaMarks marks;
  template <class Io>
  void image_fields(Io& io) {
    analyzer.image_fields(io, marks);
  }
};

bool write_scores(File& file, const std::vector<HotAreaScore>& list) {
  // The same test as in list_marks: a list stored with a null pointer has no bytes in the file,
  // while an emptied list that still owns storage is marked present with count 0.
  if (list.capacity() == 0) return true;
  std::vector<std::uint8_t> bytes(list.size() * HotAreaScore::SAVED_SIZE);
  for (std::size_t i = 0; i < list.size(); ++i) {
    ImageWriter w(bytes.data() + i * HotAreaScore::SAVED_SIZE, HotAreaScore::SAVED_SIZE);
    const_cast<HotAreaScore&>(list[i]).image_fields(w);
  }
  return file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// A list's count and capacity fit each other and the bytes the file has left.
bool list_fits(File& file, bool present, std::int32_t count, std::int32_t capacity, int element_size) {
  // A null pointer is accepted only with count 0.
  if (count < 0 || capacity < 0 || count > capacity || (count > 0 && !present)) return false;
  // Checked before any buffer is sized from the count, so a damaged count cannot ask for a huge
  // allocation. The product is taken in 64 bits so it cannot overflow.
  return std::uint64_t(count) * std::uint64_t(element_size) <= file.source_remaining();
}

bool read_scores(File& file, bool present, const HotAreaListMarks& marks, std::vector<HotAreaScore>& out) {
  if (!list_fits(file, present, marks.count, marks.capacity, HotAreaScore::SAVED_SIZE)) return false;
  // A present list with count 0 carries on: the reserve of at least 1 below gives it storage, so a
  // later write marks it present again.
  if (!present) return true;
  std::vector<std::uint8_t> bytes(std::size_t(marks.count) * HotAreaScore::SAVED_SIZE);
  if (!file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) || file.ended_early()) return false;
  // Room as stored, but never far past what the list holds.
  out.reserve(std::size_t(std::max(1, std::min(marks.capacity, marks.count + SCORE_STEP))));
  out.resize(std::size_t(marks.count));
  for (std::size_t i = 0; i < out.size(); ++i) {
    ImageReader r(bytes.data() + i * HotAreaScore::SAVED_SIZE, HotAreaScore::SAVED_SIZE);
    out[i].image_fields(r);
    // A NaN or infinite score would spread into the cell's total and upset the comparisons in
    // insert_block.
    if (!r.floats_finite()) return false;
  }
  return true;
}

}  // namespace

// Fills the marks first, since the image goes out ahead of the data they describe. The const_casts
// are there because image_fields takes mutable references to serve reading as well.
bool HotAreaAnalyzer::write(File& file) const {
  AnalyzerImage image{const_cast<HotAreaAnalyzer&>(*this), {}};
  HotAreaMarks& m = image.marks;
  m.zoo_id = zoo_ ? zoo_->id : 0;
  m.cells = cells.empty() ? nullptr : cells.data();
  m.cell_count = static_cast<std::int32_t>(cells.size());
  // insert_block keeps at most four levels but read accepts five, so the limit here is the size of
  // the marks' header array.
  if (levels.size() > std::size_t(HotAreaMarks::LEVEL_HEADERS)) return false;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const HotAreaListMarks list = list_marks(levels[i].blocks, BLOCK_STEP);
    m.levels[i] = {levels[i].score, list.list, list.capacity, list.count};
  }
  m.level_count = static_cast<std::int32_t>(levels.size());
  if (!write_image(file, image, SAVED_SIZE)) return false;

  if (!cells.empty()) {
    std::vector<std::uint8_t> bytes(cells.size() * HotAreaCell::SAVED_SIZE);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      HotAreaCell& c = const_cast<HotAreaCell&>(cells[i]);
      CellImage cell{c, list_marks(c.items, SCORE_STEP), list_marks(c.animals, SCORE_STEP)};
      ImageWriter w(bytes.data() + i * HotAreaCell::SAVED_SIZE, HotAreaCell::SAVED_SIZE);
      cell.image_fields(w);
    }
    if (!file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) return false;
    // These lists follow the whole block of cells, items before animals for each cell; read_scores
    // relies on that order.
    for (const HotAreaCell& c : cells)
      if (!write_scores(file, c.items) || !write_scores(file, c.animals)) return false;
  }
  for (const HotAreaLevel& level : levels) {
    // Matches the null pointer list_marks stored for this level, which makes read skip it too.
    if (level.blocks.capacity() == 0) continue;
    std::vector<std::uint8_t> bytes(level.blocks.size() * BLOCK_PAIR_SIZE);
    for (std::size_t i = 0; i < level.blocks.size(); ++i) {
      ImageWriter w(bytes.data() + i * BLOCK_PAIR_SIZE, BLOCK_PAIR_SIZE);
      w.i16(level.blocks[i].first).i16(level.blocks[i].second);
    }
    if (!file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) return false;
  }
  return true;
}

// Loads everything into a temporary analyser and swaps it in only after the last check, so a
// failure leaves this one as it was, though the file position has moved on.
bool HotAreaAnalyzer::read(File& file) {
  if (!zoo_) return false;
  HotAreaAnalyzer loaded;
  AnalyzerImage image{loaded, {}};
  const HotAreaMarks& m = image.marks;
  StoredImage stored;
  if (!stored.read(file, image, SAVED_SIZE)) return false;
  // One cell per road block of this zoo, as init laid them out.
  if (m.zoo_id != zoo_->id || loaded.cols != cols || loaded.rows != rows) return false;
  // The cell table's size and presence must agree with the live grid, because the number of cell
  // bytes read below comes from this analyser and not from the file.
  if (m.cell_count != std::int32_t(cells.size()) || stored.had(&m.cells) != !cells.empty()) return false;
  // The level count is bounded before it indexes the marks. A cursor of 0 is valid, since process
  // advances it before use.
  if (m.level_count < 0 || m.level_count > HotAreaMarks::LEVEL_HEADERS || loaded.cursor < 0) return false;

  loaded.cells.resize(cells.size());
  if (!cells.empty()) {
    std::vector<std::uint8_t> bytes(cells.size() * HotAreaCell::SAVED_SIZE);
    if (!file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) || file.ended_early()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      CellImage c{loaded.cells[i], {}, {}};
      ImageReader r(bytes.data() + i * HotAreaCell::SAVED_SIZE, HotAreaCell::SAVED_SIZE);
      c.image_fields(r);
      // The two read_scores calls must run in this order, as each takes its bytes from the file's
      // current position. Presence is looked up by the address of the pointer field just read.
      if (!r.floats_finite() || !read_scores(file, r.had(&c.items.list), c.items, c.cell.items) ||
          !read_scores(file, r.had(&c.animals.list), c.animals, c.cell.animals))
        return false;
    }
  }
  for (std::int32_t n = 0; n < m.level_count; ++n) {
    // Must stay a reference: had is asked about the address of the field inside the marks, which a
    // copy would not share.
    const HotAreaLevelMarks& l = m.levels[n];
    const bool present = stored.had(&l.blocks);
    if (!list_fits(file, present, l.count, l.capacity, BLOCK_PAIR_SIZE)) return false;
    HotAreaLevel& level = loaded.levels.emplace_back();
    level.score = l.score;
    if (!present) continue;
    std::vector<std::uint8_t> bytes(std::size_t(l.count) * BLOCK_PAIR_SIZE);
    if (!file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) || file.ended_early()) return false;
    // Limits the room taken on the stored capacity's word: count 3 with capacity 128 reserves 128,
    // but with capacity 100000 only 131. The minimum of 1 keeps an empty list present for the next
    // write.
    level.blocks.reserve(std::size_t(std::max(1, std::min(l.capacity, l.count + BLOCK_STEP))));
    for (std::int32_t i = 0; i < l.count; ++i) {
      std::int16_t x = 0, y = 0;
      ImageReader r(bytes.data() + std::size_t(i) * BLOCK_PAIR_SIZE, BLOCK_PAIR_SIZE);
      r.i16(x).i16(y);
      // Visitors walk to these blocks: each must be a cell of the map.
      if (!zoo_->in_map(x, y)) return false;
      level.blocks.emplace_back(x, y);
    }
  }
  // cols and rows need no copy, having been found equal above; zoo_ and scorings keep their
  // present values.
  cells.swap(loaded.cells);
  levels.swap(loaded.levels);
  cursor = loaded.cursor;
  return true;
}
