#pragma once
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
