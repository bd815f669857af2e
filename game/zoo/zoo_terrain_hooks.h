#pragma once
// What the zoo's scene set-up asks of subsystems built later: the running
// scenario's list of zoo environments. It registers its answer at start-up;
// until then a zoo is in a free game.
#include <cstdint>

class Zoo;

class ZooTerrainHooks {
 public:
  struct EnvironmentEntry {
    const char* zoo_name = "";
    const char* setting_name = "";
  };

  virtual ~ZooTerrainHooks() = default;
  // The running scenario's zoo environments, entries 1..count.
  virtual int environment_count() { return 0; }
  virtual EnvironmentEntry environment_entry(int /*n*/) { return {}; }
};

ZooTerrainHooks& zoo_terrain_hooks();
// nullptr puts the default back.
void set_zoo_terrain_hooks(ZooTerrainHooks* hooks);
