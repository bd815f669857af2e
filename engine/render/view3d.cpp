/*
 * Turns a camera state into the matrices, frustum planes and corners that the culling tests, pixel
 * conversions and drawing share. Setters only store values and mark the view dirty;
 * update_matrices rebuilds the derived data at the next query, so most queries start by calling
 * it. While the scene is being drawn the rebuild is blocked and the cached values serve. Rendering
 * hands the matrices to the device, draws the scene between begin and end, and then records the
 * camera state that was drawn.
 */
#include "engine/render/view3d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/app/config.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/model/plane.h"
#include "engine/model/render_order.h"
#include "engine/render/fog.h"
#include "engine/render/matrix_math.h"
#include "engine/render/plane_math.h"
#include "engine/render/renderer.h"
#include "engine/render/rotation_math.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/texture.h"
#include "engine/render/texture_effect_res.h"
#include "engine/render/vector_math.h"
#include "engine/render/view3d_hooks.h"

namespace gfx = platform::gfx;

namespace {

// Copies the sixteen elements in the same order, with no transposition.
gfx::Matrix device_matrix(const Matrix& m) {
  gfx::Matrix out;
  for (int i = 0; i < 16; ++i) out.m[static_cast<std::size_t>(i)] = m.m[i];
  return out;
}

// Resets the device to a neutral material, at set-up and again after the scene has been drawn.
void set_white_material() {
  gfx::Material material;
  material.diffuse = material.ambient = gfx::ColorValue{1, 1, 1, 1};
  renderer.device->set_material(material);
}

// The largest pitch and roll a camera may take.
constexpr double MAX_PITCH = 1.5725416560468908;
// A tenth of a degree in radians. The pitch limit above is 90.1 degrees, so a camera may look
// straight along the vertical with a little slack.
constexpr double MAX_ROLL = 0.0017453292519943296;

}  // namespace

// --- set-up and settings ---

void View3D::on_camera_change(void* view) { static_cast<View3D*>(view)->invalidate(); }

// Creates the camera and the fog and overwrites their pointers, so release must come before a
// second call. The camera's callback leads back to invalidate, which is how a change made through
// the camera node marks this view dirty.
void View3D::init() {
  camera = new Transform(this, &View3D::on_camera_change);
  camera_state = CameraState{};
  near = DEFAULT_NEAR;
  far_perspective = DEFAULT_FAR_PERSPECTIVE;
  far_orthographic = DEFAULT_FAR_ORTHOGRAPHIC;
  far = far_perspective;
  for (float& bound : camera_bounds) bound = 0;
  fog_mode_ = 0;
  fog_enabled_ = 0;
  fog_start = 0;
  fog_end = 10000.0f;
  height_fog_density = 0.005f;
  height_fog_bottom = height_fog_top = 0;
  detail_culling = 0;
  clear_target = clear_depth = 1;
  clear_colour = OPAQUE_BLACK;
  fog_colour = clear_colour;
  reflections_ = 0;
  invalidate();
  if (renderer.device) set_white_material();
  fog = new Fog;
  fog->init();
}

// The fog releases what it holds before it is deleted. Pointers are cleared afterwards, so a
// repeated call does nothing and update_matrices sees that there is no camera.
void View3D::release() {
  delete render_order;
  render_order = nullptr;
  delete camera;
  camera = nullptr;
  if (fog) fog->release();
  delete fog;
  fog = nullptr;
}

void View3D::set_viewport(Surface* new_target, Surface* new_depth, std::int32_t left, std::int32_t top,
                          std::int32_t right, std::int32_t bottom) {
  // A null surface keeps the one already set.
  if (new_target) target = new_target;
  if (new_depth) depth = new_depth;
  x0 = left;
  y0 = top;
  x1 = right;
  y1 = bottom;
  // Right and bottom are the last pixels inside the view, not one past them: left 0 and right 639
  // give a width of 640.
  width = x1 - x0 + 1;
  height = y1 - y0 + 1;
  invalidate();
}

void View3D::set_projection(float new_near, float new_far_perspective, float new_far_orthographic) {
  // Zero or a negative value leaves that setting as it was, so a caller can change one distance
  // alone.
  if (new_near > 0) near = new_near;
  if (new_far_perspective > 0) far_perspective = new_far_perspective;
  if (new_far_orthographic > 0) far_orthographic = new_far_orthographic;
  invalidate();
}

void View3D::set_clear(bool clear_target_flag, bool clear_depth_flag, std::uint32_t colour) {
  clear_target = clear_target_flag ? 1 : 0;
  clear_depth = clear_depth_flag ? 1 : 0;
  clear_colour = colour;
}

void View3D::set_camera_state(const CameraState& state) {
  // Keeps the state being replaced; render later sets this to the state it has drawn.
  previous_camera_state = camera_state;
  camera_state = state;
  invalidate();
}

// The stored order is x min, y min, x max, y max, z min, z max, and clamp_camera_state picks its
// limits by these indices.
void View3D::set_camera_bounds(std::int32_t x_min, std::int32_t y_min, std::int32_t x_max, std::int32_t y_max,
                               std::int32_t z_min, std::int32_t z_max) {
  const std::int32_t bounds[6] = {x_min, y_min, x_max, y_max, z_min, z_max};
  for (int i = 0; i < 6; ++i) camera_bounds[i] = static_cast<float>(bounds[i]);
}

// Also the target of the camera's callback. update_matrices clears dirty alone and leaves changed
// set.
void View3D::invalidate() {
  dirty = 1;
  changed = 1;
}

void View3D::enable_render_order(bool flag) {
  // Enabling twice keeps the existing order object and its contents.
  if (flag && !render_order) render_order = new RenderOrder;
  if (!flag) {
    delete render_order;
    render_order = nullptr;
  }
}

// Returns 0 when the state is refused, 1 when it fits and 2 when the focus was moved into bounds.
// With x bounds 0 to 100, a focus at 120 becomes 100 and gives 2 if clamp is set, or gives 0
// untouched if not. Pitch and roll are refused rather than clamped, and they are checked last, so
// the focus may already have been changed when 0 comes back.
int View3D::clamp_camera_state(CameraState& state, bool clamp) const {
  if (state.mode != 0 && state.mode != 1) return 0;
  bool clamped = false;
  float* focus[3] = {&state.focus.x, &state.focus.y, &state.focus.z};
  const float low[3] = {camera_bounds[0], camera_bounds[1], camera_bounds[4]};
  const float high[3] = {camera_bounds[2], camera_bounds[3], camera_bounds[5]};
  for (int i = 0; i < 3; ++i) {
    float bound = *focus[i] < low[i] ? low[i] : *focus[i] > high[i] ? high[i] : *focus[i];
    if (bound == *focus[i]) continue;
    if (!clamp) return 0;
    *focus[i] = bound;
    clamped = true;
  }
  if (std::fabs(static_cast<double>(state.pitch)) > MAX_PITCH) return 0;
  if (std::fabs(static_cast<double>(state.roll)) > MAX_ROLL) return 0;
  return clamped ? 2 : 1;
}

// --- fog ---

void View3D::set_fog_enabled(bool flag) { fog_enabled_ = flag ? 1 : 0; }

void View3D::set_fog_range(float start, float end) {
  fog_start = start;
  fog_end = end;
  // The fog keeps its own settings, so a new range has to be passed on here.
  if (fog) fog->set_linear_fog(fog_colour, fog_start, fog_end);
}

void View3D::set_height_fog(float density, float top, float bottom) {
  height_fog_density = density;
  height_fog_top = top;
  height_fog_bottom = bottom;
  // Without a fog or a scene the values are only remembered; set_fog_color passes them on once
  // both exist.
  if (!fog || !scene) return;
  const BoundingBox& b = scene->bounds;
  // Bottom goes before top here, the reverse of this method's own parameters.
  fog->set_height_fog(fog_colour, density, bottom, top, b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z);
}

void View3D::set_fog_color(const Color& colour) {
  fog_colour = colour.to_argb();
  if (!fog) return;
  fog->set_linear_fog(fog_colour, fog_start, fog_end);
  // Height fog carries the colour too, so its stored settings are sent again with the new one.
  if (scene) set_height_fog(height_fog_density, height_fog_top, height_fog_bottom);
}

void View3D::apply_fog(std::int32_t stage) {
  if (!fog) return;
  // Fog needs both this view's switch and the feature bit; otherwise it is actively disabled, so
  // that state from an earlier draw does not linger.
  if (fog_enabled_ && (view3d_hooks().applied_feature_flags() & 0x02)) {
    const Vector& f = camera_state.focus;
    fog->apply(fog_mode_, stage, f.x, f.y, f.z);
  } else {
    fog->disable();
  }
}

std::uint32_t View3D::fog_shader_flags() const {
  // The fog mode contributes its bits only while fog is on, and the reflection flag is independent
  // of it.
  return (fog_enabled_ ? fog_mode_ : 0) | (reflections_ ? REFLECTION_SHADER_FLAG : 0);
}

// --- matrices ---

bool View3D::update_matrices() {
  // While rendering is set the matrices stay frozen, so what is culled and what is drawn agree for
  // the whole scene.
  if (rendering || !camera) return false;
  // Must come before the dirty test: if the camera or an ancestor moved, this runs the callback,
  // which sets dirty.
  camera->update();
  if (!dirty) return false;
  device_viewport = gfx::Viewport{static_cast<std::uint32_t>(x0),
                                  static_cast<std::uint32_t>(y0),
                                  static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height),
                                  0.0f,
                                  1.0f};
  const CameraState& c = camera_state;
  // The camera's local matrix is rebuilt from the state at each refresh, so values written
  // straight into it are lost. The focus is then added to the translation elements 12 to 14.
  matrix_view_from_angles(camera->local, c.heading, c.pitch, c.roll, c.distance);
  camera->local.m[12] += c.focus.x;
  camera->local.m[13] += c.focus.y;
  camera->local.m[14] += c.focus.z;
  // Marks the camera stale so that world_matrix recomputes it. Both calls run the callback and set
  // dirty again, which is why dirty is cleared only at the very end.
  camera->invalidate();
  const Matrix& world = camera->world_matrix();
  matrix_inverse(inverse_camera, world);
  Matrix flipped;
  // Two inverses are kept: inverse_camera with y down for the pixel maths, and this one with the y
  // row negated first for the device.
  matrix_negate_y_row(flipped, world);
  matrix_inverse(device_view, flipped);
  update_projection();

  Matrix viewport = IDENTITY_MATRIX;
  // Maps -1 to 1 onto pixels counted from the view's own corner: for a width of 640, -1 gives 0, 0
  // gives 320 and 1 gives 640. The y scale is positive because the camera space already has y
  // down.
  viewport.m[0] = width / 2.0f;
  viewport.m[5] = height / 2.0f;
  viewport.m[10] = device_viewport.max_z - device_viewport.min_z;
  viewport.m[12] = width / 2.0f;
  viewport.m[13] = height / 2.0f;
  viewport.m[14] = device_viewport.min_z;
  // Uses the projection without the pixel shift, so picking and projecting do not move with it.
  matrix_multiply(screen_matrix, inverse_camera, projection);
  matrix_multiply(screen_matrix, viewport);
  matrix_multiply(device_view_projection, device_view, device_projection);

  update_frustum();
  update_detail_distances();
  dirty = 0;
  return true;
}

void View3D::update_projection() {
  // Sets far to match the mode as well, since the frustum and detail distances are computed from
  // it. Another mode keeps the previous projection and far.
  const CameraState& c = camera_state;
  if (c.mode == 0) {
    far = far_perspective;
    matrix_perspective_left_handed(projection, std::atan(c.lens), static_cast<float>(width) / height, near,
                                   far);
  } else if (c.mode == 1) {
    far = far_orthographic;
    matrix_orthographic_left_handed(projection, width * c.ortho_scale, height * c.ortho_scale, near, far);
  }
  // Starts from a fresh copy each time, so shifts do not add up over successive refreshes.
  device_projection = projection;
  if (pixel_shift != 0.0f && width > 0 && height > 0) {
    // Clip x and y move by the shift in device coordinates times w (y is up there).
    const float dx = 2.0f * pixel_shift / static_cast<float>(width);
    // A shift of 0.5 in an 800 by 600 view gives dx 0.00125 and dy about -0.00167, which is half a
    // pixel right and half a pixel down.
    const float dy = -2.0f * pixel_shift / static_cast<float>(height);
    for (int r = 0; r < 4; ++r) {
      device_projection.m[r * 4 + 0] += dx * device_projection.m[r * 4 + 3];
      device_projection.m[r * 4 + 1] += dy * device_projection.m[r * 4 + 3];
    }
  }
}

void View3D::update_frustum() {
  const Matrix& p = projection;
  // Element 11 carries depth into w, so it is zero for an orthographic projection. In perspective,
  // sx and sy are half extents per unit of depth and grow with z; in orthographic they are the
  // half extents themselves.
  const bool perspective = p.m[11] != 0;
  const float sx = perspective ? p.m[11] / p.m[0] : 1.0f / p.m[0];
  const float sy = perspective ? p.m[11] / p.m[5] : 1.0f / p.m[5];
  const float depths[2] = {near, far};
  for (int d = 0; d < 2; ++d) {
    const float z = depths[d];
    const float scale = perspective ? z : 1.0f;
    // Corners 0 to 3 lie on the near plane and 4 to 7 on the far one, each far corner four places
    // after its near partner. The planes below depend on this order.
    Vector* c = corners + d * 4;
    c[0] = Vector{-sx * scale, -sy * scale, z};
    c[1] = Vector{sx * scale, -sy * scale, z};
    c[2] = Vector{sx * scale, sy * scale, z};
    c[3] = Vector{-sx * scale, sy * scale, z};
  }
  // update_matrices has just recomputed the camera's world, so the field can be read directly.
  const Matrix& world = camera->world;
  for (Vector& c : corners) point_transform(c, world);
  frustum_box.set_point(corners[0]);
  for (int i = 1; i < 8; ++i) frustum_box.add_point(corners[i]);
  const Vector* c = corners;
  // The point order turns the positive side of each plane inwards, which the visibility tests rely
  // on. Index 0 must stay the near plane, since near_plane_distance and the near-skipping test use
  // it by position; 1 is the far plane and the rest are the sides.
  plane_from_points(frustum_planes[0], c[0], c[1], c[2]);
  plane_from_points(frustum_planes[1], c[4], c[7], c[6]);
  plane_from_points(frustum_planes[2], c[1], c[0], c[4]);
  plane_from_points(frustum_planes[3], c[2], c[1], c[5]);
  plane_from_points(frustum_planes[4], c[3], c[2], c[6]);
  plane_from_points(frustum_planes[5], c[0], c[3], c[7]);
}

void View3D::update_detail_distances() {
  const float s = zoo_view_hooks().draw_distance();
  // A draw distance of 100 over a depth range of 10000 gives a detail distance of 1000 and a near
  // one of 700.
  detail_distance = s * (far - near) * 0.001f;
  near_detail_distance = 0.7f * detail_distance;
}

Transform* View3D::get_camera() {
  // Refreshing first means the caller gets a node that already reflects the latest camera state.
  update_matrices();
  return camera;
}

const Matrix& View3D::camera_matrix() {
  update_matrices();
  return camera->world_matrix();
}

const Matrix& View3D::inverse_camera_matrix() {
  update_matrices();
  return inverse_camera;
}

const Matrix& View3D::projection_matrix() {
  update_matrices();
  return projection;
}

const Matrix& View3D::view_matrix() {
  update_matrices();
  return device_view;
}

const Matrix& View3D::device_projection_matrix() {
  update_matrices();
  return device_projection;
}

const Matrix& View3D::view_projection_matrix() {
  update_matrices();
  return device_view_projection;
}

// --- screen conversions ---

bool View3D::surface_to_view(std::int32_t sx, std::int32_t sy, std::int32_t& vx, std::int32_t& vy) const {
  // The offsets are written even when the point lies outside the view. Both edges count as inside,
  // as x1 and y1 are the last pixels.
  vx = sx - x0;
  vy = sy - y0;
  return x0 <= sx && sx <= x1 && y0 <= sy && sy <= y1;
}

bool View3D::view_to_surface(std::int32_t vx, std::int32_t vy, std::int32_t& sx, std::int32_t& sy) const {
  sx = vx + x0;
  sy = vy + y0;
  // Here the upper limit is exclusive, because width is one more than the largest offset.
  return 0 <= vx && vx < width && 0 <= vy && vy < height;
}

bool View3D::project(const Vector& point, std::int32_t& x, std::int32_t& y, float* depth_out) {
  update_matrices();
  const float* m = screen_matrix.m;
  // Row vector times matrix, with the translation in elements 12 to 14.
  const float px = point.x * m[0] + point.y * m[4] + point.z * m[8] + m[12];
  const float py = point.x * m[1] + point.y * m[5] + point.z * m[9] + m[13];
  const float pz = point.x * m[2] + point.y * m[6] + point.z * m[10] + m[14];
  const float pw = point.x * m[3] + point.y * m[7] + point.z * m[11] + m[15];
  // Outputs are zeroed first, so the early failures below leave defined values.
  x = y = 0;
  if (depth_out) *depth_out = 0;
  // A point at or behind the eye has no pixel; its division would also
  // overflow the pixel coordinates.
  if (!(pw > 0)) return false;
  const float fx = px / pw, fy = py / pw, fz = pz / pw;
  if (depth_out) *depth_out = fz;
  constexpr float LIMIT = 1.0e9f;
  // The limit lies below the 32-bit maximum of about 2.1e9, so the casts cannot overflow, and the
  // negated test also turns away NaN.
  if (!(std::fabs(fx) < LIMIT && std::fabs(fy) < LIMIT)) return false;
  x = static_cast<std::int32_t>(fx);
  y = static_cast<std::int32_t>(fy);
  // Pixels are relative to the view, not the surface, and remain filled in when the point is off
  // the view. A depth of 1 or more lies at or beyond the far plane.
  return 0 <= x && x < width && 0 <= y && y < height && fz < 1.0f;
}

Segment& View3D::pick_ray(float px, float py, Segment& ray) {
  update_matrices();
  const float hx = width / 2.0f, hy = height / 2.0f;
  // Maps pixels back to -1 to 1: in a view 800 wide, px 600 gives 0.5. Dividing by the
  // projection's scales then undoes the projection, and the ray runs from the near plane to the
  // far plane in world space.
  const float u = (px - hx) / hx, v = (py - hy) / hy;
  const float* p = projection.m;
  if (p[11] != 0) {
    const float us = u * p[11] / p[0], vs = v * p[11] / p[5];
    ray.p0 = Vector{us * near, vs * near, near};
    ray.p1 = Vector{us * far, vs * far, far};
  } else {
    const float us = u / p[0], vs = v / p[5];
    ray.p0 = Vector{us, vs, near};
    ray.p1 = Vector{us, vs, far};
  }
  const Matrix& world = camera->world_matrix();
  point_transform(ray.p0, world);
  point_transform(ray.p1, world);
  return ray;
}

// --- visibility tests ---

bool View3D::box_inside_plane_list(const BoundingBox& box, int& result, bool skip_near) {
  // Clip planes come first and the six frustum planes follow, so the near plane sits at index
  // user_plane_count.
  for (int i = 0; i < user_plane_count + 6; ++i) {
    if (skip_near && i == user_plane_count) continue;
    const PlaneEquation& plane = i < user_plane_count ? user_planes[i] : frustum_planes[i - user_plane_count];
    float low, high;
    plane_box_range(plane, box, low, high);
    // A box whose farthest corner is behind one plane is wholly outside. One that straddles a
    // plane only lowers the result to INTERSECTING, so the caller must start it at INSIDE.
    if (high < 0) return false;
    if (low < 0) result = INTERSECTING;
  }
  return true;
}

int View3D::classify_box(const BoundingBox& box) {
  update_matrices();
  // A cheap test against the box around the frustum spares distant boxes the plane loop.
  if (!box.overlaps(frustum_box)) return OUTSIDE;
  int result = INSIDE;
  return box_inside_plane_list(box, result, false) ? result : OUTSIDE;
}

int View3D::classify_box_beyond_near(const BoundingBox& box) {
  update_matrices();
  int result = INSIDE;
  // There is no frustum box test here, as it would reject boxes lying between the eye and the near
  // plane.
  return box_inside_plane_list(box, result, true) ? result : OUTSIDE;
}

int View3D::classify_point(const Vector& point, float radius) {
  update_matrices();
  int result = INSIDE;
  for (int i = 0; i < user_plane_count + 6; ++i) {
    const PlaneEquation& plane = i < user_plane_count ? user_planes[i] : frustum_planes[i - user_plane_count];
    const float d = plane_distance(plane, point);
    // With radius 5, a distance of -6 is outside, 3 intersects and 7 leaves the result alone.
    if (d < -radius) return OUTSIDE;
    if (d < radius) result = INTERSECTING;
  }
  return result;
}

int View3D::sphere_visible(const Sphere& sphere, float margin) {
  // The margin enlarges the sphere, so something just outside the view can still count. The result
  // is a classification, not a plain yes or no.
  return classify_point(sphere.center, margin + sphere.radius);
}

float View3D::near_plane_distance(const Vector& point) {
  update_matrices();
  return plane_distance(frustum_planes[0], point);
}

float View3D::sphere_range_margin(const Sphere& sphere, int kind) {
  // Measures to the sphere's nearest point. With a limit of 700, a centre 600 away and a radius of
  // 50 give 550 and so a margin of 150; 0 means out of range.
  const float d = near_plane_distance(sphere.center) - sphere.radius;
  const float limit = kind == 0 ? near_detail_distance : kind == 1 ? detail_distance : kind == 2 ? far : 0.0f;
  return limit > d ? limit - d : 0.0f;
}

float View3D::box_range_margin(const BoundingBox& box, int kind) {
  Sphere sphere;
  box.center(sphere.center);
  Vector diagonal;
  vector_subtract(diagonal, box.max, box.min);
  // Uses the sphere through the box's corners, which reaches at least as near as the box, so a box
  // is not dropped too early.
  sphere.radius = length(diagonal) * 0.5f;
  return sphere_range_margin(sphere, kind);
}

bool View3D::sphere_occluded(const Sphere& sphere, float margin) {
  update_matrices();
  if (!scene) return false;
  const float r = margin + sphere.radius;
  // An occluder hides the sphere when it lies wholly on the positive side of each of its planes;
  // one failing plane ends that occluder's test. Being covered only by several occluders together
  // does not count.
  for (std::int32_t o = 0; o < scene->active_occluders; ++o) {
    const Occluder& occ = scene->occluders[o];
    bool hidden = true;
    for (int i = 0; i < occ.plane_count && hidden; ++i)
      hidden = plane_distance(occ.planes[i], sphere.center) >= r;
    if (hidden) return true;
  }
  return false;
}

bool View3D::box_occluded(const BoundingBox& box) {
  update_matrices();
  if (!scene) return false;
  for (std::int32_t o = 0; o < scene->active_occluders; ++o) {
    const Occluder& occ = scene->occluders[o];
    bool hidden = true;
    for (int i = 0; i < occ.plane_count && hidden; ++i) {
      // The nearest corner decides: if it is not behind the plane, neither is the rest of the box.
      hidden = plane_box_min_distance(occ.planes[i], box, nullptr) >= 0;
    }
    if (hidden) return true;
  }
  return false;
}

bool View3D::corners_all_positive(const PlaneEquation& plane) const {
  // A corner exactly on the plane counts as failing, so build_occluder keeps a plane that just
  // touches the frustum.
  for (const Vector& c : corners) {
    if (!(plane_distance(plane, c) > 0)) return false;
  }
  return true;
}

bool View3D::corners_all_on_one_side(const PlaneEquation& plane) const {
  bool all_positive = true, all_negative = true;
  for (const Vector& c : corners) {
    const float d = plane_distance(plane, c);
    all_positive = all_positive && d > 0;
    all_negative = all_negative && d < 0;
  }
  return all_positive || all_negative;
}

bool View3D::polygon_splits_frustum(int count, const Vector* points) {
  update_matrices();
  // Points wholly behind one frustum plane cannot be in view, which settles many polygons cheaply.
  for (const PlaneEquation& plane : frustum_planes) {
    bool all_behind = true;
    for (int i = 0; i < count && all_behind; ++i) all_behind = plane_distance(plane, points[i]) < 0;
    if (all_behind) return false;
  }
  PlaneEquation q;
  // The plane comes from the first three points, so at least three are needed. The polygon is
  // useful only if its plane has frustum corners on both sides or on it.
  plane_from_points(q, points[0], points[1], points[2]);
  return !corners_all_on_one_side(q);
}

bool View3D::build_occluder(Occluder& occ) {
  update_matrices();
  Vector eye;
  matrix_get_translation(eye, camera->world_matrix());
  const Vector* p = occ.points;
  PlaneEquation q;
  plane_from_points(q, p[0], p[1], p[2]);
  float d = plane_distance(q, eye);
  // An eye lying in the polygon's plane sees it edge-on, so it can hide nothing.
  if (d == 0 || !polygon_splits_frustum(4, p)) return false;
  int winding = 1;
  // The plane is flipped when needed so the eye is on its negative side and hidden space on the
  // positive one. The winding is reversed to match, or the side planes would face outwards.
  if (d > 0) {
    plane_from_points(q, p[0], p[2], p[1]);
    winding = -1;
    d = plane_distance(q, eye);
  }
  // An eye very close to the polygon is moved back along the normal, so the side planes do not
  // start from a point almost in the polygon's own plane.
  if (d > -1.0f) {
    Vector normal;
    plane_normal(normal, q);
    vector_subtract_from(eye, normal);
  }
  occ.planes[0] = q;
  occ.plane_count = 1;
  for (int i = 0; i < 4; ++i) {
    // Picks the neighbouring point in winding order; adding 4 keeps the index from going negative.
    // From point 0 a winding of -1 gives 3, and from point 3 a winding of 1 gives 0.
    const int j = (i + winding + 4) % 4;
    PlaneEquation side;
    plane_from_points(side, eye, p[i], p[j]);
    // A side plane with the whole frustum on its positive side would reject nothing in view, so it
    // is left out. An occluder ends up with one to five planes.
    if (!corners_all_positive(side)) occ.planes[occ.plane_count++] = side;
  }
  return true;
}

// --- clip planes ---

void View3D::add_clip_plane(const PlaneEquation& plane) {
  // Planes beyond the limit are dropped without notice. These serve the culling tests; the
  // device's planes are held separately.
  if (user_plane_count < MAX_CLIP_PLANES) user_planes[user_plane_count++] = plane;
}

void View3D::clip_plane(int i, PlaneEquation& out) const {
  // An index out of range leaves the output untouched.
  if (i >= 0 && i < user_plane_count) out = user_planes[i];
}

void View3D::frustum_plane(int i, PlaneEquation& out) {
  update_matrices();
  if (i >= 0 && i < 6) out = frustum_planes[i];
}

void View3D::set_clip_plane_pair(int slot, bool enable, const PlaneEquation& plane_a,
                                 const PlaneEquation& plane_b) {
  if (slot < 0 || slot >= MAX_CLIP_PLANES) return;
  // Disabling clears only the mask bit. A change made while the planes are enabled reaches the
  // device after disable_clip_planes and a new enable, because enabling returns early when its
  // state already matches.
  if (!enable) {
    device_plane_mask &= ~(1u << slot);
    return;
  }
  device_plane_mask |= 1u << slot;
  device_planes_a[slot] = plane_a;
  device_planes_b[slot] = plane_b;
}

void View3D::enable_clip_planes() {
  const bool shader = view3d_hooks().vertex_shader_active();
  // State 0 is off, 1 means the first set of planes is loaded and 2 the second, used with a vertex
  // shader. Switching between them uploads the planes again.
  if ((device_plane_state == 1 && !shader) || (device_plane_state == 2 && shader)) return;
  if (!renderer.device) return;
  for (int i = 0; i < MAX_CLIP_PLANES; ++i) {
    if (!(device_plane_mask & (1u << i))) continue;
    const PlaneEquation& plane = shader ? device_planes_b[i] : device_planes_a[i];
    const float values[4] = {plane.a, plane.b, plane.c, plane.d};
    renderer.device->set_clip_plane(static_cast<std::uint32_t>(i), values);
  }
  renderer.device->set_render_state(gfx::RenderState::ClipPlaneEnable, device_plane_mask);
  device_plane_state = shader ? 2 : 1;
}

void View3D::disable_clip_planes() {
  if (device_plane_state == 0) return;
  if (renderer.device) renderer.device->set_render_state(gfx::RenderState::ClipPlaneEnable, 0);
  device_plane_state = 0;
}

// --- drawing ---

bool View3D::is_ready() {
  if (!camera || !scene || !target || !depth) return false;
  std::uint32_t target_width = 0, target_height = 0;
  if (!view3d_hooks().surface_size(target, &target_width, &target_height)) return false;
  if (x0 < 0 || y0 < 0) return false;
  // The edges are inclusive, so they must be below the surface's size; a negative value becomes
  // huge in the cast and fails as well.
  if (static_cast<std::uint32_t>(x1) >= target_width || static_cast<std::uint32_t>(y1) >= target_height) {
    return false;
  }
  return renderer.check_device() == 0;
}

void View3D::render() {
  if (!renderer.device) return;
  if (fog) fog->invalidate();
  // Must happen before rendering is set, since updates are refused after that.
  update_matrices();
  // The draw distance can change without marking the view dirty, so the detail distances are
  // computed again for each render.
  update_detail_distances();

  gfx::Device& device = *renderer.device;
  device.set_transform(gfx::TransformKind::View, device_matrix(device_view));
  device.set_transform(gfx::TransformKind::Projection, device_matrix(device_projection));
  view3d_hooks().mark_view_and_projection_changed();
  device.set_viewport(device_viewport);
  if (clear_target || clear_depth) {
    std::uint32_t flags = (clear_target ? std::uint32_t{gfx::CLEAR_TARGET} : 0u) |
                          (clear_depth ? std::uint32_t{gfx::CLEAR_ZBUFFER} : 0u);
    device.clear(flags, clear_colour, 1.0f, 0);
  }
  // The clear above still takes effect without a scene.
  if (!scene) return;
  if (config.reflection_quality == 2) update_reflection_textures();
  // Leaving here keeps rendering at 0, so a failed start does not freeze the matrices.
  if (!gfx::succeeded(device.begin_scene())) return;
  rendering = 1;
  scene->render(this);
  set_white_material();
  device.end_scene();
  // Runs after end_scene but with rendering still set, so reflections work from the same matrices
  // as the scene.
  if (reflections_ && renderer.stencil_bits > 0) scene->update_reflections(this);
  previous_camera_state = camera_state;
  rendering = 0;
}

void View3D::render_ordered() {
  update_matrices();
  update_detail_distances();
  if (!render_order) return;
  render_order->begin();
  if (scene) scene->render_ordered(render_order, this);
  render_order->end();
}

void View3D::update_reflection_textures() {
  if (!scene) return;
  std::int32_t count = 0;
  Sector** sectors = scene->collect_visible(this, count);
  Vector eye;
  matrix_get_translation(eye, camera->world_matrix());
  // Goes through the visible list from last to first.
  for (std::int32_t i = count - 1; i >= 0; --i) {
    Sector* sector = sectors[i];
    const BoundingBox& b = sector->box;
    // An eye horizontally over the sector is at distance zero whatever its height, so the edge
    // test is skipped.
    const bool over = b.min.x <= eye.x && eye.x <= b.max.x && b.min.y <= eye.y && eye.y <= b.max.y;
    if (!over) {
      const Vector c[4] = {
          {b.min.x, b.min.y, 0}, {b.max.x, b.min.y, 0}, {b.max.x, b.max.y, 0}, {b.min.x, b.max.y, 0}};
      std::int64_t nearest = INT64_MAX;
      for (int e = 0; e < 4; ++e) {
        const float d = segment_distance_sq_2d(c[e], c[(e + 1) % 4], eye);
        // Capping at 9.0e18 keeps the conversion within the 64-bit integer's maximum of about
        // 9.2e18.
        nearest = std::min(nearest, static_cast<std::int64_t>(std::min(d, 9.0e18f)));
      }
      if (nearest >= 4000000) continue;  // 2000 units away
    }
    if (sector->plane && sector->plane->has_geometry())
      render_plane_reflections(*sector->plane);
  }
}

void View3D::render_plane_reflections(Plane& plane) {
  for (std::int32_t m = plane.material_count - 1; m >= 0; --m) {
    Material& material = plane.materials[std::size_t(m)];
    // Written as a negation so that a NaN amount is skipped too.
    if (!(material.reflection_amount > 0.0f)) continue;
    // The reflection stage: 0, or the first projected stage of a texture effect.
    std::int32_t stage = 0;
    const std::int32_t mode = mode_value(material.blend_mode);
    if (Renderer::is_texture_effect(mode)) {
      // Stays -1 unless a projected stage is found, and the check after the block then skips the
      // material.
      stage = -1;
      // The low 16 bits hold the effect's number and the next 8 its level: 0x020005 in those bits
      // means number 5, level 2.
      const std::int32_t number = mode & 0xFFFF, level = (mode >> 16) & 0xFF;
      if (texture_effect_res.valid_number(number) && level < TextureEffect::LEVELS) {
        const TextureEffect& effect = texture_effect_res.get(number);
        const std::int32_t stages =
            level < effect.level_count ? std::min<std::int32_t>(effect.stage_count[level], TextureEffect::STAGES) : 0;
        for (std::int32_t s = 0; s < stages && stage < 0; ++s)
          if (effect.projection[level][s]) stage = s;
      }
    }
    if (stage < 0 || stage >= Material::TEXTURE_SLOTS) continue;
    Texture* texture = material.textures[stage];
    if (!texture || texture->kind() != Texture::KIND_RENDER_TARGET) continue;
    Matrix matrix;
    // On failure the matrix and stage stored earlier for this material stay in place, so the two
    // always match.
    if (!plane.render_reflection_texture(m, *this, *texture, matrix)) continue;
    plane.reflection_matrices[std::size_t(m)] = matrix;
    plane.reflection_stages[std::size_t(m)] = stage;
  }
}

float segment_distance_sq_2d(const Vector& a, const Vector& b, const Vector& p) {
  const float abx = b.x - a.x, aby = b.y - a.y, apx = p.x - a.x, apy = p.y - a.y;
  const float t = abx * apx + aby * apy;
  const float l = abx * abx + aby * aby;
  // t is the position along the segment scaled by its squared length l. For a (0,0), b (10,0) and
  // p (4,3), t is 40, l is 100 and the cross product 30, giving 900 / 100 = 9. Requiring l above 0
  // avoids dividing by zero when both ends coincide.
  if (0 <= t && t <= l && l > 0) {
    const float cross = abx * apy - aby * apx;
    return cross * cross / l;
  }
  const float bpx = p.x - b.x, bpy = p.y - b.y;
  // Beyond the ends the nearer endpoint decides: p (13,4) against the same segment gives the
  // smaller of 185 and 25.
  return std::min(apx * apx + apy * apy, bpx * bpx + bpy * bpy);
}
