#pragma once
// The time of day, sky and weather of one zoo's scene: the scene lights and
// sky scattering move through the light stages of the zoo's environment
// setting as the day advances, a sky mesh and two cloud layers surround the
// camera, a lens flare marks the sun, and rain, snow, lightning and crows are
// layered on top. The zoo view steps it once per drawn frame (update) and
// draws its 2-D overlays after the scene (draw).
//
// environment.cpp: set-up, release, saved form; environment_light.cpp: light
// stages and blending; environment_sky.cpp: sky, clouds, sun flare;
// environment_weather.cpp: rain, snow, crows; environment_lightning.cpp: bolts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/effects/lens_flare.h"
#include "engine/render/scattering_constants.h"
#include "game/objects/game_object.h"

class Billboard;
class File;
class Light;
class Scene;
class Sector;
class View3D;
class Zoo;
struct EnvironmentSetting;
struct LightSetting;

// Four reals: a colour's red, green, blue and alpha, 0 to 255.
struct Float4 {
  float v[4] = {};
  void set(float a, float b, float c, float d) { v[0] = a, v[1] = b, v[2] = c, v[3] = d; }
  void add(const Float4& o) {
    for (int i = 0; i < 4; ++i) v[i] += o.v[i];
  }
  void scale(float s) {
    for (float& x : v) x *= s;
  }
};

// Rain (slot 0) or snow (slot 1) of one day.
struct WeatherSlot {
  static constexpr std::uint8_t RUNNING = 1;

  float start_time = 0;  // minute of the day it begins; 0 = not scheduled
  float duration = 0;    // minutes
  GameObject object;     // carries the falling particle effect and its actor
  std::uint8_t flags = 0;
  bool running() const { return (flags & RUNNING) != 0; }
};

// One flash of lightning: a billboard picture in a sector of its own.
struct LightningBolt {
  ~LightningBolt() { release(); }
  // Frees the billboard, the sector (from its scene) and a light.
  void release();

  Sector* sector = nullptr;
  Billboard* billboard = nullptr;
  Light* light = nullptr;  // never set by the environment; released when present
  std::uint32_t start_time = 0;       // game clock, ms
  std::uint32_t end_time = 0;
  std::uint32_t flash_end_time = 0;
  std::int16_t flashing = 0;
};

class Environment {
 public:
  static constexpr const char* DEFAULT_SETTING = "ZOOS1L1W";
  static constexpr int RAIN = 0, SNOW = 1;
  static constexpr float DAY_MINUTES = 1440.0f;
  static constexpr float WEATHER_START = 540.0f;
  static constexpr std::int32_t CLOUD_GRID = 42;  // vertices a side
  static constexpr float CLOUD_SPACING = 500.0f;
  static constexpr float CLOUD_EXTENT = 20000.0f;

  Environment();
  ~Environment() { release(); }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  // Binds to the named setting (an unknown name gives a neutral light) and
  // builds the sky, sun, stage lights and cloud layers in the scene. True
  // when the setting was found.
  bool init(const char* setting_name, Zoo* zoo, Scene* scene);
  // Frees what init built; the sky stays with the scene. Safe to repeat.
  void release();
  bool is_bound() const { return initialised != 0; }
  // The name init was given (empty when released).
  const std::string& setting_name() const { return setting_name_; }

  // --- per drawn frame ---
  void update();
  void draw();

  // --- light stages (environment_light.cpp) ---
  void set_light_stage(std::int16_t stage);
  // The light setting of a stage of the setting; a neutral one when the
  // setting, the stage or its light setting is missing. Never null.
  const LightSetting* stage_light_setting(std::int16_t stage) const;
  void update_light();
  // The stage whose start time is the last before the time of day; the
  // current one stays when none starts before it.
  void pick_stage(float time_of_day);
  void new_day();

  // --- sky, clouds and sun (environment_sky.cpp) ---
  void create_sky();
  void create_sun();
  void create_stage_lights();
  void create_cloud_layers();
  void update_clouds();
  void draw_sun_flare();

  // --- weather (environment_weather.cpp) ---
  void reset_weather();
  void update_weather();
  void start_weather_effect(int slot);
  void update_crows();
  void attach_weather_to_camera();
  void detach_weather_from_camera();

  // --- lightning (environment_lightning.cpp) ---
  LightningBolt* create_lightning_bolt(std::uint32_t start);
  void strike_lightning(std::int32_t count);
  void update_lightning();
  void clear_lightning();
  LightningBolt* flashing_bolt() const;
  void draw_lightning_flash();

  // --- saved games ---
  // block(2) the current stage, then for rain and for snow block(4) the
  // start time and block(4) the duration.
  bool write(File& file) const;
  // The stage becomes current (set_light_stage), the times return and no
  // weather runs until the update starts it again.
  bool read(File& file);

  const EnvironmentSetting* setting_record() const;
  Zoo* zoo() const { return zoo_; }
  Scene* scene() const { return scene_; }

  // --- fields ---
  std::uint8_t initialised = 0;
  std::int16_t setting = 0;  // 1-based in environment_sys_res; 0 none
  Zoo* zoo_ = nullptr;
  std::int16_t current_stage = 0;  // 0-based
  std::int16_t next_stage = 0;
  WeatherSlot weather[2];
  Scene* scene_ = nullptr;
  Light* lights[2] = {};
  ScatteringConstants scattering;
  Float4 fog_colour;
  Sector* cloud_sectors[2] = {};
  LensFlare lens_flare;
  std::int32_t last_bolt_picture = 0;
  std::vector<LightningBolt*> bolts;

 private:
  std::string setting_name_;
  void blend_weather_light(const LightSetting& w, float weight);
  bool follows_camera() const;
  float camera_yaw(bool& has_camera) const;
};

// a + t (b - a), computed from the larger end.
float lerp_towards(float a, float b, float t);
// Blends two angles in radians by t (a weighted t, b 1 - t), wrapped once.
float angle_lerp(float a, float b, float t);
// The light setting used where none is named: an ambient and a directional
// light, both present, default scattering and no fog colour.
const LightSetting& neutral_light_setting();
