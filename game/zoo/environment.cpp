#include "game/zoo/environment.h"

#include <cstring>

#include "engine/core/file.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "game/data/environment_sys_res.h"

namespace {

constexpr float FULL_TURN = 6.2831855f;

void put_f32(std::uint8_t* p, float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, 4);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

float get_f32(const std::uint8_t* p) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= std::uint32_t(p[i]) << (8 * i);
  float v = 0;
  std::memcpy(&v, &bits, 4);
  return v;
}

}  // namespace

float lerp_towards(float a, float b, float t) {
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
  scene_ = nullptr;
  zoo_ = nullptr;
  setting = 0;
  setting_name_.clear();
  current_stage = next_stage = 0;
  initialised = 0;
}

void Environment::update() {
  if (initialised == 0) return;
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

EnvironmentSaveBlock Environment::save_block() const {
  EnvironmentSaveBlock b;
  b.stage = current_stage;
  for (int i = 0; i < 2; ++i) {
    b.start_time[i] = weather[i].start_time;
    b.duration[i] = weather[i].duration;
  }
  return b;
}

void Environment::load_block(const EnvironmentSaveBlock& b) {
  set_light_stage(b.stage);
  for (int i = 0; i < 2; ++i) {
    weather[i].start_time = b.start_time[i];
    weather[i].duration = b.duration[i];
    weather[i].flags &= static_cast<std::uint8_t>(~WeatherSlot::RUNNING);
  }
}

bool Environment::write_block(File& file, const EnvironmentSaveBlock& b) {
  std::uint8_t bytes[EnvironmentSaveBlock::SIZE] = {};
  bytes[0] = static_cast<std::uint8_t>(b.stage & 0xFF);
  bytes[1] = static_cast<std::uint8_t>((b.stage >> 8) & 0xFF);
  for (int i = 0; i < 2; ++i) {
    put_f32(bytes + 2 + 8 * i, b.start_time[i]);
    put_f32(bytes + 6 + 8 * i, b.duration[i]);
  }
  return file.write(bytes, EnvironmentSaveBlock::SIZE);
}

bool Environment::read_block(File& file, EnvironmentSaveBlock& b) {
  std::uint8_t bytes[EnvironmentSaveBlock::SIZE] = {};
  if (!file.read(bytes, EnvironmentSaveBlock::SIZE) || file.ended_early()) return false;
  b.stage = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
  for (int i = 0; i < 2; ++i) {
    b.start_time[i] = get_f32(bytes + 2 + 8 * i);
    b.duration[i] = get_f32(bytes + 6 + 8 * i);
  }
  return true;
}
