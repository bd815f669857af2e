/*
 * Moves one flock member a step at a time and works out its next velocity. update first applies
 * the old velocity to the position, then steer gathers what the boid sees and sums the steering
 * parts, and the capped sum changes the velocity. A wall ahead starts a turn towards the box's
 * centre, which continue_turn blends in over the following steps while ordinary steering pauses.
 * The neighbour list is static, so see_group must have run for this same boid before
 * flock_centering reads it. Without a flock, update does nothing.
 */
#include "game/zoo/boid.h"

#include <cmath>
#include <utility>

#include "engine/core/byte_angle.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/render/segment.h"
#include "engine/render/vector_math.h"
#include "game/zoo/flock.h"
#include "game/zoo/flock_array.h"

Boid* Boid::neighbours[MAX_NEIGHBOURS] = {};
std::int16_t Boid::neighbour_list_count = 0;

namespace {

float distance(const Vector& a, const Vector& b) {
  Vector d;
  vector_subtract(d, a, b);
  return length(d);
}

Vector unit(const Vector& v) {
  Vector u;
  vector_normalize(u, v);
  return u;
}

Vector scaled(const Vector& v, float s) {
  Vector out;
  vector_scale(out, v, s);
  return out;
}

// How far the boid sees the other: NONE_DISTANCE beyond its range (unless the
// flock sees every distance) and for itself.
float seen_distance(const Boid& self, const Boid& other, bool see_all) {
  if (&other == &self) return Boid::NONE_DISTANCE;
  const float d = distance(self.position_, other.position_);
  return see_all || self.range > d ? d : Boid::NONE_DISTANCE;
}

}  // namespace

Flock* Boid::flock_of() const { return flock_array.get(flock); }

void Boid::init(std::int16_t flock_id, std::int16_t group_index) {
  GameObject::init();
  flock = flock_id;
  group = group_index;
  const Flock* f = flock_of();
  range = f ? f->perception_range : 0.0f;
  if (f) {
    position_.x = util.random_float_range(f->box_min.x, f->box_max.x);
    position_.y = util.random_float_range(f->box_min.y, f->box_max.y);
    position_.z = util.random_float_range(f->box_min.z, f->box_max.z);
  }
  // Each component gets a size of 0.1 to 3.0 before its random sign, so the first velocity is not
  // zero and has a heading.
  for (float* v : {&velocity.x, &velocity.y}) {
    *v = util.random_float_range(0.1f, 3.0f);
    if (util.random_float_range(0.0f, 1.0f) > 0.5f) *v = -*v;
  }
  velocity.z = 0.0f;
  speed = length(velocity);
  neighbour_count = enemy_count = 0;
  nearest_mate = nearest_enemy = nullptr;
  nearest_mate_distance = nearest_enemy_distance = NONE_DISTANCE;
  // The links are dropped without telling the neighbours, so the boid must not be in a chain when
  // init runs.
  next_ = prev_ = nullptr;
  turning = 0;
  turn_progress = 0.0f;
}

// Changes only the neighbours and this boid. When the first member goes, its next() has to be read
// before this call clears it, and whoever holds the start of the chain must move on to it.
void Boid::unlink() {
  if (prev_) prev_->next_ = next_;
  if (next_) next_->prev_ = prev_;
  next_ = prev_ = nullptr;
}

// --- perception ---

float Boid::visible_distance(const Boid& other) const {
  const Flock* f = flock_of();
  return seen_distance(*this, other, f && f->use_truth);
}

void Boid::see_group(Boid* first_member) {
  neighbour_list_count = 0;
  nearest_mate = nullptr;
  nearest_mate_distance = NONE_DISTANCE;
  const Flock* f = flock_of();
  const bool see_all = f && f->use_truth;
  for (Boid* m = first_member; m; m = m->next_) {
    const float d = seen_distance(*this, *m, see_all);
    if (d >= NONE_DISTANCE) continue;
    // The list stops at 15 mates, but the search for the nearest goes on along the whole chain, so
    // a closer sixteenth mate still becomes nearest_mate.
    if (neighbour_list_count < MAX_NEIGHBOURS) neighbours[neighbour_list_count++] = m;
    if (d < nearest_mate_distance) {
      nearest_mate_distance = d;
      nearest_mate = m;
    }
  }
  neighbour_count = neighbour_list_count;
}

void Boid::see_enemies(std::int16_t own_group) {
  enemy_count = 0;
  nearest_enemy = nullptr;
  nearest_enemy_distance = NONE_DISTANCE;
  const Flock* f = flock_of();
  // The results are reset before this test, so a boid without a flock does not keep an old enemy.
  if (f == nullptr) return;
  const bool see_all = f->use_truth;
  for (const FlockGroup* g : f->groups) {
    if (g->index == own_group) continue;
    for (Boid* m = g->first_member; m; m = m->next_) {
      const float d = seen_distance(*this, *m, see_all);
      if (d >= NONE_DISTANCE) continue;
      ++enemy_count;
      if (d < nearest_enemy_distance) {
        nearest_enemy_distance = d;
        nearest_enemy = m;
      }
    }
  }
}

// --- steering ---

Vector Boid::keep_away() const {
  const Flock* f = flock_of();
  if (f == nullptr || nearest_mate == nullptr || f->separation <= 0.0f) return {};
  // The test above keeps the divisor positive. With a separation of 10 and urgencies from 0.1 to
  // 0.5, a mate at 4 gives a push of 0.4 away from it; one at 20 gives 2, cut to 0.5, towards it.
  const float ratio = Util::clamp_float(nearest_mate_distance / f->separation, f->min_urgency, f->max_urgency);
  Vector to_mate;
  vector_subtract(to_mate, nearest_mate->position_, position_);
  const Vector dir = unit(to_mate);
  if (nearest_mate_distance < f->separation) return scaled(dir, -ratio);
  if (nearest_mate_distance > f->separation) return scaled(dir, ratio);
  return {};
}

Vector Boid::match_heading() const {
  const Flock* f = flock_of();
  if (f == nullptr || nearest_mate == nullptr) return {};
  return scaled(unit(nearest_mate->velocity), f->min_urgency);
}

Vector Boid::flock_centering() const {
  const Flock* f = flock_of();
  if (f == nullptr || neighbour_list_count == 0) return {};
  Vector mean;
  for (int i = 0; i < neighbour_list_count; ++i) vector_add_to(mean, neighbours[i]->position_);
  vector_scale_by(mean, 1.0f / static_cast<float>(neighbour_list_count));
  vector_subtract_from(mean, position_);
  return scaled(unit(mean), f->min_urgency);
}

Vector Boid::flee_enemy() const {
  const Flock* f = flock_of();
  if (f == nullptr || nearest_enemy == nullptr || nearest_enemy_distance >= f->keep_away_distance) return {};
  // The result keeps its full length, the distance to the enemy, while the other parts are scaled
  // to an urgency; the max_change cap in update bounds the total.
  Vector away;
  vector_subtract(away, position_, nearest_enemy->position_);
  return away;
}

Vector Boid::cruise() {
  const Flock* f = flock_of();
  if (f == nullptr) return {};
  const float u1 = f->min_urgency;
  // A flock without kind settings has no speeds to aim at.
  const float a = f->max_speed > 0.0f ? (speed - f->desired_speed) / f->max_speed : 0.0f;
  // With a desired speed of 10, a maximum of 20 and urgencies from 0.1 to 0.5, speed 15 gives a =
  // 0.25 and a push of 0.25 against the wandering heading; speed 5 gives a = -0.25 and the same
  // push along it.
  const float k = Util::clamp_float(std::fabs(a), u1, f->max_urgency);
  Vector wander = velocity;
  // The nudge falls on x or y in 45 percent of the draws each and on z in the other 10, so the
  // wander is mostly level.
  const float r = util.random_float_range(0.0f, 1.0f);
  const float nudge = a >= 0.0f ? u1 : -u1;
  (r < 0.45f ? wander.x : r < 0.9f ? wander.y : wander.z) += nudge;
  return scaled(unit(wander), a > 0.0f ? -k : k);
}

float Boid::accumulate(Vector& sum, const Vector& change) const {
  vector_add_to(sum, change);
  return length(sum);
}

// --- walls ---

bool Boid::hits_face(const Vector& a, const Vector& b, const Vector& c) const {
  const Flock* f = flock_of();
  if (f == nullptr) return false;
  // The segment runs from the position to 5000 steps of velocity ahead, and t is the share of it
  // covered at the hit, so only 0 to 1 counts. The last test takes a sixth of the box's x extent
  // as the limit for faces on every axis.
  Segment s{position_, Vector{}};
  vector_add(s.p1, position_, scaled(velocity, LOOK_AHEAD));
  float t = 0.0f, u = 0.0f, v = 0.0f;
  if (!ray_triangle_intersect(t, s, a, b, c, u, v, 1) || t < 0.0f || t > 1.0f) return false;
  Vector hit;
  segment_point_at(hit, s, t);
  return distance(hit, position_) <= (f->box_max.x - f->box_min.x) / 6.0f;
}

bool Boid::wall_ahead() {
  Flock* f = flock_of();
  if (f == nullptr) return false;
  const Vector& lo = f->box_min;
  const Vector& hi = f->box_max;
  Vector& p = position_;
  // Wrap into the box, at most one axis a step.
  if (p.x > hi.x) p.x = lo.x;
  else if (p.x < lo.x) p.x = hi.x;
  else if (p.y > hi.y) p.y = lo.y;
  else if (p.y < lo.y) p.y = hi.y;
  else if (p.z > hi.z) p.z = lo.z;
  else if (p.z < lo.z) p.z = hi.z;
  // The six faces, two triangles each, wound to face into the box so that a
  // look-ahead from inside meets them front on.
  const float bounds[3][2] = {{lo.x, hi.x}, {lo.y, hi.y}, {lo.z, hi.z}};
  constexpr int ROUND[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // corners in order round a face
  Vector centre;
  vector_add(centre, lo, hi);
  vector_scale_by(centre, 0.5f);
  // A hit lies on its face's plane, so a face whose plane is farther than
  // hits_face's reach cannot pass its test: it is skipped, with some slack
  // for rounding.
  const float position[3] = {p.x, p.y, p.z};
  // A box 600 wide in x gives a reach of 100, so a face whose plane is more than 102 away is
  // skipped.
  const float reach = (hi.x - lo.x) / 6.0f;
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      if (std::fabs(position[axis] - bounds[axis][side]) > reach * 1.01f + 1.0f) continue;
      const int u_axis = axis == 0 ? 1 : 0, v_axis = axis == 2 ? 1 : 2;
      Vector q[4];
      for (int k = 0; k < 4; ++k) {
        float c[3];
        c[axis] = bounds[axis][side];
        c[u_axis] = bounds[u_axis][ROUND[k][0]];
        c[v_axis] = bounds[v_axis][ROUND[k][1]];
        q[k] = Vector{c[0], c[1], c[2]};
      }
      Vector e1, e2, n, in;
      vector_subtract(e1, q[1], q[0]);
      vector_subtract(e2, q[2], q[0]);
      cross_product(n, e1, e2);
      vector_subtract(in, centre, q[0]);
      // The normal of q[0], q[1], q[2] has to point towards the centre. Swapping q[1] and q[3]
      // reverses the winding and keeps the diagonal from q[0] to q[2] that both triangles share.
      if (dot_product(n, in) < 0.0f) std::swap(q[1], q[3]);
      if (hits_face(q[0], q[1], q[2]) || hits_face(q[0], q[2], q[3])) return true;
    }
  return false;
}

// --- one step ---

Vector Boid::steer(std::int16_t group_index, Boid* first_member) {
  Vector sum;
  const Flock* f = flock_of();
  see_group(first_member);
  // Perception is refreshed even during a turn, but no steering is added that would work against
  // the blend in continue_turn.
  if (turning) return sum;
  if (nearest_mate) {
    accumulate(sum, keep_away());
    accumulate(sum, match_heading());
    accumulate(sum, flock_centering());
  }
  if (f && f->react_to_enemies) {
    see_enemies(group_index);
    accumulate(sum, flee_enemy());
  }
  accumulate(sum, cruise());
  return sum;
}

void Boid::limit_speed() {
  const Flock* f = flock_of();
  speed = length(velocity);
  if (f && speed > f->max_speed) {
    velocity = scaled(unit(velocity), f->max_speed);
    speed = f->max_speed;
  }
}

void Boid::place_actor() {
  if (actor == nullptr) return;
  actor->set_position_vector(position_);
  ByteAngle heading;
  // Only x and y make the heading; climbing or sinking does not tilt the actor.
  heading.set_radians(std::atan2(velocity.y, velocity.x));
  actor->set_first_angle(heading.radians());
}

void Boid::continue_turn() {
  speed = length(turn_direction);
  // turn_direction starts as the whole way to the centre; the first call cuts it to length 1 and
  // later calls find it short already.
  if (speed > 1.0f) {
    vector_normalize(turn_direction);
    speed = 1.0f;
  }
  const float p = turn_progress;
  Vector v = scaled(turn_direction, p);
  // Each blend starts from the last one's result, so the old heading fades faster than p rises:
  // blends at p = 0, 0.05 and 0.1 leave 0.95 * 0.9 = 0.855 of it.
  vector_add_to(v, scaled(velocity, 1.0f - p));
  velocity = v;
  if (p >= 1.0f) {
    turn_progress = 0.0f;
    turning = 0;
  } else {
    turn_progress += TURN_STEP;
  }
}

void Boid::update(std::int16_t group_index, Boid* first_member) {
  const Flock* f = flock_of();
  if (f == nullptr) return;
  vector_add_to(position_, velocity);
  Vector sum = steer(group_index, first_member);
  // Only the length is cut: with a max_change of 0.5, a sum of length 2 keeps its direction and
  // becomes 0.5 long.
  if (length(sum) > f->max_change) sum = scaled(unit(sum), f->max_change);
  vector_add_to(velocity, sum);
  velocity.z *= f->max_urgency;
  limit_speed();
  // During a turn wall_ahead is not called, so the position is not wrapped and turn_direction
  // stays fixed until the turn ends.
  if (!turning && wall_ahead()) {
    Vector centre;
    vector_add(centre, f->box_min, f->box_max);
    vector_scale_by(centre, 0.5f);
    vector_subtract(turn_direction, centre, position_);
    turning = 1;
  }
  // The actor takes its heading before the blend below, so a turn shows on it one step later.
  place_actor();
  if (turning) continue_turn();
}
