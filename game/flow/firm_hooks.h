#pragma once
// What a firm asks of parts of the game still to be built: the setup
// screens of the main menu and a scenario's availability tables (the message
// screen has its own MessagePanelHooks). Each default answers as an empty
// game would.
#include <cstdint>

class Firm;

class FirmHooks {
 public:
  virtual ~FirmHooks() = default;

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
