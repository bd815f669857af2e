// The firm's list of its messages in the message store, limited to [FIRM]
// MAXMESS, the oldest going first.
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/message_panel_hooks.h"
#include "game/flow/message_store.h"

namespace {

MessagePanelHooks default_hooks;
MessagePanelHooks* current = &default_hooks;

}  // namespace

MessagePanelHooks& message_panel_hooks() { return *current; }
void set_message_panel_hooks(MessagePanelHooks* hooks) { current = hooks ? hooks : &default_hooks; }

std::int16_t Firm::post_message(std::int16_t kind, std::int16_t unit, const char* text) {
  const std::int16_t n = message_store.add(kind, unit, text, id_);
  if (n != 0) messages_.push_back(n);
  if (message_count() > firm_constants.max_messages) delete_message(1);
  const std::int16_t shown = message_panel_hooks().shown_firm();
  if (shown == id_)
    message_panel_hooks().refresh();
  else if (shown == 0)
    new_message_flag = 1;
  return n;
}

void Firm::delete_message(std::int32_t i) {
  if (i < 1 || i > message_count()) return;
  const std::int16_t n = messages_[static_cast<std::size_t>(i - 1)];
  messages_.erase(messages_.begin() + (i - 1));
  message_store.remove(n);
  if (message_panel_hooks().shown_firm() == id_) message_panel_hooks().refresh();
}

std::int16_t Firm::message(std::int32_t i) const {
  return i >= 1 && i <= message_count() ? messages_[static_cast<std::size_t>(i - 1)] : 0;
}

std::int32_t Firm::unread_message_count() const {
  std::int32_t count = 0;
  for (const std::int16_t n : messages_)
    if (const MessageRecord* m = message_store.get(n); m && m->read_marker == 0) ++count;
  return count;
}
