/*
 * Keeps the run graph in step as single road blocks are added and removed. add_piece looks up the
 * four neighbouring runs, then extends, joins, cuts or links them; remove_piece shortens, splits
 * or unlinks a run and rejoins neighbours that are no longer junctions. Both end in finish_change,
 * which writes the run numbers back into the pieces. Until then those numbers are out of date, so
 * node_at is used only at the start of a change.
 */
#include "game/zoo/road_graph.h"

#include <algorithm>

#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"

namespace {

using Link = RoadNode* RoadNode::*;
constexpr int B = RoadGraph::BLOCK;

void link(RoadNode* a, Link side, RoadNode* b, Link opposite) {
  a->*side = b;
  b->*opposite = a;
}

// `to` takes `from`'s link on a side, and that neighbour points back to it.
void take_link(RoadNode* to, RoadNode* from, Link side, Link opposite) {
  // `from` keeps its own pointer, so the caller must then overwrite it, clear it or delete `from`.
  to->*side = from->*side;
  if (to->*side) to->*side->*opposite = to;
}

}  // namespace

void RoadGraph::init(Zoo& zoo) {
  zoo_ = &zoo;
  zoo_id = zoo.id;
}

void RoadGraph::release() {
  clear();
  zoo_ = nullptr;
}

RoadNode* RoadGraph::new_node() {
  auto* node = new RoadNode;
  node->id = static_cast<std::int16_t>(slots_.add(node));
  return node;
}

RoadNode* RoadGraph::new_node(int x1, int y1, int x2, int y2) {
  RoadNode* node = new_node();
  node->x1 = static_cast<std::int16_t>(x1);
  node->y1 = static_cast<std::int16_t>(y1);
  node->x2 = static_cast<std::int16_t>(x2);
  node->y2 = static_cast<std::int16_t>(y2);
  return node;
}

void RoadGraph::delete_node(std::int32_t id) {
  delete slots_.get(id);
  slots_.remove(id);
}

void RoadGraph::clear() {
  for (std::int32_t id = slots_.size(); id >= 1; --id) delete slots_.get(id);
  slots_.clear();
}

RoadPiece* RoadGraph::piece_at(int x, int y) const {
  // The map test lets add_piece ask for a cell one block beyond the map's edge and simply find no
  // neighbour there.
  if (!zoo_ || !zoo_->in_map(x, y)) return nullptr;
  return zoo_->road_piece_array.get(zoo_->cell(x, y)->road_piece_id());
}

RoadNode* RoadGraph::node_at(int x, int y) const {
  const RoadPiece* piece = piece_at(x, y);
  return piece && piece->node ? node(piece->node) : nullptr;
}

// The block of a vertical run on rows y .. y+3 becomes a junction node of its
// own; the rest of the run stays in one or two runs linked to it.
RoadNode* RoadGraph::cut_vertical(RoadNode* run, int y) {
  RoadNode* j = new_node(run->x1, y, run->x2, y + B - 1);
  if (run->y1 == y) {
    take_link(j, run, &RoadNode::north, &RoadNode::south);
    run->y1 = static_cast<std::int16_t>(run->y1 + B);
    link(j, &RoadNode::south, run, &RoadNode::north);
  } else if (run->y2 == y + B - 1) {
    take_link(j, run, &RoadNode::south, &RoadNode::north);
    run->y2 = static_cast<std::int16_t>(run->y2 - B);
    link(j, &RoadNode::north, run, &RoadNode::south);
  } else {
    // For a run on rows 0 to 15 cut at y = 8, top gets 0 to 7, the junction 8 to 11, and the old
    // node keeps 12 to 15.
    RoadNode* top = new_node(run->x1, run->y1, run->x2, y - 1);
    take_link(top, run, &RoadNode::north, &RoadNode::south);
    run->y1 = static_cast<std::int16_t>(y + B);
    link(top, &RoadNode::south, j, &RoadNode::north);
    link(j, &RoadNode::south, run, &RoadNode::north);
  }
  return j;
}

RoadNode* RoadGraph::cut_horizontal(RoadNode* run, int x) {
  RoadNode* j = new_node(x, run->y1, x + B - 1, run->y2);
  if (run->x1 == x) {
    take_link(j, run, &RoadNode::west, &RoadNode::east);
    run->x1 = static_cast<std::int16_t>(run->x1 + B);
    link(j, &RoadNode::east, run, &RoadNode::west);
  } else if (run->x2 == x + B - 1) {
    take_link(j, run, &RoadNode::east, &RoadNode::west);
    run->x2 = static_cast<std::int16_t>(run->x2 - B);
    link(j, &RoadNode::west, run, &RoadNode::east);
  } else {
    RoadNode* left = new_node(run->x1, run->y1, x - 1, run->y2);
    take_link(left, run, &RoadNode::west, &RoadNode::east);
    run->x1 = static_cast<std::int16_t>(x + B);
    link(left, &RoadNode::east, j, &RoadNode::west);
    link(j, &RoadNode::east, run, &RoadNode::west);
  }
  return j;
}

// The two must lie in line and x must have no link across that axis: such a link would be lost,
// with its other end left pointing at the deleted node.
void RoadGraph::absorb(RoadNode* into, RoadNode* x, Link side, Link opposite) {
  into->x1 = std::min(into->x1, x->x1);
  into->y1 = std::min(into->y1, x->y1);
  into->x2 = std::max(into->x2, x->x2);
  into->y2 = std::max(into->y2, x->y2);
  take_link(into, x, side, opposite);
  delete_node(x->id);
}

// A node freed of links on one axis absorbs its neighbours on the other,
// each when that neighbour has no link across it.
void RoadGraph::merge_across(RoadNode* n, Link first, Link second) {
  const bool vertical = first == &RoadNode::south || first == &RoadNode::north;
  const auto opposite = [](Link side) -> Link {
    if (side == &RoadNode::east) return &RoadNode::west;
    if (side == &RoadNode::west) return &RoadNode::east;
    if (side == &RoadNode::south) return &RoadNode::north;
    return &RoadNode::south;
  };
  for (Link side : {first, second}) {
    RoadNode* x = n->*side;
    if (!x) continue;
    // An x with a link across the axis is a junction, which must stay a block of its own, so it
    // remains linked. Otherwise runs on rows 0 to 3, 4 to 7 and 8 to 15 become one run 0 to 15.
    const bool crossed = vertical ? (x->east || x->west) : (x->south || x->north);
    if (!crossed) absorb(n, x, side, opposite(side));
  }
}

// nb becomes the run that holds the new block: a neighbour extended over it, or a new single-block
// node. When west or north is reached, nb may already be the run opposite, and the two are then
// joined through the block.
void RoadGraph::add_piece(const RoadPiece& piece) {
  const int x = piece.x, y = piece.y;
  RoadNode* e = node_at(x + B, y);
  RoadNode* s = node_at(x, y + B);
  RoadNode* w = node_at(x - B, y);
  RoadNode* n = node_at(x, y - B);
  RoadNode* nb = nullptr;
  const auto own = [&] {
    if (!nb) nb = new_node(x, y, x + B - 1, y + B - 1);
    return nb;
  };

  if (e) {
    // Equal rows mean e is a single block or a horizontal run ending here. Otherwise e is a
    // vertical run passing by: with y = 8 and e on rows 0 to 15, rows 8 to 11 are cut out as a
    // junction.
    if (e->y1 == y && e->y2 == y + B - 1) {
      // A neighbour to the south or north makes the new block a corner, and a link across makes e
      // one. Corners stay single blocks, so they are linked, not merged.
      if (s || n || e->south || e->north) {
        link(own(), &RoadNode::east, e, &RoadNode::west);
      } else {
        e->x1 = static_cast<std::int16_t>(x);
        nb = e;
      }
    } else {
      own();
      link(cut_vertical(e, y), &RoadNode::west, nb, &RoadNode::east);
    }
  }
  if (s) {
    if (s->x1 == x && s->x2 == x + B - 1) {
      if (e || w || s->east || s->west) {
        link(own(), &RoadNode::south, s, &RoadNode::north);
      } else {
        s->y1 = static_cast<std::int16_t>(y);
        nb = s;
      }
    } else {
      own();
      link(cut_horizontal(s, x), &RoadNode::north, nb, &RoadNode::south);
    }
  }
  if (w) {
    if (w->y1 == y && w->y2 == y + B - 1) {
      if (s || n || w->south || w->north) {
        link(own(), &RoadNode::west, w, &RoadNode::east);
      } else if (nb) {
        // With w on x 0 to 7 and nb on 8 to 15, nb becomes 0 to 15 and w is deleted.
        absorb(nb, w, &RoadNode::west, &RoadNode::east);
      } else {
        w->x2 = static_cast<std::int16_t>(x + B - 1);
        nb = w;
      }
    } else {
      own();
      link(cut_vertical(w, y), &RoadNode::east, nb, &RoadNode::west);
    }
  }
  if (n) {
    if (n->x1 == x && n->x2 == x + B - 1) {
      if (e || w || n->east || n->west) {
        link(own(), &RoadNode::north, n, &RoadNode::south);
      } else if (nb) {
        absorb(nb, n, &RoadNode::north, &RoadNode::south);
      } else {
        n->y2 = static_cast<std::int16_t>(y + B - 1);
        nb = n;
      }
    } else {
      own();
      link(cut_horizontal(n, x), &RoadNode::south, nb, &RoadNode::north);
    }
  }
  own();
  finish_change();
}

void RoadGraph::remove_piece(const RoadPiece& piece) {
  const int x = piece.x, y = piece.y;
  RoadNode* r = node_at(x, y);
  if (!r) return;
  // Both true means a run of one block, one true an end of a longer run, neither a block in its
  // middle.
  const bool first = r->x1 == x && r->y1 == y;
  const bool last = r->x2 == x + B - 1 && r->y2 == y + B - 1;
  if (first && last) {
    RoadNode* e = r->east;
    RoadNode* s = r->south;
    RoadNode* w = r->west;
    RoadNode* n = r->north;
    if (e) e->west = nullptr;
    if (s) s->north = nullptr;
    if (w) w->east = nullptr;
    if (n) n->south = nullptr;
    // With no link left along x, an e that was a junction is now just part of a vertical line and
    // may absorb its south and north neighbours. A longer horizontal e has no such neighbours, so
    // nothing happens.
    if (e && !e->east) merge_across(e, &RoadNode::south, &RoadNode::north);
    if (s && !s->south) merge_across(s, &RoadNode::east, &RoadNode::west);
    if (w && !w->west) merge_across(w, &RoadNode::south, &RoadNode::north);
    if (n && !n->north) merge_across(n, &RoadNode::east, &RoadNode::west);
    delete_node(r->id);
  } else if (first) {
    if (r->vertical()) {
      if (RoadNode* n = r->north) {
        // n is losing its last link along y, so it may join up with its row. It is the absorbing
        // node and survives, which keeps the pointer valid for the next line.
        if (!n->north) merge_across(n, &RoadNode::east, &RoadNode::west);
        n->south = nullptr;
      }
      r->north = nullptr;
      r->y1 = static_cast<std::int16_t>(r->y1 + B);
    } else {
      if (RoadNode* w = r->west) {
        if (!w->west) merge_across(w, &RoadNode::south, &RoadNode::north);
        w->east = nullptr;
      }
      r->west = nullptr;
      r->x1 = static_cast<std::int16_t>(r->x1 + B);
    }
  } else if (last) {
    if (r->vertical()) {
      if (RoadNode* s = r->south) {
        if (!s->south) merge_across(s, &RoadNode::east, &RoadNode::west);
        s->north = nullptr;
      }
      r->south = nullptr;
      r->y2 = static_cast<std::int16_t>(r->y2 - B);
    } else {
      if (RoadNode* e = r->east) {
        if (!e->east) merge_across(e, &RoadNode::south, &RoadNode::north);
        e->west = nullptr;
      }
      r->east = nullptr;
      r->x2 = static_cast<std::int16_t>(r->x2 - B);
    }
  } else if (r->vertical()) {
    // The gap parts the two halves, so they get no link to each other: r keeps the upper part and
    // `below` takes over the southern neighbour.
    RoadNode* below = new_node(x, y + B, x + B - 1, r->y2);
    take_link(below, r, &RoadNode::south, &RoadNode::north);
    r->y2 = static_cast<std::int16_t>(y - 1);
    r->south = nullptr;
  } else {
    RoadNode* right = new_node(x + B, y, r->x2, y + B - 1);
    take_link(right, r, &RoadNode::east, &RoadNode::west);
    r->x2 = static_cast<std::int16_t>(x - 1);
    r->east = nullptr;
  }
  finish_change();
}

void RoadGraph::finish_change() {
  renumber_pieces();
  recal_outside();
  on_changed();
}

void RoadGraph::renumber_pieces() {
  for (std::int32_t id = 1; id <= count(); ++id) {
    const RoadNode* n = node(id);
    if (!n) continue;
    for (int y = n->y1; y <= n->y2; y += B)
      for (int x = n->x1; x <= n->x2; x += B)
        if (RoadPiece* p = piece_at(x, y)) p->node = n->id;
  }
}

std::int8_t RoadGraph::node_outside(const RoadNode& n) const {
  bool out = false, in = false;
  for (int y = n.y1; y <= n.y2; y += B)
    for (int x = n.x1; x <= n.x2; x += B) {
      const RoadPiece* p = piece_at(x, y);
      if (!p) continue;
      // A mixed piece (-1) passes both tests, so a single one makes the whole run mixed.
      if (p->outside != 0) out = true;
      if (p->outside != 1) in = true;
      if (out && in) return -1;
    }
  return in ? 0 : 1;
}

void RoadGraph::recal_outside() {
  for (std::int32_t id = 1; id <= count(); ++id)
    if (RoadNode* n = node(id)) n->outside = node_outside(*n);
}
