#pragma once
// The analyser that tells visitors where the zoo is worth walking to. It keeps
// one cell per 4 x 4 road block position, scores a few road blocks per tick
// (the usable items around the block and the animals of the cages that view
// it) and, after each pass over all road pieces, ranks the blocks by total
// into up to four score levels.
#include <cstdint>
#include <utility>
#include <vector>

class File;
class Item;
class Zoo;

// An item kind (items) or a species id (animals) with its score.
struct HotAreaScore {
  static constexpr int SAVED_SIZE = 6;
  std::int16_t key = 0;
  float score = 0.0f;
  template <class Io>
  void image_fields(Io& io) {
    io.i16(key).f32(score);
  }
};

// Saved games store a list as a pointer, a count and a capacity; the lists
// here are vectors, so these marks stand for them in the stored images.
struct HotAreaListMarks {
  const void* list = nullptr;
  std::int32_t count = 0;
  std::int32_t capacity = 0;
};
struct HotAreaLevelMarks {
  float score = 0.0f;
  const void* blocks = nullptr;
  std::int32_t capacity = 0;
  std::int32_t count = 0;
};

struct HotAreaCell {
  static constexpr int SAVED_SIZE = 32;
  std::uint32_t stamp = 0;  // game-time clock (ms) at the last refresh
  float total = 0.0f;
  std::vector<HotAreaScore> items;
  std::vector<HotAreaScore> animals;

  void free();
  template <class Io>
  void image_fields(Io& io, HotAreaListMarks& item_marks, HotAreaListMarks& animal_marks) {
    io.u32(stamp).f32(total);
    io.pointer(item_marks.list).i32(item_marks.count).i32(item_marks.capacity);
    io.pointer(animal_marks.list).i32(animal_marks.count).i32(animal_marks.capacity);
  }
};

// A score and every block (top-left cell) whose total equals it.
struct HotAreaLevel {
  float score = 0.0f;
  std::vector<std::pair<std::int16_t, std::int16_t>> blocks;
};

// What the analyser asks of the visitors, items and animals, registered as
// they land. The defaults find nothing to score.
class HotAreaHooks {
 public:
  virtual ~HotAreaHooks() = default;
  // The items a visitor on the road block at (x, y) can use.
  virtual void items_at_block(Zoo& /*zoo*/, int /*x*/, int /*y*/, std::vector<Item*>& /*items*/) {}
  // Whether a visitor could use the item now (no visitor in particular).
  virtual bool task_for_item(Item& /*item*/) { return false; }
  // The item's kind and score; false skips it (in a cage, kind 104 with no
  // animals in the zoo, ...).
  virtual bool item_score(Zoo& /*zoo*/, Item& /*item*/, HotAreaScore& /*score*/) { return false; }
  // A record per animal (not performing in a theater) of every cage that
  // lists the road block at (x, y) among its viewing roads.
  virtual void animals_viewing(Zoo& /*zoo*/, int /*x*/, int /*y*/, std::vector<HotAreaScore>& /*animals*/) {}
  // The game-time clock in milliseconds.
  virtual std::uint32_t clock_ms() { return 0; }
};

HotAreaHooks& hot_area_hooks();
// nullptr puts the defaults back.
void set_hot_area_hooks(HotAreaHooks* hooks);

// The analyser's stored fields that it keeps otherwise: its zoo's id, the
// cell table, and the five level headers (the fifth spare while ranking).
struct HotAreaMarks {
  static constexpr int LEVEL_HEADERS = 5;
  std::int16_t zoo_id = 0;
  const void* cells = nullptr;
  std::int32_t cell_count = 0;
  HotAreaLevelMarks levels[LEVEL_HEADERS];
  std::int32_t level_count = 0;
};

class HotAreaAnalyzer {
 public:
  static constexpr int STEP_BUDGET = 33;
  static constexpr int SCORING_STEPS = 6;  // a full scoring costs this many steps
  static constexpr int MAX_LEVELS = 4;
  static constexpr int SAVED_SIZE = 100;

  void init(Zoo& zoo);
  void release();
  Zoo* zoo() const { return zoo_; }

  // The cell of the block holding map cell (x, y); null off the grid.
  HotAreaCell* cell(int x, int y);
  // Refreshes the next road pieces within the step budget; once per tick.
  void process();
  // Rebuilds the levels from all cells.
  void rank_hot_areas();

  std::int32_t level_count() const { return static_cast<std::int32_t>(levels.size()); }

  // Saved games (hot_area_analyzer_saved.cpp): image(100), the cells as one
  // block, each cell's two lists, the lists of the levels in use.
  bool write(File& file) const;
  // Into an analyser set up for the zoo (init): the stored grid must be the
  // zoo's, every count must fit its list and the file, and every listed
  // block must lie on the map; anything else fails and changes nothing.
  bool read(File& file);
  template <class Io>
  void image_fields(Io& io, HotAreaMarks& m) {
    io.i16(m.zoo_id).pointer(m.cells).i32(m.cell_count).i16(cols).i16(rows);
    io.each(m.levels, [](auto& level_io, HotAreaLevelMarks& l) {
      level_io.f32(l.score).pointer(l.blocks).i32(l.capacity).i32(l.count);
    });
    io.i32(m.level_count).i16(cursor);
  }

  std::vector<HotAreaCell> cells;  // cols x rows
  std::int16_t cols = 0, rows = 0;
  std::vector<HotAreaLevel> levels;  // best first, at most MAX_LEVELS
  std::int16_t cursor = 0;           // the road-piece slot refreshed last
  std::int32_t scorings = 0;         // full scorings in the last process

 private:
  // Scores the block at (x, y); false when it is outside (nothing scored).
  bool refresh(HotAreaCell& cell, std::int16_t x, std::int16_t y, bool outside);
  void insert_block(float total, std::int16_t x, std::int16_t y);

  Zoo* zoo_ = nullptr;
  std::vector<Item*> near_;  // refresh's scratch, kept so a tick allocates nothing
};
