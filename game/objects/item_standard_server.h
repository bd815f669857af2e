#pragma once
// The attendant figure that stands at a facility or drives a train: an item
// of kind 120 or 121 owned by another object, with a head that turns smoothly
// toward target angles to face the unit being served.
#include "game/objects/item.h"

class Plane;
class Skeleton;

class ItemStandardServer : public Item {
 public:
  ItemStandardServer* as_standard_server() override { return this; }
  bool write(File& file) override;
  bool read(File& file) override;

  void set_target(float a, float b, float c);
  // One frame's turn at 90 degrees per game second, on the game time elapsed
  // in this update; no angle passes its target.
  void turn_step();
  void turn_step_by(float elapsed_ms);
  // Turns the head toward a unit standing at world (x, z) on the ground, the
  // figure standing at its owner item's server point.
  void turn_toward(float unit_x, float unit_z);
  // Actor pose hook: turns the head bone (bone key 1) by the current angles.
  void pose_head(Plane& plane, const Skeleton& skeleton);
  // Called when the zoo view made the figure's actor; the costume selects nothing yet.
  void on_actor_created(Actor* /*actor*/, const char* /*costume*/) {}

  template <class Io>
  void image_fields(Io& io) {
    for (float& a : current) io.f32(a);
    for (float& a : target) io.f32(a);
  }

  static constexpr int SAVED_SIZE = 24;
  float current[3] = {};  // radians about the three axes
  float target[3] = {};
};
