#pragma once
// The route search of every walking unit over the cell grid of one zoo: A*
// with unit step cost in eight directions and a Chebyshev heuristic, over a
// fixed node pool, a bucket queue and a visit-stamp grid that is never
// cleared between searches. When the budget runs out it leads the mover as
// near to the goal as it got. There is one finder, `path_finder`: a search
// and the read-out of its route follow each other with no search between.
//
// A mover is w by h cells; its anchor is its cell of lowest x and y. Every
// node, the start and the goal are anchor cells. Directions run 0 to 7
// clockwise from up (y - 1).
#include <cstdint>
#include <memory>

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

// One cache line: a search writes thousands of fresh nodes.
struct alignas(64) PathNode {
  enum : std::uint8_t { OPEN = 0, CLOSED = 1 };

  std::int32_t f = 0;  // g + h, the queue key
  std::int32_t h = 0;  // Chebyshev distance to the goal
  std::int16_t g = 0;  // steps from the start
  std::int16_t x = 0, y = 0;
  std::uint8_t state = 0;  // bits 0-1 open or closed, bits 2-7 successors in use
  PathNode* parent = nullptr;
  PathNode* next = nullptr;  // queue bucket while open, closed list once closed
  // Pool indices of the first successor_count() successors, only to pass on
  // cost improvements.
  std::int32_t successors[8] = {};

  bool closed() const { return (state & 3) == CLOSED; }
  int successor_count() const { return state >> 2; }
};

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
  static constexpr std::int32_t STAMP_LIMIT = 2147393392;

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
  RoutePoint* retrieve(std::int32_t& count, std::int32_t& length, RoutePoint*& points, std::int16_t& capacity);

  bool found() const { return result_ != nullptr; }
  PathNode* result_node() const { return result_; }
  // The result's steps with 0 left; without a result, the closest node's.
  std::int32_t path_cost(std::int32_t& remaining);
  // The visited node nearest the goal (ties: fewer steps, then first found).
  PathNode* closest_node();
  std::int32_t node_count() const { return pool_count_; }

 private:
  // The cell test of the mover's mode, chosen by a switch the processor
  // predicts rather than a call through a member pointer.
  enum class CellTest : std::uint8_t { passable, not_blocked, on_road };

  void reset_search();
  bool search(int budget, int tolerance);
  int heuristic(int x, int y) const;
  int goal_distance(int x, int y) const;
  bool cell_passable(int x, int y) const;
  bool cell_not_blocked(int x, int y) const;
  bool cell_on_road(int x, int y) const;
  bool mover_allows(const ZooCell& c) const;
  bool class_allows(const ZooCell& c) const;
  static int heading_to_goal(int sx, int sy, int gx, int gy);
  bool expand(PathNode* node);
  bool cell_passes(int x, int y) const;
  bool entering_cells_pass(int dir, int x, int y) const;
  // `old` is the node already at (x, y), if any.
  bool visit_neighbour(PathNode* node, int x, int y, PathNode* old);
  bool propagate(PathNode* node);
  bool pass_on(PathNode* node);
  bool stack_push(PathNode* node);
  PathNode* stack_pop();
  void push_open(PathNode* node);
  void file_node(PathNode* node) { push_open(node); }
  PathNode* take_best();
  PathNode* pop_best();
  PathNode* node_at(int x, int y) const;
  PathNode* new_node(PathNode* parent, int x, int y, int g);
  static void add_successor(PathNode* node, std::int32_t index);
  static PathNode* find_in_list(PathNode* head, int x, int y);
  bool stop_at(PathNode* node);
  void free_rectangle(int x1, int y1, int x2, int y2, int sx, int sy);
  void restore_rectangle(int x1, int y1, int x2, int y2, int sx, int sy);

  Zoo* zoo_ = nullptr;
  int width_ = 0, height_ = 0;
  std::int16_t mover_w_ = 0, mover_h_ = 0;
  std::int32_t mode_ = 0;
  std::int32_t variation_ = 0;
  std::int32_t area_id_ = 0;
  CellTest cell_test_ = CellTest::passable;
  StopTest stop_test_ = nullptr;
  int start_x_ = 0, start_y_ = 0, goal_x_ = 0, goal_y_ = 0;

  // The big pools live on the heap once, so the finder costs nothing until
  // the game sets it up; nothing is allocated during a search.
  struct Pools {
    PathNode nodes[MAX_NODES];
    std::int32_t stamps[GRID_SIDE * GRID_SIDE];
    PathNode* stack[STACK_SIZE];
  };
  std::unique_ptr<Pools> pools_;
  std::int32_t pool_count_ = 0;
  std::int32_t stamp_base_ = 0;
  PathNode* buckets_[BUCKETS] = {};
  int lowest_bucket_ = 0, highest_bucket_ = 0;
  PathNode* closed_ = nullptr;
  PathNode* result_ = nullptr;
  std::int32_t stack_top_ = 0;
  std::unique_ptr<std::int16_t[]> scratch_;
};

extern PathFinder path_finder;
