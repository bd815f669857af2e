#include "game/flow/firm.h"

#include <cstring>

#include "game/flow/group_array.h"
#include "game/flow/research.h"
#include "game/zoo/zoo_array.h"

void Firm::init(std::int16_t zoo_id, const char* name) {
  zoo_id_ = zoo_id;
  set_name(name);
  init_ratings();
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

bool Firm::add_research_notice(std::int16_t unit_id, std::int16_t project, std::uint8_t added_animal) {
  if (research_notice_count_ >= MAX_RESEARCH_NOTICES) return false;
  research_notices_[research_notice_count_++] = {unit_id, project, added_animal};
  return true;
}

bool Firm::research_notice_valid(const ResearchNoticeEntry& entry) const {
  if (!research_hooks().is_manager(entry.unit_id)) return false;
  const ResearchProject* project = research_hooks().project(entry.unit_id, entry.project);
  return project && project->complete();
}

const ResearchNoticeEntry* Firm::next_research_notice() {
  while (research_notice_count_ > 0 && !research_notice_valid(research_notices_[0])) drop_research_done(1);
  return research_notice_count_ > 0 ? &research_notices_[0] : nullptr;
}

void Firm::drop_research_done(int n) {
  if (n <= 0) return;
  if (n > research_notice_count_) n = research_notice_count_;
  for (int i = n; i < research_notice_count_; ++i) research_notices_[i - n] = research_notices_[i];
  for (int i = research_notice_count_ - n; i < research_notice_count_; ++i) research_notices_[i] = {};
  research_notice_count_ -= n;
}
