#pragma once
// The message window open on a zoo of zoo_array (0: on no zoo), as the firm's
// messages see it, without drawing it; the window and the view's zoo as they
// were afterwards.
#include <cstdint>

#include "engine/ui/panel.h"
#include "game/screens/report/message_panel.h"
#include "game/view/zoo_view.h"

class MessageWindowScope {
 public:
  MessageWindowScope() : saved_zoo(zoo_view.zoo_id), saved_flags(message_panel.flags) {}
  ~MessageWindowScope() {
    zoo_view.zoo_id = saved_zoo;
    message_panel.flags = saved_flags;
    message_panel.list_changed = 0;
  }
  MessageWindowScope(const MessageWindowScope&) = delete;
  MessageWindowScope& operator=(const MessageWindowScope&) = delete;

  void open_on(std::int16_t zoo) {
    zoo_view.zoo_id = zoo;
    message_panel.flags |= Panel::OPEN;
    message_panel.list_changed = 0;
  }
  void close() { message_panel.flags &= static_cast<std::uint8_t>(~Panel::OPEN); }
  bool refreshed() const { return message_panel.list_changed != 0; }

 private:
  std::int16_t saved_zoo;
  std::uint8_t saved_flags;
};
