// The graph's invariants, for tests and debugging sessions.
#include <string>

#include "game/zoo/road_graph.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"

namespace {

std::string at(const char* what, int x, int y) {
  return std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y);
}

}  // namespace

// Works in two passes: the first goes over the runs and tests what each one claims, the second
// goes over the map's blocks and finds what the runs leave out, such as an uncovered block or an
// absent link. It stops at the first failure.
std::string RoadGraph::check_invariants() const {
  if (!zoo_) return "no zoo";
  using Link = RoadNode* RoadNode::*;
  struct Side {
    int dx, dy;
    Link link, back;
  };
  const Side sides[4] = {{BLOCK, 0, &RoadNode::east, &RoadNode::west},
                         {0, BLOCK, &RoadNode::south, &RoadNode::north},
                         {-BLOCK, 0, &RoadNode::west, &RoadNode::east},
                         {0, -BLOCK, &RoadNode::north, &RoadNode::south}};
  // Nodes: whole blocks, straight, each block's piece naming the node, links
  // symmetric, multi-block runs linked only at their ends along their axis.
  for (std::int32_t id = 1; id <= count(); ++id) {
    const RoadNode* n = node(id);
    if (!n) continue;
    if (n->id != id) return at("node id differs from its slot", n->x1, n->y1);
    const int w = n->x2 - n->x1 + 1, h = n->y2 - n->y1 + 1;
    // A run from x = 4 to 11 has w = 8 and passes; 4 to 10 gives 7 and fails.
    if (w <= 0 || h <= 0 || w % BLOCK || h % BLOCK || n->x1 % BLOCK || n->y1 % BLOCK)
      return at("node is not whole blocks", n->x1, n->y1);
    if (w != BLOCK && h != BLOCK) return at("node is not straight", n->x1, n->y1);
    if (n->outside != node_outside(*n)) return at("node outside state is stale", n->x1, n->y1);
    for (int y = n->y1; y <= n->y2; y += BLOCK)
      for (int x = n->x1; x <= n->x2; x += BLOCK) {
        const RoadPiece* p = piece_at(x, y);
        if (!p || p->x != x || p->y != y) return at("node covers a block without its piece", x, y);
        if (p->node != id) return at("piece names another node", x, y);
      }
    for (const Side& s : sides) {
      const RoadNode* m = n->*s.link;
      if (!m) continue;
      if (m->*s.back != n) return at("link is not symmetric", n->x1, n->y1);
      // A single block may link on all sides. For a longer run the two comparisons agree just when
      // the link crosses its axis, as with an east link on a vertical run.
      if (!n->single_block() && (s.dx != 0) == n->vertical()) return at("run linked across its axis", n->x1, n->y1);
      // ex, ey is the first cell of the block beyond that side: for a run on x 4 to 11 ex is 12 to
      // the east and 0 to the west.
      const int ex = s.dx > 0 ? n->x2 + 1 : s.dx < 0 ? n->x1 - BLOCK : n->x1;
      const int ey = s.dy > 0 ? n->y2 + 1 : s.dy < 0 ? n->y1 - BLOCK : n->y1;
      if (node_at(ex, ey) != m) return at("link does not lead to the neighbouring block", n->x1, n->y1);
    }
  }
  // Blocks: in a node, neighbours in other nodes linked, junctions alone.
  const RoadPieceArray& pieces = zoo_->road_piece_array;
  for (int y = 0; y < zoo_->height; y += BLOCK)
    for (int x = 0; x < zoo_->width; x += BLOCK) {
      const RoadPiece* p = piece_at(x, y);
      if (!p) continue;
      if (pieces.get(p->id) != p) return at("cell names a free piece slot", x, y);
      const RoadNode* n = node_at(x, y);
      if (!n) return at("block in no node", x, y);
      bool across[2] = {false, false};
      for (const Side& s : sides) {
        const RoadNode* m = node_at(x + s.dx, y + s.dy);
        if (!m) continue;
        // Index 1 records a neighbour along x, index 0 one along y; both together make a corner, T
        // or cross.
        across[s.dx != 0] = true;
        // m comes from the map and not from the links, so an absent link shows up here; inside one
        // run m equals n and needs none.
        if (m != n && n->*s.link != m) return at("neighbouring runs not linked", x, y);
      }
      if (across[0] && across[1] && !n->single_block()) return at("junction block inside a run", x, y);
    }
  return {};
}
