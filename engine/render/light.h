#pragma once
// One light of a scene or a sector: ambient, directional, spot or point.
// Owners write the parameter fields directly and call invalidate. Ambient
// lights are summed into the device's ambient colour while switched on; the
// others become device lights.
#include <cstdint>

#include "engine/render/color.h"
#include "engine/render/math_types.h"
#include "engine/render/transform.h"
#include "platform/gfx/device_types.h"

class LightGroup;

class Light {
 public:
  enum Type : std::int32_t { AMBIENT = 0, DIRECTIONAL = 1, SPOT = 2, POINT = 3 };
  // Ambient lights that can be switched on at once; more are refused.
  static constexpr int MAX_AMBIENT = 16;

  Light() = default;
  ~Light() { release(); }
  Light(const Light&) = delete;
  Light& operator=(const Light&) = delete;

  void set_type(std::int32_t new_type);
  void release();
  void invalidate() { changed = 1; }
  Transform* transform() const { return transform_; }
  bool update();
  bool is_active() const;
  void turn_on();
  void turn_off();
  std::int32_t device_index() const { return device_index_; }
  void set_casts_shadows(bool flag) { casts_shadows_ = flag ? 1 : 0; }
  bool casts_shadows() const { return casts_shadows_ != 0; }
  bool is_off() const { return off != 0; }
  // The switch the scene's owners keep: off lights stay off the device.
  bool is_on() const { return off == 0; }
  void set_on(bool on) {
    off = on ? 0 : 1;
    on ? turn_on() : turn_off();
  }
  void copy_from(Light& other);
  bool equals(const Light& other) const;

  std::int32_t type = AMBIENT;
  Transform* transform_ = nullptr;  // owned; spot and point lights
  LightGroup* light_group = nullptr;
  Vector position;
  float heading = 0;
  float pitch = 0;
  float distance = 0;
  float inner_cone = 0;
  float outer_cone = 0;
  float range = 0;
  float intensity = 0;
  Color colour;
  Vector saved_position;
  float saved_range = 0;
  float attenuation[3] = {};
  std::uint32_t casts_shadows_ = 0;
  std::uint8_t enabled = 0;
  std::uint8_t off = 0;
  std::uint32_t changed = 0;
  platform::gfx::Light device_light;
  std::int32_t device_index_ = -1;
  std::uint32_t render_order_slot = 0;

 private:
  static void on_transform_change(void* light);
  bool parameters_equal(const Light& other) const;
};

// The ambient lights switched on now, shared by every scene on the one device.
int ambient_light_count();
// Their colours added per channel, clamped to 255, alpha 255: 0xAARRGGBB.
std::uint32_t ambient_sum();
// Empties the list (after a device reset or between tests).
void clear_ambient_lights();
