/*
 * Keeps the player's data and options, supplies their defaults and converts them to and from a
 * fixed record of 91 bytes. Loading runs from the file through from_bytes to clamp_loaded, and
 * saving runs through to_bytes. The partial copies use the same byte form, so an offset range
 * decides which fields they take. Two setters also consult the registered hooks, which may be null
 * and are tested before each use.
 */
#include "engine/app/config.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/util.h"

Config config;

namespace {

ConfigHooks* hooks = nullptr;

struct AppearanceRow {
  std::int32_t model;
  std::uint8_t value;
};
// Row i belongs to appearance index i + 1.
constexpr AppearanceRow APPEARANCES[8] = {{1, 1}, {3, 1}, {4, 1}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}};

constexpr float DEFAULT_GRASS_DENSITY = 768.0f;
constexpr int MIN_DRAW_DISTANCE = 2049, MAX_DRAW_DISTANCE = 8193;
constexpr int MAX_VOLUME = 100;

template <class T>
void clamp_field(T& field, int low, int high) {
  // The comparison is done in int, and the result fits T again as long as both limits do.
  field = static_cast<T>(std::clamp<int>(field, low, high));
}

}  // namespace

void set_config_hooks(ConfigHooks* h) { hooks = h; }
ConfigHooks* config_hooks() { return hooks; }

void Config::set_defaults() {
  reset_player();
  load_flag = 0;
  reset_name();
  reset_options();
}

void Config::reset_player() {
  set_appearance(1);
  player_byte5 = terrain_large = terrain_large_chosen = player_byte13 = 0;
  player_value14 = 20;
}

void Config::set_appearance(int index) {
  // An index outside 1-8 changes nothing. Index 4 takes row 3, which is model 6 with value 0.
  if (index < 1 || index > 8) return;
  appearance = static_cast<std::uint8_t>(index);
  appearance_model = APPEARANCES[index - 1].model;
  appearance_value = APPEARANCES[index - 1].value;
}

void Config::choose_random_appearance() {
  // Only the model and value change; the field appearance keeps its earlier index. The clamp keeps
  // the row inside the table whatever number is drawn.
  const AppearanceRow& row = APPEARANCES[std::clamp(util.random(8), 0, 7)];
  appearance_model = row.model;
  appearance_value = row.value;
}

void Config::reset_name() {
  // The whole array is written to the file, so the bytes after the short name are zeroed too.
  std::memset(name, 0, sizeof name);
  std::strcpy(name, "Player");
  name_end = 0;
}

void Config::reset_options() {
  zoom_speed = 5;
  // Goes through the setter so that registered hooks get the factor along with the field.
  set_mouse_speed(5);
  option43 = 3;
  help_mode = 2;
  follow_distance = 653;
  draw_distance = 6827;
  brightness = 5;
  option51 = 1;
  stream_volume = 50;
  music_volume = 50;
  option56 = 1;
  sound_volume = 70;
  option59 = option60 = option61 = 1;
  option62 = 20;
  option66 = 100;
  option70 = 1;
  texture_level = 1;
  mip_filter = 1;
  option76 = 1;
  grass_density = DEFAULT_GRASS_DENSITY;
  grass_on = flocks_on = show_particles = 1;
  animal_bubble_level = visitor_bubble_level = 3;
  reflection_quality = 0;
  show_kinds_53_54 = show_kind_52 = show_decor_cat1 = 1;
  shadow_level = 0;
}

void Config::set_mouse_speed(int level) {
  mouse_speed = static_cast<std::uint8_t>(level);
  // Levels 1 to 10 map evenly to factors 0.5 to 1.5; level 5 gives 4/9 + 0.5, about 0.94. Without
  // hooks only the field is set.
  if (hooks) hooks->set_mouse_speed_factor(static_cast<float>(level - 1) / 9.0f + 0.5f);
}

void Config::set_quality(std::int8_t value) {
  // Values wrap at both ends, so a caller can step up or down without checks: 4 becomes 0 and -1
  // becomes 3.
  if (value >= 4) value = 0;
  if (value < 0) value = 3;
  const bool bump = hooks && hooks->has_environment_bump();
  const bool cube = hooks && hooks->has_cube_maps();
  // Level 1 needs both bump and cube maps, level 2 only bump; without them the level falls to 0.
  // Level 3 is not tested. Missing hooks count as having neither feature.
  if ((value == 1 && !(bump && cube)) || (value == 2 && !bump)) value = 0;
  reflection_quality = static_cast<std::uint8_t>(value);
}

void Config::copy_player(const Config& other) {
  std::uint8_t mine[CONFIG_SIZE], theirs[CONFIG_SIZE];
  to_bytes(mine);
  other.to_bytes(theirs);
  // Bytes 0-17 run from appearance_model to player_value14. The load flag, the name and all
  // options stay as they were.
  std::memcpy(mine, theirs, 18);
  from_bytes(mine);
}

void Config::copy_options(const Config& other) {
  std::uint8_t mine[CONFIG_SIZE], theirs[CONFIG_SIZE];
  to_bytes(mine);
  other.to_bytes(theirs);
  // Copies the 50 bytes from zoom_speed to the end of the record.
  std::memcpy(mine + 41, theirs + 41, CONFIG_SIZE - 41);
  from_bytes(mine);
  // from_bytes sets only the field, so the setter is called to pass the speed on to the hooks.
  set_mouse_speed(other.mouse_speed);
}

void Config::to_bytes(std::uint8_t (&b)[CONFIG_SIZE]) const {
  using namespace byte_order;
  // Fields are placed one by one because the record is packed, with a 32-bit value at offset 9 for
  // example, while the class may hold padding. Every byte 0-90 is written, which lets callers pass
  // an uninitialised buffer. A change of an offset must be made in from_bytes too.
  put_i32(b + 0, appearance_model);
  b[4] = appearance_value;
  b[5] = player_byte5;
  b[6] = terrain_large;
  b[7] = terrain_large_chosen;
  b[8] = appearance;
  put_i32(b + 9, player_value9);
  b[13] = player_byte13;
  put_i32(b + 14, player_value14);
  b[18] = load_flag;
  std::memcpy(b + 19, name, CONFIG_NAME_SIZE);
  b[40] = name_end;
  b[41] = zoom_speed;
  b[42] = mouse_speed;
  put_i16(b + 43, option43);
  b[45] = help_mode;
  put_i16(b + 46, follow_distance);
  put_i16(b + 48, draw_distance);
  b[50] = brightness;
  b[51] = option51;
  put_i16(b + 52, stream_volume);
  put_i16(b + 54, music_volume);
  b[56] = option56;
  put_i16(b + 57, sound_volume);
  b[59] = option59;
  b[60] = option60;
  b[61] = option61;
  put_i32(b + 62, option62);
  put_i32(b + 66, option66);
  put_i32(b + 70, option70);
  b[74] = texture_level;
  b[75] = mip_filter;
  b[76] = option76;
  put_f32(b + 77, grass_density);
  b[81] = grass_on;
  b[82] = flocks_on;
  b[83] = show_particles;
  b[84] = animal_bubble_level;
  b[85] = visitor_bubble_level;
  b[86] = reflection_quality;
  b[87] = show_kinds_53_54;
  b[88] = show_kind_52;
  b[89] = show_decor_cat1;
  b[90] = shadow_level;
}

void Config::from_bytes(const std::uint8_t (&b)[CONFIG_SIZE]) {
  using namespace byte_order;
  // Values are taken as they come, without range checks or hook calls; load applies clamp_loaded
  // afterwards.
  appearance_model = get_i32(b + 0);
  appearance_value = b[4];
  player_byte5 = b[5];
  terrain_large = b[6];
  terrain_large_chosen = b[7];
  appearance = b[8];
  player_value9 = get_i32(b + 9);
  player_byte13 = b[13];
  player_value14 = get_i32(b + 14);
  load_flag = b[18];
  std::memcpy(name, b + 19, CONFIG_NAME_SIZE);
  name_end = b[40];
  zoom_speed = b[41];
  mouse_speed = b[42];
  option43 = get_i16(b + 43);
  help_mode = b[45];
  follow_distance = get_i16(b + 46);
  draw_distance = get_i16(b + 48);
  brightness = b[50];
  option51 = b[51];
  stream_volume = get_i16(b + 52);
  music_volume = get_i16(b + 54);
  option56 = b[56];
  sound_volume = get_i16(b + 57);
  option59 = b[59];
  option60 = b[60];
  option61 = b[61];
  option62 = get_i32(b + 62);
  option66 = get_i32(b + 66);
  option70 = get_i32(b + 70);
  texture_level = b[74];
  mip_filter = b[75];
  option76 = b[76];
  grass_density = get_f32(b + 77);
  grass_on = b[81];
  flocks_on = b[82];
  show_particles = b[83];
  animal_bubble_level = b[84];
  visitor_bubble_level = b[85];
  reflection_quality = b[86];
  show_kinds_53_54 = b[87];
  show_kind_52 = b[88];
  show_decor_cat1 = b[89];
  shadow_level = b[90];
}

void Config::clamp_loaded() {
  // A stored name may fill all 21 bytes; without this zero, reading it as a string would run past
  // the array.
  name[CONFIG_NAME_SIZE - 1] = 0;
  clamp_field(texture_level, 0, 2);
  clamp_field(shadow_level, 0, 4);
  clamp_field(brightness, 1, 10);
  clamp_field(mouse_speed, 1, 10);
  clamp_field(help_mode, 0, 2);
  clamp_field(reflection_quality, 0, 3);
  clamp_field(animal_bubble_level, 0, 3);
  clamp_field(visitor_bubble_level, 0, 3);
  clamp_field(appearance, 1, 8);
  // A stored 0 becomes 2049, for example.
  clamp_field(draw_distance, MIN_DRAW_DISTANCE, MAX_DRAW_DISTANCE);
  clamp_field(stream_volume, 0, MAX_VOLUME);
  clamp_field(music_volume, 0, MAX_VOLUME);
  clamp_field(sound_volume, 0, MAX_VOLUME);
  // The finite test is needed for NaN, which is not below 0 and would pass the second test.
  if (!std::isfinite(grass_density) || grass_density < 0) grass_density = DEFAULT_GRASS_DENSITY;
}

bool Config::write_record(File& file) const {
  std::uint8_t bytes[CONFIG_SIZE];
  to_bytes(bytes);
  return file.write(bytes, CONFIG_SIZE);
}

bool Config::read_record(File& file) {
  std::uint8_t bytes[CONFIG_SIZE];
  // On a failed read the fields keep their values.
  if (!file.read(bytes, CONFIG_SIZE)) return false;
  from_bytes(bytes);
  return true;
}

bool Config::load(const char* file_name) {
  if (!file_name) file_name = CONFIG_FILE;
  if (!Util::file_exists(file_name)) return false;
  File file;
  if (!file.open_read(file_name, true, false)) return false;
  // Any size other than 91 bytes is refused before a field is touched.
  const bool ok = file.size() == CONFIG_SIZE && read_record(file);
  file.close();
  load_flag = 0;
  // Replaces the stored byte 6 with the player's choice in byte 7. This and the flag reset happen
  // even when the record was refused.
  terrain_large = terrain_large_chosen;
  if (ok) clamp_loaded();
  return ok;
}

bool Config::save(const char* file_name) {
  if (!file_name) file_name = CONFIG_FILE;
  // A failed write never leaves the player without options.
  File file;
  if (!file.create_replacing(file_name, true, false, FileUse::player)) return false;
  // The commit is reached only when the whole record was written.
  return write_record(file) && file.commit();
}
