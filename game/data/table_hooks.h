#pragma once
// What a job applicant asks of the game flow: which research subjects are
// still open to the player (the scenario and the player's unlocks). Until
// those register, every researchable subject is open.
class ApplicantHooks {
 public:
  virtual ~ApplicantHooks() = default;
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
