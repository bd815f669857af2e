/*
 * Searches a zoo's graph of road runs from one cell to another and turns the result into route
 * points. find_path must come first: it opens runs by their f and leaves start, goal and result in
 * members. retrieve then follows the parent links back from the result, or from the closest run
 * reached when the goal was not. The search marks live in the runs themselves, so a finder holds
 * one search at a time.
 */
#include "game/zoo/road_finder.h"

#include <cstddef>
#include <cstdlib>

#include "engine/core/util.h"
#include "game/zoo/road_graph.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

RoadFinder road_finder;

namespace {

// A run's search word packs three things: bit 0 for closed, bits 1 to 29 for the stamp of the
// search that last opened it, bits 30 and 31 for its successor count.
constexpr std::uint32_t CLOSED = 1;
constexpr std::uint32_t STAMP_MASK = 0x1FFFFFFFu << 1;
constexpr int SUCCESSOR_SHIFT = 30;

std::uint32_t stamp_of(const RoadNode* n) { return (n->search & STAMP_MASK) >> 1; }
int successor_count(const RoadNode* n) { return static_cast<int>(n->search >> SUCCESSOR_SHIFT); }
void set_successor_count(RoadNode* n, int c) {
  n->search = (n->search & ~(3u << SUCCESSOR_SHIFT)) | (static_cast<std::uint32_t>(c & 3) << SUCCESSOR_SHIFT);
}
bool on_border(const RoadNode* n, int x, int y) { return x == n->x1 || x == n->x2 || y == n->y1 || y == n->y2; }

}  // namespace

// The run's gap to the goal cell, as Util::rect_gap gives it; inline, as
// every relaxed run asks it.
int RoadFinder::gap(const RoadNode* n) const {
  // For goal (10, 4) and a run over x 2 to 6, y 3 to 5, dx is 4 and dy 0, so the gap is 4; a goal
  // inside the run gives 0.
  const int dx = goal_x_ < n->x1 ? n->x1 - goal_x_ : goal_x_ > n->x2 ? goal_x_ - n->x2 : 0;
  const int dy = goal_y_ < n->y1 ? n->y1 - goal_y_ : goal_y_ > n->y2 ? goal_y_ - n->y2 : 0;
  return dx > dy ? dx : dy;
}

bool RoadFinder::current(const RoadNode* n) const { return stamp_of(n) == stamp_; }

bool RoadFinder::find_path(Zoo& zoo, int sx, int sy, int gx, int gy, std::int32_t mode) {
  graph_ = zoo.road_graph;
  start_x_ = static_cast<std::int16_t>(sx);
  start_y_ = static_cast<std::int16_t>(sy);
  goal_x_ = static_cast<std::int16_t>(gx);
  goal_y_ = static_cast<std::int16_t>(gy);
  mode_ = mode;
  result_ = nullptr;
  open_.clear();
  open_f_.clear();
  stack_ = nullptr;
  start_ = graph_ ? graph_->node_at(sx, sy) : nullptr;
  if (!start_) return false;
  // A goal off the roads gives a null goal_, which no popped run equals: the search runs dry and
  // retrieve settles for the closest run.
  goal_ = graph_->node_at(gx, gy);
  // Nothing is searched here, so parent links may be stale; retrieve stops at start_ before
  // reading one.
  if (start_ == goal_) {
    result_ = goal_;
    return true;
  }
  next_stamp();
  start_->g = 0;
  start_->h = gap(start_);
  start_->f = start_->h;
  set_successor_count(start_, 0);
  start_->parent = nullptr;
  open_insert(start_);
  while (RoadNode* n = pop_open()) {
    if (n == goal_) {
      result_ = n;
      return true;
    }
    expand(n);
  }
  return false;
}

void RoadFinder::expand(RoadNode* n) {
  for (RoadNode* m : {n->east, n->south, n->west, n->north})
    if (m && node_allowed(m)) relax(n, m);
}

bool RoadFinder::node_allowed(const RoadNode* m) const {
  if (mode_ == ROAD_OUTSIDE_ONLY) return m->outside == 1;
  if (mode_ == ROAD_INSIDE_ONLY) return m->outside == 0;
  return true;
}

void RoadFinder::relax(RoadNode* n, RoadNode* m) {
  if (m == n->parent) return;
  // A step costs the gap of the run being left, not the cells walked, so g sums the gaps along the
  // way.
  const std::int32_t cost = n->g + gap(n);
  if (current(m)) {
    const int c = successor_count(n);
    n->successors[c] = m;
    set_successor_count(n, c + 1);
    if (cost < m->g) {
      m->parent = n;
      m->g = cost;
      set_f(m, cost + m->h);
      // An open run will be expanded later with its new g; a closed one will not, so its lower
      // cost is handed on now.
      if (m->search & CLOSED) propagate(m);
    }
    return;
  }
  m->g = cost;
  m->h = gap(m);
  m->f = m->g + m->h;
  set_successor_count(m, 0);
  m->parent = n;
  open_insert(m);
}

void RoadFinder::pass_on(RoadNode* m) {
  for (int i = successor_count(m) - 1; i >= 0; --i) {
    RoadNode* s = m->successors[i];
    const std::int32_t cost = m->g + gap(m);
    if (cost < s->g) {
      s->g = cost;
      set_f(s, cost + s->h);
      s->parent = m;
      push(s);
    }
  }
}

// Uses a stack linked through the runs in place of recursion: each run whose g fell offers the
// lower cost to its own successors.
void RoadFinder::propagate(RoadNode* m) {
  pass_on(m);
  while (RoadNode* n = pop()) pass_on(n);
}

// Before (in list order) the first open run of an f not below the new one's.
void RoadFinder::open_insert(RoadNode* m) {
  m->search = (m->search & ~(STAMP_MASK | CLOSED)) | (stamp_ << 1);
  // Scanned from the back, where pop_open takes its run. With f values 9, 7, 4 a new 7 goes
  // between the old 7 and the 4, so it is popped before the older one.
  std::size_t at = open_f_.size();
  while (at > 0 && open_f_[at - 1] < m->f) --at;
  const auto offset = static_cast<std::ptrdiff_t>(at);
  open_.insert(open_.begin() + offset, m);
  open_f_.insert(open_f_.begin() + offset, m->f);
}

// A run's new f, also in the open list's copy while it is open (stamped in
// this search and not closed: every such run is in the list).
void RoadFinder::set_f(RoadNode* n, std::int32_t f) {
  n->f = f;
  if (!current(n) || (n->search & CLOSED)) return;
  for (std::size_t i = open_.size(); i-- > 0;)
    if (open_[i] == n) {
      open_f_[i] = f;
      return;
    }
}

RoadNode* RoadFinder::pop_open() {
  if (open_.empty()) return nullptr;
  RoadNode* n = open_.back();
  open_.pop_back();
  open_f_.pop_back();
  n->search |= CLOSED;
  return n;
}

void RoadFinder::push(RoadNode* n) {
  n->stack_next = stack_;
  stack_ = n;
}

RoadNode* RoadFinder::pop() {
  RoadNode* n = stack_;
  if (n) stack_ = n->stack_next;
  return n;
}

// Raising the stamp outdates the marks of earlier searches at once, without visiting the runs.
// Only at MAX_STAMP are they cleared and the numbering restarted.
void RoadFinder::next_stamp() {
  if (stamp_ < MAX_STAMP) {
    ++stamp_;
    return;
  }
  // Every zoo's runs, not only this one's: a rival zoo's old stamps would
  // otherwise pass for current ones in its next search.
  stamp_ = 1;
  const auto clear = [](RoadGraph* graph) {
    for (std::int32_t id = 1; graph && id <= graph->count(); ++id)
      if (RoadNode* n = graph->node(id)) n->search &= ~STAMP_MASK;
  };
  clear(graph_);
  for (std::int32_t z = 1; z <= zoo_array.size(); ++z)
    if (Zoo* zoo = zoo_array.get(z); zoo && zoo->road_graph != graph_) clear(zoo->road_graph);
}

// Open runs of the search first, then closed ones, each from the highest id
// down; the smallest gap wins, a tie going to fewer cost, then the first.
RoadNode* RoadFinder::closest_node() {
  RoadNode* best = nullptr;
  for (const std::uint32_t closed : {0u, CLOSED})
    for (std::int32_t id = graph_->count(); id >= 1; --id) {
      RoadNode* n = graph_->node(id);
      if (!n || !current(n) || (n->search & CLOSED) != closed) continue;
      if (!best || gap(n) < gap(best) || (gap(n) == gap(best) && n->g < best->g)) best = n;
    }
  return best;
}

void RoadFinder::append_point(int x, int y) {
  if (count_ >= *capacity_) {
    if (*capacity_ > ROUTE_MAX_POINTS - GROW_STEP) return;  // never reached: a zoo has fewer runs
    route_buffer_resize(*points_, *capacity_, *capacity_ + GROW_STEP);
  }
  (*points_)[count_].x = static_cast<std::int16_t>(x);
  (*points_)[count_].y = static_cast<std::int16_t>(y);
  ++count_;
}

RoutePoint* RoadFinder::retrieve(std::int32_t& count, std::int32_t& length, RoutePoint*& points,
                                 std::int16_t& capacity) {
  count = 0;
  length = 0;
  if (!start_ || !graph_) return nullptr;
  if (!result_) result_ = closest_node();
  if (!result_) return nullptr;
  // These point at the caller's own variables, so a buffer that append_point enlarges is seen by
  // the caller.
  points_ = &points;
  capacity_ = &capacity;
  count_ = 0;
  std::int32_t walked = 0;
  const auto add = [&](int x, int y) {
    if (count_ > 0) {
      const RoutePoint& last = (*points_)[count_ - 1];
      walked += std::abs(x - last.x) + std::abs(y - last.y);
    }
    append_point(x, y);
  };
  const auto last = [&] { return (*points_)[count_ - 1]; };

  if (std::abs(start_x_ - goal_x_) <= 1 && std::abs(start_y_ - goal_y_) <= 1) {
    add(goal_x_, goal_y_);
    add(start_x_, start_y_);
  } else {
    int ax = start_x_, ay = start_y_;
    if (on_border(start_, ax, ay)) {
      ax = Util::clamp(ax, start_->x1 + 1, start_->x2 - 1);
      ay = Util::clamp(ay, start_->y1 + 1, start_->y2 - 1);
    }
    int gx = goal_x_, gy = goal_y_;
    // When the goal's run was not reached, the route aims at the nearest inner cell of the result
    // run: goal (10, 4) with a run over x 2 to 6, y 3 to 5 becomes (5, 4).
    if (result_ != goal_ || on_border(result_, gx, gy)) {
      gx = Util::clamp(gx, result_->x1 + 1, result_->x2 - 1);
      gy = Util::clamp(gy, result_->y1 + 1, result_->y2 - 1);
    }
    add(gx, gy);
    RoadNode* s = result_;
    // Points run from goal to start, and each keeps one coordinate of the last, so these legs are
    // straight. The guard caps the walk at the number of runs, should the parent links form a
    // loop.
    for (std::int32_t guard = graph_->count(); s != start_ && s->parent && guard > 0; --guard) {
      RoadNode* p = s->parent;
      const RoutePoint l = last();
      // The route enters the start run just one cell deep, on the side facing s: a run ending at x
      // 6 gives x 5.
      if (p == start_) {
        if (p->x2 < s->x1)
          add(p->x2 - 1, l.y);
        else if (p->y2 < s->y1)
          add(l.x, p->y2 - 1);
        else if (p->x1 > s->x2)
          add(p->x1 + 1, l.y);
        else
          add(l.x, p->y1 + 1);
      } else if (p->x1 == s->x1) {
        add(l.x, util.random_range(p->y1 + 1, p->y2 - 1));
      } else {
        add(util.random_range(p->x1 + 1, p->x2 - 1), l.y);
      }
      s = p;
    }
    const RoutePoint l = last();
    // From (3, 8) to (5, 4) is neither straight nor diagonal, so a corner goes in at (5, 8) or (3,
    // 4) by chance. From (3, 8) to (5, 6) is diagonal and needs none.
    if (ax != l.x && ay != l.y && std::abs(ax - l.x) != std::abs(ay - l.y)) {
      if (util.random(2) != 0)
        add(ax, l.y);
      else
        add(l.x, ay);
    }
    const RoutePoint m = last();
    if (ax != m.x || ay != m.y) add(ax, ay);
    add(start_x_, start_y_);
  }
  // count is the index of the last point, which is also the number of legs. Points (5, 5) and (5,
  // 6) give count 1 and length 2.
  count = count_ - 1;
  length = walked + 1;
  return points;
}
