/*
 * Interns names as ids: entries holds the rows in id order, so id n sits at position n - 1, while
 * index holds the same ids sorted by name for binary search. Lookups and insertions both go
 * through upper_slot, and an insertion must extend both vectors to keep them in step.
 */
#include "engine/model/bone_name_res.h"

#include <cstring>

#include "engine/core/compare_text.h"

BoneNameRes bone_name_res;

const BoneNameEntry BoneNameRes::BUILT_IN[11] = {
    {1, "bip01 head"},      {2, "bip01 L Hand"},    {3, "bip01 R Hand"}, {4, "bip01 spine1"},
    {5, "bip01 L Foot"},    {6, "Bip01 L Finger0"}, {7, "bip01"},        {8, "Box01"},
    {9, "Bip01 Ponytail1"}, {10, "Box06"},          {11, "Object03"},
};

void BoneNameRes::init(std::span<const BoneNameEntry> rows) {
  clear();
  index.reserve(rows.size());
  for (const BoneNameEntry& row : rows) {
    entries.push_back(row);
    BoneNameEntry& entry = entries.back();
    entry.id = count();  // a row's id is its position
    entry.name[NAME_LENGTH] = 0;
    bool found = false;
    index.insert(index.begin() + static_cast<std::ptrdiff_t>(upper_slot(entry.name, &found)), entry.id);
  }
  initialised_ = 1;
}

void BoneNameRes::clear() {
  index.clear();
  index.shrink_to_fit();
  entries.clear();
  entries.shrink_to_fit();
  entries.reserve(GROW_STEP);
  initialised_ = 0;
}

// An upper bound: equal names move lo past them, so a match can only sit just before the result,
// and a duplicate is inserted after its equals. With the built-in rows, "BOX01" gives slot 9, and
// index[8] is id 8.
std::size_t BoneNameRes::upper_slot(const char* name, bool* found) const {
  std::size_t lo = 0, hi = index.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (compare_ignore_case(name, name_of(index[mid])) < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  *found = lo > 0 && compare_ignore_case(name, name_of(index[lo - 1])) == 0;
  return lo;
}

std::int32_t BoneNameRes::find(const char* name) const {
  if (!name) return 0;
  bool found = false;
  const std::size_t slot = upper_slot(name, &found);
  return found ? index[slot - 1] : 0;
}

std::int32_t BoneNameRes::add(const char* name) {
  BoneNameEntry entry;
  entry.id = count() + 1;
  // At most 50 bytes go into the zeroed 51, so the name stays terminated.
  std::strncpy(entry.name, name ? name : "", NAME_LENGTH);
  if (index.size() == index.capacity()) index.reserve(entries.size() + 1 + GROW_STEP);
  bool found = false;
  const std::size_t slot = upper_slot(entry.name, &found);
  entries.push_back(entry);
  index.insert(index.begin() + static_cast<std::ptrdiff_t>(slot), entry.id);
  return entry.id;
}

std::int32_t BoneNameRes::find_or_add(const char* name) {
  if (!name) return 0;
  const std::int32_t id = find(name);
  return id ? id : add(name);
}

// The pointer leads into entries, so an add that reallocates or a clear leaves it dangling.
const char* BoneNameRes::name_of(std::int32_t id) const {
  if (id < 1 || id > count()) return "";
  return entries[static_cast<std::size_t>(id - 1)].name;
}
