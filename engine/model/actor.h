#pragma once
// A model instance in a scene: its sector or scene and its links in the
// sector's list, its plane and its placement (position, scale and three
// angles rebuilt into its transform). Only what the engine layer asks of an
// actor is here.
#include <cstdint>

#include "engine/render/math_types.h"
#include "engine/render/sphere.h"
#include "engine/render/transform.h"

class Plane;
class Scene;
class Sector;

class Actor {
 public:
  // Kinds the engine layer knows.
  static constexpr std::int32_t KIND_ITEM = 3;
  static constexpr std::int32_t KIND_UNIT = 7;
  static constexpr std::int32_t KIND_PARTICLE_MODEL = 16;

  Actor() = default;
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // The sector becomes the given one and the scene that sector's scene.
  void set_sector(Sector* new_sector);
  // No sector; the scene becomes the given one.
  void set_scene(Scene* new_scene);
  Actor* next_in_sector() const { return next; }
  Actor* prev_in_sector() const { return prev; }
  // Leaves the current sector for the given one (nullptr: none).
  static void move_to_sector(Actor* actor, Sector* new_sector);

  void set_position_vector(const Vector& v);
  // Stores the angles and rebuilds the rotation, scaled by the scale.
  void set_orientation(float first, float second, float third);
  void set_first_angle(float a) { set_orientation(a, angles[1], angles[2]); }
  void set_second_angle(float a) { set_orientation(angles[0], a, angles[2]); }
  void set_third_angle(float a) { set_orientation(angles[0], angles[1], a); }
  float first_angle() const { return angles[0]; }
  // The content's bounds; with `world` the centre is placed by the actor's
  // world matrix and the radius scaled.
  void get_bounding_sphere(Sphere& out, bool world);
  void set_translucent(bool on) { translucent = on ? 1 : 0; }

  std::int32_t kind = 0;
  Sector* sector = nullptr;
  Scene* scene = nullptr;
  Actor* next = nullptr;  // kept by the sector's list
  Actor* prev = nullptr;
  Plane* plane = nullptr;
  Transform transform;
  Vector position;
  float scale = 1.0f;
  float angles[3] = {};  // heading about z, second, roll
  std::uint8_t translucent = 0;
  Sphere bounds;  // of the content, in model space
  std::uint8_t shown = 1;

 private:
  void rebuild_local();
};
