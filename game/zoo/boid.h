#pragma once
// One bird or butterfly of a flock: a game object with a position and a
// velocity that steers itself by the flocking rules (separation from and
// attraction to its nearest mate, heading matching, centering on the mates
// it sees, fleeing members of other groups, cruising with a random wander)
// inside the flock's box, and turns back towards the box's centre before it
// reaches a wall. Each step moves its actor and turns it to the heading.
#include <cstdint>

#include "engine/render/math_types.h"
#include "game/objects/game_object.h"

class Flock;

class Boid : public GameObject {
 public:
  static constexpr int MAX_NEIGHBOURS = 15;
  static constexpr float NONE_DISTANCE = 999999.0f;
  static constexpr float TURN_STEP = 0.05f;
  // The wall test looks this many steps of the velocity ahead.
  static constexpr float LOOK_AHEAD = 5000.0f;

  Boid() = default;
  ~Boid() override { release(); }

  Boid* as_boid() override { return this; }

  // Places the boid at random in the flock's box with a random level velocity.
  void init(std::int16_t flock_id, std::int16_t group_index);
  // One step; the group's first member starts the chain of mates.
  void update(std::int16_t group_index, Boid* first_member);
  // Drops the actor and effects.
  void release() { release_visuals(); }

  const Vector& position() const { return position_; }
  Boid* next() const { return next_; }
  void set_next(Boid* b) { next_ = b; }
  void set_prev(Boid* b) { prev_ = b; }
  Boid* prev() const { return prev_; }
  // Joins the previous and next members to each other.
  void unlink();

  // Steering parts, each a change of the velocity.
  Vector keep_away() const;
  Vector match_heading() const;
  Vector flock_centering() const;
  Vector flee_enemy() const;
  Vector cruise();
  // Perception.
  void see_group(Boid* first_member);
  void see_enemies(std::int16_t own_group);
  float visible_distance(const Boid& other) const;
  // Walls: wraps the position into the box (one axis a step), then whether
  // the look-ahead meets a face of the box near the boid.
  bool wall_ahead();
  bool hits_face(const Vector& a, const Vector& b, const Vector& c) const;
  // Adds a change to the step's sum; the sum's length.
  float accumulate(Vector& sum, const Vector& change) const;

  Flock* flock_of() const;

  // The mates seen by the boid being updated, shared by all boids.
  static Boid* neighbours[MAX_NEIGHBOURS];
  static std::int16_t neighbour_list_count;

  std::int16_t flock = 0;
  std::int16_t group = 0;
  std::int32_t member_index = 0;
  float range = 0.0f;
  Vector position_;
  Vector velocity;
  float speed = 0.0f;
  std::int16_t neighbour_count = 0;
  std::int16_t enemy_count = 0;
  Boid* nearest_mate = nullptr;
  Boid* nearest_enemy = nullptr;
  float nearest_mate_distance = NONE_DISTANCE;
  float nearest_enemy_distance = NONE_DISTANCE;
  Boid* next_ = nullptr;
  Boid* prev_ = nullptr;
  std::uint8_t turning = 0;
  float turn_progress = 0.0f;
  Vector turn_direction;

 private:
  // The step's steering sum (steps 2 to 5 of update).
  Vector steer(std::int16_t group_index, Boid* first_member);
  void limit_speed();
  void place_actor();
  void continue_turn();
};
