// Game-object events: names to codes for the response table, and posting
// with arguments.
#include <gtest/gtest.h>

#include <cstdarg>

#include "game/objects/game_object.h"

namespace {

// Sums the rectangle of a height change.
class Ground : public GameObject {
 public:
  std::int32_t handle_event(std::int32_t code, std::va_list args) override {
    // The code is checked before any argument is read, because the list does not tell how many
    // were passed. A height change must come with exactly four ints.
    if (code != GO_EVENT_RECALC_Z) return 0;
    std::int32_t sum = 0;
    for (int i = 0; i < 4; ++i) sum += va_arg(args, int);
    return sum;
  }
};

TEST(GameObjectEvents, NamesMapToCodesWithoutRegardToCase) {
  const struct {
    const char* name;
    std::int16_t code;
  } cases[] = {
      {"go_event_start_rain", 9}, {"GO_EVENT_RECALC_Z", 1}, {"GO_EVENT_LIGHTNING", 2},
      {"Go_Event_Rts_Attack", 7}, {"GO_EVENT_START", 0},    {"", 0},
  };
  // A name must match whole: GO_EVENT_START is only the beginning of a real one and gives 0, as
  // the empty name does.
  for (const auto& c : cases) EXPECT_EQ(game_object_event_code(c.name), c.code) << c.name;
  for (std::int32_t code = 1; code <= GAME_OBJECT_EVENT_COUNT; ++code)
    EXPECT_EQ(game_object_event_code(game_object_event_name(code)), code);
  // 0 and 10 lie just outside the codes 1 to 9.
  EXPECT_STREQ(game_object_event_name(0), "");
  EXPECT_STREQ(game_object_event_name(10), "");
}

TEST(GameObjectEvents, PostingHandsTheArgumentsToTheObject) {
  Ground g;
  GameObject plain;
  // 1 + 2 + 30 + 40 = 73, so all four arguments arrived.
  EXPECT_EQ(post_game_object_event(&g, GO_EVENT_RECALC_Z, 1, 2, 30, 40), 73);
  EXPECT_EQ(post_game_object_event(&g, GO_EVENT_START_RAIN), 0);
  // The base class handles no event and answers 0.
  EXPECT_EQ(post_game_object_event(&plain, GO_EVENT_RECALC_Z, 1, 2, 3, 4), 0);
}

}  // namespace
