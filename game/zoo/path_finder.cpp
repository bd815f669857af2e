/*
 * Finds a walking route and turns it into a list of turning points. set_mover stores the mover and
 * compiles its cell test; find_path then checks the arguments, tries the remembered failures,
 * frees the cells it was told to, runs the search and puts the cells back. The search leaves its
 * nodes linked by parent, and retrieve follows those links from the result, or from the closest
 * node after a failure. init has to come first, and retrieve belongs before the next find_path,
 * which resets the nodes and the result.
 */
#include "game/zoo/path_finder.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/zoo/walk_changes.h"
#include "game/zoo/zoo.h"

PathFinder path_finder;

namespace {

// Indexed by direction: even numbers are straight steps, odd ones diagonal. Direction 3, for
// example, is (1, 1), right and down.
constexpr int DX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int DY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
// Offsets from the heading, in the order the candidates are listed; they are
// visited from the last to the first so straight ahead is filed last.
constexpr int CANDIDATES[8] = {0, 1, -1, 2, -2, 3, -3, 4};
// Counted in expansions: a search that uses the default budget of 8000 polls at 400, 900, 1400 and
// so on up to 7900, 16 times in all.
constexpr int FIRST_POLL = 400;
constexpr int POLL_EVERY = 500;
constexpr int LAST_BUCKET = PathFinder::BUCKETS - 1;

int sign(int v) { return (v > 0) - (v < 0); }

// The direction of a step (dx, dy), each -1 to 1, indexed (dy + 1) * 3 + dx + 1.
constexpr int STEP_DIRECTION[9] = {7, 0, 1, 6, 0, 2, 5, 4, 3};

}  // namespace

PathFinder::PathFinder() = default;

PathFinder::~PathFinder() { deinit(); }

void PathFinder::init() {
  // New pools come zeroed from calloc, whose fresh pages the system maps at
  // their first touch: the grid rows no zoo reaches are never written, and
  // zeroing all 4 MB was a tenth of loading the game. Kept ones are cleared.
  if (!pools_) {
    // Zero bytes are the same as a default PathNode, so no constructor has to run. The memory
    // comes from calloc and so must go back through free, which is what FreePools does.
    pools_.reset(static_cast<Pools*>(std::calloc(1, sizeof(Pools))));
    if (!pools_) throw std::bad_alloc();
  } else {
    // search_ goes back to 0 below, so old stamps must go: a cell still stamped 1 would look taken
    // to the first new search.
    std::fill(std::begin(pools_->grid), std::end(pools_->grid), PathNode{});
  }
  if (!scratch_) scratch_ = std::make_unique<std::int16_t[]>(SCRATCH_SIZE);
  if (!failures_) failures_ = std::make_unique<FailedSearch[]>(REMEMBERED);
  forget_failures();
  search_ = 0;
  pool_count_ = 0;
  start_ = nullptr;
  zoo_ = nullptr;
  result_ = nullptr;
}

// replay_ points into failures_, so both are dropped together. With pools_ gone find_path refuses
// every search until init runs again.
void PathFinder::deinit() {
  failures_.reset();
  pending_slot_ = -1;
  replay_ = nullptr;
  scratch_.reset();
  pools_.reset();
  pool_count_ = 0;
  result_ = nullptr;
  closed_ = 0;
  std::fill(std::begin(buckets_), std::end(buckets_), 0);
}

void PathFinder::set_mover(std::int16_t width, std::int16_t height, std::int32_t mode, std::int32_t variation,
                           std::int16_t area_id, StopTest stop_test) {
  mover_w_ = width;
  mover_h_ = height;
  mode_ = mode;
  variation_ = variation;
  area_id_ = area_id;
  stop_test_ = stop_test;
  // Comes last because it reads the mode_ and area_id_ just stored; the rule then serves each
  // search until the next set_mover.
  make_cell_rule();
}

// The tests of mover_allows and class_allows (the latter not for roads) as
// masks over the area and flags words, the occupancy test as a set of values.
void PathFinder::make_cell_rule() {
  CellRule r;
  r.area_mask = ZooCell::ID_MASK;
  // An id no cell holds, or inside and outside at once, lets nothing pass.
  const bool impossible = area_id_ < 0 || ((mode_ & PATH_OUTSIDE_ONLY) && (mode_ & PATH_INSIDE_ONLY));
  r.area_want = impossible ? 0x10000u : static_cast<std::uint32_t>(area_id_);
  // Puts a flag under the mask and says whether it must be set or clear. PATH_INSIDE_ONLY masks
  // CELL_OUTSIDE without wanting it, so a cell that has the flag fails the comparison.
  const auto require = [&r](std::uint16_t flag, bool on) {
    r.flags_mask |= flag;
    if (on) r.flags_want |= flag;
  };
  if (mode_ & PATH_OUTSIDE_ONLY) require(CELL_OUTSIDE, true);
  if (mode_ & PATH_INSIDE_ONLY) require(CELL_OUTSIDE, false);
  if (mode_ & PATH_NO_ROAD_EDGE) require(CELL_ROAD_EDGE, false);
  const int test = mode_ & PATH_TEST_MASK;
  if (test != PATH_TEST_ROAD) {
    if (mode_ & PATH_CLASS_HUMAN) {
      r.area_mask |= ZooCell::HUMAN_PASSABLE;
      r.area_want |= ZooCell::HUMAN_PASSABLE;
    }
    if (mode_ & PATH_CLASS_ANIMAL) require(CELL_ANIMAL, true);
    if (mode_ & PATH_CLASS_SWIMMER) require(CELL_SWIMMER, true);
  }
  const std::uint8_t free_or_gate = (1u << OCCUPANCY_FREE) | (1u << OCCUPANCY_GATE);
  // One bit for each occupancy value, so the set can admit values 0 to 7. The first choice admits
  // whatever is not an item, the second just free cells and gates.
  r.occupancies = test == PATH_TEST_NOT_BLOCKED ? std::uint8_t(~(1u << OCCUPANCY_ITEM)) : free_or_gate;
  r.needs_road = test == PATH_TEST_ROAD;
  rule_ = r;
}

bool PathFinder::find_path(Zoo& zoo, int sx, int sy, int gx, int gy, int x1, int y1, int x2, int y2,
                           bool free_own, bool free_rect, std::int32_t budget, std::int32_t tolerance) {
  // Lets go of the last search's answer. A failure whose route was not read out by now stays
  // unremembered, since its record was marked invalid when it was begun.
  replay_ = nullptr;
  pending_slot_ = -1;
  zoo_ = &zoo;
  width_ = zoo.width;
  height_ = zoo.height;
  // Refusals end the search as if its budget were spent: false, and the
  // start (when there is one) is the closest node.
  const bool fits = pools_ && width_ <= GRID_SIDE && height_ <= GRID_SIDE && mover_w_ >= 1 && mover_h_ >= 1 &&
                    sx >= 0 && sy >= 0 && sx + mover_w_ <= width_ && sy + mover_h_ <= height_;
  if (!fits) {
    // Without this a refused search would leave the previous result in place and retrieve would
    // hand out its route. Afterwards there are no nodes, so closest_node gives null.
    if (pools_) reset_search();
    return false;
  }
  start_x_ = sx;
  start_y_ = sy;
  goal_x_ = gx;
  goal_y_ = gy;
  const long long columns = free_rect && x2 >= x1 ? (long long)x2 - x1 + 1 : 0;
  const long long rows = free_rect && y2 >= y1 ? (long long)y2 - y1 + 1 : 0;
  // scratch_ has one slot for each cell of the rectangle, so a larger one is turned down before a
  // cell is touched: 30 by 30 is 900 and fits, 31 by 30 is not accepted.
  if (columns * rows > SCRATCH_SIZE) {
    search(0, -1);
    return false;
  }
  const SearchKey key{&zoo, sx, sy, gx, gy, x1, y1, x2, y2, budget, tolerance, mode_, area_id_,
                      mover_w_, mover_h_, free_own, free_rect, stop_test_};
  const bool rememberable = variation_ == 0 && failures_;
  if (rememberable && answer_from_memory(zoo, key)) return false;
  const int ex = sx + mover_w_ - 1, ey = sy + mover_h_ - 1;
  if (free_own) zoo.mark_unit_footprint(sx, sy, ex, ey, false);
  if (free_rect) free_rectangle(x1, y1, x2, y2, sx, sy);
  // The key was built from the budget as passed, so 0 and 8000 are remembered separately although
  // they search alike.
  if (budget <= 0) budget = DEFAULT_BUDGET;
  // The cap keeps the nodes within MAX_NODES: the start, 8 from its expansion and 5 from each of
  // the other 17998 make 89999 at most.
  const bool reached = search(std::min(budget, MAX_BUDGET), tolerance);
  if (free_own) zoo.mark_unit_footprint(sx, sy, ex, ey, true);
  if (free_rect) restore_rectangle(x1, y1, x2, y2, sx, sy);
  // A failure that ended at no node (not at a stop) is remembered once its
  // route has been read out.
  if (!reached && !result_ && rememberable) {
    pending_slot_ = static_cast<int>(slot_of(key));
    FailedSearch& f = failures_[static_cast<std::size_t>(pending_slot_)];
    f.valid = false;
    f.key = key;
    // Read after the footprint and the rectangle were put back, so whatever this search itself
    // added to the counter does not make its own record stale.
    f.changes = walk_changes;
    f.nodes = pool_count_;
  }
  return reached;
}

std::size_t PathFinder::slot_of(const SearchKey& k) {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(k.zoo);
  // The two flags are packed into one number from 0 to 3. Different keys may share a slot; the
  // newer failure then replaces the older, and the full key comparison on lookup keeps them from
  // being confused.
  for (const std::int64_t v : {k.start_x, k.start_y, k.goal_x, k.goal_y, k.x1, k.y1, k.x2, k.y2, k.budget, k.tolerance,
                               k.mode, k.area_id, std::int32_t{k.width}, std::int32_t{k.height},
                               std::int32_t{k.free_own} * 2 + k.free_rect})
    h = (h ^ static_cast<std::uint64_t>(v)) * 0x100000001B3ull;
  h ^= reinterpret_cast<std::uintptr_t>(k.stop_test);
  // The remainder by 64 looks at the lowest six bits alone, so the high bits are folded down
  // first.
  return static_cast<std::size_t>((h ^ (h >> 29)) % REMEMBERED);
}

// The search's own footprint edits still happen (lifting and marking it
// again is not always a no-op); nothing else does, input polling included.
bool PathFinder::answer_from_memory(Zoo& zoo, const SearchKey& key) {
  const FailedSearch& f = failures_[slot_of(key)];
  if (!f.valid || f.changes != walk_changes || !(f.key == key)) return false;
  if (key.free_own) {
    const int ex = key.start_x + mover_w_ - 1, ey = key.start_y + mover_h_ - 1;
    zoo.mark_unit_footprint(key.start_x, key.start_y, ex, ey, false);
    zoo.mark_unit_footprint(key.start_x, key.start_y, ex, ey, true);
  }
  // Has to come before the lines below: it clears the nodes and the result of the last search, and
  // would also zero the node count that is taken over from the record.
  reset_search();
  replay_ = &f;
  replay_read_ = false;
  pool_count_ = f.nodes;
  ++remembered_answers_;
  return true;
}

void PathFinder::forget_failures() {
  for (int i = 0; i < REMEMBERED; ++i) failures_[i].valid = false;
  pending_slot_ = -1;
  replay_ = nullptr;
}

// Cells of the rectangle under the mover's start footprint keep their marks;
// cells off the map are counted but left alone.
void PathFinder::free_rectangle(int x1, int y1, int x2, int y2, int sx, int sy) {
  // n counts the skipped cells too, so restore_rectangle finds each value in the same slot. In a
  // rectangle 3 wide, the cell one right and two down from the corner is slot 2 * 3 + 1 = 7.
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x, ++n) {
      // With free_own the footprint is already lifted here. Saving these cells would save them as
      // lifted, and the restore, which runs after the footprint is marked again, would wipe out
      // that mark.
      const bool own = x >= sx && x < sx + mover_w_ && y >= sy && y < sy + mover_h_;
      if (own || !zoo_->in_map(x, y)) continue;
      scratch_[n] = static_cast<std::int16_t>(zoo_->cell(x, y)->occupancy);
      // Put back after the search: not a change of the map (walk_changes).
      zoo_->cell(x, y)->set_occupancy_value(OCCUPANCY_FREE);
    }
}

// Needs the arguments free_rectangle was given and the same mover, or the slots no longer match
// their cells.
void PathFinder::restore_rectangle(int x1, int y1, int x2, int y2, int sx, int sy) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x, ++n) {
      const bool own = x >= sx && x < sx + mover_w_ && y >= sy && y < sy + mover_h_;
      if (own || !zoo_->in_map(x, y)) continue;
      // Puts back the whole saved word, not just the value that was set to free. The trip through
      // int16_t and back keeps the 16 bits as they were.
      zoo_->cell(x, y)->occupancy = static_cast<std::uint16_t>(scratch_[n]);
    }
}

void PathFinder::reset_search() {
  if (search_ == LAST_SEARCH) {
    std::fill(std::begin(pools_->grid), std::end(pools_->grid), PathNode{});
    search_ = 0;
  }
  // A new number empties the grid at once: nodes stamped with another number count as cells
  // without a node.
  ++search_;
  // A width of 100 or 101 gives a stride of 101, and 480 gives 481, the row size Pools is laid out
  // for. The clamp matters for refused searches, whose width may be out of range.
  row_stride_ = std::clamp(width_, 1, GRID_SIDE) | 1;
  // For stride 101 this is 42524429. Index 205 times that, shifted down by 32 bits, gives row 2,
  // and 205 - 2 * 101 leaves column 3.
  row_inverse_ = (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(row_stride_) + 1;
  start_ = nullptr;
  std::fill(std::begin(buckets_), std::end(buckets_), 0);
  lowest_bucket_ = highest_bucket_ = 0;
  closed_ = 0;
  pool_count_ = 0;
  stack_top_ = 0;
  result_ = nullptr;
}

// One step changes this distance by at most 1, which is also its cost, so the estimate does not
// exceed the steps still needed.
int PathFinder::heuristic(int x, int y) const { return Util::chebyshev_distance(x, y, goal_x_, goal_y_); }

int PathFinder::goal_distance(int x, int y) const { return Util::chebyshev_distance(x, y, goal_x_, goal_y_); }

// Sets every field, since the cell may still hold a node of an earlier search. Parent 0 marks the
// start. g fits 16 bits because a route cannot have more steps than there were expansions, 17999
// at most.
PathNode* PathFinder::new_node(PathNode* cell, std::int32_t parent, int g) {
  ++pool_count_;
  cell->search = search_;
  cell->g = static_cast<std::int16_t>(g);
  cell->state = 0;
  cell->successors = 0;
  cell->parent = parent;
  cell->next = 0;
  return cell;
}

bool PathFinder::stop_at(PathNode* node) {
  const int x = x_of(node), y = y_of(node);
  return stop_test_ && stop_test_(*zoo_, x, y, x + mover_w_ - 1, y + mover_h_ - 1);
}

// `budget` expansions at most; a negative tolerance with a budget of 0 only
// seeds the start (the refusals use that).
bool PathFinder::search(int budget, int tolerance) {
  reset_search();
  PathNode* start = start_ = new_node(grid_cell(start_x_, start_y_), 0, 0);
  push_open(start, heuristic(start_x_, start_y_));
  // The push lowered nothing and raised the upper end: for a start 40 from the goal the range is 0
  // to 40. Moving the lower end up spares the scan of the empty buckets.
  lowest_bucket_ = highest_bucket_;
  if (Util::chebyshev_distance(start_x_, start_y_, goal_x_, goal_y_) <= tolerance) {
    result_ = start;
    return true;
  }
  if (stop_at(start)) {
    // False together with a result is how a stop differs from a failure; find_path relies on that
    // when it decides what to remember.
    result_ = start;
    return false;
  }
  // The goal may lie off the map, so this has to be known before its cell is looked up.
  const bool goal_in_map = goal_x_ >= 0 && goal_y_ >= 0 && goal_x_ < width_ && goal_y_ < height_;
  if ((!goal_in_map || !cell_passable(goal_x_, goal_y_)) && heuristic(start_x_, start_y_) == 0) return false;
  int poll_countdown = FIRST_POLL;
  for (int i = 0; i < budget; ++i) {
    PathNode* node = pop_best();
    if (!node) return false;
    // The test is made when a node leaves the queue, not when it is created, so a cheaper way
    // found in between still counts.
    if (goal_distance(x_of(node), y_of(node)) <= tolerance) {
      result_ = node;
      return true;
    }
    if (stop_at(node)) {
      result_ = node;
      return false;
    }
    if (!expand(node)) return false;  // the propagation stack ran over
    if (--poll_countdown == 0) {
      app.poll_input();
      poll_countdown = POLL_EVERY;
    }
  }
  return false;
}

// Used through cell_passable for the goal cell, while steps are tested by cell_passes. A new area
// or flag condition has to be added both here and in make_cell_rule.
bool PathFinder::mover_allows(const ZooCell& c) const {
  if (c.area_id() != area_id_) return false;
  if ((mode_ & PATH_OUTSIDE_ONLY) && !c.has(CELL_OUTSIDE)) return false;
  if ((mode_ & PATH_INSIDE_ONLY) && c.has(CELL_OUTSIDE)) return false;
  return !((mode_ & PATH_NO_ROAD_EDGE) && c.has(CELL_ROAD_EDGE));
}

bool PathFinder::class_allows(const ZooCell& c) const {
  if ((mode_ & PATH_CLASS_HUMAN) && !c.human_passable()) return false;
  if ((mode_ & PATH_CLASS_ANIMAL) && !c.has(CELL_ANIMAL)) return false;
  return !((mode_ & PATH_CLASS_SWIMMER) && !c.has(CELL_SWIMMER));
}

bool PathFinder::cell_passable(int x, int y) const {
  const ZooCell& c = *zoo_->cell(x, y);
  if (!mover_allows(c)) return false;
  const int occupancy = c.occupancy_value();
  return (occupancy == OCCUPANCY_FREE || occupancy == OCCUPANCY_GATE) && class_allows(c);
}

int PathFinder::heading_to_goal(int sx, int sy, int gx, int gy) {
  const int vertical = gy > sy ? 4 : 0;
  if (gx == sx) return vertical;
  const int adx = std::abs(gx - sx), ady = std::abs(gy - sy);
  const int m = std::max(adx, ady);
  const int horizontal = gx > sx ? 2 : 6;
  // A direction is straight when the shorter distance is at most half the longer, otherwise
  // diagonal. For 3 across and 10 down, 6 <= 10 gives straight down; for 6 across and 10 down, 12
  // > 10 gives direction 3.
  if (2 * adx <= m) return vertical;
  if (2 * ady <= m) return horizontal;
  if (horizontal == 2) return vertical == 0 ? 1 : 3;
  return vertical == 0 ? 7 : 5;
}

bool PathFinder::cell_passes(int x, int y) const {
  const ZooCell& c = *zoo_->cell(x, y);
  const bool area = (c.area & rule_.area_mask) == rule_.area_want;
  const bool flags = (c.flags & rule_.flags_mask) == rule_.flags_want;
  const bool occupancy = (rule_.occupancies >> c.occupancy_value()) & 1;
  const bool road = !rule_.needs_road || c.road_piece_id() != 0;
  // The tests are joined with & so that none of them branches; all four are worked out for each
  // cell.
  return area & flags & occupancy & road;
}

// The cells a step in `dir` brings into the footprint: the new row, then the
// new column (a diagonal step tests both; their shared corner once).
bool PathFinder::entering_cells_pass(int dir, int x, int y) const {
  // A 2 by 2 mover at (5, 5) stepping in direction 3 tests (6, 7) and (7, 7) in the new row, then
  // (7, 6) in the new column. (6, 6) is left out because the mover already stands on it.
  const int dx = DX[dir], dy = DY[dir];
  if (dy != 0) {
    const int row = dy < 0 ? y - 1 : y + mover_h_;
    for (int cx = x + dx; cx < x + dx + mover_w_; ++cx)
      if (!cell_passes(cx, row)) return false;
  }
  if (dx != 0) {
    const int column = dx > 0 ? x + mover_w_ : x - 1;
    const int first = dy > 0 ? y + 1 : y;
    const int end = first + mover_h_ - (dy != 0 ? 1 : 0);
    for (int cy = first; cy < end; ++cy)
      if (!cell_passes(column, cy)) return false;
  }
  return true;
}

bool PathFinder::expand(PathNode* node) {
  const int x = x_of(node), y = y_of(node);
  const PathNode* parent = parent_of(node);
  int heading;
  int tries;
  if (!parent) {
    heading = heading_to_goal(x, y, goal_x_, goal_y_);
    tries = 8;
    node->state = static_cast<std::uint8_t>(node->state | PathNode::ALL_AROUND);
  } else {
    // A node reached from (4, 4) at (5, 3) has signs 1 and -1, so index 2 and direction 1. Five
    // tries cover straight ahead and turns of up to 90 degrees to either side.
    heading = STEP_DIRECTION[(sign(y - y_of(parent)) + 1) * 3 + sign(x - x_of(parent)) + 1];
    tries = 5;
  }
  // Kept because the parent may change later, while pass_on needs the heading the successor slots
  // were numbered by. The bits are still zero here, as a node is expanded once.
  node->state = static_cast<std::uint8_t>(node->state | (heading << 2));
  // The anchor may take 0 .. width - w and 0 .. height - h.
  // A mover of one cell steps onto just the cell it goes to.
  const bool one_cell = mover_w_ == 1 && mover_h_ == 1;
  const auto last_x = static_cast<unsigned>(width_ - mover_w_),
             last_y = static_cast<unsigned>(height_ - mover_h_);
  for (int i = tries - 1; i >= 0; --i) {
    // Adding 8 keeps the sum from going negative: heading 0 with candidate -1 becomes direction 7.
    const int dir = (heading + CANDIDATES[i] + 8) & 7;
    const int tx = x + DX[dir], ty = y + DY[dir];
    // As unsigned, -1 becomes a huge number, so one comparison catches both edges of the map.
    if (static_cast<unsigned>(tx) > last_x || static_cast<unsigned>(ty) > last_y) continue;
    PathNode* cell = grid_cell(tx, ty);
    // A cell that already has a node in this search passed its test when the node was made, or is
    // the start, so it is not tested again.
    const bool taken = cell->search == search_;
    if (!taken && !(one_cell ? cell_passes(tx, ty) : entering_cells_pass(dir, x, y))) continue;
    if (!visit_neighbour(node, i, cell, taken, tx, ty)) return false;
  }
  return true;
}

// False when the propagation stack ran over, which ends the search.
bool PathFinder::visit_neighbour(PathNode* node, int slot, PathNode* cell, bool taken, int x, int y) {
  if (node->parent == id_of(cell)) return true;
  const auto successor = static_cast<std::uint8_t>(1u << slot);
  const int cost = node->g + 1;
  if (taken) {
    // Recorded even if this way is no cheaper now: should the node's own cost drop later, pass_on
    // must try this neighbour again.
    node->successors |= successor;
    if (cost < cell->g) {
      cell->parent = id_of(node);
      cell->g = static_cast<std::int16_t>(cost);
      // An open node has no successors yet and keeps its place in the queue; a closed one has to
      // hand its lower cost on.
      if (cell->closed()) return propagate(cell);
    }
    return true;
  }
  if (pool_count_ >= MAX_NODES) return true;  // cannot happen within MAX_BUDGET
  push_open(new_node(cell, id_of(node), cost), cost + heuristic(x, y));
  node->successors |= successor;
  return true;
}

// The successors are found again from the slots of the node's expansion:
// each is the node of a neighbour cell.
bool PathFinder::pass_on(PathNode* node) {
  const int tries = (node->state & PathNode::ALL_AROUND) ? 8 : 5;
  for (int i = tries - 1; i >= 0; --i) {
    if (!(node->successors & (1u << i))) continue;
    const int dir = (node->heading() + CANDIDATES[i] + 8) & 7;
    PathNode* s = grid_cell(x_of(node) + DX[dir], y_of(node) + DY[dir]);
    // The strict comparison makes the spreading end: a node goes on the stack just when its cost
    // has really dropped.
    if (node->g + 1 < s->g) {
      s->g = static_cast<std::int16_t>(node->g + 1);
      s->parent = id_of(node);
      if (!stack_push(s)) return false;
    }
  }
  return true;
}

bool PathFinder::propagate(PathNode* node) {
  if (!pass_on(node)) return false;
  // An explicit stack takes the place of recursion. It is empty on entry, since a finished run
  // drains it and an overflow ends the search. A node can be on it more than once.
  while (PathNode* n = stack_pop())
    if (!pass_on(n)) return false;
  return true;
}

bool PathFinder::stack_push(PathNode* node) {
  if (stack_top_ >= STACK_SIZE) return false;
  pools_->stack[stack_top_++] = node;
  return true;
}

PathNode* PathFinder::stack_pop() { return stack_top_ > 0 ? pools_->stack[--stack_top_] : nullptr; }

void PathFinder::push_open(PathNode* node, int key) {
  const int bucket = key < LAST_BUCKET ? key : LAST_BUCKET;
  const std::int32_t id = id_of(node);
  if (bucket < LAST_BUCKET) {
    // The newest node goes in front, so among equal keys the last one filed is taken first; this
    // is why expand files straight ahead last.
    node->next = buckets_[bucket];
    buckets_[bucket] = id;
  } else {
    // Keys of 960 and above share this bucket, so it is kept in rising order. link is the link to
    // be rewritten, which makes inserting at the head no special case.
    std::int32_t* link = &buckets_[bucket];
    while (*link && queue_key(this->node(*link)) < key) link = &this->node(*link)->next;
    node->next = *link;
    *link = id;
  }
  lowest_bucket_ = std::min(lowest_bucket_, bucket);
  highest_bucket_ = std::max(highest_bucket_, bucket);
}

PathNode* PathFinder::take_best() {
  for (int b = lowest_bucket_; b <= highest_bucket_; ++b) {
    std::int32_t* link = &buckets_[b];
    if (!*link) continue;
    // The second node is taken if the first draw gives 0, otherwise the third if its draw does.
    // Numbers are drawn just when such a node exists, so changing this order changes the random
    // sequence.
    if (variation_) {
      const std::int32_t second = node(*link)->next;
      if (second && util.random(200) == 0)
        link = &node(*link)->next;
      else if (second && node(second)->next && util.random(300) == 0)
        link = &node(second)->next;
    }
    PathNode* taken = node(*link);
    *link = taken->next;
    taken->next = 0;
    // May end up one past highest_bucket_; the scan then finds nothing until push_open widens the
    // range again.
    lowest_bucket_ = buckets_[b] ? b : b + 1;
    return taken;
  }
  return nullptr;
}

PathNode* PathFinder::pop_best() {
  PathNode* node = take_best();
  if (!node) return nullptr;
  // next changes its use here from queue link to closed list link, which works because take_best
  // has already unlinked the node.
  node->next = closed_;
  closed_ = id_of(node);
  node->state = static_cast<std::uint8_t>(node->state | PathNode::CLOSED);
  return node;
}

PathNode* PathFinder::closest_node() {
  if (!pools_ || pool_count_ == 0 || replay_) return nullptr;
  PathNode* best = start_;
  int best_distance = goal_distance(x_of(best), y_of(best));
  const auto weigh = [&](PathNode* n) {
    const int d = goal_distance(x_of(n), y_of(n));
    if (d < best_distance || (d == best_distance && n->g < best->g)) {
      best = n;
      best_distance = d;
    }
  };
  // A node is either in a bucket or in the closed list, so the two loops together weigh the whole
  // search.
  for (int b = lowest_bucket_; b <= highest_bucket_ && b < BUCKETS; ++b)
    for (std::int32_t id = buckets_[b]; id; id = node(id)->next) weigh(node(id));
  for (std::int32_t id = closed_; id; id = node(id)->next) weigh(node(id));
  return best;
}

std::int32_t PathFinder::path_cost(std::int32_t& remaining) {
  if (replay_) {
    // Reading out a live search turns its closest node into the result, after which nothing
    // remains. The replay imitates that: the stored distance before the read-out, 0 after it.
    remaining = replay_read_ && replay_->closest ? 0 : replay_->remaining;
    return replay_->cost;
  }
  if (result_) {
    remaining = 0;
    return result_->g;
  }
  PathNode* n = closest_node();
  remaining = n ? heuristic(x_of(n), y_of(n)) : 0;
  return n ? n->g : 0;
}

RoutePoint* PathFinder::retrieve(std::int32_t& count, std::int32_t& length, RoutePoint*& points,
                                 std::int16_t& capacity) {
  count = 0;
  length = 0;
  if (replay_) return replay_route(count, length, points, capacity);
  FailedSearch* remember = pending_slot_ >= 0 ? &failures_[static_cast<std::size_t>(pending_slot_)] : nullptr;
  // Cleared at once so that a second read-out of the same search does not write the record again.
  pending_slot_ = -1;
  RoutePoint* route = read_out(count, length, points, capacity);
  if (remember) {
    // read_out took the closest node as the result: path_cost's answer.
    remember->cost = result_ ? result_->g : 0;
    remember->remaining = result_ ? heuristic(x_of(result_), y_of(result_)) : 0;
    remember->has_route = route != nullptr;
    remember->closest = result_ != nullptr;
    remember->count = count;
    remember->length = length;
    // count leaves out the start, so there is one point more to copy. The record needs its own
    // copy because the buffer belongs to the caller.
    if (route) remember->points.assign(route, route + count + 1);
    remember->valid = true;
  }
  return route;
}

RoutePoint* PathFinder::replay_route(std::int32_t& count, std::int32_t& length, RoutePoint*& points,
                                     std::int16_t& capacity) {
  const FailedSearch& f = *replay_;
  // From here found and path_cost answer as they would after a real read-out, even if there is no
  // route to return.
  replay_read_ = true;
  if (!f.has_route) return nullptr;
  const auto kept = static_cast<std::int32_t>(f.points.size());
  if (capacity < kept) route_buffer_resize(points, capacity, kept);
  std::copy(f.points.begin(), f.points.end(), points);
  count = f.count;
  length = f.length;
  return points;
}

RoutePoint* PathFinder::read_out(std::int32_t& count, std::int32_t& length, RoutePoint*& points,
                                 std::int16_t& capacity) {
  if (!result_) result_ = closest_node();
  // A result without a parent is the start itself: there is nothing to walk, and the count and
  // length stay 0 as retrieve set them.
  if (!result_ || !result_->parent) return nullptr;

  // Keep the result, every node where the step direction changes, and the start.
  std::int32_t kept = 1;
  // Relinks the parent chain in place so that it skips the nodes within straight runs. The nodes
  // between n and kept_last lie on one line, so the signs give the step direction at any distance.
  PathNode* kept_last = result_;
  for (PathNode* n = parent_of(result_); n; n = parent_of(n)) {
    const PathNode* before = parent_of(n);
    const int x = x_of(n), y = y_of(n);
    const bool turn = !before || sign(x - x_of(before)) != sign(x_of(kept_last) - x) ||
                      sign(y - y_of(before)) != sign(y_of(kept_last) - y);
    if (!turn) continue;
    kept_last->parent = id_of(n);
    kept_last = n;
    ++kept;
  }
  // A buffer holds at most 32767 points: a longer route keeps its start end.
  PathNode* first = result_;
  for (; kept > ROUTE_MAX_POINTS; --kept) first = parent_of(first);
  if (capacity < kept) route_buffer_resize(points, capacity, kept);

  std::int32_t steps = 0;
  std::int32_t i = 0;
  // The route (2, 2), (3, 2), (4, 2), (5, 3) is written as (5, 3), (4, 2), (2, 2). The distances 1
  // and 2 add up to 3 steps, so count is 2 and length 4.
  for (const PathNode* n = first; n; n = parent_of(n), ++i) {
    const int x = x_of(n), y = y_of(n);
    points[i].x = static_cast<std::int16_t>(x);
    points[i].y = static_cast<std::int16_t>(y);
    if (const PathNode* p = parent_of(n)) steps += Util::chebyshev_distance(x, y, x_of(p), y_of(p));
  }
  count = kept - 1;
  length = steps + 1;
  return points;
}
