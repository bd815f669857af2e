#include "game/zoo/path_finder.h"

#include <algorithm>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/zoo/zoo.h"

PathFinder path_finder;

namespace {

constexpr int DX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int DY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
// Offsets from the heading, in the order the candidates are listed; they are
// visited from the last to the first so straight ahead is filed last.
constexpr int CANDIDATES[8] = {0, 1, -1, 2, -2, 3, -3, 4};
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
  if (!pools_) pools_ = std::make_unique<Pools>();
  if (!scratch_) scratch_ = std::make_unique<std::int16_t[]>(SCRATCH_SIZE);
  std::fill(std::begin(pools_->stamps), std::end(pools_->stamps), 0);
  stamp_base_ = 0;
  pool_count_ = 0;
  zoo_ = nullptr;
  result_ = nullptr;
}

void PathFinder::deinit() {
  scratch_.reset();
  pools_.reset();
  pool_count_ = 0;
  result_ = nullptr;
  closed_ = nullptr;
  std::fill(std::begin(buckets_), std::end(buckets_), nullptr);
}

void PathFinder::set_mover(std::int16_t width, std::int16_t height, std::int32_t mode, std::int32_t variation,
                           std::int16_t area_id, StopTest stop_test) {
  mover_w_ = width;
  mover_h_ = height;
  mode_ = mode;
  variation_ = variation;
  area_id_ = area_id;
  stop_test_ = stop_test;
  switch (mode & PATH_TEST_MASK) {
    case PATH_TEST_NOT_BLOCKED: cell_test_ = CellTest::not_blocked; break;
    case PATH_TEST_ROAD: cell_test_ = CellTest::on_road; break;
    default: cell_test_ = CellTest::passable; break;
  }
}

bool PathFinder::find_path(Zoo& zoo, int sx, int sy, int gx, int gy, int x1, int y1, int x2, int y2,
                           bool free_own, bool free_rect, std::int32_t budget, std::int32_t tolerance) {
  zoo_ = &zoo;
  width_ = zoo.width;
  height_ = zoo.height;
  // Refusals end the search as if its budget were spent: false, and the
  // start (when there is one) is the closest node.
  const bool fits = pools_ && width_ <= GRID_SIDE && height_ <= GRID_SIDE && mover_w_ >= 1 && mover_h_ >= 1 &&
                    sx >= 0 && sy >= 0 && sx + mover_w_ <= width_ && sy + mover_h_ <= height_;
  if (!fits) {
    if (pools_) reset_search();
    return false;
  }
  start_x_ = sx;
  start_y_ = sy;
  goal_x_ = gx;
  goal_y_ = gy;
  const long long columns = free_rect && x2 >= x1 ? (long long)x2 - x1 + 1 : 0;
  const long long rows = free_rect && y2 >= y1 ? (long long)y2 - y1 + 1 : 0;
  if (columns * rows > SCRATCH_SIZE) {
    search(0, -1);
    return false;
  }
  const int ex = sx + mover_w_ - 1, ey = sy + mover_h_ - 1;
  if (free_own) zoo.mark_unit_footprint(sx, sy, ex, ey, false);
  if (free_rect) free_rectangle(x1, y1, x2, y2, sx, sy);
  if (budget <= 0) budget = DEFAULT_BUDGET;
  const bool reached = search(std::min(budget, MAX_BUDGET), tolerance);
  if (free_own) zoo.mark_unit_footprint(sx, sy, ex, ey, true);
  if (free_rect) restore_rectangle(x1, y1, x2, y2, sx, sy);
  return reached;
}

// Cells of the rectangle under the mover's start footprint keep their marks;
// cells off the map are counted but left alone.
void PathFinder::free_rectangle(int x1, int y1, int x2, int y2, int sx, int sy) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x, ++n) {
      const bool own = x >= sx && x < sx + mover_w_ && y >= sy && y < sy + mover_h_;
      if (own || !zoo_->in_map(x, y)) continue;
      scratch_[n] = static_cast<std::int16_t>(zoo_->cell(x, y)->occupancy);
      zoo_->set_occupancy(x, y, x, y, OCCUPANCY_FREE);
    }
}

void PathFinder::restore_rectangle(int x1, int y1, int x2, int y2, int sx, int sy) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x, ++n) {
      const bool own = x >= sx && x < sx + mover_w_ && y >= sy && y < sy + mover_h_;
      if (own || !zoo_->in_map(x, y)) continue;
      zoo_->cell(x, y)->occupancy = static_cast<std::uint16_t>(scratch_[n]);
    }
}

void PathFinder::reset_search() {
  stamp_base_ += pool_count_;
  std::fill(std::begin(buckets_), std::end(buckets_), nullptr);
  lowest_bucket_ = highest_bucket_ = 0;
  closed_ = nullptr;
  pool_count_ = 0;
  stack_top_ = 0;
  result_ = nullptr;
  if (stamp_base_ >= STAMP_LIMIT) {
    std::fill(std::begin(pools_->stamps), std::end(pools_->stamps), 0);
    stamp_base_ = 0;
  }
}

int PathFinder::heuristic(int x, int y) const { return Util::chebyshev_distance(x, y, goal_x_, goal_y_); }

int PathFinder::goal_distance(int x, int y) const { return Util::chebyshev_distance(x, y, goal_x_, goal_y_); }

PathNode* PathFinder::new_node(PathNode* parent, int x, int y, int g) {
  PathNode* n = &pools_->nodes[pool_count_++];
  // Every field but the successors, which are read only below their count.
  n->next = nullptr;
  n->parent = parent;
  n->g = static_cast<std::int16_t>(g);
  n->h = heuristic(x, y);
  n->f = g + n->h;
  n->x = static_cast<std::int16_t>(x);
  n->y = static_cast<std::int16_t>(y);
  n->state = PathNode::OPEN;
  pools_->stamps[y * GRID_SIDE + x] = stamp_base_ + pool_count_;
  return n;
}

PathNode* PathFinder::node_at(int x, int y) const {
  const std::int32_t index = pools_->stamps[y * GRID_SIDE + x] - stamp_base_;
  return index > 0 ? &pools_->nodes[index - 1] : nullptr;
}

bool PathFinder::stop_at(PathNode* node) {
  return stop_test_ && stop_test_(*zoo_, node->x, node->y, node->x + mover_w_ - 1, node->y + mover_h_ - 1);
}

// `budget` expansions at most; a negative tolerance with a budget of 0 only
// seeds the start (the refusals use that).
bool PathFinder::search(int budget, int tolerance) {
  reset_search();
  PathNode* start = new_node(nullptr, start_x_, start_y_, 0);
  push_open(start);
  lowest_bucket_ = highest_bucket_;
  if (Util::chebyshev_distance(start_x_, start_y_, goal_x_, goal_y_) <= tolerance) {
    result_ = start;
    return true;
  }
  if (stop_at(start)) {
    result_ = start;
    return false;
  }
  const bool goal_in_map = goal_x_ >= 0 && goal_y_ >= 0 && goal_x_ < width_ && goal_y_ < height_;
  if ((!goal_in_map || !cell_passable(goal_x_, goal_y_)) && start->h == 0) return false;
  int poll_countdown = FIRST_POLL;
  for (int i = 0; i < budget; ++i) {
    PathNode* node = pop_best();
    if (!node) return false;
    if (goal_distance(node->x, node->y) <= tolerance) {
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

bool PathFinder::cell_not_blocked(int x, int y) const {
  const ZooCell& c = *zoo_->cell(x, y);
  return mover_allows(c) && c.occupancy_value() != OCCUPANCY_ITEM && class_allows(c);
}

bool PathFinder::cell_on_road(int x, int y) const {
  const ZooCell& c = *zoo_->cell(x, y);
  if (!mover_allows(c)) return false;
  const int occupancy = c.occupancy_value();
  return (occupancy == OCCUPANCY_FREE || occupancy == OCCUPANCY_GATE) && c.road_piece_id() != 0;
}

int PathFinder::heading_to_goal(int sx, int sy, int gx, int gy) {
  const int vertical = gy > sy ? 4 : 0;
  if (gx == sx) return vertical;
  const int adx = std::abs(gx - sx), ady = std::abs(gy - sy);
  const int m = std::max(adx, ady);
  const int horizontal = gx > sx ? 2 : 6;
  if (2 * adx <= m) return vertical;
  if (2 * ady <= m) return horizontal;
  if (horizontal == 2) return vertical == 0 ? 1 : 3;
  return vertical == 0 ? 7 : 5;
}

bool PathFinder::cell_passes(int x, int y) const {
  switch (cell_test_) {
    case CellTest::not_blocked: return cell_not_blocked(x, y);
    case CellTest::on_road: return cell_on_road(x, y);
    default: return cell_passable(x, y);
  }
}

// The cells a step in `dir` brings into the footprint: the new row, then the
// new column (a diagonal step tests both).
bool PathFinder::entering_cells_pass(int dir, int x, int y) const {
  const int dx = DX[dir], dy = DY[dir];
  if (dy != 0) {
    const int row = dy < 0 ? y - 1 : y + mover_h_;
    for (int cx = x + dx; cx < x + dx + mover_w_; ++cx)
      if (!cell_passes(cx, row)) return false;
  }
  if (dx != 0) {
    const int column = dx > 0 ? x + mover_w_ : x - 1;
    for (int cy = y + dy; cy < y + dy + mover_h_; ++cy)
      if (!cell_passes(column, cy)) return false;
  }
  return true;
}

bool PathFinder::expand(PathNode* node) {
  const int x = node->x, y = node->y;
  int heading;
  int tries;
  if (!node->parent) {
    heading = heading_to_goal(x, y, goal_x_, goal_y_);
    tries = 8;
  } else {
    heading = STEP_DIRECTION[(sign(y - node->parent->y) + 1) * 3 + sign(x - node->parent->x) + 1];
    tries = 5;
  }
  for (int i = tries - 1; i >= 0; --i) {
    const int dir = (heading + CANDIDATES[i] + 8) & 7;
    const int dx = DX[dir], dy = DY[dir];
    if (dy < 0 && y <= 0) continue;
    if (dy > 0 && y + mover_h_ >= height_) continue;
    if (dx > 0 && x + mover_w_ >= width_) continue;
    if (dx < 0 && x <= 0) continue;
    const int tx = x + dx, ty = y + dy;
    PathNode* old = node_at(tx, ty);
    if (!old && !entering_cells_pass(dir, x, y)) continue;
    if (!visit_neighbour(node, tx, ty, old)) return false;
  }
  return true;
}

void PathFinder::add_successor(PathNode* node, std::int32_t index) {
  const int n = node->successor_count();
  if (n >= 8) return;
  node->successors[n] = index;
  node->state = static_cast<std::uint8_t>((node->state & 3) | ((n + 1) << 2));
}

// False when the propagation stack ran over, which ends the search.
bool PathFinder::visit_neighbour(PathNode* node, int x, int y, PathNode* old) {
  if (node->parent && node->parent->x == x && node->parent->y == y) return true;
  const int cost = node->g + 1;
  if (old) {
    add_successor(node, std::int32_t(old - pools_->nodes));
    if (cost < old->g) {
      old->parent = node;
      old->g = static_cast<std::int16_t>(cost);
      old->f = cost + old->h;
      if (old->closed()) return propagate(old);
    }
    return true;
  }
  if (pool_count_ >= MAX_NODES) return true;  // cannot happen within MAX_BUDGET
  PathNode* fresh = new_node(node, x, y, cost);
  file_node(fresh);
  add_successor(node, pool_count_ - 1);
  return true;
}

bool PathFinder::pass_on(PathNode* node) {
  for (int i = 0; i < node->successor_count(); ++i) {
    PathNode* s = &pools_->nodes[node->successors[i]];
    if (node->g + 1 < s->g) {
      s->g = static_cast<std::int16_t>(node->g + 1);
      s->f = s->g + s->h;
      s->parent = node;
      if (!stack_push(s)) return false;
    }
  }
  return true;
}

bool PathFinder::propagate(PathNode* node) {
  if (!pass_on(node)) return false;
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

void PathFinder::push_open(PathNode* node) {
  const int bucket = node->f < LAST_BUCKET ? node->f : LAST_BUCKET;
  if (bucket < LAST_BUCKET) {
    node->next = buckets_[bucket];
    buckets_[bucket] = node;
  } else {
    PathNode** link = &buckets_[bucket];
    while (*link && (*link)->f < node->f) link = &(*link)->next;
    node->next = *link;
    *link = node;
  }
  lowest_bucket_ = std::min(lowest_bucket_, bucket);
  highest_bucket_ = std::max(highest_bucket_, bucket);
}

PathNode* PathFinder::take_best() {
  for (int b = lowest_bucket_; b <= highest_bucket_; ++b) {
    PathNode** link = &buckets_[b];
    if (!*link) continue;
    if (variation_) {
      PathNode* second = (*link)->next;
      if (second && util.random(200) == 0)
        link = &(*link)->next;
      else if (second && second->next && util.random(300) == 0)
        link = &second->next;
    }
    PathNode* taken = *link;
    *link = taken->next;
    taken->next = nullptr;
    lowest_bucket_ = buckets_[b] ? b : b + 1;
    return taken;
  }
  return nullptr;
}

PathNode* PathFinder::pop_best() {
  PathNode* node = take_best();
  if (!node) return nullptr;
  node->next = closed_;
  closed_ = node;
  node->state = static_cast<std::uint8_t>((node->state & ~3) | PathNode::CLOSED);
  return node;
}

PathNode* PathFinder::find_in_list(PathNode* head, int x, int y) {
  for (PathNode* n = head; n; n = n->next)
    if (n->x == x && n->y == y) return n;
  return nullptr;
}

PathNode* PathFinder::closest_node() {
  if (!pools_ || pool_count_ == 0) return nullptr;
  PathNode* best = &pools_->nodes[0];
  int best_distance = goal_distance(best->x, best->y);
  const auto weigh = [&](PathNode* n) {
    const int d = goal_distance(n->x, n->y);
    if (d < best_distance || (d == best_distance && n->g < best->g)) {
      best = n;
      best_distance = d;
    }
  };
  for (int b = lowest_bucket_; b <= highest_bucket_ && b < BUCKETS; ++b)
    for (PathNode* n = buckets_[b]; n; n = n->next) weigh(n);
  for (PathNode* n = closed_; n; n = n->next) weigh(n);
  return best;
}

std::int32_t PathFinder::path_cost(std::int32_t& remaining) {
  if (result_) {
    remaining = 0;
    return result_->g;
  }
  PathNode* n = closest_node();
  remaining = n ? n->h : 0;
  return n ? n->g : 0;
}

RoutePoint* PathFinder::retrieve(std::int32_t& count, std::int32_t& length, RoutePoint*& points,
                                 std::int16_t& capacity) {
  count = 0;
  length = 0;
  if (!result_) result_ = closest_node();
  if (!result_ || !result_->parent) return nullptr;

  // Keep the result, every node where the step direction changes, and the start.
  std::int32_t kept = 1;
  PathNode* kept_last = result_;
  for (PathNode* n = result_->parent; n; n = n->parent) {
    PathNode* before = n->parent;
    const bool turn = !before || sign(n->x - before->x) != sign(kept_last->x - n->x) ||
                      sign(n->y - before->y) != sign(kept_last->y - n->y);
    if (!turn) continue;
    kept_last->parent = n;
    kept_last = n;
    ++kept;
  }
  // A buffer holds at most 32767 points: a longer route keeps its start end.
  PathNode* first = result_;
  for (; kept > ROUTE_MAX_POINTS; --kept) first = first->parent;
  if (capacity < kept) route_buffer_resize(points, capacity, kept);

  std::int32_t steps = 0;
  std::int32_t i = 0;
  for (PathNode* n = first; n; n = n->parent, ++i) {
    points[i].x = n->x;
    points[i].y = n->y;
    if (n->parent) steps += Util::chebyshev_distance(n->x, n->y, n->parent->x, n->parent->y);
  }
  count = kept - 1;
  length = steps + 1;
  return points;
}
