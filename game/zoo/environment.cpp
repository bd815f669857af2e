/*
 * Builds, steps, draws and tears down one zoo's environment, and stores the part of it that goes
 * into a saved game. init first releases whatever was bound before, then stores the setting and
 * the scene, because the sky, light and cloud steps read both. The per-frame calls do nothing
 * until init has set initialised, and release clears it again. The saved form holds only the stage
 * and the weather times; the rest comes from init and the setting.
 */
#include "game/zoo/environment.h"

#include <cmath>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_rules.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "game/data/environment_sys_res.h"
#include "game/flow/calendar.h"

namespace {

constexpr float FULL_TURN = 6.2831855f;

}  // namespace

float lerp_towards(float a, float b, float t) {
  // With a 10, b 4 and t 0.25 this gives 4 + 0.75 * 6 = 8.5, the same as 10 - 0.25 * 6.
  if (b <= a) return b + (1.0f - t) * (a - b);
  return a + t * (b - a);
}

float angle_lerp(float a, float b, float t) {
  if (a - b > FULL_TURN)
    b += FULL_TURN;
  else if (b - a > FULL_TURN)
    a += FULL_TURN;
  float result = a * t + (1.0f - t) * b;
  if (result > FULL_TURN) result -= FULL_TURN;
  return result;
}

Environment::Environment() { fog_colour.set(0, 0, 0, 0); }

const EnvironmentSetting* Environment::setting_record() const { return environment_sys_res.environment(setting); }

bool Environment::init(const char* setting_name, Zoo* zoo, Scene* scene) {
  release();
  setting = environment_sys_res.find_environment(setting_name);
  setting_name_ = setting_name != nullptr ? setting_name : "";
  zoo_ = zoo;
  scene_ = scene;
  create_sky();
  create_sun();
  create_stage_lights();
  create_cloud_layers();
  for (WeatherSlot& slot : weather) slot.object.init();
  reset_weather();
  initialised = 1;
  // An unknown name still leaves the environment bound and running; only the result tells the
  // caller.
  return setting != 0;
}

void Environment::release() {
  if (initialised == 0) return;
  for (LightningBolt* bolt : bolts) delete bolt;  // each releases itself
  bolts.clear();
  lens_flare.release();
  for (Light*& light : lights) {
    if (light != nullptr && scene_ != nullptr) scene_->remove_light(light);
    light = nullptr;
  }
  for (Sector*& sector : cloud_sectors) {
    if (sector != nullptr && scene_ != nullptr) scene_->remove_sector(sector);
    sector = nullptr;
  }
  for (WeatherSlot& slot : weather) {
    slot.object.release_visuals();
    slot.start_time = slot.duration = 0;
    slot.flags = 0;
  }
  // Cleared only now, since the loops above take the lights and cloud sectors out through it.
  scene_ = nullptr;
  zoo_ = nullptr;
  setting = 0;
  setting_name_.clear();
  current_stage = next_stage = 0;
  initialised = 0;
}

void Environment::update() {
  if (initialised == 0) return;
  // The light comes first: it blends scattering anew each frame, and update_lightning later
  // overwrites that while a bolt flashes.
  update_light();
  update_clouds();
  update_weather();
  update_lightning();
  update_crows();
}

void Environment::draw() {
  if (initialised == 0) return;
  draw_sun_flare();
  draw_lightning_flash();
}

// Writes 18 bytes, 2 for the stage and 8 for each slot. It stops at the first failed write, so a
// false result can leave part of the block in the file.
bool Environment::write(File& file) const {
  using namespace byte_order;
  std::uint8_t b[4];
  put_i16(b, current_stage);
  if (!file.write(b, 2)) return false;
  for (const WeatherSlot& slot : weather) {
    put_f32(b, slot.start_time);
    if (!file.write(b, 4)) return false;
    put_f32(b, slot.duration);
    if (!file.write(b, 4)) return false;
  }
  return true;
}

namespace {

// The weather slots' times as stored: a start and a duration each.
using StoredWeatherTimes = float[2][2];

// What the stored weather holds, and why (the light stage is brought within
// the stages when it is set).
const SavedRule<StoredWeatherTimes> WEATHER_RULES[] = {
    {"weather times",
     [](const StoredWeatherTimes& times) {
       for (const auto& slot : times)
         for (float t : slot)
           if (!saved_range::within(t, 0.0f, Calendar::MONTH_MINUTES)) return false;
       return true;
     },
     "a shower starts and ends on the month's clock, and its length wears the items it fell on"},
};

}  // namespace

bool Environment::read(File& file) {
  using namespace byte_order;
  std::uint8_t stage[2], b[4];
  if (!file.read(stage, 2) || file.ended_early()) return false;
  StoredWeatherTimes times;
  for (auto& slot : times)
    for (float& t : slot) {
      if (!file.read(b, 4) || file.ended_early()) return false;
      t = get_f32(b);
    }
  // Checked before any member is assigned, so a refused block leaves the environment as it was.
  if (broken_rule(times, WEATHER_RULES)) return false;
  // The stage's own values first; the stored times then replace the new day's.
  set_light_stage(get_i16(stage));
  for (int i = 0; i < 2; ++i) {
    weather[i].start_time = times[i][0];
    weather[i].duration = times[i][1];
    // Only the RUNNING bit is cleared; the slot's other flag bits stay.
    weather[i].flags &= static_cast<std::uint8_t>(~WeatherSlot::RUNNING);
  }
  return true;
}
