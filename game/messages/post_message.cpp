/*
 * Turns a message type and its arguments into text and offers it to one firm or to all through the
 * message hooks. Both posting functions first write the shared message_text, which post_formatted
 * then reads, so formatting has to come before it. need_message_type is a separate table lookup
 * that picks the type for a hungry or thirsty animal.
 */
#include "game/messages/post_message.h"

#include <span>
#include <string>

#include "game/data/message_res.h"
#include "game/flow/game.h"
#include "game/flow/tutorial_state.h"
#include "game/messages/message_hooks.h"

namespace {

// The message text buffer the screens read back.
std::string message_text;

// The first scenario teaches by its own texts: no messages then, nor while
// a tutorial runs.
bool posting_blocked() { return game.scenario_number == 1 || tutorial_state.running_tutorial() != 0; }

// Types count from 1; the null for any other number stops both posting functions before a record
// is read.
const MessageType* type_of(int type) {
  if (type < 1 || type > message_res.count()) return nullptr;
  return &message_res.record(type);
}

std::int16_t post_formatted(const MessageType& t, std::int32_t value, int firm) {
  MessageHooks& h = message_hooks();
  if ((t.flags & MESSAGE_OPEN_ZOO_ONLY) && !h.zoo_open(firm)) return 0;
  // The finished text is compared, not the type, so the same type naming another animal still goes
  // out.
  if ((t.flags & MESSAGE_NO_REPEAT) && h.firm_has_message_text(firm, message_text.c_str())) return 0;
  return h.firm_post_message(firm, t.number, value, message_text.c_str());
}

}  // namespace

std::int16_t post_message_to(int type, std::int32_t value, int firm, std::initializer_list<MessageArg> args) {
  const MessageType* t = type_of(type);
  if (t == nullptr || posting_blocked()) return 0;
  // The buffer changes even when the firm then refuses the message.
  message_text = format_message_text(t->text, std::span<const MessageArg>(args.begin(), args.size()));
  return post_formatted(*t, value, firm);
}

void post_message(int type, std::int32_t value, std::initializer_list<MessageArg> args) {
  const MessageType* t = type_of(type);
  if (t == nullptr || posting_blocked()) return;
  message_text = format_message_text(t->text, std::span<const MessageArg>(args.begin(), args.size()));
  // Each firm is judged by itself, so some may get the message while others refuse it.
  for (int firm = message_hooks().firm_count(); firm >= 1; --firm) post_formatted(*t, value, firm);
}

namespace {

struct NeedRow {
  std::uint8_t adult_hunger, adult_thirst, young_hunger, young_thirst;
};

// Rows by subspecies number 1 to 41.
constexpr NeedRow A{19, 21, 19, 21}, B{19, 21, 44, 48}, C{19, 21, 45, 51}, D{19, 21, 45, 49}, E{19, 21, 45, 48},
    F{47, 53, 45, 49}, G{46, 52, 45, 49}, H{19, 50, 19, 50};
// A thirsty young animal of subspecies 2 uses row B and gives 48; an adult gives 21.
constexpr NeedRow need_rows[41] = {
    A, B, B, B, A, C, A, A, D, D,  // 1-10
    D, A, A, F, E, C, C, B, G, C,  // 11-20
    C, E, A, D, A, A, C, H, C, C,  // 21-30
    C, E, A, A, A, A, E, E, C, A,  // 31-40
    A,                             // 41
};

}  // namespace

int need_message_type(int subspecies, bool adult, int need) {
  if (need != 1 && need != 2) return 19;
  // Subspecies without a row take the common hunger and thirst messages.
  const NeedRow row = subspecies >= 1 && subspecies <= 41 ? need_rows[subspecies - 1] : A;
  if (need == 1) return adult ? row.adult_hunger : row.young_hunger;
  return adult ? row.adult_thirst : row.young_thirst;
}
