// Mirrors: the scene drawn mirrored at a material's surface, either straight
// into the current target inside the mirror's stencil footprint, or into a
// render-target texture that the water's material then projects.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/model/plane.h"
#include "engine/render/matrix_math.h"
#include "engine/render/plane_math.h"
#include "engine/render/renderer.h"
#include "engine/render/rotation_math.h"
#include "engine/render/scene.h"
#include "engine/render/texture.h"
#include "engine/render/view3d.h"
#include "engine/render/view3d_hooks.h"

namespace gfx = platform::gfx;
using RS = gfx::RenderState;

namespace {

constexpr std::int32_t MIRROR_STAGE_MODE = 14;
constexpr float HALF_PI = 1.5707964f;

gfx::Matrix device_matrix(const Matrix& m) {
  gfx::Matrix d;
  for (int i = 0; i < 16; ++i) d.m[std::size_t(i)] = m.m[i];
  return d;
}

bool mirror_vertex_type(std::int32_t type) {
  return type == 1 || type == 2 || type == 3 || type == 5 || type == 6 || type == 9;
}

// The mirrored camera: the view's camera turned by the reflection, looking
// from the reflected eye.
CameraState mirrored_camera(View3D& view, const Matrix& reflection) {
  CameraState state = view.camera_state;
  Matrix camera;
  matrix_view_from_angles(camera, state.heading, state.pitch, state.roll, state.distance);
  // The right-hand factor applies last, so the camera's axes pass through the reflection; the z
  // axis of the result is the mirrored viewing direction.
  matrix_multiply(camera, reflection);
  Vector direction;
  matrix_get_z_axis(direction, camera);
  state.heading = std::atan2(direction.y, direction.x);
  // Looking straight down, direction.z is -1 and the pitch comes out as +pi/2. The clamp stops a z
  // that rounding pushed past 1 from turning asin into NaN.
  state.pitch = std::asin(std::clamp(-direction.z, -1.0f, 1.0f));
  state.pitch = std::clamp(state.pitch, -HALF_PI, HALF_PI);
  // Three angles cannot express a mirrored camera, which is flipped left to right, so roll is
  // dropped here and the callers build the true mirrored view matrix themselves.
  state.roll = 0.0f;
  Vector eye;
  matrix_get_translation(eye, view.camera_matrix());
  point_transform(state.focus, eye, reflection);
  state.distance = 0.0f;
  return state;
}

// A temporary view with the settings of `view`, looking through `state`.
void copy_view(View3D& view, View3D& temp, const CameraState& state) {
  temp.init();
  temp.set_viewport(view.target, view.depth, view.x0, view.y0, view.x1, view.y1);
  temp.near = view.near;
  temp.far_perspective = view.far_perspective;
  temp.far_orthographic = view.far_orthographic;
  temp.set_clear(false, true, view.clear_colour);
  temp.set_scene(view.scene);
  temp.set_ortho_box(view.ortho_box);
  temp.fog_enabled_ = view.fog_enabled_;
  temp.fog_mode_ = view.fog_mode_;
  temp.fog_colour = view.fog_colour;
  temp.fog_start = view.fog_start;
  temp.fog_end = view.fog_end;
  temp.height_fog_density = view.height_fog_density;
  temp.height_fog_top = view.height_fog_top;
  temp.height_fog_bottom = view.height_fog_bottom;
  temp.set_camera_state(state);
  temp.update_matrices();
}

// The mirror plane in world space through the element's three corners.
bool element_plane(Plane& plane, std::int32_t e, PlaneEquation& out) {
  const Plane& g = plane.geometry();
  if (e < 0 || e >= g.element_count) return false;
  const std::uint16_t* idx = g.element(e);
  std::uint32_t size = 0;
  const std::uint8_t* vertices = g.get_vertices(&size);
  if (!vertices || idx[0] >= g.vertex_count || idx[1] >= g.vertex_count || idx[2] >= g.vertex_count) return false;
  Vector p[3];
  for (int k = 0; k < 3; ++k) {
    // The position is taken from the first bytes of each vertex, whatever its type; size is the
    // stride between vertices.
    std::memcpy(&p[k], vertices + std::size_t(idx[k]) * size, sizeof p[k]);
    point_transform(p[k], p[k], plane.world_matrix());
  }
  plane_from_points(out, p[0], p[1], p[2]);
  plane_normalize(out, out);
  return out.a != 0.0f || out.b != 0.0f || out.c != 0.0f;
}

// The mirror plane as the clip space of the view matrix B and projection A
// sees it, for the vertex-shader path.
PlaneEquation clip_space_plane(const PlaneEquation& world, const Matrix& b, const Matrix& a) {
  const Vector normal{world.a, world.b, world.c};
  // The point of the plane nearest the origin, which relies on a normal of unit length: normal (0,
  // 0, 1) with d = -5 gives (0, 0, 5).
  const Vector point{-world.a * world.d, -world.b * world.d, -world.c * world.d};
  Vector p, n;
  point_transform(p, point, b);
  vector_transform(n, normal, b);
  const float d = -dot_product(n, p);
  // Solves the plane equation for a perspective projection in which clip w equals camera z: X =
  // x*a(0,0), Y = y*a(1,1), Z = z*a(2,2) + a(3,2). Matching the constant term gives dz, and the
  // last component is n.z less what dz*a(2,2) already adds.
  const float dz = d / a(3, 2);
  return PlaneEquation{n.x / a(0, 0), n.y / a(1, 1), dz, n.z - dz * a(2, 2)};
}

// The projection with its near plane on the mirror, for devices without
// user clip planes; `plane` is in the view's camera space.
Matrix oblique_projection(const View3D& view, const PlaneEquation& plane, const Matrix& a) {
  const float f = view.far;
  const float z0 = -plane.d / plane.c, hx = plane.a / plane.c, hy = plane.b / plane.c;
  // The new depth is s * (hx*x + hy*y + z - z0), which is zero on the mirror. The scale s brings
  // the farthest corner of the far plane to f, so the division by w = z makes it 1. With hx = hy =
  // 0, z0 = 10 and f = 1000, s is 1000 / 990, and z = 1000 gives 1000 / 1000 = 1. plane.c must not
  // be zero.
  const float s = f / (f + std::fabs(hx) * f / a(0, 0) + std::fabs(hy) * f / a(1, 1) - z0);
  Matrix out = a;
  out(0, 2) = hx * s, out(1, 2) = hy * s, out(2, 2) = s, out(3, 2) = -z0 * s;
  out(0, 3) = 0, out(1, 3) = 0, out(2, 3) = 1, out(3, 3) = 0;
  return out;
}

void set_view_and_projection(const Matrix& view, const Matrix& projection) {
  renderer.device->set_transform(gfx::TransformKind::View, device_matrix(view));
  renderer.device->set_transform(gfx::TransformKind::Projection, device_matrix(projection));
  view3d_hooks().mark_view_and_projection_changed();
}

}  // namespace

// Draws the mirror's own shape into the stencil buffer, then the reflected scene where that shape
// is. Nothing happens unless a material has the mirror stage mode; of several, the one with the
// highest number is used, and its plane serves the whole reflection.
void Plane::update_reflection(View3D& view) {
  if (!renderer.device || !view.scene) return;
  std::int32_t mirror = -1;
  for (std::int32_t m = material_count - 1; m >= 0 && mirror < 0; --m)
    if (mode_value(materials[std::size_t(m)].stage_mode) == MIRROR_STAGE_MODE) mirror = m;
  if (mirror < 0 || !mirror_vertex_type(vertex_type)) return;
  const Plane& g = geometry();
  // With one material, element 0 gives the plane. Otherwise -1 stays when no element uses the
  // mirror, and element_plane then refuses it.
  std::int32_t element = 0;
  if (material_count >= 2) {
    element = -1;
    for (std::int32_t e = g.element_count - 1; e >= 0 && element < 0; --e)
      if (g.element_materials[std::size_t(e)] == mirror) element = e;
  }
  PlaneEquation mirror_plane;
  if (!element_plane(*this, element, mirror_plane)) return;
  Matrix reflection;
  matrix_reflection(reflection, mirror_plane);

  View3D temp;
  copy_view(view, temp, mirrored_camera(view, reflection));
  gfx::Device& device = *renderer.device;
  device.clear(gfx::CLEAR_STENCIL, 0, 1.0f, 0);
  device.set_render_state(RS::StencilEnable, 1);
  device.set_render_state(RS::StencilRef, 1);
  device.set_render_state(RS::StencilFail, gfx::STENCIL_KEEP);
  device.set_render_state(RS::StencilZFail, gfx::STENCIL_KEEP);
  device.set_render_state(RS::StencilFunc, gfx::CMP_ALWAYS);
  device.set_render_state(RS::StencilPass, gfx::STENCIL_REPLACE);
  device.set_render_state(RS::ColorWriteEnable, 0);
  if (!gfx::succeeded(device.begin_scene())) {
    device.set_render_state(RS::ColorWriteEnable, 0xF);
    device.set_render_state(RS::StencilEnable, 0);
    return;
  }
  // The mirror's footprint becomes 1 in the stencil buffer.
  render(view, 1);
  render(view, 2);
  device.set_render_state(RS::ColorWriteEnable, 0xF);
  device.set_render_state(RS::StencilFunc, gfx::CMP_EQUAL);
  device.set_render_state(RS::StencilPass, gfx::STENCIL_KEEP);
  Matrix mirrored_view;
  // Reflection first, then the ordinary view: world points are mirrored and seen from the
  // unchanged camera.
  matrix_multiply(mirrored_view, reflection, view.view_matrix());
  set_view_and_projection(mirrored_view, view.device_projection_matrix());
  // The footprint draw may have left the mirror's own depth, which would hide the mirrored scene
  // lying behind it.
  device.clear(gfx::CLEAR_ZBUFFER, 0, 1.0f, 0);
  // Objects behind the mirror would otherwise be reflected to its front.
  temp.add_clip_plane(mirror_plane);
  // A reflection reverses the winding of triangles, so culling is reversed for the mirrored scene
  // only.
  device.set_render_state(RS::CullMode, gfx::CULL_COUNTER_CLOCKWISE);
  if (view.scene->can_render()) view.scene->render(&temp);
  device.set_render_state(RS::CullMode, gfx::CULL_CLOCKWISE);
  set_view_and_projection(view.view_matrix(), view.device_projection_matrix());
  device.set_render_state(RS::StencilEnable, 0);
  device.end_scene();
}

// Returns 1 with the reflection in target and, in out, the matrix that takes camera space to its
// texture coordinates; on 0, out is untouched. The device's target, depth surface and viewport and
// the scene's shadow setting are put back on both ways out after they change.
std::int32_t Plane::render_reflection_texture(std::int32_t m, View3D& view, Texture& target, Matrix& out) {
  if (!renderer.device || !view.scene || m < 0 || m >= material_count || !mirror_vertex_type(vertex_type)) return 0;
  // Any element of the material's run lies on its mirror.
  const Plane& g = geometry();
  // Only type 4 elements, the triangles, have three corners that span a plane.
  std::int32_t element = -1;
  for (std::int32_t e = 0; e < g.element_count && element < 0; ++e)
    if (g.element_materials[std::size_t(e)] == m && element_primitive_type(g.elements.data(), e) == 4) element = e;
  PlaneEquation mirror_plane;
  if (!element_plane(*this, element, mirror_plane)) return 0;
  Matrix reflection;
  matrix_reflection(reflection, mirror_plane);
  Vector eye;
  matrix_get_translation(eye, view.camera_matrix());
  if (plane_distance(mirror_plane, eye) < 0.0f) return 0;  // the camera is behind the mirror
  const CameraState state = mirrored_camera(view, reflection);

  gfx::Device& device = *renderer.device;
  const std::shared_ptr<gfx::DeviceTexture>& texture = target.device_texture();
  if (!texture) return 0;
  const auto width = std::uint32_t(target.width()), height = std::uint32_t(target.height());
  // The target needs a depth surface of its own size, made for this call. A failure here can
  // return at once because no device state has changed yet.
  std::shared_ptr<gfx::DeviceSurface> depth;
  if (!gfx::succeeded(device.create_depth_stencil_surface(width, height, renderer.depth_format, &depth)))
    return 0;
  const std::shared_ptr<gfx::DeviceSurface> saved_target = device.render_target();
  const std::shared_ptr<gfx::DeviceSurface> saved_depth = device.depth_stencil();
  const gfx::Viewport saved_viewport = device.viewport();
  device.set_render_target(texture->surface_level(0));
  device.set_depth_stencil(depth);
  device.set_viewport(gfx::Viewport{0, 0, width, height, 0.0f, 1.0f});

  View3D temp;
  copy_view(view, temp, state);
  temp.reflection_view = 1;
  temp.reflection_camera_height = state.focus.z;
  Scene& scene = *view.scene;
  const bool shadows = scene.shadows_enabled();
  scene.set_shadows_enabled(false);
  auto restore = [&] {
    scene.set_shadows_enabled(shadows);
    device.set_render_target(saved_target);
    device.set_depth_stencil(saved_depth);
    device.set_viewport(saved_viewport);
  };
  if (!gfx::succeeded(device.begin_scene())) {
    restore();
    return 0;
  }

  const Matrix& projection = view.device_projection_matrix();
  Matrix mirrored_view;
  matrix_multiply(mirrored_view, reflection, view.view_matrix());
  Matrix used_projection = projection;
  if (renderer.user_clip_planes > 0) {
    // With vertex shaders the device takes user clip planes in clip space, without them in world
    // space.
    const PlaneEquation clip = renderer.shader ? clip_space_plane(mirror_plane, mirrored_view, projection) : mirror_plane;
    temp.set_clip_plane_pair(0, true, mirror_plane, clip);
  } else {
    Vector normal{mirror_plane.a, mirror_plane.b, mirror_plane.c}, axis;
    matrix_get_z_axis(axis, view.camera_matrix());
    // This product is the z component of the mirror's normal in camera space, so the test keeps
    // the divisor plane.c in oblique_projection above zero.
    if (dot_product(normal, axis) > 0.0f) {
      // The mirror in the view's camera space, then mirrored there.
      const Matrix& v = view.view_matrix();
      PlaneEquation local;
      const Vector point{-mirror_plane.a * mirror_plane.d, -mirror_plane.b * mirror_plane.d,
                         -mirror_plane.c * mirror_plane.d};
      Vector p, n;
      point_transform(p, point, v);
      vector_transform(n, normal, v);
      plane_from_point_normal(local, p, n);
      Matrix local_reflection;
      matrix_reflection(local_reflection, local);
      // Mirroring after the view, in the plane moved to camera space, gives the same matrix as
      // mirroring the world before it.
      matrix_multiply(mirrored_view, v, local_reflection);
      used_projection = oblique_projection(view, local, projection);
    }
  }
  set_view_and_projection(mirrored_view, used_projection);
  device.clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, view.clear_colour, 1.0f, 0);
  temp.enable_clip_planes();
  renderer.set_front_face_flip(1);
  scene.render(&temp);
  renderer.set_front_face_flip(0);
  temp.disable_clip_planes();
  set_view_and_projection(view.view_matrix(), projection);
  device.end_scene();
  restore();

  // Camera space to the target: the projection without its depth rows,
  // then from -1..1 to the texture's 0..1 with v downwards.
  Matrix a = projection;
  // Replacing the depth rows leaves camera z as the third coordinate, the divisor when the texture
  // is projected. The matrix t then gives u = 0.5*X + 0.5*Z and v = -0.5*Y + 0.5*Z: the right
  // edge, X = Z, divides to u = 1 and the top edge, Y = Z, to v = 0.
  a(2, 0) = 0, a(2, 1) = 0, a(2, 2) = 1, a(2, 3) = 0;
  a(3, 0) = 0, a(3, 1) = 0, a(3, 2) = 0, a(3, 3) = 1;
  Matrix t = IDENTITY_MATRIX;
  t(0, 0) = 0.5f, t(1, 1) = -0.5f, t(2, 0) = 0.5f, t(2, 1) = 0.5f;
  matrix_multiply(out, a, t);
  return 1;
}
