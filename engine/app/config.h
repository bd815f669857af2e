#pragma once
// The options record, stored whole as the 91 bytes of CONFIG.DAT. Every
// subsystem reads its options straight from the fields of `config`.
#include <cstdint>

class File;

// Where a change of an option reaches subsystems above this one; the input
// and the renderer register themselves at start-up.
class ConfigHooks {
 public:
  virtual ~ConfigHooks() = default;
  virtual void set_mouse_speed_factor(float factor) = 0;
  virtual bool has_environment_bump() = 0;
  virtual bool has_cube_maps() = 0;
};
void set_config_hooks(ConfigHooks* hooks);
ConfigHooks* config_hooks();  // null until registered

constexpr int CONFIG_SIZE = 91;
constexpr int CONFIG_NAME_SIZE = 21;
constexpr const char* CONFIG_FILE = "CONFIG.DAT";

class Config {
 public:
  Config() {}  // zero at program start: the global is never initialised twice

  void set_defaults();
  void reset_player();
  void set_appearance(int index);
  void reset_name();
  void reset_options();
  void set_mouse_speed(int level);
  void set_quality(std::int8_t value);

  bool load(const char* name = nullptr);
  bool save(const char* name = nullptr);
  bool save_default() { return save(CONFIG_FILE); }
  bool write_record(File& file) const;
  bool read_record(File& file);

  void copy_player(const Config& other);
  void copy_options(const Config& other);
  void clear_player_byte() { player_byte13 = 0; }
  void clear_load_flag() { load_flag = 0; }
  void clear_option60() { option60 = 0; }
  void clear_option61() { option61 = 0; }
  // Sets offsets 0 and 4 to one of the eight appearances, drawn from `util`.
  void choose_random_appearance();
  static int step_value(int step) { return 100 + 10 * step; }

  // The 91 bytes exactly as they lie in the file.
  void to_bytes(std::uint8_t (&bytes)[CONFIG_SIZE]) const;
  void from_bytes(const std::uint8_t (&bytes)[CONFIG_SIZE]);
  // Brings every range field into its range and ends the name.
  void clamp_loaded();

  // Offsets in the file are given on the right.
  std::int32_t appearance_model = 0;      // 0
  std::uint8_t appearance_value = 0;      // 4
  std::uint8_t player_byte5 = 0;          // 5
  std::uint8_t terrain_large = 0;         // 6: in effect, copied from 7 at load
  std::uint8_t terrain_large_chosen = 0;  // 7
  std::uint8_t appearance = 0;            // 8: index 1-8
  std::int32_t player_value9 = 0;         // 9
  std::uint8_t player_byte13 = 0;         // 13
  std::int32_t player_value14 = 0;        // 14
  std::uint8_t load_flag = 0;             // 18: cleared by every load
  char name[CONFIG_NAME_SIZE] = {};       // 19
  std::uint8_t name_end = 0;              // 40
  std::uint8_t zoom_speed = 0;            // 41
  std::uint8_t mouse_speed = 0;           // 42: 1-10
  std::int16_t option43 = 0;              // 43
  std::uint8_t help_mode = 0;             // 45: 0-2
  std::int16_t follow_distance = 0;       // 46
  std::int16_t draw_distance = 0;         // 48: 2049-8193
  std::uint8_t brightness = 0;            // 50: 1-10
  std::uint8_t option51 = 0;              // 51
  std::int16_t stream_volume = 0;         // 52
  std::int16_t music_volume = 0;          // 54
  std::uint8_t option56 = 0;              // 56
  std::int16_t sound_volume = 0;          // 57
  std::uint8_t option59 = 0;              // 59
  std::uint8_t option60 = 0;              // 60
  std::uint8_t option61 = 0;              // 61
  std::int32_t option62 = 0;              // 62
  std::int32_t option66 = 0;              // 66
  std::int32_t option70 = 0;              // 70
  std::uint8_t texture_level = 0;         // 74: 0 low, 1 normal, 2 high
  std::uint8_t mip_filter = 0;            // 75
  std::uint8_t option76 = 0;              // 76
  float grass_density = 0;                // 77
  std::uint8_t grass_on = 0;              // 81
  std::uint8_t flocks_on = 0;             // 82
  std::uint8_t show_particles = 0;        // 83: effect carriers drawn
  std::uint8_t animal_bubble_level = 0;   // 84: 0-3
  std::uint8_t visitor_bubble_level = 0;  // 85: 0-3
  std::uint8_t reflection_quality = 0;    // 86: 0-3
  std::uint8_t show_kinds_53_54 = 0;      // 87: items of kind codes 53 and 54 drawn
  std::uint8_t show_kind_52 = 0;          // 88: items of kind code 52 drawn
  std::uint8_t show_decor_cat1 = 0;       // 89: decorations of category 1 drawn
  std::uint8_t shadow_level = 0;          // 90: 0-4
};

extern Config config;
