// Names a player types are UTF-8 and are cut where they are set, at the
// bytes their records keep, between two characters: the firm's 64, the
// save description's 100, the player profile's 32 and a unit's 32 (the
// saved name's size; a name of 65,536 bytes once became empty).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/utf8_cut.h"
#include "game/flow/firm.h"
#include "game/flow/game_header.h"
#include "game/flow/player_profile.h"
#include "tests/support/bare_unit.h"

namespace {

const std::string E_ACUTE = "\xC3\xA9", EURO = "\xE2\x82\xAC", SMILE = "\xF0\x9F\x98\x80";

TEST(TypedNames, TheCutFallsBetweenCharacters) {
  struct Case {
    std::string text;
    std::size_t max, fit;
  };
  const Case cases[] = {
      {"abc", 5, 3},          {"abc", 2, 2},       {"a" + E_ACUTE, 2, 1}, {"a" + E_ACUTE, 3, 3},
      {EURO + EURO, 5, 3},    {EURO + EURO, 3, 3}, {SMILE + "x", 3, 0},   {SMILE + "x", 4, 4},
      {"\x80\x80\x80", 2, 2}, {"", 0, 0},          {"ab" + SMILE, 5, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8_fit(c.text, c.max), c.fit) << c.text << " in " << c.max;
  EXPECT_TRUE(has_control_char("a\tb"));
  EXPECT_TRUE(has_control_char("\x7F"));
  EXPECT_FALSE(has_control_char("Zoo " + E_ACUTE));
}

// n bytes of letters, then characters of `tail` up to and past `stored`.
std::string typed(std::size_t letters, const std::string& tail) {
  return std::string(letters, 'n') + tail + tail;
}

TEST(TypedNames, EachRecordCutsAtItsStoredSize) {
  Firm firm;
  firm.set_name(typed(63, E_ACUTE).c_str());
  EXPECT_EQ(std::string(firm.name()), std::string(63, 'n'));
  firm.set_name(typed(61, EURO).c_str());
  EXPECT_EQ(std::string(firm.name()), std::string(61, 'n') + EURO);

  GameHeader header;
  header.fill(false, typed(98, EURO).c_str(), GameHeader::QUICK_SAVE);
  EXPECT_EQ(std::string(header.description), std::string(98, 'n'));

  PlayerProfile& profile = player_profile;
  const std::string kept = profile.name;
  profile.set_name(typed(30, SMILE).c_str());
  EXPECT_EQ(profile.name, std::string(30, 'n'));
  profile.set_name(kept.c_str());

  BareUnit unit;
  unit.set_name(typed(31, E_ACUTE).c_str());
  EXPECT_EQ(std::string(unit.custom_name), std::string(31, 'n'));
  unit.set_name(std::string(65536, 'x').c_str());
  EXPECT_EQ(std::string(unit.custom_name), std::string(32, 'x')) << "long names keep the stored 32 bytes";
  unit.set_name(("Leo" + E_ACUTE).c_str());
  EXPECT_EQ(std::string(unit.custom_name), "Leo" + E_ACUTE);
}

}  // namespace
