#pragma once
// What the firms, their zoos and the tables answer to posting and the message
// timer. The message store, the ratings, the animals' needs and moods and the
// visitors who left join these as they land; those questions keep the
// defaults of MessageHooks.
#include "game/messages/message_hooks.h"

class FirmMessageHooks : public MessageHooks {
 public:
  // Kinds whose wear the timer reports (besides the fences, class 5).
  static constexpr std::int16_t REPAIR_KINDS[] = {57, 58, 59, 109, 119};

  int firm_count() override;
  // The firm keeps the message in its list (Firm::post_message).
  std::int16_t firm_post_message(int firm, std::int16_t type, std::int32_t value, const char* text) override;
  bool zoo_open(int firm) override;
  const char* disease_name(std::int16_t disease) override;
  double group_cash(int group) override;
  bool has_damaged_item(int firm, std::int32_t limit) override;
  int visitor_count(int firm) override;
};

extern FirmMessageHooks firm_message_hooks;
