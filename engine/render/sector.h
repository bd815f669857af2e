#pragma once
// A box-bounded part of a scene: its mesh, the actors inside it (a doubly
// linked list through the actors), its own lights, and its portals and
// texture projectors.
#include <cstdint>
#include <vector>

#include "engine/render/bounding_box.h"
#include "engine/render/math_types.h"

class Actor;
class Light;
class Plane;
class Portal;
class RenderOrder;
class Scene;
class View3D;
struct TextureProjector;
struct TreeNode;

class Sector {
 public:
  static constexpr std::int32_t PORTAL_STEP = 8;
  static constexpr std::int32_t LIGHT_STEP = 8;
  static constexpr std::int32_t PROJECTOR_STEP = 5;

  Sector() = default;
  ~Sector();
  Sector(const Sector&) = delete;
  Sector& operator=(const Sector&) = delete;

  void init(const BoundingBox& new_box, std::int16_t new_group);
  void release();
  void set_plane(Plane* new_plane);
  void set_enabled(bool flag) { enabled_ = flag ? 1 : 0; }
  bool enabled() const { return enabled_ != 0; }
  bool is_renderable() const { return enabled_ && scene; }

  // Actor list.
  void add_actor(Actor* actor);
  // Unlinks the actor from whatever sector holds it.
  static void remove_actor(Actor* actor);
  void remove_all_actors();
  Actor* first_actor() const { return first_actor_; }
  Actor* last_actor() const { return last_actor_; }

  // Lights (0-based).
  Light* get_light(std::int32_t i) const;
  Light* add_light();
  void remove_light(Light* light);
  void remove_all_lights();

  // Drawing (scene_render.cpp): pass 1 opaque, 2 transparent.
  void render(View3D* view, int pass, bool actors_only = false);
  void render_ordered(RenderOrder* order, View3D* view, int pass);
  // Draws the shadow volumes of its casting actors for the light into the
  // stencil buffer; `inside` counts the volumes holding the eye.
  bool draw_shadow_volumes(View3D* view, Light* light, std::int32_t& inside);
  void draw_light_shadows(View3D* view, Light** scene_lights, std::int32_t scene_light_count,
                          std::int32_t stencil_bits);
  void render_projectors(View3D* view, int pass);
  // Sector lights on, the plane in pass 1 (unless a render order takes it), lights off.
  void render_lit_planes(View3D* view);
  // One plane with the receiving pixels marked, then the sector's light shadows.
  void draw_planes_with_shadows(View3D* view, Plane* plane);
  // The light of the sector's active lights written into the plane's vertex colours.
  void apply_light_colours(Plane* plane, std::uint32_t colour);
  // Indexed triangles fed to a render order in pieces the dynamic buffers hold.
  void submit_indexed(RenderOrder* order, View3D* view, std::int32_t vertex_type, const void* vertices,
                      std::int32_t vertex_count, const std::uint16_t* indices, std::int32_t index_count);
  // Scattering light among the sector's own lights, kept in the scene's record.
  void choose_scatter_light(View3D* view);
  void update_reflections(View3D* view);

  void add_portal(Portal* portal);
  void remove_portal(Portal* portal, bool delete_it);
  void add_projector(TextureProjector* projector);

  Scene* scene = nullptr;
  TreeNode* tree_node = nullptr;
  BoundingBox box;
  Plane* plane = nullptr;
  Plane* second_plane = nullptr;
  Portal** portals = nullptr;
  std::int32_t portal_count = 0, portal_capacity = 0;
  std::int32_t walk_count = 0;
  std::uint8_t walk_done = 0, walk_reached = 0;
  PlaneEquation walk_planes[6];
  std::int32_t walk_plane_count = 0;
  std::int32_t projector_capacity = 0, projector_count = 0;
  TextureProjector** projectors = nullptr;
  std::int16_t group = 0;
  Actor* first_actor_ = nullptr;
  Actor* last_actor_ = nullptr;
  std::int32_t light_count = 0, light_capacity = 0;
  Light** lights = nullptr;
  std::uint8_t unlit = 0;
  std::uint8_t enabled_ = 1;
  std::uint32_t render_order_slot = 0;

 private:
  void unlink(Actor* actor);

  // The actors pass 1 found visible, in list order, while the list stays as
  // it was then: the later passes draw just those instead of walking every
  // actor again for its flag (the flag changes only in pass 1's walk).
  std::vector<Actor*> shown_in_pass_1_;
  std::uint32_t list_changes_ = 0;
  std::uint32_t shown_list_changes_ = 0;
  bool shown_valid_ = false;
};
