// Linking track pieces to their neighbours and shaping them, the closed-loop
// test, the on-route marks and the route the boats follow.
#include <array>

#include "game/objects/item_boat_ride.h"

namespace {

// Joins track pieces into a chain and turns that chain into route points. link_piece and
// join_piece store neighbours by index in link_a and link_b, where 0 means no link, and derive
// shape and direction from the linked sides, numbered 0 for +y, 2 for +x, 4 for -y and 6 for -x.
// walk_route follows the links from start_piece to end_piece for the loop test, the marks and the
// route. build_route reads the waypoints that mark_route computes, so mark_route has to run first.
constexpr int PIECE = BOAT_TRACK_PIECE_SIZE;
// Sides in the order the rules try them: +y, -y, +x, -x.
constexpr std::array<int, 4> SIDE_ORDER = {0, 4, 2, 6};

int side_slot(int side) { return side == 0 ? 0 : side == 4 ? 1 : side == 2 ? 2 : 3; }

// The odd direction between two link sides (a curve's direction).
std::uint8_t curve_between(int a, int b) {
  // Sorting makes the order of the sides irrelevant: 4 and 2 give 3 just as 2 and 4 do. Opposite
  // sides must not come here, since they would fall through to 7.
  const int lo = std::min(a, b), hi = std::max(a, b);
  if (lo == 0 && hi == 2) return 1;
  if (lo == 2 && hi == 4) return 3;
  if (lo == 4 && hi == 6) return 5;
  return 7;  // 0 and 6
}

// A straight or a curve between two distinct sides.
void shape_between(BoatTrackPiece& p, int a, int b) {
  // A straight has no sense of travel, so both orders of a pair give the same direction: 0 along
  // y, 2 along x.
  if ((a == 0 && b == 4) || (a == 4 && b == 0)) {
    p.shape = TRACK_SHAPE_STRAIGHT, p.direction = 0;
  } else if ((a == 2 && b == 6) || (a == 6 && b == 2)) {
    p.shape = TRACK_SHAPE_STRAIGHT, p.direction = 2;
  } else {
    p.shape = TRACK_SHAPE_CURVE, p.direction = curve_between(a, b);
  }
}

}  // namespace

// Linking one piece also fills the links of the neighbours it joins, so a later piece may no
// longer be loose when its turn comes and is then skipped.
void ItemBoatRide::link_loose_pieces() {
  for (std::int32_t i = 1; i <= track.count(); ++i)
    if (BoatTrackPiece* p = track.piece(i); p && p->link_a == 0 && p->link_b == 0) link_piece(*p, 0);
}

// The side of the station on which the track leaves, or -1 for a direction that is odd or above 6.
// For direction 0 it is 4: the start piece lies at -y of the station, and join_piece turns this
// round to find the station on the piece's +y side. end_side gives the opposite side.
std::int32_t ItemBoatRide::start_side() const {
  static constexpr int SIDES[4] = {4, 2, 0, 6};
  return direction <= 6 && direction % 2 == 0 ? SIDES[direction / 2] : -1;
}

std::int32_t ItemBoatRide::end_side() const {
  static constexpr int SIDES[4] = {0, 6, 4, 2};
  return direction <= 6 && direction % 2 == 0 ? SIDES[direction / 2] : -1;
}

// Relinks one piece from what lies around it: forgets the removed neighbour, gathers those that
// can connect, thins them out when there are more than two, then sets shape and links and tells
// new neighbours through join_piece. Pass 0 for removed when nothing goes away.
void ItemBoatRide::link_piece(BoatTrackPiece& p, std::int32_t removed) {
  if (removed) {
    if (p.link_a == removed)
      p.link_a = 0;
    else if (p.link_b == removed)
      p.link_b = 0;
  }
  const std::int32_t partner = p.link_a ? p.link_a : p.link_b;
  // Candidates by side slot (+y, -y, +x, -x).
  BoatTrackPiece* found[4] = {piece_at(p.x, p.y + PIECE), piece_at(p.x, p.y - PIECE), piece_at(p.x + PIECE, p.y),
                              piece_at(p.x - PIECE, p.y)};
  int count = 0;
  for (BoatTrackPiece*& n : found) {
    // Straights and curves have both ends in use, so they count only when already the partner. The
    // removed piece is excluded by index because piece_at may still find it.
    const bool free_end = n && (n->shape == TRACK_SHAPE_DEAD_END || n->shape == TRACK_SHAPE_ISOLATED);
    if (!n || n->index == removed || (!free_end && n->index != partner)) n = nullptr;
    count += n ? 1 : 0;
  }
  int partner_side = -1;
  for (int side : SIDE_ORDER)
    if (found[side_slot(side)] && found[side_slot(side)]->index == partner) partner_side = side;
  if (count > 2) {
    if (partner_side < 0) {
      if (count == 3) {
        // With +y present, the first of -y, +x, -x is dropped: +y, -y and -x become +y and -x, a
        // curve of direction 7. Without +y the others must be -y, +x and -x, and +x goes.
        if (found[side_slot(0)]) {
          for (int side : {4, 2, 6})
            if (found[side_slot(side)]) {
              found[side_slot(side)] = nullptr;
              break;
            }
        } else {
          found[side_slot(2)] = nullptr;
        }
      } else {
        // Four free neighbours and no partner give a straight along y.
        found[side_slot(2)] = found[side_slot(6)] = nullptr;
      }
    } else {
      // An existing partner is kept and the first other side in SIDE_ORDER gives way: with the
      // partner at -y and others at +y and +x, +y is dropped.
      for (int side : SIDE_ORDER)
        if (side != partner_side && found[side_slot(side)]) {
          found[side_slot(side)] = nullptr;
          break;
        }
    }
    count = 0;
    for (BoatTrackPiece* n : found) count += n ? 1 : 0;
  }
  int sides[4];
  int n_sides = 0;
  for (int side : SIDE_ORDER)
    if (found[side_slot(side)]) sides[n_sides++] = side;

  if (n_sides == 0) {
    // A dead end at either end of the route may be facing the station, which is no track piece, so
    // it keeps its shape even without neighbours.
    const bool station_end = p.index == start_piece || p.index == end_piece;
    if (!(station_end && p.shape == TRACK_SHAPE_DEAD_END) && p.shape != TRACK_SHAPE_ISOLATED) {
      p.shape = TRACK_SHAPE_ISOLATED;
      p.link_a = p.link_b = 0;
      p.dirty = 1;
    }
    if (station_end && p.shape == TRACK_SHAPE_DEAD_END) return;
  } else if (n_sides == 1) {
    BoatTrackPiece& other = *found[side_slot(sides[0])];
    p.shape = TRACK_SHAPE_DEAD_END;
    p.dirty = 1;
    if (p.link_a == 0 && p.link_b == 0) p.link_a = other.index, p.link_b = 0;
    p.direction = static_cast<std::uint8_t>(sides[0]);
    if (other.index != partner) join_piece(other, p.index, sides[0]);
  } else if (n_sides == 2) {
    BoatTrackPiece& a = *found[side_slot(sides[0])];
    BoatTrackPiece& b = *found[side_slot(sides[1])];
    shape_between(p, sides[0], sides[1]);
    const auto names = [&](std::int16_t link) { return link == a.index || link == b.index; };
    // The link that still names a neighbour stays and the other slot takes the second one: link_a
    // 7 with neighbours 7 and 9 sets link_b to 9.
    if (names(p.link_a)) {
      p.link_b = p.link_a == a.index ? b.index : a.index;
    } else if (names(p.link_b)) {
      p.link_a = p.link_b == a.index ? b.index : a.index;
    } else {
      p.link_a = a.index, p.link_b = b.index;
    }
    p.dirty = 1;
    if (a.index != partner) join_piece(a, p.index, sides[0]);
    if (b.index != partner) join_piece(b, p.index, sides[1]);
  }
  // Pieces by the station take a link toward it (index 0 shapes without linking).
  if (BoatTrackPiece* s = track.piece(start_piece); s && start_side() >= 0) join_piece(*s, 0, start_side());
  if (BoatTrackPiece* e = track.piece(end_piece); e && end_side() >= 0) join_piece(*e, 0, end_side());
}

// The neighbour's half of a link, where side is the way from the partner to this piece. An
// isolated piece becomes a dead end facing the partner, and a dead end becomes a straight or
// curve. Pieces already straight or curved are left unchanged, so the repeated station joins in
// link_piece do not disturb them.
void ItemBoatRide::join_piece(BoatTrackPiece& p, std::int32_t partner, int side) {
  const int from = (side + 4) % 8;  // the side the partner lies on
  if (p.shape == TRACK_SHAPE_DEAD_END) {
    if (p.link_a == 0)
      p.link_a = static_cast<std::int16_t>(partner);
    else
      p.link_b = static_cast<std::int16_t>(partner);
    p.dirty = 1;
    // A partner on the side the dead end already faces adds no second side, so the shape stays.
    if (from != p.direction) shape_between(p, p.direction, from);
  } else if (p.shape == TRACK_SHAPE_ISOLATED) {
    p.link_a = static_cast<std::int16_t>(partner);
    p.dirty = 1;
    p.shape = TRACK_SHAPE_DEAD_END;
    p.direction = static_cast<std::uint8_t>(from);
  }
}

// Visits the pieces after start_piece in travel order, end_piece included, and returns true only
// on reaching it. The start piece itself is not visited. On false, visit has already run for the
// pieces passed, so callers that collect must discard their result.
template <class Visit>
bool ItemBoatRide::walk_route(Visit visit) {
  BoatTrackPiece* start = track.piece(start_piece);
  if (!start) return false;
  std::int32_t from = start_piece;
  std::int32_t at = start->link_a ? start->link_a : start->link_b;
  // A chain longer than the pieces there are loops without reaching the end.
  for (std::int32_t steps = track.occupied_count(); steps > 0; --steps) {
    BoatTrackPiece* p = track.piece(at);
    if (!p) return false;
    visit(*p);
    if (at == end_piece) return true;
    if (p->link_a == 0 && p->link_b == 0) return false;
    // Leaves by the link it did not come in by: a piece with links 4 and 9 entered from 4 goes on
    // to 9.
    const std::int32_t next = p->link_a != from ? p->link_a : p->link_b;
    from = at;
    at = next;
  }
  return false;
}

// Closed means that the links lead from the start piece to the end piece; the station fills the
// gap between them. As a side effect, a start or end number whose slot is free is reset to 0.
bool ItemBoatRide::is_closed_loop() {
  if (start_piece == 0 || end_piece == 0) return false;
  if (track.is_free(start_piece)) {
    start_piece = 0;
    return false;
  }
  if (track.is_free(end_piece)) {
    end_piece = 0;
    return false;
  }
  for (const BoatTrackPiece* p : {track.piece(start_piece), track.piece(end_piece)}) {
    if (p->link_a == 0 && p->link_b == 0) return false;
    for (std::int16_t link : {p->link_a, p->link_b})
      if (link != 0 && track.is_free(link)) return false;
  }
  return walk_route([](BoatTrackPiece&) {});
}

// The start piece is handled apart because walk_route skips it. On an open track the pieces up to
// the break are still marked.
void ItemBoatRide::mark_route() {
  BoatTrackPiece* start = track.piece(start_piece);
  if (!start) return;
  compute_waypoints(*start);
  start->on_route = 1;
  walk_route([](BoatTrackPiece& p) {
    compute_waypoints(p);
    p.on_route = 1;
  });
}

void ItemBoatRide::clear_piece_marks() {
  for (std::int32_t i = 1; i <= track.count(); ++i)
    if (BoatTrackPiece* p = track.piece(i)) p->on_route = 0;
}

// Points lie at the middle of the open edges, with the centre added for curves. Two straights in
// line along y share the point (x + h, y + PIECE) of the lower one, and build_route relies on such
// exact matches. Their order is not the travel order. Other shapes leave the stored waypoints
// unchanged.
void ItemBoatRide::compute_waypoints(BoatTrackPiece& p) {
  const int x = p.x, y = p.y, h = PIECE / 2;
  struct Row {
    int points[3][2];
    int count;
  };
  Row row{};
  if (p.shape == TRACK_SHAPE_STRAIGHT && p.direction == 0)
    row = {{{x + h, y}, {x + h, y + PIECE}}, 2};
  else if (p.shape == TRACK_SHAPE_STRAIGHT && p.direction == 2)
    row = {{{x + PIECE, y + h}, {x, y + h}}, 2};
  else if (p.shape == TRACK_SHAPE_CURVE && p.direction == 1)
    row = {{{x + PIECE, y + h}, {x + h, y + h}, {x + h, y + PIECE}}, 3};
  else if (p.shape == TRACK_SHAPE_CURVE && p.direction == 3)
    row = {{{x + h, y}, {x + h, y + h}, {x + PIECE, y + h}}, 3};
  else if (p.shape == TRACK_SHAPE_CURVE && p.direction == 5)
    row = {{{x, y + h}, {x + h, y + h}, {x + h, y}}, 3};
  else if (p.shape == TRACK_SHAPE_CURVE && p.direction == 7)
    row = {{{x + h, y + PIECE}, {x + h, y + h}, {x, y + h}}, 3};
  else
    return;
  for (int i = 0; i < row.count; ++i) {
    p.waypoints[i][0] = static_cast<std::int16_t>(row.points[i][0]);
    p.waypoints[i][1] = static_cast<std::int16_t>(row.points[i][1]);
  }
  p.waypoint_count = static_cast<std::int16_t>(row.count);
}

void ItemBoatRide::build_route() {
  std::vector<BoatTrackPiece*> chain;
  if (BoatTrackPiece* start = track.piece(start_piece)) chain.push_back(start);
  // An incomplete walk empties the chain, start piece included, so the route is left with the exit
  // point alone.
  if (!walk_route([&](BoatTrackPiece& p) { chain.push_back(&p); })) chain.clear();
  route.clear();
  BoatRoutePoint exit{};
  switch (direction) {
    case 0: exit = {static_cast<std::int16_t>(x1 + 4), z1}; break;
    case 2: exit = {static_cast<std::int16_t>(x2 + 1), static_cast<std::int16_t>(z1 + 4)}; break;
    case 4: exit = {static_cast<std::int16_t>(x1 + 4), static_cast<std::int16_t>(z2 + 1)}; break;
    case 6: exit = {x1, static_cast<std::int16_t>(z1 + 4)}; break;
    default: break;
  }
  route.push_back(exit);
  const auto point = [](const BoatTrackPiece& p, int i) { return BoatRoutePoint{p.waypoints[i][0], p.waypoints[i][1]}; };
  for (const BoatTrackPiece* p : chain) {
    const BoatRoutePoint last = route.back();
    if (p->shape == TRACK_SHAPE_CURVE && p->waypoint_count == 3) {
      if (point(*p, 0) == last) {
        route.push_back(point(*p, 1)), route.push_back(point(*p, 2));
      } else if (point(*p, 2) == last) {
        route.push_back(point(*p, 1)), route.push_back(point(*p, 0));
      } else {
        route.push_back({}), route.push_back({});  // the fill position moves on all the same
      }
    } else if (p->shape == TRACK_SHAPE_STRAIGHT && p->waypoint_count == 2) {
      // Takes the end away from the last point. A straight adds one point and a curve two, so the
      // exit, one straight and one curve make four.
      route.push_back(point(*p, 0) == last ? point(*p, 1) : point(*p, 0));
    }
  }
}
