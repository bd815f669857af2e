#pragma once
// The catalogue of every 3-D model the game can show: the .AM1 (skinned) and
// .SMO (static) files of MODEL\ and its sub-folders, with the per-model
// settings of RESOURCE\MODEL.RES (animation, shadows, morphs, season tint,
// scale, hardware skinning). Models load on first use and stay loaded until
// unloaded or released.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/model.h"
#include "engine/model/morph_data.h"

class TextReader;

struct ModelMorph {
  static constexpr int NAME_LENGTH = 32;
  char name[NAME_LENGTH + 1] = {};
  char file[NAME_LENGTH + 1] = {};
  char animation[NAME_LENGTH + 1] = {};  // empty for none
  std::unique_ptr<MorphData> data;       // null until the model is loaded
};

struct ModelEntry {
  static constexpr int NAME_LENGTH = 32;
  static constexpr std::uint8_t SEASON_EFFECT = 1;

  // The loaded model, loading it first.
  Model* model();
  void load();
  void unload();
  void release();
  std::string file_name() const { return folder; }
  bool loaded() const { return loaded_model != nullptr; }

  std::int16_t number = 0;
  char name[NAME_LENGTH + 1] = {};
  std::uint8_t kind = 0;  // 0 static (.SMO), 1 skinned (.AM1)
  std::int16_t animation_group = 0;
  std::int16_t animation_file = 0;
  std::int16_t simple_shadow = 0;
  std::int16_t detail_shadow = 0;
  std::int32_t morph_count = 0;
  std::uint8_t flags = 0;
  std::vector<ModelMorph> morphs;
  std::string folder;  // ends in a backslash
  std::unique_ptr<Model> loaded_model;
  float scale = 1.0f;
  std::uint8_t hardware_skinning = 1;

 private:
  void apply_scale();
};

class ModelRes {
 public:
  static constexpr const char* FOLDER = "MODEL\\";
  static constexpr const char* MORPH_FOLDER = "ANIM\\";
  static constexpr const char* ARCHIVE = "RESOURCE\\MODEL.RES";
  static constexpr std::int32_t MAX_COUNT = 32767;

  ~ModelRes() { release(); }

  void init();
  void release();
  // Entry number of the model of that name and kind (0 or 1); 0 when none.
  std::int16_t find(const char* name, std::int32_t kind) const;
  ModelEntry& operator[](std::int32_t i) { return entries[static_cast<std::size_t>(i - 1)]; }
  std::int16_t count() const { return static_cast<std::int16_t>(entries.size()); }

  // Adds a listed file; false when the table is full.
  bool add(const char* folder, const char* name, std::uint8_t kind);
  // Sorts skinned before static, each by name ignoring case, and numbers them.
  void sort_entries();
  // Reads one MODEL.RES script into `entry`; false with the reason for a
  // morph key before any "MORPH_NAME". An unknown animation group is fatal.
  bool parse_entry(TextReader& reader, ModelEntry& entry, std::string* error = nullptr);
  // Lets models reach this table's shadows and entries.
  static void register_hooks();

  std::vector<ModelEntry> entries;
  std::int16_t skinned_count = 0;
  std::int16_t static_count = 0;
};

extern ModelRes model_res;
