// Making particles visible: quads written into the emitter's plane, turned
// by the sequence's follow-camera mode, and the actors of model particles.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/effects/particle_quad_vertex.h"
#include "engine/effects/particle_textures.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/matrix_math.h"
#include "engine/render/rotation_math.h"
#include "engine/render/sector.h"
#include "engine/render/vector_math.h"
#include "engine/render/view3d.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// The corners of a square with side 2 around the origin. draw_quads multiplies them by half the
// particle's size, so the size is the full side of the quad.
struct Corners {
  Vector c[4];
};

void transform_corners(Corners& corners, const Matrix& m) {
  for (Vector& v : corners.c) vector_transform(v, m);
}

void turn_corners(Corners& corners, const Vector& axis, float angle) {
  Matrix r;
  matrix_rotation_axis(r, axis, angle);
  transform_corners(corners, r);
}

// The vectors fill the first three rows and the last row is the identity's, so the matrix turns
// but doesn't move.
Matrix rows_matrix(const Vector& a, const Vector& b, const Vector& c) {
  return Matrix{{a.x, a.y, a.z, 0, b.x, b.y, b.z, 0, c.x, c.y, c.z, 0, 0, 0, 0, 1}};
}

bool is_zero(const Vector& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// Advances a spin angle by one frame, kept in [0, 2 pi).
float spun(float angle, float dt, float turns_per_second) {
  // At 0.5 turns per s a step of 0.1 s adds about 0.314, so 6.0 becomes 6.314 and wraps to about
  // 0.031. Each test wraps once, which is enough while a step stays below one full turn.
  angle += dt * turns_per_second * 360.0f * DEGREES_TO_RADIANS;
  if (angle < 0.0f) angle += TWO_PI;
  if (angle >= TWO_PI) angle -= TWO_PI;
  return angle;
}

// Gives the square that all particles of the sequence start from. Mode 1 spans it by the camera's
// right and up vectors, mode 2 stands it upright and turns it about z by the camera's heading, and
// modes 3 and 4 leave it flat because draw_quads turns it later. Other modes tilt it by the
// sequence's orientation.
Corners mode_corners(ParticleSequence& s, const Vector& r, const Vector& u, float heading) {
  Corners k{{{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}}};
  switch (s.follow_camera) {
    case 1:
      k.c[0] = {-r.x - u.x, -r.y - u.y, -r.z - u.z};
      k.c[1] = {r.x - u.x, r.y - u.y, r.z - u.z};
      k.c[2] = {u.x - r.x, u.y - r.y, u.z - r.z};
      k.c[3] = {r.x + u.x, r.y + u.y, r.z + u.z};
      break;
    case 2: {
      k = Corners{{{0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}}};
      Matrix turn;
      matrix_rotation_z(turn, heading);
      transform_corners(k, turn);
      break;
    }
    case 3:
    case 4:
      break;
    default: {
      // Normalises the sequence's own vector in place, so that the length of the cross product
      // below is the sine of the tilt. Orientation (1, 0, 0) gives length 1 and a tilt of pi/2
      // about y; (0, 0, 1) gives 0 and skips the turn, which also avoids dividing by zero.
      vector_normalize(s.orientation);
      Vector a;
      cross_product(a, Vector{0, 0, 1}, s.orientation);
      const float len = length(a);
      if (len > 0.00001f) {
        vector_scale_by(a, 1.0f / len);
        turn_corners(k, a, std::asin(std::fmin(len, 1.0f)));
      }
    }
  }
  return k;
}

// Heading and second angle that turn a model toward a direction; each is
// left alone (false) when the direction gives none.
struct Turn {
  float heading = 0, second = 0;
  bool has_heading = false, has_second = false;
};

// The single-axis cases come first and the mixed ones overwrite them. (0, -1, 0) gives heading
// -pi/2 and no second angle; (1, 0, 1) gives heading 0 and second angle -pi/4; (0, 0, 1) gives
// only a second angle, -pi/2. A zero vector sets neither flag.
Turn turn_toward(const Vector& o) {
  Turn t;
  if (o.x > 0) t.heading = 0, t.has_heading = true;
  if (o.x < 0) t.heading = PI, t.has_heading = true;
  if (o.y > 0) t.heading = PI / 2, t.has_heading = true;
  if (o.y < 0) t.heading = -PI / 2, t.has_heading = true;
  if (o.x != 0 && o.y != 0) {
    // acos covers only 0 to pi, so the sign of y picks the half: (1, -1, 0) gives -pi/4.
    t.heading = std::acos(o.x / std::sqrt(o.x * o.x + o.y * o.y));
    if (o.y < 0) t.heading = -t.heading;
  }
  if (o.z > 0) t.second = -PI / 2, t.has_second = true;
  if (o.z < 0) t.second = PI / 2, t.has_second = true;
  float a = 0;
  bool angled = false;
  if (o.x != 0 && o.z != 0) {
    a = std::acos(std::fabs(o.x) / std::sqrt(o.x * o.x + o.z * o.z));
    angled = true;
  } else if (o.y != 0 && o.z != 0) {
    a = std::acos(std::fabs(o.y) / std::sqrt(o.y * o.y + o.z * o.z));
    angled = true;
  }
  if (angled) t.second = o.z > 0 ? -a : a;
  return t;
}

// The heading and second angle of a motion or orientation vector (modes 3, 4).
void face_along(Actor& actor, const Vector& v) {
  float heading = 0;
  if (v.x != 0) {
    // atan can't tell opposite directions apart, so pi is added for negative x: (-1, 1) gives
    // -pi/4 + pi = 3 pi/4.
    heading = std::atan(v.y / v.x) + (v.x < 0 ? PI : 0.0f);
  } else if (v.y > 0) {
    heading = PI / 2;
  } else if (v.y < 0) {
    heading = 4.712389f;
  }
  actor.set_first_angle(heading);
  const float len = length(v);
  // The second angle is pi/2 for a level vector and 0 for one pointing straight up. The clamp
  // keeps rounding from pushing asin out of its domain, and a zero vector leaves the angle as it
  // was.
  if (len > 0) actor.set_second_angle(-(std::asin(std::fmax(-1.0f, std::fmin(1.0f, v.z / len))) - PI / 2));
}

// Mode 0 with spin: the spin about the spin axis combined with the turn
// toward the orientation, taken apart into heading, pitch and roll.
void spin_with_orientation(Actor& actor, const ParticleSequence& s, float spin) {
  Matrix spin_m;
  matrix_rotation_axis(spin_m, s.self_rot_axis, spin);
  const Turn t = turn_toward(s.orientation);
  const float h0 = t.has_heading ? t.heading : 0.0f;
  const float p0 = t.has_second ? t.second : 0.0f;
  // Turns about z by h, then about the y axis as that first turn left it by p. It's used both to
  // build the orientation and to rebuild the same two turns from the angles taken out below.
  auto heading_pitch = [](float h, float p) {
    Matrix m;
    matrix_rotation_z(m, h);
    Vector axis;
    matrix_get_y_axis(axis, m);
    Matrix r;
    matrix_rotation_axis(r, axis, p);
    matrix_multiply(m, r);
    return m;
  };
  Matrix c = heading_pitch(h0, p0);
  matrix_multiply(c, spin_m);
  // The first row of the combined matrix gives heading and pitch; what these two can't express is
  // the roll.
  const float heading = std::atan2(c.m[1], c.m[0]);
  const float pitch = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -c.m[2])));
  Matrix rest;
  // The inverse of the full turn times its heading and pitch part leaves a rotation that undoes
  // the roll. Its angle is therefore the roll's size, and its sign still has to be settled.
  matrix_inverse(rest, c);
  matrix_multiply(rest, heading_pitch(heading, pitch));
  Vector axis;
  float roll = 0;
  matrix_to_axis_angle(rest, axis, roll);
  const float ax = std::fabs(axis.x), ay = std::fabs(axis.y), az = std::fabs(axis.z);
  float sign_product = 0;
  // Compares the found axis with the matrix's first row on the axis's largest component, where the
  // sign is least upset by rounding. If both point the same way the angle is negated, since the
  // rotation was the inverse one.
  if (ax >= ay && ax >= az)
    sign_product = axis.x * c.m[0];
  else if (ay >= az)
    sign_product = axis.y * c.m[1];
  else
    sign_product = axis.z * c.m[2];
  if (sign_product > 0) roll = -roll;
  if (s.roll != 0) roll += s.roll * DEGREES_TO_RADIANS;
  actor.set_orientation(heading, pitch, roll);
}

}  // namespace

// Writes one quad for each live particle that can be given one, all with a single new material.
// Room for the most quads possible is reserved first and the unused end is given back after the
// loop. It also advances the spin angles, so a second call in the same frame would turn the
// particles twice.
void ParticleEmitter::draw_quads(ParticleSequence& s, ParticleSequenceState& state, View3D& view,
                                 const Frame& frame) {
  std::int32_t n = state.live_count;
  if (n == 0 || plane == nullptr) return;
  // A quad needs 4 vertices and 2 triangles. With room for 10 more vertices and 8 triangles, at
  // most min(2, 4) = 2 quads are drawn.
  n = std::min({n, (plane->max_vertices() - plane->vertex_count) / 4,
                (plane->max_elements() - plane->element_count) / 2});
  if (n <= 0) return;

  // Loaded after the early returns, so the release at the end balances it.
  Texture* texture = load_effect_texture(s.texture_name);
  const std::int32_t m = plane->add_materials(1);
  Material& material = plane->materials[std::size_t(m)];
  material.set_texture(0, texture);
  material.stage_mode = BlendMode{0x10000 + frame.source_blend + 16 * frame.dest_blend};
  // Without its texture a particle shows its own colour.
  material.blend_mode =
      TextureMode{texture != nullptr ? 0x20000 + s.color_op + s.alpha_op : 0x20000 + 1 + 16};
  material.alpha_mode = 2;
  material.side_mode &= ~0xF00u;

  const Matrix& camera = view.get_camera()->world_matrix();
  Vector r, u, eye;
  matrix_get_x_axis(r, camera);
  matrix_get_y_axis(u, camera);
  matrix_get_translation(eye, camera);
  CameraState camera_state;
  view.get_camera_state(camera_state);
  Corners base = mode_corners(s, r, u, camera_state.heading);
  Matrix inverse_world;
  matrix_inverse(inverse_world, frame.world);
  Matrix to_plane = inverse_world;
  // The corners are directions, so only the turn of the inverse world matrix may act on them; its
  // translation would shift the quads.
  matrix_set_translation(to_plane, Vector{});
  transform_corners(base, to_plane);
  vector_transform(r, to_plane);
  vector_transform(u, to_plane);
  Vector view_axis;
  // Taken after both vectors were turned into the plane's space, so the spin axis is in the same
  // space as the corners.
  cross_product(view_axis, r, u);
  Vector world_origin;
  matrix_get_translation(world_origin, frame.world);

  // Every byte of each vertex kept is written below; the rest are dropped.
  const std::int32_t first_vertex = plane->add_vertices(4 * n, false);
  const std::int32_t first_triangle = plane->add_triangles(2 * n);
  Util::fill_words(plane->element_materials.data() + first_triangle, std::uint16_t(m), 2 * n);

  std::uint32_t stride = 0;
  std::uint8_t* vertices = plane->get_vertices(&stride);
  bool have_heading_matrix = false;
  Matrix heading_matrix = IDENTITY_MATRIX;
  std::int32_t written = 0;
  // Slots count from 1 and may be free in between, so the loop walks all slots and not just the
  // first live_count.
  for (std::int32_t i = 1; i <= state.slot_count() && written < n; ++i) {
    Particle* p = state.live(i);
    if (p == nullptr) continue;
    Corners k = base;
    if (s.follow_camera == 3) {
      Vector d = p->velocity, w, x;
      vector_normalize(d);
      // The particle's position is relative to the emitter, so the world origin is taken off as
      // well to get the vector from the particle to the eye.
      vector_subtract(w, eye, p->position);
      vector_subtract_from(w, world_origin);
      cross_product(x, p->velocity, w);
      // The product is zero when the particle stands still or moves straight along the line of
      // sight. No side direction exists then, so it gets no quad and its spin doesn't advance.
      if (is_zero(x)) continue;
      vector_normalize(x);
      Vector z;
      cross_product(z, x, d);
      transform_corners(k, rows_matrix(x, d, z));
    } else if (s.follow_camera == 4) {
      // Depends only on the camera and the orientation, so the first particle builds it and the
      // rest reuse it. If the cross product is zero the flag stays false and every particle is
      // skipped.
      if (!have_heading_matrix) {
        Vector o = s.orientation;
        vector_normalize(o);
        const Vector target{eye.x + std::cos(camera_state.heading) * 100.0f,
                            eye.y + std::sin(camera_state.heading) * 100.0f, eye.z};
        Vector q, x, z;
        vector_subtract(q, eye, target);
        vector_normalize(q);
        cross_product(x, o, q);
        if (is_zero(x)) continue;
        cross_product(z, x, o);
        heading_matrix = rows_matrix(x, o, z);
        have_heading_matrix = true;
      }
      transform_corners(k, heading_matrix);
    }
    if (s.self_rotation != 0) {
      p->spin_angle = spun(p->spin_angle, frame.dt, p->spin_speed);
      turn_corners(k, s.follow_camera != 0 ? view_axis : s.self_rot_axis, p->spin_angle);
    }

    const float h = p->size * 0.5f;
    float du = 1.0f, u0 = 0.0f;
    if (s.frame_count > 1) {
      // The frames lie side by side in the texture: with 4 frames, frame 2 covers u from 0.5 to
      // 0.75.
      du = 1.0f / float(s.frame_count);
      u0 = float(p->frame) * du;
    }
    const std::int32_t b = first_vertex + 4 * written;
    // The particle holds red, green, blue, alpha; the vertex takes blue, green, red, alpha.
    const std::uint8_t colour[4] = {p->colour[2], p->colour[1], p->colour[0], p->colour[3]};
    const Vector& at = p->position;
    const struct {
      int corner;
      float u, v;
    } order[4] = {{0, u0, 0}, {2, u0, 1}, {1, u0 + du, 0}, {3, u0 + du, 1}};
    for (int j = 0; j < 4; ++j) {
      const Vector& c = k.c[order[j].corner];
      ParticleQuadVertex v{at.x + c.x * h, at.y + c.y * h, at.z + c.z * h, {}, order[j].u, order[j].v};
      std::memcpy(v.colour, colour, 4);
      write_quad_vertex(vertices, b + j, v);
    }
    // Index by index: copying a list just written in pieces on the stack
    // stalls the processor (as for the vertices).
    std::uint16_t* t = plane->element(first_triangle + 2 * written);
    t[0] = std::uint16_t(b);
    // The two triangles (b, b+1, b+2) and (b+2, b+1, b+3) share a diagonal and run the same way
    // round.
    t[1] = t[4] = std::uint16_t(b + 1);
    t[2] = t[3] = std::uint16_t(b + 2);
    t[5] = std::uint16_t(b + 3);
    ++written;
  }
  // Particles that got no quad leave the end of the reservation unused.
  plane->vertex_count -= 4 * (n - written);
  plane->element_count -= 2 * (n - written);
  plane->mark_changed(Plane::CHANGED_ALL);
  release_effect_texture(texture);
}

// Gives a model particle its actor and starting look. If no actor can be made, p.actor isn't
// touched; turn_model_particles passes over particles whose actor is null.
void ParticleEmitter::make_model_actor(ParticleSequence& s, Particle& p, Sector* sector) {
  Actor* a = create_particle_model_actor(s.model);
  if (a == nullptr) return;
  p.actor = a;
  if (sector != nullptr) sector->add_actor(a);
  a->set_position_vector(p.position);
  a->set_translucent(true);
  a->scale = p.size;
  a->set_orientation(a->angles[0], a->angles[1], a->angles[2]);
  if (a->plane != nullptr) {
    const std::uint8_t device[4] = {p.colour[2], p.colour[1], p.colour[0], p.colour[3]};
    a->plane->set_color(device);
    for (std::int32_t i = 0; i < a->plane->material_count; ++i) {
      Material& material = a->plane->materials[std::size_t(i)];
      material.stage_mode = BlendMode{0x10000 + source_blend + 16 * dest_blend};
      material.blend_mode = TextureMode{0x20000 + s.color_op + s.alpha_op};
      material.alpha_mode = 2;
    }
    a->plane->mark_changed(Plane::CHANGED_MATERIALS);
  }
  // Angles the orientation doesn't determine keep the model's own values.
  const Turn t = turn_toward(s.orientation);
  if (t.has_heading) a->set_first_angle(t.heading);
  if (t.has_second) a->set_second_angle(t.second);
  if (s.roll != 0) a->set_third_angle(s.roll * DEGREES_TO_RADIANS);
}

// Sets the angles of each live particle that has an actor, by the follow-camera mode, then adds
// the spin. Like draw_quads it advances the spin angle, so it should run once per frame.
void ParticleEmitter::turn_model_particles(ParticleSequence& s, ParticleSequenceState& state, View3D& view,
                                           const Frame& frame) {
  CameraState camera;
  view.get_camera_state(camera);
  for (std::int32_t i = 1; i <= state.slot_count(); ++i) {
    Particle* p = state.live(i);
    if (p == nullptr || p->actor == nullptr) continue;
    Actor& a = *p->actor;
    switch (s.follow_camera) {
      case 0:
        a.set_first_angle(heading);
        break;
      case 1:
        a.set_first_angle(camera.heading - PI / 2);
        a.set_third_angle(-camera.pitch);
        break;
      case 2:
        a.set_first_angle(camera.heading - PI / 2);
        break;
      case 3:
        face_along(a, p->velocity);
        break;
      case 4:
        face_along(a, s.orientation);
        break;
      default:
        break;
    }
    if (s.self_rotation == 0) continue;
    p->spin_angle = spun(p->spin_angle, frame.dt, p->spin_speed);
    // Outside mode 0 the spin becomes the third angle, replacing the camera pitch that mode 1 has
    // just set. In mode 0 all three angles are rebuilt, so the heading set above doesn't last when
    // the particle spins.
    if (s.follow_camera != 0)
      a.set_third_angle(p->spin_angle);
    else
      spin_with_orientation(a, s, p->spin_angle);
  }
}
