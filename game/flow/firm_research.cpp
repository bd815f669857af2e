// What a firm knows of research: the state of every subject and the queue of
// results waiting to be announced.
#include <cstring>

#include "game/data/disease_res.h"
#include "game/data/education_res.h"
#include "game/data/goods_res.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/player_data.h"
#include "game/flow/research.h"
#include "game/flow/scenario_res.h"
#include "game/objects/item_res.h"
#include "game/people/staff_kinds.h"
#include "game/screens/setup/demo_screen.h"
#include "game/screens/setup/free_game_panel.h"
#include "game/screens/main_menu.h"
#include "game/screens/scenario_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float NO_RESEARCH_NEEDED = 101.0f, NOT_AVAILABLE = -2.0f, GO_ON = -1000.0f;

bool free_game() { return game.scenario_number < 1; }

// A scenario's availability of a species (kind 0) or item type (kind 4); a
// number no scenario record has goes by whether the subject needs research.
int scenario_availability(int kind, std::int32_t id, bool needs_research) {
  const Scenario* scenario = scenario_res.find_number(game.scenario_number);
  if (!scenario) return needs_research ? AVAILABLE_AFTER_RESEARCH : AVAILABLE_AT_ONCE;
  const auto n = static_cast<std::int16_t>(id);
  return kind == RESEARCH_ITEM ? scenario->item_availability(n) : scenario->species_availability(n);
}

// A scenario's availability as a research state; GO_ON for "to be researched".
float availability_state(int kind, std::int32_t id, bool needs_research) {
  switch (scenario_availability(kind, id, needs_research)) {
    case 1:
      return NOT_AVAILABLE;
    case 2:
      return GO_ON;
    default:
      return NO_RESEARCH_NEEDED;
  }
}

// The researched type standing for a fence: its name with the character
// after the last underscore made 'P'. Itself when the name has no underscore
// or no such type exists.
std::int32_t fence_research_type(std::int32_t type) {
  char name[ItemType::NAME_LENGTH + 1];
  std::memcpy(name, item_res[type].name, sizeof name);
  char* underscore = std::strrchr(name, '_');
  if (!underscore || underscore[1] == '\0') return type;
  underscore[1] = 'P';
  const int found = item_res.find(name);
  return found > 0 ? found : type;
}

// The demo, free-game setup or scenario selection screen is shown.
bool setup_screen_open() { return demo_screen.is_open() || free_game_panel.is_open() || scenario_panel.is_open(); }

}  // namespace

float Firm::research_progress(int kind, std::int32_t id) const {
  if (zoo_view.debug_research()) return 100.0f;  // the developers' debug research
  if ((main_menu.is_open() || setup_screen_open()) && game.result == 0)
    return NO_RESEARCH_NEEDED;
  const float gate = research_gate(kind, id);
  return gate == GO_ON ? research_by_managers(kind, id) : gate;
}

// Steps 2 and 3: the answer when the subject needs no research or is not
// available, else GO_ON.
float Firm::research_gate(int kind, std::int32_t id) const {
  switch (kind) {
    case RESEARCH_SUBSPECIES: {
      if (id < 1 || id > species_res.subspecies_count()) return NOT_AVAILABLE;
      const auto s = static_cast<std::int16_t>(id);
      const bool researchable = species_res.is_researchable(id);
      if (!free_game()) return availability_state(kind, id, researchable);
      if (PlayerData::is_rare_species(s))
        return player_data.is_species_unlocked(s) ? NO_RESEARCH_NEEDED : NOT_AVAILABLE;
      if (game.is_start_species(s)) return NO_RESEARCH_NEEDED;
      return researchable ? GO_ON : NO_RESEARCH_NEEDED;
    }
    case RESEARCH_DISEASE:
      if (id < 1 || id > disease_res.count() || id > 255) return NOT_AVAILABLE;
      return disease_res.has_value(static_cast<std::uint8_t>(id)) ? GO_ON : NO_RESEARCH_NEEDED;
    case RESEARCH_EDUCATION:
      if (id < 1 || id > education_res.count()) return NOT_AVAILABLE;
      return education_res.has_value(static_cast<std::int16_t>(id)) ? GO_ON : NO_RESEARCH_NEEDED;
    case RESEARCH_GOODS: {
      if (id < 1 || id > goods_res.count()) return NOT_AVAILABLE;
      const auto g = static_cast<std::int16_t>(id);
      if (!free_game() && goods_res.record(g).level > running_scenario_level())
        return NOT_AVAILABLE;
      return goods_res.has_value(g) ? GO_ON : NO_RESEARCH_NEEDED;
    }
    case RESEARCH_ITEM:
      return item_research(id);
    default:
      return NOT_AVAILABLE;
  }
}

float Firm::item_research(std::int32_t type) const {
  if (type < 1 || type > item_res.count()) return NOT_AVAILABLE;
  const ItemType& t = item_res[type];
  if (t.item_class == ITEM_CLASS_FENCE && t.kind != ITEM_KIND_FENCE_POST) {
    const std::int32_t stands_for = fence_research_type(type);
    if (stands_for != type) return research_progress(RESEARCH_ITEM, stands_for);
  }
  const auto n = static_cast<std::int16_t>(type);
  if (free_game())
    return !PlayerData::is_restricted_item(n) || player_data.is_item_unlocked(n) ? NO_RESEARCH_NEEDED : GO_ON;
  return availability_state(RESEARCH_ITEM, type, item_res.is_researchable(type));
}

// Step 4: 100 once a manager of the zoo completed the subject, else the
// highest progress among the projects on it, -1 when there is none.
float Firm::research_by_managers(int kind, std::int32_t id) const {
  const Zoo* z = zoo();
  float best = -1.0f;
  for (std::int32_t n = 1; z && n <= z->staff_count(); ++n) {
    const UnitStaff* staff = z->staff(n);
    if (!staff || !is_research_manager(staff->id)) continue;
    for (std::int32_t p = 1;; ++p) {
      const ResearchProject* project = manager_project(staff->id, p);
      if (!project) break;
      if (!project->active || project->subject_kind != kind || project->subject_id != id) continue;
      if (project->is_complete()) return 100.0f;
      if (project->progress > best) best = project->progress;
    }
  }
  return best;
}

namespace {

int count_researched(const Firm& firm, int kind, int count, bool at_least) {
  int n = 0;
  for (int id = 1; id <= count; ++id) {
    const float state = firm.research_progress(kind, id);
    n += at_least ? state >= 100.0f : state == 100.0f;
  }
  return n;
}

}  // namespace

int Firm::species_research_count(bool at_least) const {
  return count_researched(*this, RESEARCH_SUBSPECIES, species_res.subspecies_count(), at_least);
}
int Firm::disease_research_count(bool at_least) const {
  return count_researched(*this, RESEARCH_DISEASE, disease_res.count(), at_least);
}
int Firm::education_research_count(bool at_least) const {
  return count_researched(*this, RESEARCH_EDUCATION, education_res.count(), at_least);
}

int Firm::goods_research_count(bool at_least, int goods_kind) const {
  int n = 0;
  for (int id = 1; id <= goods_res.count(); ++id) {
    if (goods_res.record(static_cast<std::int16_t>(id)).kind != goods_kind) continue;
    const float state = research_progress(RESEARCH_GOODS, id);
    n += at_least ? state >= 100.0f : state == 100.0f;
  }
  return n;
}

bool Firm::research_notice_valid(const ResearchNoticeEntry& entry) const {
  if (!is_research_manager(entry.unit_id)) return false;
  const ResearchProject* project = manager_project(entry.unit_id, entry.project);
  return project && project->is_complete();
}

bool Firm::queue_research_done(std::int16_t unit_id, std::int16_t project, std::uint8_t value) {
  const ResearchNoticeEntry entry{unit_id, project, value};
  if (research_count_ >= MAX_RESEARCH_NOTICES || !research_notice_valid(entry)) return false;
  research_[research_count_++] = entry;
  return true;
}

const ResearchNoticeEntry* Firm::next_research_done() {
  while (research_count_ > 0 && !research_notice_valid(research_[0])) drop_research_done(1);
  return research_count_ > 0 ? &research_[0] : nullptr;
}

void Firm::drop_research_done(int i) {
  if (i < 1 || i > research_count_) return;
  for (int j = i; j < research_count_; ++j) research_[j - 1] = research_[j];
  research_[--research_count_] = {};
}
