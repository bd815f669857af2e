#pragma once
// What one view draws: sectors with a visibility tree over them, actors that
// belong to no sector, lights, a sky plane, a plane of the scene's own and
// the occluders. Drawing is in scene_render.cpp.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/bounding_box.h"
#include "engine/render/math_types.h"
#include "engine/render/occluder.h"

class Actor;
class Light;
class Plane;
class RenderOrder;
class Sector;
class View3D;
struct TreeNode;

class Scene {
 public:
  static constexpr std::int32_t SECTOR_STEP = 8;
  static constexpr std::int32_t LIGHT_STEP = 8;
  static constexpr std::int32_t OCCLUDER_STEP = 8;
  static constexpr std::int32_t ACTOR_STEP = 16;
  static constexpr std::uint32_t STENCIL_SHADOWS = 0x10;

  // The directional light most nearly across the view axis, for scattering.
  struct NearestLight {
    Light* light = nullptr;
    float best[2] = {999999.0f, 999999.0f};
    Vector direction;
    std::uint32_t colour = 0;
  };

  Scene() = default;
  ~Scene() { release(); }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void reset();
  void release();
  // Empties the scene; new bounds are taken when given.
  void clear(const BoundingBox* new_bounds);
  bool can_render() const { return true; }

  void set_sky_box(Plane* plane);
  void set_own_plane(Plane* plane);
  void release_own_plane();
  // The scene's own plane (the zoo view's per-frame overlay), or null.
  Plane* terrain_plane() const { return own_plane; }

  // Actors without a sector (1-based access).
  void add_actor(Actor* actor);
  void remove_actor(Actor* actor);
  void remove_all_actors();
  std::int32_t actor_count() const { return actors_count; }
  Actor* get_actor(std::int32_t i) const;

  // Sectors (1-based access).
  Sector* add_sector();
  void remove_sector(Sector* sector);
  std::int32_t sector_count() const { return sectors_count; }
  Sector* get_sector(std::int32_t i) const;
  void set_sectors_enabled(bool flag);

  // Lights (0-based access).
  Light* add_light();
  void remove_light(Light* light);
  void remove_all_lights();
  Light* get_light(std::int32_t i) const;
  std::int32_t light_count() const { return lights_count; }
  void choose_scatter_light(View3D* view);
  // The first active point or directional light; null when none.
  Light* main_light() const;
  // The light whose device index the vertex shaders take as the sun.
  void set_shadow_light(Light* light);

  bool shadows_enabled() const { return (flags_ & STENCIL_SHADOWS) != 0; }
  void set_shadows_enabled(bool flag);
  std::uint32_t flags() const { return flags_; }

  // Occluders (0-based).
  std::int32_t add_occluder();
  std::int32_t occluder_count() const { return occluders_count; }
  Occluder* get_occluder(std::int32_t i) const;
  void remove_occluder(std::int32_t i);
  void prepare_occluders(View3D* view);
  std::int32_t active_occluder_count() const { return active_occluders; }
  void clear_active_occluders() { active_occluders = 0; }
  void set_show_occluders(bool flag) { show_occluders = flag ? 1 : 0; }

  // Visibility tree.
  void build_tree();
  void release_tree();
  Sector** collect_visible(View3D* view, std::int32_t& count);
  Sector** collect_in_box(const BoundingBox& box, std::int32_t& count);

  // Drawing (scene_render.cpp).
  void render(View3D* view);
  void render_ordered(RenderOrder* order, View3D* view);
  void update_reflections(View3D* view);
  // By group, then by the box corner nearest the camera plane; not stable.
  void sort_visible(Sector** list, std::int32_t count, const PlaneEquation& camera_plane);
  void lights_on();
  void lights_off();
  std::uint8_t lights_off_state() const { return lights_are_off; }
  void set_lights_off_state(bool flag) { lights_are_off = flag ? 1 : 0; }
  // The stencil shadow pass between the opaque and the transparent pass.
  void draw_shadows(View3D* view, Sector** list, std::int32_t count, std::int32_t stencil_bits);
  // The sectors' lit planes with the receiving pixels marked in the stencil
  // buffer, then the shadow pass (scene_shadows.cpp).
  void render_with_shadows(View3D* view, Sector** list, std::int32_t count);
  // The last sector whose box holds the camera focus; null when none.
  Sector* find_camera_sector(View3D* view) const;

  // --- fields, in the record's order ---
  BoundingBox bounds;
  Plane* sky_plane = nullptr;
  Plane* second_plane = nullptr;
  std::int32_t sectors_count = 0, sector_capacity = 0;
  Sector** sectors = nullptr;
  TreeNode* tree_root = nullptr;
  Sector** visible = nullptr;
  std::int32_t visible_count = 0, visible_capacity = 0;
  std::int32_t lights_count = 0, light_capacity = 0;
  Light** lights = nullptr;
  Occluder* occluders = nullptr;
  std::int32_t occluders_count = 0, occluder_capacity = 0, active_occluders = 0;
  std::uint32_t show_occluders = 0;
  std::uint8_t lights_are_off = 0;
  Plane* own_plane = nullptr;
  std::int32_t actors_count = 0, actor_capacity = 0;
  Actor** actors = nullptr;
  Plane* occluder_plane = nullptr;
  NearestLight nearest_light;
  Light* shadow_light = nullptr;
  std::uint32_t flags_ = 0;
  Sector** scratch = nullptr;
  // Pass 2's actors with their camera distances, sorted far to near; reused.
  std::vector<std::pair<float, Actor*>> sort_list;

 private:
  TreeNode* build(Sector** list, std::int32_t start, std::int32_t end);
  void render_sky(View3D* view);
  // The visible sectors into the visible list; true when the portal walk chose them.
  bool gather_visible(View3D* view, bool allow_portals);
  // The portal walk (scene_portal_walk.cpp); false when no sector holds the focus.
  bool portal_walk(View3D* view);
  void order_portal_walk(View3D* view);
  void render_sectors(View3D* view, int pass, bool actors_only);
  void render_own_plane_and_actors(View3D* view, int pass);
  void grow_sector_lists();
  // The active occluders as a debug plane seen from both sides.
  void build_occluder_plane();
  TreeNode* node_block = nullptr;  // the tree's nodes, allocated together
  bool portal_walked = false;      // this render's visible list came from the portal walk
  std::int32_t nodes_used = 0;
  std::int32_t scratch_capacity = 0;
};
