#pragma once
// The route search of every walking unit over the cell grid of one zoo: A*
// with unit step cost in eight directions and a Chebyshev heuristic, over a
// grid of nodes, one per cell, stamped with the search that made them so it
// is never cleared between searches, and a bucket queue. When the budget
// runs out it leads the mover as near to the goal as it got. There is one finder, `path_finder`: a search
// and the read-out of its route follow each other with no search between.
//
// A failed search without variation is remembered with the route it gave
// (the way to its closest node): the same search again, while no cell it
// could read changed (walk_changes.h), gives that answer without searching.
// Searches with variation draw random numbers and are never remembered.
//
// A mover is w by h cells; its anchor is its cell of lowest x and y. Every
// node, the start and the goal are anchor cells. Directions run 0 to 7
// clockwise from up (y - 1).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/zoo/route_point.h"

class Zoo;
struct ZooCell;

// Mode flags of PathFinder::set_mover.
enum : std::int32_t {
  PATH_TEST_MASK = 0xF,
  PATH_TEST_NOT_BLOCKED = 1,  // units and gates pass, items block
  PATH_TEST_ROAD = 2,         // free or gate cells holding a road piece
  PATH_OUTSIDE_ONLY = 0x10,   // only cells of the outside area
  PATH_INSIDE_ONLY = 0x20,    // only cells of the zoo proper
  PATH_NO_ROAD_EDGE = 0x100,
  PATH_CLASS_HUMAN = 0x10000,
  PATH_CLASS_ANIMAL = 0x20000,
  PATH_CLASS_SWIMMER = 0x40000,
};

// The node of one cell, sixteen bytes: whether a neighbour has a node and
// its cost are one read, next to the node's own. Its cell is its place in
// the grid. Links are 1-based grid ids, 0 for none.
struct PathNode {
  enum : std::uint8_t { CLOSED = 1, ALL_AROUND = 2 };

  std::int32_t search = 0;  // the search it belongs to; older ones are empty cells
  // Steps from the start; g plus the Chebyshev distance to the goal is the
  // queue key.
  std::int16_t g = 0;
  // Bit 0 closed, bit 1 expanded in all eight directions (the start), bits
  // 2-4 the heading it was expanded along.
  std::uint8_t state = 0;
  // The candidate slots of its expansion that hold a successor: the
  // neighbours that pass on cost improvements, in slot order.
  std::uint8_t successors = 0;
  std::int32_t parent = 0;
  std::int32_t next = 0;  // queue bucket while open, closed list once closed

  bool closed() const { return (state & CLOSED) != 0; }
  int heading() const { return (state >> 2) & 7; }
};
static_assert(sizeof(PathNode) == 16);

class PathFinder {
 public:
  static constexpr std::int32_t MAX_NODES = 90000;
  static constexpr std::int32_t GRID_SIDE = 480;
  static constexpr std::int32_t BUCKETS = 961;  // f 0 .. 959, then one sorted bucket
  static constexpr std::int32_t STACK_SIZE = 30000;
  static constexpr std::int32_t SCRATCH_SIZE = 900;
  static constexpr std::int32_t DEFAULT_BUDGET = 8000;
  // Expansions the pool can always take: 8 nodes for the start, 5 for any other.
  static constexpr std::int32_t MAX_BUDGET = 17999;
  // Search numbers start again at 1 (the grid cleared) after this one.
  static constexpr std::int32_t LAST_SEARCH = 2147483647;

  // Called with the zoo and a node's footprint; true ends the search there.
  using StopTest = bool (*)(Zoo& zoo, int x1, int y1, int x2, int y2);

  PathFinder();
  ~PathFinder();
  PathFinder(const PathFinder&) = delete;
  PathFinder& operator=(const PathFinder&) = delete;

  void init();
  void deinit();

  void set_mover(std::int16_t width, std::int16_t height, std::int32_t mode, std::int32_t variation,
                 std::int16_t area_id, StopTest stop_test);
  // True when a node within `tolerance` of the goal was reached. The free
  // rectangle (at most 900 cells) and the mover's own start footprint are
  // treated as free during the search and restored after it.
  bool find_path(Zoo& zoo, int start_x, int start_y, int goal_x, int goal_y, int x1, int y1, int x2, int y2,
                 bool free_own, bool free_rect, std::int32_t budget, std::int32_t tolerance);
  // The turning points, goal end first, into the caller's buffer (grown as
  // needed); count leaves out the start, length is the steps plus one.
  RoutePoint* retrieve(std::int32_t& count, std::int32_t& length, RoutePoint*& points,
                       std::int16_t& capacity);

  // After a remembered failure there is no node: result_node() and
  // closest_node() are null until the next search; found() and path_cost()
  // answer as after the search (the read-out takes the closest node).
  bool found() const { return result_ != nullptr || (replay_ && replay_read_ && replay_->closest); }
  PathNode* result_node() const { return result_; }
  // The result's steps with 0 left; without a result, the closest node's.
  std::int32_t path_cost(std::int32_t& remaining);
  // The visited node nearest the goal (ties: fewer steps, then first found).
  PathNode* closest_node();
  std::int32_t node_count() const { return pool_count_; }
  // Failed searches answered from memory since init.
  std::int64_t remembered_answers() const { return remembered_answers_; }

 private:
  // The mover's cell test as masks over a cell's words, built by set_mover:
  // one test with no branches on the mode.
  struct CellRule {
    std::uint32_t area_mask = 0, area_want = 0;
    std::uint16_t flags_mask = 0, flags_want = 0;
    std::uint8_t occupancies = 0;  // bit n: occupancy value n passes
    bool needs_road = false;
  };

  // What a failed search depends on besides the cells: its arguments and the mover.
  struct SearchKey {
    const Zoo* zoo = nullptr;
    std::int32_t start_x = 0, start_y = 0, goal_x = 0, goal_y = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t budget = 0, tolerance = 0, mode = 0, area_id = 0;
    std::int16_t width = 0, height = 0;
    bool free_own = false, free_rect = false;
    StopTest stop_test = nullptr;
    bool operator==(const SearchKey&) const = default;
  };
  // A failed search's answer: the read-out of the route to its closest node.
  struct FailedSearch {
    bool valid = false;
    SearchKey key;
    std::uint64_t changes = 0;  // walk_changes when it was made
    std::int32_t nodes = 0, cost = 0, remaining = 0;
    bool has_route = false;
    bool closest = false;  // the read-out found a closest node
    std::int32_t count = 0, length = 0;
    std::vector<RoutePoint> points;
  };
  static constexpr int REMEMBERED = 64;
  // The route of the search just made, or of the remembered failure.
  RoutePoint* read_out(std::int32_t& count, std::int32_t& length, RoutePoint*& points, std::int16_t& capacity);
  RoutePoint* replay_route(std::int32_t& count, std::int32_t& length, RoutePoint*& points, std::int16_t& capacity);
  static std::size_t slot_of(const SearchKey& key);
  bool answer_from_memory(Zoo& zoo, const SearchKey& key);
  void forget_failures();

  void reset_search();
  bool search(int budget, int tolerance);
  int heuristic(int x, int y) const;
  int goal_distance(int x, int y) const;
  bool cell_passable(int x, int y) const;
  bool mover_allows(const ZooCell& c) const;
  bool class_allows(const ZooCell& c) const;
  static int heading_to_goal(int sx, int sy, int gx, int gy);
  void make_cell_rule();
  bool expand(PathNode* node);
  bool cell_passes(int x, int y) const;
  bool entering_cells_pass(int dir, int x, int y) const;
  // `cell` is the neighbour's node at (x, y), `taken` when it belongs to this
  // search; `slot` is its candidate slot in the node's expansion.
  bool visit_neighbour(PathNode* node, int slot, PathNode* cell, bool taken, int x, int y);
  bool propagate(PathNode* node);
  bool pass_on(PathNode* node);
  PathNode* node(std::int32_t id) const { return &pools_->grid[id - 1]; }
  std::int32_t id_of(const PathNode* n) const { return static_cast<std::int32_t>(n - pools_->grid) + 1; }
  PathNode* parent_of(const PathNode* n) const { return n->parent ? node(n->parent) : nullptr; }
  PathNode* grid_cell(int x, int y) const { return &pools_->grid[y * row_stride_ + x]; }
  // The row by a multiplication with the stride's rounded-up inverse: exact
  // for every index of the grid.
  int y_of(const PathNode* n) const {
    return static_cast<int>((static_cast<std::uint64_t>(n - pools_->grid) * row_inverse_) >> 32);
  }
  int x_of(const PathNode* n) const { return static_cast<int>(n - pools_->grid) - y_of(n) * row_stride_; }
  bool stack_push(PathNode* node);
  PathNode* stack_pop();
  // `key` is the node's queue key.
  void push_open(PathNode* node, int key);
  PathNode* take_best();
  PathNode* pop_best();
  PathNode* new_node(PathNode* cell, std::int32_t parent, int g);
  int queue_key(const PathNode* n) const { return n->g + heuristic(x_of(n), y_of(n)); }
  bool stop_at(PathNode* node);
  void free_rectangle(int x1, int y1, int x2, int y2, int sx, int sy);
  void restore_rectangle(int x1, int y1, int x2, int y2, int sx, int sy);

  Zoo* zoo_ = nullptr;
  int width_ = 0, height_ = 0;
  std::int16_t mover_w_ = 0, mover_h_ = 0;
  std::int32_t mode_ = 0;
  std::int32_t variation_ = 0;
  std::int32_t area_id_ = 0;
  CellRule rule_;
  StopTest stop_test_ = nullptr;
  int start_x_ = 0, start_y_ = 0, goal_x_ = 0, goal_y_ = 0;

  // The big pools live on the heap once, so the finder costs nothing until
  // the game sets it up; nothing is allocated during a search. A search
  // touches only the grid rows of its zoo.
  struct Pools {
    PathNode grid[GRID_SIDE * (GRID_SIDE | 1)];
    PathNode* stack[STACK_SIZE];
  };
  struct FreePools {
    void operator()(Pools* pools) const { std::free(pools); }
  };
  std::unique_ptr<Pools, FreePools> pools_;
  std::int32_t pool_count_ = 0;  // nodes of this search
  std::int32_t search_ = 0;
  // Rows are the zoo's width rounded up to odd apart, so rows above each
  // other do not fall on the same cache sets.
  int row_stride_ = 1;
  std::uint64_t row_inverse_ = 0;
  PathNode* start_ = nullptr;
  std::int32_t buckets_[BUCKETS] = {};  // ids of the first nodes
  int lowest_bucket_ = 0, highest_bucket_ = 0;
  std::int32_t closed_ = 0;
  PathNode* result_ = nullptr;
  std::int32_t stack_top_ = 0;
  std::unique_ptr<std::int16_t[]> scratch_;

  std::unique_ptr<FailedSearch[]> failures_;
  // The slot the last search's failure goes into at its read-out; -1 none.
  int pending_slot_ = -1;
  // The remembered failure the last find_path answered from; null after a search.
  const FailedSearch* replay_ = nullptr;
  bool replay_read_ = false;  // its route was read out
  std::int64_t remembered_answers_ = 0;
};

extern PathFinder path_finder;
