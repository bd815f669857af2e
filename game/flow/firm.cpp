#include "game/flow/firm.h"

#include <cstring>

#include "game/flow/group_array.h"
#include "game/zoo/zoo_array.h"

void Firm::init(std::int16_t zoo_id, const char* name) {
  zoo_id_ = zoo_id;
  set_name(name);
}

Zoo* Firm::zoo() const { return zoo_array.get(zoo_id_); }
Group* Firm::group() const { return group_array.get(group_id_); }

void Firm::set_name(const char* text) {
  std::strncpy(name_, text ? text : "", NAME_LENGTH);
  name_[NAME_LENGTH] = '\0';
}

std::int32_t Firm::auto_door(int n) const { return n >= 1 && n <= auto_door_count_ ? auto_doors_[n - 1] : 0; }

bool Firm::add_auto_door(std::int32_t item_id) {
  if (auto_door_count_ >= MAX_AUTO_DOORS) return false;
  auto_doors_[auto_door_count_++] = item_id;
  return true;
}

bool Firm::remove_auto_door(std::int32_t item_id) {
  for (int i = auto_door_count_ - 1; i >= 0; --i) {
    if (auto_doors_[i] != item_id) continue;
    for (int j = i; j + 1 < auto_door_count_; ++j) auto_doors_[j] = auto_doors_[j + 1];
    auto_doors_[--auto_door_count_] = 0;
    return true;
  }
  return false;
}
