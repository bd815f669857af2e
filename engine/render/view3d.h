#pragma once
// One camera looking at one scene and drawing it into a rectangle of a
// target surface: camera node and state, projection, frustum, user and
// device clip planes, clear and fog settings, and the visibility tests the
// scene, actors and planes ask for while drawing.
//
// Camera space has x to the right, y down the screen and z forwards; the
// view's own projection into viewport pixels uses it directly, while the
// device's view matrix negates its y axis.
#include <cstdint>

#include "engine/render/bounding_box.h"
#include "engine/render/camera_state.h"
#include "engine/render/color.h"
#include "engine/render/math_types.h"
#include "engine/render/occluder.h"
#include "engine/render/segment.h"
#include "engine/render/sphere.h"
#include "engine/render/transform.h"
#include "platform/gfx/device_types.h"

class Fog;
class Plane;
class RenderOrder;
class Scene;
class Sector;
class Surface;

class View3D {
 public:
  static constexpr int MAX_CLIP_PLANES = 6;
  static constexpr float DEFAULT_NEAR = 1.0f;
  static constexpr float DEFAULT_FAR_PERSPECTIVE = 8193.0f;
  static constexpr float DEFAULT_FAR_ORTHOGRAPHIC = 16385.0f;
  static constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;

  // Fog techniques.
  static constexpr std::uint32_t FOG_DEVICE = 2;
  static constexpr std::uint32_t FOG_LINEAR_TEXTURE = 4;
  static constexpr std::uint32_t FOG_HEIGHT_TEXTURE = 8;
  static constexpr std::uint32_t REFLECTION_SHADER_FLAG = 0x20;

  // Visibility results.
  static constexpr int OUTSIDE = 0;
  static constexpr int INTERSECTING = 1;
  static constexpr int INSIDE = 2;

  View3D() = default;
  ~View3D() { release(); }
  View3D(const View3D&) = delete;
  View3D& operator=(const View3D&) = delete;

  // --- set-up and settings ---
  void init();
  void release();
  void set_viewport(Surface* new_target, Surface* new_depth, std::int32_t left, std::int32_t top,
                    std::int32_t right, std::int32_t bottom);
  void set_projection(float new_near, float new_far_perspective, float new_far_orthographic);
  void set_clear(bool clear_target_flag, bool clear_depth_flag, std::uint32_t colour);
  void set_scene(Scene* new_scene) { scene = new_scene; }
  void set_detail_culling(bool flag) { detail_culling = flag ? 1 : 0; }
  void set_camera_state(const CameraState& state);
  void get_camera_state(CameraState& out) const { out = camera_state; }
  void set_camera_bounds(std::int32_t x_min, std::int32_t y_min, std::int32_t x_max, std::int32_t y_max,
                         std::int32_t z_min, std::int32_t z_max);
  void invalidate();
  void enable_render_order(bool flag);
  // 0 when the mode is unknown or a value lies outside its bounds (and clamp
  // is false); 1 when the state is within bounds, 2 when it was clamped.
  int clamp_camera_state(CameraState& state, bool clamp) const;

  // --- fog ---
  void set_fog_enabled(bool flag);
  bool fog_enabled() const { return fog_enabled_ != 0; }
  void set_fog_mode(std::uint32_t mode) { fog_mode_ = mode; }
  std::uint32_t fog_mode() const { return fog_mode_; }
  void set_fog_range(float start, float end);
  void set_height_fog(float density, float top, float bottom);
  void set_fog_color(const Color& colour);
  void apply_fog(std::int32_t stage);
  std::uint32_t fog_shader_flags() const;

  void set_reflections(bool flag) { reflections_ = flag ? 1 : 0; }
  bool reflections() const { return reflections_ != 0; }

  // --- matrices (each brings them up to date first) ---
  bool update_matrices();
  void update_detail_distances();
  Transform* get_camera();
  const Matrix& camera_matrix();
  const Matrix& inverse_camera_matrix();
  const Matrix& projection_matrix();
  const Matrix& view_matrix();
  const Matrix& device_projection_matrix();
  const Matrix& view_projection_matrix();

  // --- screen conversions ---
  bool surface_to_view(std::int32_t sx, std::int32_t sy, std::int32_t& vx, std::int32_t& vy) const;
  bool view_to_surface(std::int32_t vx, std::int32_t vy, std::int32_t& sx, std::int32_t& sy) const;
  // Pixel of a world point within the viewport; false when it falls outside
  // the viewport or at or beyond the far plane.
  bool project(const Vector& point, std::int32_t& x, std::int32_t& y, float* depth);
  // The world points on the near and far planes under a viewport pixel.
  Segment& pick_ray(float px, float py, Segment& ray);

  // --- visibility tests ---
  int classify_box(const BoundingBox& box);
  int sphere_visible(const Sphere& sphere, float margin);
  int classify_point(const Vector& point, float radius);
  float near_plane_distance(const Vector& point);
  // How far the sphere reaches inside a range (0 near detail, 1 detail, 2 far);
  // 0 means beyond it.
  float sphere_range_margin(const Sphere& sphere, int kind);
  float box_range_margin(const BoundingBox& box, int kind);
  bool sphere_occluded(const Sphere& sphere, float margin);
  bool box_occluded(const BoundingBox& box);
  bool build_occluder(Occluder& occluder);
  bool polygon_splits_frustum(int count, const Vector* points);
  int classify_box_beyond_near(const BoundingBox& box);

  // --- clip planes ---
  void add_clip_plane(const PlaneEquation& plane);
  void clear_clip_planes() { user_plane_count = 0; }
  std::int32_t clip_plane_count() const { return user_plane_count; }
  void clip_plane(int i, PlaneEquation& out) const;
  void frustum_plane(int i, PlaneEquation& out);
  void set_clip_plane_pair(int slot, bool enable, const PlaneEquation& plane_a, const PlaneEquation& plane_b);
  void enable_clip_planes();
  void reapply_clip_planes() { enable_clip_planes(); }
  void disable_clip_planes();

  // --- drawing ---
  bool is_ready();
  bool has_targets() const { return camera && target && depth; }
  void render();
  void render_ordered();
  void update_reflection_textures();

  // --- level of detail and orthographic box, read by the models ---
  bool uses_lod() const { return lod_off == 0; }
  void set_ortho_box(const BoundingBox& box) { ortho_box = box; }

  // --- fields, in the record's order ---
  Transform* camera = nullptr;
  Scene* scene = nullptr;
  Surface* target = nullptr;
  Surface* depth = nullptr;
  std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::int32_t width = 0, height = 0;
  float camera_bounds[6] = {};  // x min, y min, x max, y max, z min, z max
  float near = 0;
  float far = 0;
  float far_perspective = 0;
  float far_orthographic = 0;
  Fog* fog = nullptr;
  std::uint32_t fog_mode_ = 0;
  std::uint32_t fog_enabled_ = 0;
  float fog_start = 0;
  float fog_end = 0;
  float height_fog_density = 0;
  float height_fog_bottom = 0;
  float height_fog_top = 0;
  std::uint32_t fog_colour = 0;  // 0xAARRGGBB
  CameraState previous_camera_state;
  CameraState camera_state;
  float near_detail_distance = 0;
  float detail_distance = 0;
  std::uint8_t detail_culling = 0;
  std::uint8_t clear_target = 0;
  std::uint8_t clear_depth = 0;
  std::uint32_t clear_colour = 0;  // 0xAARRGGBB
  std::uint32_t reflections_ = 0;
  RenderOrder* render_order = nullptr;
  std::uint8_t portal_mode = 0;
  Sector* camera_sector = nullptr;
  std::uint8_t skip_group_1 = 0;
  std::uint8_t hide_decor_cat1 = 0;  // decorations of category 1 are not drawn
  std::uint8_t changed = 0;
  std::uint8_t rendering = 0;
  std::uint8_t dirty = 0;
  Matrix inverse_camera = IDENTITY_MATRIX;
  Matrix projection = IDENTITY_MATRIX;
  Matrix screen_matrix = IDENTITY_MATRIX;
  Matrix device_view_projection = IDENTITY_MATRIX;
  Matrix device_view = IDENTITY_MATRIX;
  Matrix device_projection = IDENTITY_MATRIX;
  platform::gfx::Viewport device_viewport;
  Vector corners[8];
  PlaneEquation frustum_planes[6];
  BoundingBox frustum_box;
  PlaneEquation user_planes[MAX_CLIP_PLANES];
  std::int32_t user_plane_count = 0;
  PlaneEquation device_planes_a[MAX_CLIP_PLANES];
  PlaneEquation device_planes_b[MAX_CLIP_PLANES];
  std::uint32_t device_plane_mask = 0;
  std::int32_t device_plane_state = 0;  // 0 none applied, 1 set A, 2 set B
  std::uint8_t lod_off = 0;             // set: planes always draw their full detail
  std::uint8_t reflection_view = 0;     // a mirror's temporary view
  float reflection_camera_height = 0;   // its eye's height
  BoundingBox ortho_box;                // the world box an orthographic view shows; copied with the view
  // Device pixels the device projection moves the picture right and down: a
  // device whose pixel centres lie on half coordinates draws a view laid out
  // for centres on integers pixel-exact with 0.5.
  float pixel_shift = 0.0f;

 private:
  static void on_camera_change(void* view);
  void update_projection();
  void update_frustum();
  bool box_inside_plane_list(const BoundingBox& box, int& result, bool skip_near);
  bool corners_all_on_one_side(const PlaneEquation& plane) const;
  bool corners_all_positive(const PlaneEquation& plane) const;
  // The reflection textures of the plane's reflective materials.
  void render_plane_reflections(Plane& plane);
};

// Squared distance in the x-y plane from p to the segment a-b.
float segment_distance_sq_2d(const Vector& a, const Vector& b, const Vector& p);
