#pragma once
// What a firm's messages ask of the message screen, still to be built: which
// firm it shows, and a refresh when that firm's list changed. The defaults
// answer "closed".
#include <cstdint>

class MessagePanelHooks {
 public:
  virtual ~MessagePanelHooks() = default;
  // The firm the open message screen shows; 0 while it is closed.
  virtual std::int16_t shown_firm() { return 0; }
  virtual void refresh() {}
};

MessagePanelHooks& message_panel_hooks();
// nullptr puts the defaults back.
void set_message_panel_hooks(MessagePanelHooks* hooks);
