#pragma once
// What posting and the message timer ask of the firms, their zoos, the
// calendar and the message store. The game registers the answers once those
// parts exist; until then there are no firms and nothing is stored.
#include <cstdint>

// One animal as the timer's checks see it.
struct MessageAnimal {
  std::int32_t unit_id = 0;
  const char* name = "";
  float happiness = 0.0f;
  std::int16_t health_state = 1;  // 1 excellent .. 5 dead
  float hunger = 0.0f;
  float thirst = 0.0f;
  std::int16_t subspecies = 0;
  bool adult = true;
  bool in_show = false;  // inside an animal show stage
  std::int16_t disease = 0;
};

enum class MessageRating : std::uint8_t { SPECIES_VARIETY, FACILITY_VARIETY, HYGIENE, SATISFACTION, OPINION };

class MessageHooks {
 public:
  virtual ~MessageHooks() = default;
  virtual int firm_count() { return 0; }
  virtual bool zoo_open(int /*firm*/) { return false; }
  // A current message of the firm carries exactly this text.
  virtual bool firm_has_message_text(int /*firm*/, const char* /*text*/) { return false; }
  // Stores the message with the firm; its id, 0 when none was stored.
  virtual std::int16_t firm_post_message(int /*firm*/, std::int16_t /*type*/, std::int32_t /*value*/,
                                         const char* /*text*/) {
    return 0;
  }

  // The zoo's animals, 1-based.
  virtual int animal_count(int /*firm*/) { return 0; }
  virtual MessageAnimal animal(int /*firm*/, int /*n*/) { return {}; }
  virtual float disease_research(int /*firm*/, std::int16_t /*disease*/) { return 100.0f; }
  virtual const char* disease_name(std::int16_t /*disease*/) { return ""; }
  virtual double group_cash(int /*group*/) { return 0.0; }
  // The first item of the main list (last to first) of a repair-worthy kind
  // or class whose damage is above the limit.
  virtual bool has_damaged_item(int /*firm*/, std::int32_t /*limit*/) { return false; }
  virtual float rating(int /*firm*/, MessageRating /*which*/) { return 0.0f; }
  virtual int visitor_count(int /*firm*/) { return 0; }
  virtual int visitors_left(int /*firm*/) { return 0; }
};

MessageHooks& message_hooks();
// Null restores the defaults.
void set_message_hooks(MessageHooks* hooks);
