#pragma once
// What a firm asks of parts of the game still to be built: the setup
// screens of the main menu (the message screen has its own
// MessagePanelHooks). Each default answers as an empty game would.
#include <cstdint>

class Firm;

class FirmHooks {
 public:
  virtual ~FirmHooks() = default;

  // The demo, free-game setup or scenario selection screen is shown.
  virtual bool setup_screen_open() { return false; }
};

FirmHooks& firm_hooks();
// nullptr puts the defaults back.
void set_firm_hooks(FirmHooks* hooks);
