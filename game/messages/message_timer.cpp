/*
 * Runs the conditions behind the timed messages. mark_due raises a period's flag, and process
 * walks the message types in table order, running the check of each due one for every firm or once
 * without a firm. run_message_check maps the type number to a condition on values asked from the
 * message hooks, with limits from the type's record. A condition that holds posts at once, though
 * posting can still refuse the message.
 */
#include "game/messages/message_timer.h"

#include "engine/core/file.h"

#include "game/data/message_res.h"
#include "game/messages/message_hooks.h"
#include "game/messages/post_message.h"
#include "game/units/task_settings.h"

MessageTimer message_timer;

void MessageTimer::mark_due(int period) {
  if (period >= 0 && period < SIZE) flags_[period] = 1;
}

void MessageTimer::process() {
  for (int t = 1; t <= message_res.count(); ++t) {
    const MessageType& type = message_res.record(t);
    // Period 0 shares its flag with the running byte, so its types are checked on every call while
    // the timer runs. process does not test running() itself.
    if (type.period == MESSAGE_PERIOD_SKIP || !due(type.period)) continue;
    switch (type.category) {
      case MESSAGE_CATEGORY_GLOBAL:
        // Firm 0 means no firm, so a global type other than 24 returns from run_message_check
        // without a check.
        run_message_check(t, 0);
        break;
      case MESSAGE_CATEGORY_ANIMAL:
      case MESSAGE_CATEGORY_BUSINESS:
      case MESSAGE_CATEGORY_VISITOR:
      case MESSAGE_CATEGORY_ENVIRON:
        for (int firm = message_hooks().firm_count(); firm >= 1; --firm) run_message_check(t, firm);
        break;
      default:
        break;
    }
  }
  // Cleared only after the whole loop, because several types can share one period and each must
  // still see the flag. The running byte and flags 7 to 9 keep their values.
  for (int p = 1; p <= 6; ++p) flags_[p] = 0;
}

bool MessageTimer::write(File& file) const { return file.write(flags_, SIZE); }

// Reads into a local copy first, so a failed or short read leaves the present flags untouched. A
// good read also restores whether the timer runs.
bool MessageTimer::read(File& file) {
  std::uint8_t stored[SIZE];
  if (!file.read(stored, SIZE) || file.ended_early()) return false;
  for (int i = 0; i < SIZE; ++i) flags_[i] = stored[i];
  return true;
}

namespace {

// The lower limit is excluded and the upper one included: with 20 and 40, 20 fails and 40 passes.
// A "<= a" check with the same a therefore never holds together with this one.
bool above_at_most(float v, std::int32_t a, std::int32_t b) { return v > static_cast<float>(a) && v <= static_cast<float>(b); }

// Each animal of the firm's zoo, last to first, outside show stages.
template <typename Fn>
void each_animal(int firm, Fn fn) {
  MessageHooks& h = message_hooks();
  for (int n = h.animal_count(firm); n >= 1; --n) {
    const MessageAnimal a = h.animal(firm, n);
    if (!a.in_show) fn(a);
  }
}

// Posts one message for each animal that matches, with its unit id as the value and its name as
// the text's argument. The condition is a plain function pointer, so it cannot capture anything
// and gets the type's record passed in for its limits.
void per_animal(int type, int firm, bool (*holds)(const MessageAnimal&, const MessageType&)) {
  const MessageType& t = message_res.record(type);
  each_animal(firm, [&](const MessageAnimal& a) {
    if (holds(a, t)) post_message_to(type, a.unit_id, firm, {a.name});
  });
}

void per_firm_if(int type, int firm, bool holds) {
  if (holds) post_message_to(type, 0, firm);
}

// Satisfaction counts only from 30 visitors present and more than 80 departed: 30 and 81 pass, 29
// or 80 do not.
bool visitors_counted(int firm) {
  return message_hooks().visitor_count(firm) >= 30 && message_hooks().visitors_left(firm) > 80;
}

// The any flag keeps a zoo with no animals, or with all of them in shows, from passing as all
// happy. One animal exactly at the threshold is enough to fail the check.
void check_all_happy(int type, int firm) {
  const std::int32_t a = message_res.record(type).threshold_a;
  bool any = false, all = true;
  each_animal(firm, [&](const MessageAnimal& an) {
    any = true;
    if (!(an.happiness > static_cast<float>(a))) all = false;
  });
  per_firm_if(type, firm, any && all);
}

void check_disease_research(int type, int firm) {
  MessageHooks& h = message_hooks();
  each_animal(firm, [&](const MessageAnimal& a) {
    if ((a.health_state == 3 || a.health_state == 4) && h.disease_research(firm, a.disease) < 100.0f)
      post_message_to(type, a.unit_id, firm, {a.name, h.disease_name(a.disease)});
  });
}

// Several types share this check, and each posts only for animals whose own message type it is, so
// one hungry animal is not reported under several types. A hungry adult of subspecies 14 maps to
// 47, so the checks of 19, 44, 45 and 46 pass it over.
void check_need(int type, int firm, int need) {
  each_animal(firm, [&](const MessageAnimal& a) {
    const float level = need == 1 ? a.hunger : a.thirst;
    const float limit = need == 1 ? task_start_eat_level3 : task_start_drink_level3;
    if (level >= limit && need_message_type(a.subspecies, a.adult, need) == type)
      post_message_to(type, a.unit_id, firm, {a.name});
  });
}

}  // namespace

void run_message_check(int type, int firm) {
  if (type < 1 || type > message_res.count()) return;
  const MessageType& t = message_res.record(type);
  const std::int32_t a = t.threshold_a, b = t.threshold_b;
  MessageHooks& h = message_hooks();
  // Only type 24 is checked without a firm; the others need one.
  if (firm == 0 && type != 24) return;
  const auto rating = [&](MessageRating r) { return h.rating(firm, r); };
  switch (type) {
    case 6: check_all_happy(type, firm); break;
    case 9: per_animal(type, firm, [](const MessageAnimal& x, const MessageType&) { return x.health_state == 3; }); break;
    case 12:
      per_animal(type, firm, [](const MessageAnimal& x, const MessageType& m) {
        return above_at_most(x.happiness, m.threshold_a, m.threshold_b);
      });
      break;
    case 18: check_disease_research(type, firm); break;
    case 19: case 44: case 45: case 46: case 47: check_need(type, firm, 1); break;
    case 20: per_animal(type, firm, [](const MessageAnimal& x, const MessageType&) { return x.health_state == 4; }); break;
    case 21: case 48: case 49: case 50: case 51: case 52: case 53: check_need(type, firm, 2); break;
    case 22:
      per_animal(type, firm, [](const MessageAnimal& x, const MessageType& m) {
        return x.happiness <= static_cast<float>(m.threshold_a);
      });
      break;
    case 24:
      // post_message goes to every firm by itself, which is why this check needs no firm number.
      if (h.group_cash(1) < 0.0) post_message(type, 0);
      break;
    case 25: per_firm_if(type, firm, h.has_damaged_item(firm, a)); break;
    case 26: per_firm_if(type, firm, above_at_most(rating(MessageRating::SPECIES_VARIETY), a, b)); break;
    case 27: per_firm_if(type, firm, above_at_most(rating(MessageRating::FACILITY_VARIETY), a, b)); break;
    case 28: per_firm_if(type, firm, above_at_most(rating(MessageRating::HYGIENE), a, b)); break;
    case 29: per_firm_if(type, firm, rating(MessageRating::FACILITY_VARIETY) <= static_cast<float>(a)); break;
    case 30: per_firm_if(type, firm, rating(MessageRating::SPECIES_VARIETY) <= static_cast<float>(a)); break;
    case 31: per_firm_if(type, firm, rating(MessageRating::HYGIENE) <= static_cast<float>(a)); break;
    // The band includes a and excludes b: with 40 and 60, a satisfaction of 40 posts and 60 does
    // not. Bands that meet at one value thus never both hold.
    case 38: case 41: {
      const float s = rating(MessageRating::SATISFACTION);
      per_firm_if(type, firm, visitors_counted(firm) && s >= static_cast<float>(a) && s < static_cast<float>(b));
      break;
    }
    case 39: per_firm_if(type, firm, visitors_counted(firm) && rating(MessageRating::SATISFACTION) >= static_cast<float>(a)); break;
    case 40: per_firm_if(type, firm, visitors_counted(firm) && rating(MessageRating::SATISFACTION) < static_cast<float>(a)); break;
    case 43: per_firm_if(type, firm, rating(MessageRating::OPINION) >= static_cast<float>(a)); break;
    default: break;  // posted only by game events
  }
}
