#pragma once
// Every bone name the game meets, interned once: skeletons, bone maps and
// attachment points compare small ids instead of texts. Ids 1 to 11 are the
// built-in names game code attaches things to; later ids are given in order
// of first appearance and are never stored in files. Id 0 means no name.
#include <cstdint>
#include <span>
#include <vector>

struct BoneNameEntry {
  std::int32_t id = 0;
  char name[51] = {};
};

class BoneNameRes {
 public:
  static constexpr std::int32_t NAME_LENGTH = 50;
  static constexpr std::int32_t GROW_STEP = 30;

  // The built-in names (ids 1 to 11).
  static constexpr std::int32_t HEAD = 1;
  static constexpr std::int32_t LEFT_HAND = 2;
  static constexpr std::int32_t RIGHT_HAND = 3;
  static constexpr std::int32_t SPINE = 4;
  static constexpr std::int32_t LEFT_FOOT = 5;
  static constexpr std::int32_t LEFT_FINGER = 6;
  static constexpr std::int32_t ROOT = 7;
  static constexpr std::int32_t BOX01 = 8;
  static constexpr std::int32_t PONYTAIL = 9;
  static constexpr std::int32_t BOX06 = 10;
  static constexpr std::int32_t OBJECT03 = 11;
  static const BoneNameEntry BUILT_IN[11];

  ~BoneNameRes() { clear(); }

  // Clears, then takes the rows as they are (their ids must be 1 to n in order).
  void init(std::span<const BoneNameEntry> rows);
  void init() { init(BUILT_IN); }
  void clear();

  // 0 when the name is not known (case ignored).
  std::int32_t find(const char* name) const;
  // Appends without checking for a duplicate; names are cut to 50 characters.
  std::int32_t add(const char* name);
  // 0 for a null name.
  std::int32_t find_or_add(const char* name);
  // An empty text for 0 or an unknown id.
  const char* name_of(std::int32_t id) const;

  std::int32_t count() const { return static_cast<std::int32_t>(entries.size()); }
  bool initialised() const { return initialised_ != 0; }

  std::vector<BoneNameEntry> entries;
  std::vector<std::int32_t> index;  // ids sorted by name, case ignored

 private:
  // Position of the first index slot whose name sorts after `name`, and
  // whether the slot before it holds an equal name.
  std::size_t upper_slot(const char* name, bool* found) const;

  std::int32_t initialised_ = 0;
};

extern BoneNameRes bone_name_res;
