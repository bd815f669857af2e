/*
 * Checks the look-ups between animation names and codes, first with chosen names and then by
 * turning every code into its name and back, for actions and conditions, which are numbered
 * separately from 0.
 */
#include "game/data/animation_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

TEST(AnimationNames, LookUpIgnoresCaseAndWantsTheWholeName) {
  // A name that is not found gives -1, since 0 is a real code. Names match as the table spells
  // them, odd spellings included.
  struct Case {
    const char* name;
    int code;
  } cases[] = {
      {"idle", 0},
      {"IDLE", 0},
      {"Visitor_Umbrella_Pick_Down", 810},
      {"visitor_umbrella_pick_down", 810},
      {"IDL", -1},
      {"IDLEX", -1},
      {"", -1},
      {"KOALA_SPEEP_DOWN", 660},
  };
  for (const auto& c : cases) EXPECT_EQ(action_code(c.name), c.code) << c.name;

  EXPECT_EQ(condition_code("cond_sit"), 26);
  EXPECT_EQ(condition_code("COND_DEFAULT"), 0);
  EXPECT_EQ(condition_code("COND_"), -1);
  EXPECT_EQ(condition_code(""), -1);
  EXPECT_STREQ(action_name(3), "TURN_LEFT");
  EXPECT_STREQ(condition_name(27), "COND_ZOO_VIEW");
}

TEST(AnimationNames, TablesAreWholeUniqueAndFitTheirField) {
  std::set<std::string> seen;
  for (int code = 0; code < ACTION_COUNT; ++code) {
    std::string upper = action_name(code);
    EXPECT_LT(upper.size(), static_cast<std::size_t>(ACTION_NAME_SIZE));
    // Look-up ignores case, so two names differing just in case would clash.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(seen.insert(upper).second) << upper;
    EXPECT_EQ(action_code(action_name(code)), code);
  }
  // Codes 0 to 810.
  EXPECT_EQ(seen.size(), 811u);
  for (int code = 0; code < CONDITION_COUNT; ++code) EXPECT_EQ(condition_code(condition_name(code)), code);
}
