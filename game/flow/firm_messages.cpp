// The messages and visitor opinions addressed to a firm: its list of its
// messages in the message store, limited to [FIRM] MAXMESS, the oldest going
// first, and the numbers of the opinions its visitors formed.
#include <algorithm>
#include <iterator>

#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/message_store.h"
#include "game/screens/report/message_panel.h"

namespace {

// The message window shows this firm's list: its next draw rebuilds it.
bool message_window_shows(const Firm& firm) {
  return message_panel.is_open() && message_panel.firm() == &firm;
}

}  // namespace

std::int16_t Firm::post_message(std::int16_t kind, std::int16_t unit_id, const char* text) {
  const std::int16_t number = message_store.add(kind, unit_id, text, id_);
  if (number == 0) return 0;
  messages_.push_back(number);
  if (message_count() > firm_constants.max_messages) delete_message(1);
  if (message_window_shows(*this))
    message_panel.list_changed = 1;
  else if (!message_panel.is_open())
    new_message_ = 1;
  return number;
}

void Firm::delete_message(int i) {
  if (i < 1 || i > message_count()) return;
  const std::int16_t number = messages_[static_cast<std::size_t>(i - 1)];
  messages_.erase(messages_.begin() + (i - 1));
  message_store.remove(number);
  if (message_window_shows(*this)) message_panel.list_changed = 1;
}

std::int16_t Firm::message(int i) const {
  return i >= 1 && i <= message_count() ? messages_[static_cast<std::size_t>(i - 1)] : 0;
}

int Firm::unread_message_count() const {
  return static_cast<int>(std::count_if(messages_.begin(), messages_.end(), [](std::int16_t n) {
    const MessageRecord* m = message_store.get(n);
    return m && m->read_marker == 0;
  }));
}

std::int16_t Firm::opinion(int i) const {
  return i >= 1 && i <= opinion_count() ? opinions_[static_cast<std::size_t>(i - 1)] : 0;
}

void Firm::remove_opinion(std::int16_t number) {
  const auto found = std::find(opinions_.rbegin(), opinions_.rend(), number);
  if (found != opinions_.rend()) opinions_.erase(std::next(found).base());
}
