#pragma once
// What the game object asked of the scenarios and the player profile: the
// game now calls scenario_res and player_profile directly, and nothing is
// left here.
class ScenarioHooks {
 public:
  virtual ~ScenarioHooks() = default;
};

ScenarioHooks& scenario_hooks();
// nullptr puts the defaults back.
void set_scenario_hooks(ScenarioHooks* hooks);
