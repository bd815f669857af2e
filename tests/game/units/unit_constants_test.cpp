// The units' tuning constants: every key reaches its own constant, and
// values convert as the archive's readers always have.
#include "game/units/unit_constants.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "game/data/game_play_res.h"

namespace {

using Key = std::pair<std::string, std::string>;

// An archive with every key of the constants: the given value, else the
// key's place in the load order.
std::string archive_text(const std::map<Key, std::string>& given) {
  // Needed only to list the slots; its values are not read.
  UnitConstants scratch;
  std::string text, section;
  int place = 0;
  for (const UnitConstantSlot& slot : unit_constant_slots(scratch)) {
    // A header is written when the section changes, so the slots of a section have to follow one
    // another in the load order.
    if (section != slot.section) text += "{" + (section = slot.section) + "}\r\n";
    const auto it = given.find({slot.section, slot.key});
    // The counter moves on only for keys without a given value. A given key takes no number, and
    // the keys after it get one less than their true place.
    text += std::string("[") + slot.key + "]" + (it != given.end() ? it->second : std::to_string(++place)) +
            "\r\n";
  }
  return text;
}

// A failed ASSERT here leaves this helper only; the calling test runs on.
void load(const std::string& text, UnitConstants& c) {
  GamePlayRes res;
  ASSERT_TRUE(res.parse(text.data(), text.size())) << res.error();
  load_unit_constants(res, c);
}

// The slot holds a pointer of one of several number types. Float is wide enough for the places
// compared here, which end at 276.
float value_at(const UnitConstantSlot& slot) {
  return std::visit([](auto* v) { return float(*v); }, slot.value);
}

// Each key is loaded with its own place as value, so a key that fills the wrong constant shows up
// as a wrong number. The set of addresses also catches two keys that share one constant.
TEST(UnitConstants, EveryKeyFillsAConstantOfItsOwn) {
  UnitConstants c;
  load(archive_text({}), c);
  const auto slots = unit_constant_slots(c);
  ASSERT_EQ(slots.size(), 276u);
  std::map<std::string, int> per_section;
  std::set<Key> keys;
  std::set<const void*> places;
  int place = 0;
  for (const UnitConstantSlot& slot : slots) {
    ++per_section[slot.section];
    EXPECT_TRUE(keys.insert({slot.section, slot.key}).second) << slot.section << " " << slot.key;
    EXPECT_TRUE(places.insert(std::visit([](auto* v) -> const void* { return v; }, slot.value)).second)
        << slot.key;
    // The 8-bit keys come late: their places wrap.
    ++place;
    // An 8-bit constant keeps the low 8 bits as a signed number: place 200, for example, reads
    // back as -56.
    const bool narrow = std::holds_alternative<std::int8_t*>(slot.value);
    EXPECT_EQ(value_at(slot), narrow ? float(std::int8_t(place)) : float(place))
        << slot.section << " " << slot.key;
  }
  // The seven counts add up to the 276 slots asserted above.
  const std::map<std::string, int> expected = {{"UNIT", 6},      {"UANIMAL", 112}, {"UHUMAN", 3},
                                               {"UVISITOR", 73}, {"USTAFF", 20},   {"UMANAGER", 22},
                                               {"UWORKER", 40}};
  EXPECT_EQ(per_section, expected);
  // The arrays by index: party shares from 1, N and T weights at 0 and 1.
  EXPECT_EQ(c.visitor.party[1] + 1, c.visitor.party[2]);
  EXPECT_EQ(c.visitor.party[4], c.visitor.party[1] + 3);
  EXPECT_EQ(c.animal.rep_adv[1], c.animal.rep_adv[0] + 3);  // REPNADV, REPNSAL, REPNPER, REPTADV
  EXPECT_EQ(c.visitor.trdirtr[4], c.visitor.trdirtr[0] + 4);
  EXPECT_EQ(c.visitor.hotdada[3], c.visitor.hotdada[1] + 2);
  EXPECT_EQ(c.unit.walkmult, 1.0f);
}

// Reading stops at the first character that does not fit: "12.5abc" gives 12.5, "none" gives 0 and
// 7.9 as a whole number gives 7. Whole numbers then wrap: 70000 - 65536 = 4464, 300 - 256 = 44 and
// -129 + 256 = 127. SLOPLIM appears in two sections with separate constants.
TEST(UnitConstants, ValuesConvertLikeAtofAndAtoiCutToTheirWidth) {
  UnitConstants c;
  load(archive_text({{{"UNIT", "WALKMULT"}, "12.5abc"},
                     {{"UNIT", "TURNSPEE"}, "  -2e2"},
                     {{"UNIT", "FWALKCHA"}, "none"},
                     {{"UNIT", "PFindMax"}, "7.9"},
                     {{"UNIT", "MaxChase"}, "70000"},
                     {{"UWORKER", "ZKCMinLC"}, "300"},
                     {{"UWORKER", "GKWMaxLC"}, "-129"},
                     {{"UANIMAL", "SLOPLIM"}, "40.5"},
                     {{"UHUMAN", "SLOPLIM"}, "16"}}),
       c);
  EXPECT_FLOAT_EQ(c.unit.walkmult, 12.5f);
  EXPECT_FLOAT_EQ(c.unit.turnspee, -200.0f);
  EXPECT_EQ(c.unit.fwalkcha, 0.0f);
  EXPECT_EQ(c.unit.pfindmax, 7);
  EXPECT_EQ(c.unit.maxchase, 4464);  // 70000's low 16 bits
  EXPECT_EQ(c.worker.zkcminlc, 44);  // 300's low 8 bits
  EXPECT_EQ(c.worker.gkwmaxlc, 127);
  EXPECT_FLOAT_EQ(c.animal.sloplim, 40.5f);
  EXPECT_FLOAT_EQ(c.human.sloplim, 16.0f);
}

TEST(UnitConstants, AMissingKeyIsFatalNamingItsSection) {
  std::string text = archive_text({});
  // This text is found only while SLOPLIM is the first key of UHUMAN; otherwise find fails and
  // replace throws. UANIMAL has a SLOPLIM too, so the message must name the section.
  const std::string line = "{UHUMAN}\r\n[SLOPLIM]";
  text.replace(text.find(line), line.size(), "{UHUMAN}\r\n[SLOPLIX]");
  UnitConstants c;
  // The load ends the process, so it runs in a child process whose exit code and error output are
  // checked.
  EXPECT_EXIT(load(text, c), ::testing::ExitedWithCode(254), "\\{UHUMAN\\} \\[SLOPLIM\\]");
}

}  // namespace

namespace {

TEST(UnitConstants, ATrainingMaximumOf0IsRefused) {
  UnitConstants c;
  const char* error = nullptr;
  load(archive_text({{{"USTAFF", "TrainMax"}, "0"}}), c);
  // Set after each load, so that a load cannot change it and TrainMax alone decides the result.
  c.visitor.maxexp = 100.0f;
  EXPECT_FALSE(check_unit_constants(c, &error));
  EXPECT_STREQ(error, "[USTAFF] \"TrainMax\" must be above 0");
  load(archive_text({{{"USTAFF", "TrainMax"}, "100"}}), c);
  c.visitor.maxexp = 100.0f;
  EXPECT_TRUE(check_unit_constants(c, &error));
}

}  // namespace
