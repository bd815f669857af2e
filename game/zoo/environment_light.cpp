// The light stages of the day: which light setting is in force, and the
// scene lights, sky scattering and fog colour blended from one stage to the
// next as the time of day advances.
#include <algorithm>
#include <cstdio>

#include "engine/render/camera_state.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/data/environment_sys_res.h"
#include "game/flow/calendar.h"
#include "game/view/zoo_view.h"
#include "game/zoo/environment.h"
#include "game/zoo/environment_blend.h"
#include "game/zoo/environment_constants.h"

namespace {

LightSetting make_neutral() {
  LightSetting s;
  std::snprintf(s.name, sizeof s.name, "%s", "NEUTRAL");
  s.lights[0] = {0, 1, 96, 96, 96, 255, 0.0f, 0.0f};
  s.lights[1] = {1, 1, 200, 200, 200, 255, 0.9f, 0.8f};
  s.light_count = 2;
  s.scattering.set_defaults();
  return s;
}

float mix(float a, float b, float f) { return (1.0f - f) * a + f * b; }

std::uint8_t colour_byte(float a, float b, float f) {
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(mix(a, b, f)), 0, 255));
}

}  // namespace

const LightSetting& neutral_light_setting() {
  static const LightSetting neutral = make_neutral();
  return neutral;
}

// The five terms, the colour and the direction of `out` become the blend of
// a and b by f (a may be out itself); the first twelve values stay.
void blend_scattering(ScatteringConstants& out, const ScatteringConstants& a, const ScatteringConstants& b,
                      float f) {
  for (int i = 0; i < 3; ++i) out.sun_direction[i] = mix(a.sun_direction[i], b.sun_direction[i], f);
  for (int i = 0; i < 4; ++i) out.sun_colour[i] = mix(a.sun_colour[i], b.sun_colour[i], f);
  out.rayleigh_multiplier = mix(a.rayleigh_multiplier, b.rayleigh_multiplier, f);
  out.mie_multiplier = mix(a.mie_multiplier, b.mie_multiplier, f);
  out.inscattering_multiplier = mix(a.inscattering_multiplier, b.inscattering_multiplier, f);
  out.henyey_greenstein_g = mix(a.henyey_greenstein_g, b.henyey_greenstein_g, f);
  out.extinction_scale = mix(a.extinction_scale, b.extinction_scale, f);
}

// A light's colour bytes and pitch become the blend of two stage lights.
void blend_light(Light& light, const StageLight& a, const StageLight& b, float f) {
  light.colour.r = colour_byte(a.red, b.red, f);
  light.colour.g = colour_byte(a.green, b.green, f);
  light.colour.b = colour_byte(a.blue, b.blue, f);
  light.colour.a = colour_byte(a.alpha, b.alpha, f);
  light.pitch = mix(a.vertical_direction, b.vertical_direction, f);
}

const LightSetting* Environment::stage_light_setting(std::int16_t stage) const {
  const EnvironmentSetting* e = setting_record();
  if (e == nullptr || stage < 0 || stage >= e->stage_count()) return &neutral_light_setting();
  const LightSetting* s = environment_sys_res.light_setting(e->stages[static_cast<std::size_t>(stage)].light_setting);
  return s != nullptr ? s : &neutral_light_setting();
}

void Environment::set_light_stage(std::int16_t stage) {
  const EnvironmentSetting* e = setting_record();
  const std::int16_t count = e != nullptr ? e->stage_count() : 0;
  if (stage < 0 || stage >= count) stage = 0;  // also a stage from a saved game
  current_stage = stage;
  next_stage = static_cast<std::int16_t>(stage + 1 < count ? stage + 1 : 0);
  scattering = stage_light_setting(current_stage)->scattering;
}

void Environment::pick_stage(float time_of_day) {
  const EnvironmentSetting* e = setting_record();
  if (e == nullptr) return;
  for (std::int16_t i = static_cast<std::int16_t>(e->stage_count() - 1); i >= 0; --i)
    if (e->stages[static_cast<std::size_t>(i)].start_time < time_of_day) {
      set_light_stage(i);
      return;
    }
}

void Environment::new_day() {
  set_light_stage(0);
  reset_weather();
}

bool Environment::follows_camera() const {
  const EnvironmentSetting* e = setting_record();
  return e != nullptr && e->light_follows_camera != 0;
}

float Environment::camera_yaw(bool& has_camera) const {
  View3D* view = zoo_view.view;
  has_camera = view != nullptr;
  if (view == nullptr) return 0.0f;
  CameraState state;
  view->get_camera_state(state);
  return state.heading;
}

void Environment::update_light() {
  const EnvironmentSetting* e = setting_record();
  const auto start = [&](std::int16_t s) {
    return e != nullptr && s >= 0 && s < e->stage_count() ? e->stages[static_cast<std::size_t>(s)].start_time : 0.0f;
  };
  float span = 0, elapsed = 0;
  const auto measure = [&] {
    span = start(next_stage) - start(current_stage);
    if (span < 0) span += DAY_MINUTES;
    elapsed = calendar.minutes_since(start(current_stage));
  };
  measure();
  if (elapsed >= span) {
    pick_stage(calendar.minutes);
    measure();
  }
  // Two stages starting at once switch at once; before the first stage of
  // the day the blend holds at its end rather than running past it.
  const float f = span > 0 ? std::clamp(elapsed / span, 0.0f, 1.0f) : 1.0f;
  const LightSetting& a = *stage_light_setting(current_stage);
  const LightSetting& b = *stage_light_setting(next_stage);

  const int count = std::min<int>(a.light_count, LightSetting::LIGHT_SLOTS);
  for (int i = 0; i < count; ++i) {
    if (b.lights[i].present == 0 || lights[i] == nullptr) continue;
    Light& light = *lights[i];
    blend_light(light, a.lights[i], b.lights[i], f);
    bool has_camera = false;
    if (light.type == Light::DIRECTIONAL && follows_camera()) {
      const float yaw = camera_yaw(has_camera);
      if (has_camera) light.heading = yaw;
    } else {
      light.heading = angle_lerp(b.lights[i].horizontal_direction, a.lights[i].horizontal_direction, f);
    }
    light.invalidate();
  }
  blend_scattering(scattering, a.scattering, b.scattering, f);
  if (a.has_fog_colour != 0 && b.has_fog_colour != 0)
    for (int i = 0; i < 4; ++i) fog_colour.v[i] = mix(a.fog_colour[i], b.fog_colour[i], f);
}

void Environment::create_stage_lights() {
  // Before the first stage of the day the last one, begun the evening
  // before, is in force.
  const EnvironmentSetting* e = setting_record();
  if (e != nullptr && e->stage_count() > 0) set_light_stage(static_cast<std::int16_t>(e->stage_count() - 1));
  pick_stage(calendar.minutes);
  const LightSetting& s = *stage_light_setting(current_stage);
  const int count = std::min<int>(s.light_count, LightSetting::LIGHT_SLOTS);
  for (int i = 0; i < count && scene_ != nullptr; ++i) {
    const StageLight& slot = s.lights[i];
    if (slot.present == 0) continue;
    Light* light = scene_->add_light();
    lights[i] = light;
    light->set_type(slot.type);
    blend_light(*light, slot, slot, 0.0f);
    light->heading = slot.horizontal_direction;
    if (slot.type == Light::DIRECTIONAL) {
      light->intensity = environment_constants.directional_brightness;
      bool has_camera = false;
      const float yaw = camera_yaw(has_camera);
      if (follows_camera() && has_camera) light->heading = yaw;
    }
    light->invalidate();
    zoo_view.apply_shadow_setting(*light);
  }
  fog_colour.set(255, 255, 255, 255);
}
