#pragma once
// What the game-data tables ask of subsystems built later (the firms and the
// scenario). Those register their answers at start-up; until
// then each question gets the answer of an empty game.
#include <cstdint>

class TableHooks {
 public:
  virtual ~TableHooks() = default;

  // The game: current scenario number (0 in a free game).
  virtual int scenario_number() { return 0; }
  // Research progress of a subject (kind, number) for the firm owning the
  // zoo of an item; 100 means researched.
  virtual float research_progress(std::int32_t /*item*/, int /*kind*/, int /*number*/) { return 100.0f; }
  // Books a sale in the firm of the selling item's zoo and in its group:
  // income of category 0, expense of category 1, and the goods statistics.
  virtual void book_sale(std::int32_t /*item*/, int /*goods*/, float /*income*/, float /*expense*/,
                         float /*profit*/) {}
};

void set_table_hooks(TableHooks* hooks);
TableHooks& table_hooks();

// What a job applicant asks of the units and of the game flow: the person
// names (the units' name table) and which research subjects are still open to
// the player (the scenario and the player's unlocks). Until those register,
// applicants have no names and every researchable subject is open.
class ApplicantHooks {
 public:
  virtual ~ApplicantHooks() = default;
  // A random first name (of the gender) and last name of the country; 0 for none.
  virtual void pick_names(int /*country*/, char /*gender*/, int& first, int& last) { first = last = 0; }
  virtual const char* name_text(int /*name*/) { return ""; }
  // Whether the item definition still needs research (in a scenario: as the
  // scenario marks it; otherwise while the player has not unlocked it).
  virtual bool item_needs_research(int /*definition*/, bool researchable) { return researchable; }
  // Whether the subspecies still needs research (in a scenario: as the scenario marks it).
  virtual bool subspecies_needs_research(int /*subspecies*/, bool researchable) { return researchable; }
  // The scenario's level (goods above it are not offered); only read in scenario games.
  virtual int scenario_level() { return 0; }
};

void set_applicant_hooks(ApplicantHooks* hooks);
ApplicantHooks& applicant_hooks();
