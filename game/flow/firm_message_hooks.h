#pragma once
// What the firms, their zoos and the tables answer to posting and the message
// timer: the firm's messages and ratings, the visitors who left, the zoo's
// animals with their needs and moods, and its disease research.
#include "game/messages/message_hooks.h"

class FirmMessageHooks : public MessageHooks {
 public:
  // Kinds whose wear the timer reports (besides the fences, class 5).
  static constexpr std::int16_t REPAIR_KINDS[] = {57, 58, 59, 109, 119};

  int firm_count() override;
  bool zoo_open(int firm) override;
  const char* disease_name(std::int16_t disease) override;
  // The firm's research on the disease (subject kind 1).
  float disease_research(int firm, std::int16_t disease) override;
  double group_cash(int group) override;
  bool has_damaged_item(int firm, std::int32_t limit) override;
  int visitor_count(int firm) override;
  // The firm's messages and ratings.
  bool firm_has_message_text(int firm, const char* text) override;
  // The firm keeps the message in its list (Firm::post_message).
  std::int16_t firm_post_message(int firm, std::int16_t type, std::int32_t value, const char* text) override;
  float rating(int firm, MessageRating which) override;
  int visitors_left(int firm) override;
  int animal_count(int firm) override;
  MessageAnimal animal(int firm, int n) override;
};

extern FirmMessageHooks firm_message_hooks;
