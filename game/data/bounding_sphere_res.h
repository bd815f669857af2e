#pragma once
// Corrections of an animal model's bounding sphere while it plays an action
// in a condition (lying down, drinking, swimming...): an offset of the centre
// and a factor of the radius, used for picking and visibility. Table BSPHERE
// of the game-data set, sorted for a binary search.
#include <cstdint>
#include <vector>

class DbfTable;

struct BoundingSphere {
  std::int16_t number = 0;
  std::int32_t unit_flag = 0;     // the row is for units ("UNIT")
  std::int16_t group = 0;         // animation group, 0 for an unknown name
  std::int16_t action = 0;        // -1 for an unknown name
  std::int16_t condition = 0;     // -1 for an unknown name, 0 when none is named
  float offset_x = 0, offset_y = 0, offset_z = 0;  // added to the centre
  float radius_factor = 0;
};

class BoundingSphereRes {
 public:
  static constexpr int RECORD_LENGTH = 112;
  static constexpr int GROW_STEP = 64;
  static constexpr int MAX_COUNT = 32766;

  ~BoundingSphereRes() { release(); }

  // Reads BSPHERE, gives the derived animation groups their rows and sorts.
  void init();
  void release();
  // The steps of init (the animation groups are looked up in animation_res).
  void load(DbfTable& table);
  void add_derived_groups();
  void sort_records();

  int count() const { return static_cast<int>(records_.size()); }
  const BoundingSphere& record(int i) const { return records_[static_cast<std::size_t>(i - 1)]; }
  // The row of exactly this group, action and condition; null when none (and
  // for an unknown group, action or condition).
  const BoundingSphere* find(std::int16_t group, std::int16_t action, std::int16_t condition) const;

 private:
  void append(const BoundingSphere& r);
  std::vector<BoundingSphere> records_;
};

extern BoundingSphereRes bounding_sphere_res;
