#pragma once
// What a firm asks of parts of the game still to be built: the visitors'
// opinions, the setup screens of the main menu, and a scenario's availability tables (the message screen has
// its own MessagePanelHooks). Each default answers as an
// empty game would.
#include <cstdint>

class Firm;

// When an opinion was formed and whether a visitor still holds it.
struct OpinionStamp {
  std::int16_t visitor = 0;          // 0: no visitor holds it
  std::int32_t year = 0, month = 0;  // year 0: undated, never expires
  float minutes = 0.0f;
};

class FirmHooks {
 public:
  virtual ~FirmHooks() = default;

  // Visitors' opinions.
  virtual OpinionStamp opinion(std::int16_t /*number*/) { return {}; }
  virtual void destroy_opinion(std::int16_t /*number*/) {}

  // The demo, free-game setup or scenario selection screen is shown.
  virtual bool setup_screen_open() { return false; }

  // A scenario's availability of a species (kind 0) or item type (kind 4):
  // 1 not available, 2 to be researched, 3 available.
  virtual int scenario_availability(int /*kind*/, std::int32_t /*id*/, bool needs_research) {
    return needs_research ? 2 : 3;
  }
};

FirmHooks& firm_hooks();
// nullptr puts the defaults back.
void set_firm_hooks(FirmHooks* hooks);
