/*
 * Builds a four-vertex quad in its own plane and places it in the world for the current camera.
 * create stores the settings, sets up the material and writes a quad of unit size; width, height
 * and position enter only in update, through the plane's transform. Their setters therefore show
 * at the next update, while set_color rewrites the vertices at once. update needs a fresh call
 * whenever the camera moves.
 */
#include "engine/effects/billboard.h"

#include <cmath>
#include <new>

#include "engine/core/error_reporter.h"
#include "engine/effects/particle_quad_vertex.h"
#include "engine/effects/particle_textures.h"
#include "engine/model/plane.h"
#include "engine/render/matrix_math.h"
#include "engine/render/rotation_math.h"
#include "engine/render/vector_math.h"
#include "engine/render/view3d.h"

namespace {

// Corners of the unit quad (modes 0, 2 and 3, then mode 1) and their u, v.
constexpr float UPRIGHT_CORNERS[4][3] = {
    {0, -0.5f, 0.5f}, {0, -0.5f, -0.5f}, {0, 0.5f, 0.5f}, {0, 0.5f, -0.5f}};
// Here u runs along y and v along x, whereas in the upright quad u runs along y and v falls with
// z.
constexpr float FLAT_CORNERS[4][3] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
constexpr float CORNER_UV[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

Vector camera_position(View3D& view) {
  Vector eye;
  matrix_get_translation(eye, view.get_camera()->world_matrix());
  return eye;
}

// Each of the first three rows holds the world direction of one of the quad's own axes; the fourth
// column stays 0.
void set_row(Matrix& m, int row, const Vector& v) {
  m.m[row * 4] = v.x;
  m.m[row * 4 + 1] = v.y;
  m.m[row * 4 + 2] = v.z;
  m.m[row * 4 + 3] = 0;
}

}  // namespace

void Billboard::create(const Settings& s) {
  if (created != 0) return;
  position = s.position;
  width_ = s.width;
  height_ = s.height;
  orientation_mode = s.mode;
  camera_offset = s.camera_offset;
  for (int i = 0; i < 3; ++i) camera_follow[i] = s.follow[i];
  Texture* texture = s.texture_name != nullptr ? load_effect_texture(s.texture_name) : nullptr;
  plane = new (std::nothrow) Plane(5, false);
  if (plane == nullptr) error_reporter.out_of_memory();
  plane->create(4, 2, 1, 1);
  plane->kind = Plane::KIND_BILLBOARD;
  Material& m = plane->materials[0];
  m.set_texture(0, texture);
  m.stage_mode = BlendMode{s.blend_mode};
  m.blend_mode = TextureMode{s.texture_mode};
  m.filter_mode = std::uint32_t(s.filter_mode);
  m.side_mode = std::uint32_t(s.face_mode);
  m.alpha_mode = std::uint32_t(s.pass);
  plane->set_triangle(0, 0, 0, 1, 2);
  plane->set_triangle(1, 0, 2, 1, 3);
  // Needs the plane and orientation_mode set above: the mode decides which corners are written.
  write_quad(s.colour);
  release_effect_texture(texture);
  created = 1;
}

void Billboard::write_quad(const Color& colour) {
  const auto& corners = orientation_mode == FLAT ? FLAT_CORNERS : UPRIGHT_CORNERS;
  std::uint32_t stride = 0;
  std::uint8_t* vertices = plane->get_vertices(&stride);
  for (int i = 0; i < 4; ++i) {
    ParticleQuadVertex v{corners[i][0], corners[i][1], corners[i][2], {}, CORNER_UV[i][0], CORNER_UV[i][1]};
    colour.to_d3dcolor(v.colour);
    write_quad_vertex(vertices, i, v);
  }
  plane->mark_changed(Plane::CHANGED_ALL);
}

void Billboard::release(bool keep_plane) {
  if (created == 0) return;
  // With keep_plane the plane lives on and whoever shows it must free it. Either way the pointer
  // is dropped and create may be called again.
  if (!keep_plane && plane != nullptr) {
    plane->release();
    delete plane;
  }
  plane = nullptr;
  created = 0;
}

void Billboard::set_color(const Color& colour) {
  if (plane == nullptr) return;
  std::uint32_t stride = 0;
  std::uint8_t* vertices = plane->get_vertices(&stride);
  for (int i = 0; i < 4; ++i) {
    // Read back first so that the corners and u, v survive; only the colour is replaced.
    ParticleQuadVertex v = read_quad_vertex(vertices, i);
    colour.to_d3dcolor(v.colour);
    write_quad_vertex(vertices, i, v);
  }
  plane->mark_changed(Plane::CHANGED_ALL);
}

Color Billboard::color() const {
  Color c;
  if (plane == nullptr) return c;
  std::uint32_t stride = 0;
  // One vertex is enough, since write_quad and set_color give all four the same colour.
  c.set_from_device(read_quad_vertex(plane->get_vertices(&stride), 0).colour);
  return c;
}

Vector Billboard::effective_position(View3D& view) const {
  const Vector eye = camera_position(view);
  Vector p = position;
  if (camera_offset != 0) {
    Vector d;
    // The pull runs along the line from the stored position to the camera, before any follow is
    // added. A negative camera_offset pushes away from the camera.
    vector_subtract(d, eye, position);
    vector_normalize(d);
    vector_scale_by(d, camera_offset);
    vector_add_to(p, d);
  }
  if (camera_follow[0] != 0 || camera_follow[1] != 0 || camera_follow[2] != 0) {
    // A factor of 1 makes the position an offset from the camera on that axis: position 10 with
    // the camera at 200 gives 210. A factor of 0 leaves the axis fixed.
    p.x += eye.x * camera_follow[0];
    p.y += eye.y * camera_follow[1];
    p.z += eye.z * camera_follow[2];
  }
  return p;
}

void Billboard::update(View3D& view) {
  if (plane == nullptr) return;
  const Vector p = effective_position(view);
  Matrix r = IDENTITY_MATRIX;
  if (orientation_mode == UPRIGHT) {
    Vector t;
    vector_subtract(t, camera_position(view), p);
    vector_normalize(t);
    // Length of the horizontal part of the direction to the camera. Dividing by it gives the
    // cosine of the yaw, and the limits keep rounding from pushing that past 1, where acos yields
    // NaN.
    const float b = std::sqrt(t.x * t.x + t.y * t.y);
    // Straight above or below the anchor the quad keeps the x axis.
    float yaw = b > 0 ? std::acos(std::fmax(-1.0f, std::fmin(1.0f, t.x / b))) : 0.0f;
    // acos covers only 0 to pi, so the sign of y picks the side: a camera towards -y gives -pi/2.
    if (b > 0 && t.y / b < 0) yaw = -yaw;
    matrix_rotation_z(r, yaw);
  } else {
    Matrix c = IDENTITY_MATRIX;
    if (orientation_mode == FACE_CAMERA) {
      c = view.get_camera()->world_matrix();
    } else if (orientation_mode == FLAT || orientation_mode == LEVEL) {
      CameraState state;
      view.get_camera_state(state);
      matrix_view_from_angles(c, state.heading, 0.0f, state.roll, 0.0f);
    }
    Vector x, y, z;
    matrix_get_x_axis(x, c);
    matrix_get_y_axis(y, c);
    matrix_get_z_axis(z, c);
    vector_negate(z, z);
    vector_negate(y, y);
    // The quad's x axis, its normal in the upright corners, takes the negated camera z; its y axis
    // (width) takes the camera x, and its z axis (height) the negated camera y.
    set_row(r, 0, z);
    set_row(r, 1, x);
    set_row(r, 2, y);
    r.m[12] = r.m[13] = r.m[14] = 0;
    r.m[15] = 1;
  }
  float scale[3] = {1, 1, 1};
  if (orientation_mode == FLAT) {
    // The flat quad has its v along x, so the height scales x and the width y.
    scale[0] = height_;
    scale[1] = width_;
  } else if (orientation_mode >= FACE_CAMERA && orientation_mode <= UPRIGHT) {
    scale[1] = width_;
    scale[2] = height_;
  }
  // Scaling the rows sizes the quad along its own axes, before it is turned.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) r.m[row * 4 + col] *= scale[row];
  matrix_set_translation(r, p);
  Transform* transform = plane->get_transform();
  transform->local = r;
  transform->invalidate();
}
