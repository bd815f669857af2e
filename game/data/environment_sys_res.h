#pragma once
// The light settings (RESOURCE\LIGHTSTG.RES) and environment settings
// (RESOURCE\ENVIR.RES) every zoo's environment reads while it runs: scene
// lights, sky scattering and fog per light setting; cloud textures, sky mesh,
// rain, snow and the day's schedule of light stages per environment setting.
// Both archives hold text scripts; entries are found by name without regard
// to case. Records are 1-based; index 0 means none.
#include <cstdint>
#include <vector>

#include "engine/render/scattering_constants.h"

class TextReader;

struct StageLight {
  std::uint8_t type = 0;     // 0 ambient, 1 directional
  std::uint8_t present = 0;  // a LightSetting block filled this slot
  float red = 0, green = 0, blue = 0, alpha = 0;  // 0 to 255, whole numbers
  float vertical_direction = 0;                   // VDir: pitch, radians
  float horizontal_direction = 0;                 // HDir: yaw, radians
};

struct LightSetting {
  static constexpr int NAME_LENGTH = 32;
  static constexpr int LIGHT_SLOTS = 2;

  LightSetting();

  std::int16_t index = 0;
  char name[NAME_LENGTH + 1] = {};
  StageLight lights[LIGHT_SLOTS];
  std::int16_t light_count = 0;
  ScatteringConstants scattering;  // all zero without a ScatteringConstants block
  float fog_colour[4] = {};        // red, green, blue, alpha, 0 to 255
  std::uint8_t has_fog_colour = 0;
};

struct WeatherSetting {
  char effect[LightSetting::NAME_LENGTH + 1] = {};  // particle script of the falling rain or snow
  std::int16_t light_setting = 0;                   // blended towards while it runs; 0 none
  float probability = 0;                            // percent chance per day
  float percentage = 0;                             // weight of that light setting, percent
};

struct LightStageChange {
  std::int16_t light_setting = 0;  // 0 when the name is unknown
  float start_time = 0;            // minute of the day
};

struct EnvironmentSetting {
  static constexpr int NAME_LENGTH = LightSetting::NAME_LENGTH;

  std::int16_t index = 0;
  char name[NAME_LENGTH + 1] = {};
  char cloud_texture_1[NAME_LENGTH + 1] = {};
  char cloud_texture_2[NAME_LENGTH + 1] = {};
  char sky_mesh[NAME_LENGTH + 1] = {};
  WeatherSetting rain;
  WeatherSetting snow;
  std::uint8_t light_follows_camera = 0;
  // In file order; the environment expects rising start times.
  std::vector<LightStageChange> stages;
  std::int16_t stage_count() const { return static_cast<std::int16_t>(stages.size()); }
};

class EnvironmentSysRes {
 public:
  static constexpr const char* LIGHT_ARCHIVE = "RESOURCE\\LIGHTSTG.RES";
  static constexpr const char* ENVIRONMENT_ARCHIVE = "RESOURCE\\ENVIR.RES";
  static constexpr std::int32_t MAX_COUNT = 32767;

  ~EnvironmentSysRes() { release(); }

  // Light settings first: stage and weather names refer to them.
  void init();
  void release();
  bool initialised() const { return initialised_ != 0; }

  // 1-based index of the first setting of that name (any case); 0 when none.
  std::int16_t find_light_setting(const char* name) const;
  std::int16_t find_environment(const char* name) const;
  // Record i, 1-based; null outside 1..count.
  const LightSetting* light_setting(std::int32_t i) const;
  const EnvironmentSetting* environment(std::int32_t i) const;
  std::int16_t light_setting_count() const { return static_cast<std::int16_t>(light_settings.size()); }
  std::int16_t environment_count() const { return static_cast<std::int16_t>(environments.size()); }

  // One archive each; a missing archive leaves its records empty with a warning.
  void load_light_settings();
  void load_environments();
  // One entry's script into `record`, named after the entry.
  void parse_light_settings(TextReader& reader, LightSetting& record, const char* entry_name);
  void parse_environments(TextReader& reader, EnvironmentSetting& record, const char* entry_name);

  std::vector<LightSetting> light_settings;
  std::vector<EnvironmentSetting> environments;

 private:
  std::uint8_t initialised_ = 0;
};

// The record name of an archive entry: the part after the last backslash,
// cut before the first point and at NAME_LENGTH characters.
void environment_record_name(char (&out)[LightSetting::NAME_LENGTH + 1], const char* entry_name);

extern EnvironmentSysRes environment_sys_res;
