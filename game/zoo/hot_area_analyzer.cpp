/*
 * Scores road blocks a few at a time and ranks them by total. process walks the zoo's road pieces
 * with a cursor that persists between calls, and refresh fills a block's cell through the
 * installed hooks. When the cursor runs past the last piece, rank_hot_areas rebuilds the levels
 * from the cells, so between passes the levels keep the previous ranking. init must run first, as
 * process does nothing without a zoo.
 */
#include "game/zoo/hot_area_analyzer.h"

#include "game/zoo/zoo.h"

namespace {
HotAreaHooks default_hooks;
HotAreaHooks* current_hooks = &default_hooks;
}  // namespace

HotAreaHooks& hot_area_hooks() { return *current_hooks; }
void set_hot_area_hooks(HotAreaHooks* hooks) { current_hooks = hooks ? hooks : &default_hooks; }

// Assigning {} would keep the storage: swap it out.
void HotAreaCell::free() {
  std::vector<HotAreaScore>().swap(items);
  std::vector<HotAreaScore>().swap(animals);
}

void HotAreaAnalyzer::init(Zoo& zoo) {
  zoo_ = &zoo;
  // Rounds up so a partial block at the edge gets a cell: width 10 gives 3 columns.
  cols = zoo.width > 0 ? static_cast<std::int16_t>((zoo.width - 1) / 4 + 1) : 0;
  rows = zoo.height > 0 ? static_cast<std::int16_t>((zoo.height - 1) / 4 + 1) : 0;
  cells.assign(std::size_t(cols) * std::size_t(rows), HotAreaCell{});
  levels.clear();
  cursor = 0;
}

void HotAreaAnalyzer::release() {
  for (HotAreaCell& c : cells) c.free();
  cells = {};
  levels = {};
  cols = rows = 0;
  cursor = 0;
  zoo_ = nullptr;
}

HotAreaCell* HotAreaAnalyzer::cell(int x, int y) {
  // Negatives need their own test because division truncates towards zero: -3 / 4 would land in
  // column 0.
  if (x < 0 || y < 0 || x / 4 >= cols || y / 4 >= rows) return nullptr;
  return &cells[std::size_t(x / 4 + (y / 4) * cols)];
}

void HotAreaAnalyzer::process() {
  scorings = 0;
  if (!zoo_) return;
  RoadPieceArray& pieces = zoo_->road_piece_array;
  for (int step = 1; step <= STEP_BUDGET; ++step) {
    if (++cursor > pieces.size()) {
      cursor = 1;
      rank_hot_areas();
    }
    const RoadPiece* piece = pieces.get(cursor);
    if (!piece) continue;
    HotAreaCell* c = cell(piece->x, piece->y);
    if (!c) continue;  // a piece off this zoo's grid is left alone
    if (refresh(*c, piece->x, piece->y, piece->outside == 1)) {
      ++scorings;
      // With the loop's own increment a scoring costs six steps, so the scorings start at steps 1,
      // 7, 13, 19, 25 and 31: at most six per call.
      step += SCORING_STEPS - 1;
    }
    c->total = 0.0f;
    for (const HotAreaScore& s : c->items) c->total += s.score;
    for (const HotAreaScore& s : c->animals) c->total += s.score;
  }
}

bool HotAreaAnalyzer::refresh(HotAreaCell& c, std::int16_t x, std::int16_t y, bool outside) {
  HotAreaHooks& hooks = hot_area_hooks();
  c.stamp = hooks.clock_ms();
  c.items.clear();
  c.animals.clear();
  // The lists are already cleared, so an outside block totals 0 and stays out of the ranking.
  if (outside) return false;
  near_.clear();
  hooks.items_at_block(*zoo_, x, y, near_);
  for (auto it = near_.rbegin(); it != near_.rend(); ++it) {
    HotAreaScore score;
    if (*it && hooks.task_for_item(**it) && hooks.item_score(*zoo_, **it, score)) c.items.push_back(score);
  }
  hooks.animals_viewing(*zoo_, x, y, c.animals);
  return true;
}

void HotAreaAnalyzer::rank_hot_areas() {
  levels.clear();
  for (int x = 0; x < cols * 4; x += 4)
    for (int y = 0; y < rows * 4; y += 4) {
      const float total = cell(x, y)->total;
      if (total > 0.0f) insert_block(total, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
}

void HotAreaAnalyzer::insert_block(float total, std::int16_t x, std::int16_t y) {
  std::size_t n = 0;
  while (n < levels.size() && levels[n].score > total) ++n;
  // n is the first level not above total; an equal score joins that level instead of opening one.
  // With levels 9, 7, 5, 3 a total of 6 drops the 3 and goes in at index 2, giving 9, 7, 6, 5.
  if (n == levels.size() || levels[n].score < total) {
    if (n >= std::size_t(MAX_LEVELS)) return;  // below the fourth level
    HotAreaLevel level;
    if (levels.size() == std::size_t(MAX_LEVELS)) {
      // The dropped fifth level hands its memory on.
      level.blocks = std::move(levels.back().blocks);
      level.blocks.clear();
      levels.pop_back();
    }
    level.score = total;
    levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(n), std::move(level));
  }
  levels[n].blocks.emplace_back(x, y);
}
