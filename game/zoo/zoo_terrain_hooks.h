#pragma once
// What the zoo's scene set-up asks of subsystems built later: the running
// scenario's list of zoo environments and the removal of a zone with its
// water planes. They register their answers at start-up; until then a zoo is
// in a free game and a zone is only an id in the zoo's list.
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
  // Removes zone n (from 1) of the zoo with everything it built.
  virtual void remove_zone(Zoo& zoo, std::int32_t n);
};

ZooTerrainHooks& zoo_terrain_hooks();
// nullptr puts the default back.
void set_zoo_terrain_hooks(ZooTerrainHooks* hooks);
