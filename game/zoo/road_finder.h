#pragma once
// The walking route of a person along the zoo's roads: a best-first search
// over the road runs of the zoo's RoadGraph, turned into one point per run
// crossed, each at a random cell of the run's middle lanes so crowds spread
// over the road. The search state lives in the runs themselves behind a
// stamp, so nothing is cleared between searches. There is one finder,
// `road_finder`; a search and its read-out follow one another directly.
#include <cstdint>
#include <vector>

#include "game/zoo/route_point.h"

class RoadGraph;
class Zoo;
struct RoadNode;

// Modes of RoadFinder::find_path.
enum : std::int32_t {
  ROAD_OUTSIDE_ONLY = 16,  // only runs wholly outside the walls
  ROAD_INSIDE_ONLY = 32,   // only runs wholly inside
};

class RoadFinder {
 public:
  static constexpr std::uint32_t MAX_STAMP = 536870911;  // 2^29 - 1
  static constexpr std::int16_t GROW_STEP = 16;

  RoadFinder() = default;
  ~RoadFinder() { deinit(); }
  void init() {}
  void deinit() {}

  // True when a route to the goal's run was found.
  bool find_path(Zoo& zoo, int start_x, int start_y, int goal_x, int goal_y, std::int32_t mode);
  // Goal end first; count leaves out the start, length is the Manhattan
  // length plus one. Null with count and length 0 when there is no route.
  RoutePoint* retrieve(std::int32_t& count, std::int32_t& length, RoutePoint*& points, std::int16_t& capacity);

  std::uint32_t stamp() const { return stamp_; }
  // For tests of the stamp wrap.
  void set_stamp(std::uint32_t s) { stamp_ = s; }
  RoadNode* result_node() const { return result_; }

 private:
  void expand(RoadNode* n);
  void relax(RoadNode* n, RoadNode* m);
  void propagate(RoadNode* m);
  void pass_on(RoadNode* m);
  void open_insert(RoadNode* m);
  void set_f(RoadNode* n, std::int32_t f);
  RoadNode* pop_open();
  void push(RoadNode* n);
  RoadNode* pop();
  void next_stamp();
  bool node_allowed(const RoadNode* m) const;
  RoadNode* closest_node();
  void append_point(int x, int y);
  int gap(const RoadNode* n) const;
  bool current(const RoadNode* n) const;

  RoadGraph* graph_ = nullptr;
  std::int16_t start_x_ = 0, start_y_ = 0, goal_x_ = 0, goal_y_ = 0;
  std::int32_t mode_ = 0;
  RoadNode* start_ = nullptr;
  RoadNode* goal_ = nullptr;
  RoadNode* result_ = nullptr;
  // The open runs in list order from the back (the head is the last), with
  // a copy of each one's f: a run keeps its place when its f falls, and
  // later insertions compare with the f it has now. Contiguous, so an
  // insertion near the head scans and moves a few integers.
  std::vector<RoadNode*> open_;
  std::vector<std::int32_t> open_f_;
  RoadNode* stack_ = nullptr;
  std::uint32_t stamp_ = 0;

  // The caller's buffer while a route is written.
  RoutePoint** points_ = nullptr;
  std::int16_t* capacity_ = nullptr;
  std::int32_t count_ = 0;
};

extern RoadFinder road_finder;
