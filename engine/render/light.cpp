/*
 * Keeps a light's parameters and turns them into what the device needs. update rebuilds
 * device_light from the fields and the node when something changed. turn_on then puts an ambient
 * light in the list shared by all lights, or asks the renderer for a device slot for another kind;
 * turn_off undoes either. set_type comes first in a light's life, since it sets the defaults and
 * creates the node that spot and point lights need.
 */
#include "engine/render/light.h"

#include <algorithm>
#include <bit>
#include <numbers>

#include "engine/render/light_group.h"
#include "engine/render/matrix_math.h"
#include "engine/render/renderer.h"
#include "engine/render/rotation_math.h"

namespace gfx = platform::gfx;

namespace {

// The pointers are not owned: a light has to leave the list before it dies, which release sees to.
Light* ambient_list[Light::MAX_AMBIENT];
int ambient_count = 0;

void send_ambient() {
  if (renderer.device) renderer.device->set_render_state(gfx::RenderState::Ambient, ambient_sum());
}

// Brings 0-255 channels to the device's 0-1 scale. Intensity scales the colour but not alpha, and
// nothing is clamped: 240 gives about 0.94 at intensity 1 and 1.88 at 2.
gfx::ColorValue scaled(const Color& c, float intensity) {
  return {c.r * intensity / 255.0f, c.g * intensity / 255.0f, c.b * intensity / 255.0f, c.a / 255.0f};
}

constexpr gfx::ColorValue OPAQUE_BLACK{0, 0, 0, 1};

// Compares bit patterns, so 0.0 and -0.0 differ while a NaN equals an identical NaN.
bool same_bits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool same_bits(const Vector& a, const Vector& b) {
  return same_bits(a.x, b.x) && same_bits(a.y, b.y) && same_bits(a.z, b.z);
}

}  // namespace

int ambient_light_count() { return ambient_count; }

std::uint32_t ambient_sum() {
  std::uint32_t r = 0, g = 0, b = 0;
  for (int i = 0; i < ambient_count; ++i) {
    r += ambient_list[i]->colour.r;
    g += ambient_list[i]->colour.g;
    b += ambient_list[i]->colour.b;
  }
  // Clamping waits until the sum is complete: two lights with red 240 add up to 480 and give 255.
  // The colour counts as stored, without the intensity.
  return 0xFF000000u | std::min(r, 255u) << 16 | std::min(g, 255u) << 8 | std::min(b, 255u);
}

void clear_ambient_lights() { ambient_count = 0; }

void Light::on_transform_change(void* light) { static_cast<Light*>(light)->invalidate(); }

// Puts the parameters back to their defaults, so a caller sets its own values after this call, not
// before.
void Light::set_type(std::int32_t new_type) {
  type = new_type;
  if (type == SPOT || type == POINT) {
    // A light typed again keeps its node rather than leaking it.
    if (!transform_) transform_ = new Transform;
    transform_->set_callback(&Light::on_transform_change, this);
  } else {
    delete transform_;
    transform_ = nullptr;
  }
  position = Vector{};
  heading = 0;
  pitch = std::numbers::pi_v<float> / 2;
  distance = 0;
  inner_cone = outer_cone = std::numbers::pi_v<float> / 2;
  range = 10000.0f;
  intensity = 1.0f;
  colour = Color{240, 240, 240, 255};
  saved_position = position;
  saved_range = range;
  attenuation[0] = attenuation[1] = 1.0f;
  attenuation[2] = 0.0f;
  casts_shadows_ = 0;
  enabled = 1;
  off = 0;
  device_index_ = -1;
  changed = 1;
}

void Light::release() {
  // A light deleted while switched on would leave a dangling ambient entry
  // or a device light nobody switches off.
  while (type == AMBIENT &&
         std::find(ambient_list, ambient_list + ambient_count, this) != ambient_list + ambient_count) {
    // Each call takes out one entry, and a light switched on twice is listed twice, hence the
    // loop.
    turn_off();
  }
  if (type != AMBIENT && device_index_ != -1) turn_off();
  delete transform_;
  transform_ = nullptr;
  if (light_group) light_group->remove_light(this);
  light_group = nullptr;
}

// Returns false and leaves device_light as it was when neither the light nor its node has changed.
bool Light::update() {
  if (transform_ && transform_->update()) changed = 1;
  if (!changed) return false;
  device_light = gfx::Light{};
  Matrix m;
  matrix_view_from_angles(m, heading, pitch, 0.0f, distance);
  // Elements 12 to 14 are the translation row; the position is added to the offset already there
  // from the angles and distance.
  m.m[12] += position.x;
  m.m[13] += position.y;
  m.m[14] += position.z;
  if (transform_) {
    transform_->local = m;
    transform_->invalidate();
  }
  // An ambient light ends up as Directional here, but turn_on does not give its device_light to
  // the device.
  device_light.type = type == SPOT    ? gfx::LightType::Spot
                      : type == POINT ? gfx::LightType::Point
                                      : gfx::LightType::Directional;
  if (type == AMBIENT) {
    device_light.ambient = scaled(colour, intensity);
    device_light.diffuse = device_light.specular = OPAQUE_BLACK;
  } else {
    device_light.ambient = OPAQUE_BLACK;
    device_light.diffuse = device_light.specular = scaled(colour, intensity);
  }
  // With a node its world matrix places the light, otherwise the matrix just built does. Row 3
  // gives the position and row 2, the z axis, the direction.
  const Matrix& placed = transform_ ? transform_->world_matrix() : m;
  device_light.position = {placed.m[12], placed.m[13], placed.m[14]};
  device_light.direction = {placed.m[8], placed.m[9], placed.m[10]};
  device_light.range = range;
  device_light.falloff = 1.0f;
  device_light.attenuation0 = attenuation[0];
  device_light.attenuation1 = attenuation[1];
  device_light.attenuation2 = attenuation[2];
  device_light.theta = inner_cone;
  device_light.phi = outer_cone;
  // Cleared last, because touching the node above may set it again through on_transform_change.
  changed = 0;
  return true;
}

bool Light::is_active() const {
  if (!enabled || off) return false;
  if (type == AMBIENT || type == DIRECTIONAL) return true;
  if (type == SPOT || type == POINT) return transform_ != nullptr;
  return false;
}

void Light::turn_on() {
  // An inactive light (a spot or point light without its node) has no
  // placement to give the device.
  if (!is_active()) return;
  // Brings device_light up to date before set_light reads it below.
  update();
  if (type == AMBIENT) {
    if (ambient_count < MAX_AMBIENT) ambient_list[ambient_count++] = this;
    send_ambient();
    return;
  }
  device_index_ = -1;
  if (!renderer.device) return;
  std::int32_t index = renderer.allocate_light();
  auto slot = static_cast<std::uint32_t>(index);
  if (gfx::succeeded(renderer.device->set_light(slot, device_light)) &&
      gfx::succeeded(renderer.device->enable_light(slot, true))) {
    // The index is kept only when both device calls succeed; otherwise the slot goes back at once
    // and turn_off finds nothing to undo.
    device_index_ = index;
  } else {
    renderer.release_light(index);
  }
}

void Light::turn_off() {
  if (type == AMBIENT) {
    // The light switched on last is removed by shortening the list. For another one the later
    // entries move down and keep their order: taking B out of A, B, C copies C over B and leaves a
    // count of 2.
    if (ambient_count > 0 && ambient_list[ambient_count - 1] == this) {
      --ambient_count;
    } else {
      for (int i = ambient_count - 1; i >= 0; --i) {
        if (ambient_list[i] != this) continue;
        std::copy(ambient_list + i + 1, ambient_list + ambient_count, ambient_list + i);
        --ambient_count;
        break;
      }
    }
    send_ambient();
    return;
  }
  // No device slot is held, so switching off twice does not release the slot twice.
  if (device_index_ == -1) return;
  if (renderer.device) renderer.device->enable_light(static_cast<std::uint32_t>(device_index_), false);
  renderer.release_light(device_index_);
  device_index_ = -1;
}

// Copies the parameters and the placement. The light group, the device slot and any entry in the
// ambient list are not copied. changed is set so that the next update rebuilds device_light.
void Light::copy_from(Light& other) {
  type = other.type;
  if (!other.transform_) {
    delete transform_;
    transform_ = nullptr;
  } else {
    if (!transform_) {
      transform_ = new Transform;
    } else {
      transform_->detach();
    }
    // The other node's world placement becomes this node's local matrix, which is why an existing
    // node is detached first.
    transform_->local = other.transform_->world_matrix();
    transform_->invalidate();
  }
  position = other.position;
  heading = other.heading;
  pitch = other.pitch;
  distance = other.distance;
  inner_cone = other.inner_cone;
  outer_cone = other.outer_cone;
  range = other.range;
  intensity = other.intensity;
  colour = other.colour;
  saved_position = other.saved_position;
  saved_range = other.saved_range;
  std::copy(other.attenuation, other.attenuation + 3, attenuation);
  casts_shadows_ = other.casts_shadows_;
  enabled = other.enabled;
  off = other.off;
  changed = 1;
}

// Compares parameters only: the type is left to equals, and the node, the group and the device
// state do not count.
bool Light::parameters_equal(const Light& o) const {
  return same_bits(position, o.position) && same_bits(heading, o.heading) && same_bits(pitch, o.pitch) &&
         same_bits(distance, o.distance) && same_bits(inner_cone, o.inner_cone) &&
         same_bits(outer_cone, o.outer_cone) && same_bits(range, o.range) &&
         same_bits(intensity, o.intensity) && colour.packed() == o.colour.packed() &&
         same_bits(saved_position, o.saved_position) && same_bits(saved_range, o.saved_range) &&
         same_bits(attenuation[0], o.attenuation[0]) && same_bits(attenuation[1], o.attenuation[1]) &&
         same_bits(attenuation[2], o.attenuation[2]) && casts_shadows_ == o.casts_shadows_ &&
         enabled == o.enabled && off == o.off;
}

bool Light::equals(const Light& other) const { return type == other.type && parameters_equal(other); }
