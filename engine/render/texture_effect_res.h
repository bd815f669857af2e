#pragma once
// The table of texture effects, one record per entry of RESOURCE\TEXTEFF.RES
// in directory order, numbered from 1 (0: no effect).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/texture_effect.h"

class TextReader;

class TextureEffectRes {
 public:
  TextureEffectRes() = default;
  ~TextureEffectRes() { release(); }
  TextureEffectRes(const TextureEffectRes&) = delete;
  TextureEffectRes& operator=(const TextureEffectRes&) = delete;

  // A missing archive is fatal (File).
  void init();
  void load();
  // Loads from the bytes of an archive; false when they are not one.
  bool load_memory(const void* data, std::size_t size);
  void release();

  // False, with `error` set, for an entry that does not fit the record
  // (over 5 levels, over 4 stages, a name over 32 characters); the record is
  // then left empty but keeps its number. Missing values read as 0, false
  // and empty names.
  static bool parse_entry(TextReader& reader, TextureEffect& record, std::string* error = nullptr);
  static std::int32_t parse_operation(const char* word);

  // 1-based number of the first record of that name (ASCII case ignored); 0 when none.
  std::int32_t find(const char* name) const;
  // The record of a number from 1 to count; any other number is fatal.
  const TextureEffect& get(std::int32_t number) const;
  bool valid_number(std::int32_t number) const { return number >= 1 && number <= count; }

  bool loaded() const { return loaded_; }
  std::int16_t count = 0;

 private:
  void read_archive(class ResArchive& archive);
  std::vector<TextureEffect> records_;
  bool loaded_ = false;
};

extern TextureEffectRes texture_effect_res;
