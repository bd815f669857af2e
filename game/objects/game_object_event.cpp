// The game-object events: codes 1 to 9 with their names, posted to an
// object's handler with their arguments.
#include <cstdarg>

#include "engine/core/compare_text.h"
#include "game/objects/game_object.h"

namespace {

struct EventName {
  std::int32_t code;
  char name[25];
};

constexpr EventName EVENT_NAMES[GAME_OBJECT_EVENT_COUNT] = {
    {GO_EVENT_RECALC_Z, "GO_EVENT_RECALC_Z"},
    {GO_EVENT_LIGHTNING, "GO_EVENT_LIGHTNING"},
    {GO_EVENT_STOP_RAIN, "GO_EVENT_STOP_RAIN"},
    {GO_EVENT_UNIT_PROCESS, "GO_EVENT_UNIT_PROCESS"},
    {GO_EVENT_UNIT_MOVE_AWAY, "GO_EVENT_UNIT_MOVE_AWAY"},
    {GO_EVENT_RTS_MOVE, "GO_EVENT_RTS_MOVE"},
    {GO_EVENT_RTS_ATTACK, "GO_EVENT_RTS_ATTACK"},
    {GO_EVENT_START_SNOW, "GO_EVENT_START_SNOW"},
    {GO_EVENT_START_RAIN, "GO_EVENT_START_RAIN"},
};

}  // namespace

std::int32_t post_game_object_event(GameObject* object, std::int32_t code, ...) {
  if (!object) return 0;
  std::va_list args;
  va_start(args, code);
  const std::int32_t result = object->handle_event(code, args);
  va_end(args);
  return result;
}

const char* game_object_event_name(std::int32_t code) {
  // Outside the table: an empty name rather than a read beyond it.
  if (code < 1 || code > GAME_OBJECT_EVENT_COUNT) return "";
  return EVENT_NAMES[code - 1].name;
}

std::int16_t game_object_event_code(const char* name) {
  if (!name) return 0;
  for (const EventName& e : EVENT_NAMES)
    if (compare_ignore_case(e.name, name) == 0) return std::int16_t(e.code);
  return 0;
}
