#pragma once
// The grass tufts grown around the camera of the zoo view. The ground is cut
// into patches of 3 x 3 cells; each visible patch within the grass distance
// gets one actor whose mesh holds up to 36 copies of the grass models its
// terrain's grass script asks for. Patches fade out towards the edge of the
// distance, are built and dropped as the camera moves, and sway in a
// simulated wind through the mesh's second bone.
//
// dynamic_grass.cpp: switches, the per-tick pass and the wind;
// grass_patch.cpp: building one patch.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "engine/render/math_types.h"

class Actor;
class Sector;
class View3D;
class Zoo;

// One 3 x 3-cell patch of grass.
struct GrassPatch {
  static constexpr int MAX_ACTORS = 36;
  static constexpr std::int16_t MERGED = 1;  // flags: the patch holds one merged actor

  GrassPatch() = default;
  ~GrassPatch() { release(); }
  GrassPatch(const GrassPatch&) = delete;
  GrassPatch& operator=(const GrassPatch&) = delete;

  // Takes each actor out of the sector and deletes it with its model.
  void release();

  std::int16_t x = 0, y = 0;  // first cell, both multiples of 3
  std::int16_t flags = 0;
  Actor* actors[MAX_ACTORS] = {};
  std::int16_t actor_count = 0;
  Sector* sector = nullptr;
};

class DynamicGrass {
 public:
  static constexpr int PATCH_CELLS = 3;
  // Above this camera height less the distance no grass is shown.
  static constexpr float MAX_CAMERA_HEIGHT = 448.0f;
  static constexpr float DEFAULT_DISTANCE = 768.0f;

  DynamicGrass() : patches(100) {}
  ~DynamicGrass() { release_sector(); }
  DynamicGrass(const DynamicGrass&) = delete;
  DynamicGrass& operator=(const DynamicGrass&) = delete;

  // When the game's world is cleared: distance and switch from the options,
  // the wind at rest.
  void reset();
  void set_density(float new_distance) { distance = new_distance; }
  // On: a rebuild pass is due; off: every patch and the sector go.
  void set_enabled(std::uint8_t on);
  void bump_generation(int n) { pending_rebuilds = static_cast<std::int16_t>(pending_rebuilds + n); }
  // When a game ends and at shut-down.
  void clear() { release_sector(); }
  // Removes every patch whose cells share a cell with the rectangle.
  void remove_patches_in(int x1, int y1, int x2, int y2);
  // The name the terrain redraw calls it by.
  void drop_patches_in_area(int x1, int y1, int x2, int y2) { remove_patches_in(x1, y1, x2, y2); }
  // Once per tick from the zoo view.
  void process();

  // The patch of cell (x, y) filled from its terrain's script; its slot. A
  // patch whose terrain has no script or a script without models is listed
  // empty. 0 for a patch that does not fit in the map (or no zoo).
  std::int32_t add_patch(int x, int y);
  void remove_patch(std::int32_t i);
  void remove_all_patches();
  void create_sector();
  void release_sector();
  // The terrain type most of the patch's nine corners have.
  std::uint8_t dominant_terrain(int x, int y) const;
  GrassPatch* patch(std::int32_t i) const { return patches.get(i); }
  // Slots in use and free.
  std::int32_t patch_count() const { return patches.size(); }
  std::int32_t live_patch_count() const;

  // The rebuild pass around the camera position; the wind step of dt seconds;
  // the fade of one actor (alpha 0 to 255) by its distance to the camera.
  void rebuild_around(const Vector& camera);
  void step_wind(float dt);
  std::uint8_t fade_alpha(float camera_distance) const;

  float distance = DEFAULT_DISTANCE;
  std::uint8_t enabled = 1;
  std::int16_t pending_rebuilds = 0;
  Zoo* zoo = nullptr;
  Sector* sector = nullptr;
  Vector sway{10.0f, 0.0f, 0.0f};
  Vector sway_velocity;
  Vector gust;
  float gust_timer = 0.0f;

 private:
  void apply_fade(Actor& actor, const GrassPatch& p, const Vector& camera);
  void apply_sway(Actor& actor);
  bool patch_visible(int x, int y, View3D* view) const;

  PointerSlots<GrassPatch> patches;
};

extern DynamicGrass dynamic_grass;
