#pragma once
// The grass scripts of RESOURCE\DYNGRASS.RES: for each, the grass models a
// patch of ground scatters, with how many copies of each and which way they
// face; and the player's own grass textures from USERDATA\DYNGRASS\*.tga.
// The terrain table names a script for each terrain.
#include <cstdint>
#include <vector>

class Model;
class ResArchive;
class TextReader;

struct DynGrassModel {
  static constexpr int TEXTURE_LENGTH = 32;

  // The model-table entry's model, with the user texture put on it (this
  // changes the shared model for every user); null for model 0.
  Model* model() const;

  std::int16_t model_number = 0;  // model-table entry, 0 when unknown
  std::uint8_t min_quantity = 0;
  std::uint8_t max_quantity = 0;
  std::int16_t direction = 0;  // degrees; negative: a random facing
  char texture[TEXTURE_LENGTH + 1] = {};
  // The model that last took the texture: it is put on once per loaded model.
  mutable Model* textured = nullptr;
};

struct DynamicGrassScript {
  static constexpr int NAME_LENGTH = 32;

  char name[NAME_LENGTH + 1] = {};
  std::int16_t index = 0;
  std::vector<DynGrassModel> models;
  std::int16_t model_count() const { return static_cast<std::int16_t>(models.size()); }
  std::int16_t actor_count = 0;  // kept; the grass makes no use of it
};

class DynamicGrassRes {
 public:
  static constexpr const char* ARCHIVE = "RESOURCE\\DYNGRASS.RES";
  static constexpr const char* USER_PATTERN = "USERDATA\\DYNGRASS\\*.tga";
  static constexpr const char* USER_FOLDER = "USERDATA\\DYNGRASS\\";
  // A patch makes at most this many placement attempts.
  static constexpr int MAX_ATTEMPTS = 36;

  ~DynamicGrassRes() { release(); }

  void init();
  void release();
  // One script per entry, in directory order. A missing archive leaves the
  // table empty.
  void load_scripts();
  void load_archive(ResArchive& archive);
  // Matches the user textures to the scripts' models by name.
  void load_textures();
  // Reads one entry into the script; `entry_name` (its directory name) names
  // it in the warnings.
  void parse_script(TextReader& reader, DynamicGrassScript& script, const char* entry_name);

  // 1-based; the caller keeps to 1 .. script_count().
  DynamicGrassScript& script(std::int32_t i) { return scripts[static_cast<std::size_t>(i - 1)]; }
  const DynamicGrassScript& script(std::int32_t i) const { return scripts[static_cast<std::size_t>(i - 1)]; }
  std::int16_t script_count() const { return static_cast<std::int16_t>(scripts.size()); }
  // The 1-based index of the script of that name, without regard to case; 0 when none.
  std::int16_t find_script(const char* name) const;
  // Gives one user texture file (name without folder and extension) to the
  // models whose entry name it starts with.
  void apply_user_texture(const char* file_name);

  std::vector<DynamicGrassScript> scripts;
};

extern DynamicGrassRes dynamic_grass_res;
