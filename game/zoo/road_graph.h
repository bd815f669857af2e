#pragma once
// The zoo's roads as straight runs of 4 x 4 blocks linked in four directions,
// kept up to date block by block so the road finder searches a handful of
// runs instead of thousands of cells. Invariants (see check_invariants):
// every block is in exactly one run and its piece names it; a run of more
// than one block is straight and linked only at its two ends along its axis;
// a corner, T or cross block is a run of its own; links are symmetric.
#include <cstdint>
#include <string>

#include "engine/core/pointer_slots.h"

class Zoo;
struct RoadPiece;

struct RoadNode {
  std::int16_t id = 0;  // slot in the graph
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive cells, whole blocks
  std::int8_t outside = 0;  // 1 all pieces outside the walls, 0 none, -1 mixed
  RoadNode* east = nullptr;
  RoadNode* south = nullptr;
  RoadNode* west = nullptr;
  RoadNode* north = nullptr;

  // Search fields of the road finder.
  std::int32_t f = 0, h = 0;
  std::int32_t g = 0;  // a sum of gaps over many runs can pass 16 bits
  std::uint32_t search = 0;  // bit 0 closed, bits 1-29 stamp, bits 30-31 successors recorded
  RoadNode* parent = nullptr;
  RoadNode* successors[4] = {};
  RoadNode* stack_next = nullptr;

  bool single_block() const { return x2 - x1 == 3 && y2 - y1 == 3; }
  bool vertical() const { return x2 - x1 == 3; }  // one block wide
};

class RoadGraph {
 public:
  static constexpr int BLOCK = 4;

  RoadGraph() : slots_(32) {}
  ~RoadGraph() { clear(); }
  RoadGraph(const RoadGraph&) = delete;
  RoadGraph& operator=(const RoadGraph&) = delete;

  void init(Zoo& zoo);
  // Deletes the runs and lets go of the zoo.
  void release();
  Zoo* zoo() const { return zoo_; }

  // After the piece's id is in its cells.
  void add_piece(const RoadPiece& piece);
  // Before the piece leaves its cells; the block must be in the graph.
  void remove_piece(const RoadPiece& piece);

  // The run covering a cell; null off the map or without road.
  RoadNode* node_at(int x, int y) const;
  RoadNode* new_node();
  void delete_node(std::int32_t id);
  RoadNode* node(std::int32_t id) const { return slots_.get(id); }
  bool is_free(std::int32_t id) const { return slots_.is_free(id); }
  // Slots in use and free.
  std::int32_t count() const { return slots_.size(); }
  // Deletes every run, highest id first.
  void clear();

  void renumber_pieces();
  void recal_outside();
  std::int8_t node_outside(const RoadNode& node) const;
  // Called after every add and remove.
  void on_changed() {}

  // The first broken invariant, empty when the graph is sound.
  std::string check_invariants() const;

  std::int16_t zoo_id = 0;

 private:
  RoadNode* new_node(int x1, int y1, int x2, int y2);
  RoadNode* cut_vertical(RoadNode* run, int y);
  RoadNode* cut_horizontal(RoadNode* run, int x);
  // The union of both; `into` takes x's link on side `side`; x is deleted.
  void absorb(RoadNode* into, RoadNode* x, RoadNode* RoadNode::*side, RoadNode* RoadNode::*opposite);
  void merge_across(RoadNode* n, RoadNode* RoadNode::*first, RoadNode* RoadNode::*second);
  RoadPiece* piece_at(int x, int y) const;
  void finish_change();

  Zoo* zoo_ = nullptr;
  PointerSlots<RoadNode> slots_;
};
