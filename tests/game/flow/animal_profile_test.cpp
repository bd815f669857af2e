// The animal life record and the career's animal profile: new records from
// a model and from parents, the zoo map's tails, the 108-byte stored form,
// and the profile's capacity, monthly ageing, sex choice and file.
#include "game/flow/animal_profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/dates.h"
#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "game/animals/unit_animal.h"
#include "game/data/animal_name_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm_constants.h"
#include "game/flow/money_limits.h"
#include "game/flow/scenario_res.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo_file_io.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace {

// The tests drive the animal record and the career list with small tables built in memory and a
// day that stands still, handed out through the unit hooks. The fixture loads the tables and sets
// the constants before each test, then empties the shared list and puts the constants back, so
// positions and counts start afresh. Records come either from models and parents or from bytes.
// For the map form one full tail is built and the older layouts are cut out of it. For the career
// form the list is written to a file in a temporary root and read again.
struct Today : UnitHooks {
  std::int32_t day = 0;
  std::int32_t calendar_date() override { return day; }
};

// Two subspecies (lions, zebras) with a grown male, a grown female and a
// young model each.
class AnimalProfileTest : public ::testing::Test {
 protected:
  // The tables load from the top down, because a row names its parent by code: CAT, then LION,
  // then AFRLION, then the models of AFRLION.
  void SetUp() override {
    // No names and no scenarios but the tests' own, whatever an earlier
    // suite of the process loaded.
    animal_name_res.release();
    scenario_res.release();
    // The first line of a table image gives each column's name, type and width; the lines after it
    // are rows, with nothing between the commas for an empty cell.
    TableImage types("CODE:C:8,NAME:C:32\nCAT,Cats\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nCAT,LION,Lion\nCAT,ZEBRA,Zebra\n");
    species_res.load_species(species.table);
    TableImage subspecies(
        "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
        "LION,AFRLION,Lion,,,,\nZEBRA,ZEBRA,Zebra,,,,\n");
    species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
    // Numbers start at 1 and follow the rows: AFRLION is 1 and ZEBRA is 2. Both get the same
    // ranges.
    for (int i = 1; i <= 2; ++i) {
      Subspecies& s = species_res.subspecies(i);
      s.min_strength = 40, s.max_strength = 60, s.min_fierceness = 10, s.max_fierceness = 30;
      s.min_activeness = 2, s.max_activeness = 8, s.min_playfulness = 1, s.max_playfulness = 5;
      s.min_training_potential = 0.0f, s.max_training_potential = 50.0f;
      // An adult is added as born 3 * 365 = 1095 days ago. Ages of 16 and 20 years lie past the
      // maximum of 15, which the ageing test needs.
      s.adult_age = 3.0f, s.max_age = 15.0f;
    }
    // Tests name models by row: 1 is the grown lion, 2 the lioness, 3 the cub, 4 and 5 the grown
    // zebras. Reordering the rows breaks those numbers.
    TableImage models(
        "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,PX:N:6.1,PY:N:6.1,PZ:N:6.1,"
        "SWIM:C:1,N2:N:6.2\n"
        "AFRLION,M,A,2,2,7,lion,0,0,0,N,\nAFRLION,F,A,2,2,7,lioness,0,0,0,N,\nAFRLION,M,B,1,1,3,cub,0,0,0,N,\n"
        "ZEBRA,M,A,2,2,5,zebra,0,0,0,N,\nZEBRA,F,A,2,2,5,zebra,0,0,0,N,\n");
    model_species_res.load(models.table);
    // The whole struct is kept, not just the fields changed below, so the teardown can restore it
    // in one assignment.
    kept = unit_constants;
    AnimalSettings& k = unit_constants.animal;
    // Equal lower and upper factors take the chance out of inheritance: a child gets exactly its
    // parents' mean, and the tests can expect exact values.
    k.strrmin = k.strrmax = k.fierrmin = k.fierrmax = k.actrmin = k.actrmax = 1.0f;
    k.playrmin = k.playrmax = k.trairmin = k.trairmax = 1.0f;
    // These divide a young animal's strength and fierceness: 60 becomes 15, and 16 becomes 8.
    k.strconst = 4.0f, k.fieconst = 2.0f;
    capacity = firm_constants.profile_capacity;
    firm_constants.profile_capacity = 3;
    today.day = dates.date_to_day_number(2004, 4, 1);
    // The hooks point at a member of the fixture, so the teardown has to unset them before the
    // fixture is destroyed.
    set_unit_hooks(&today);
  }
  void TearDown() override {
    animal_profile.clear();
    firm_constants.profile_capacity = capacity;
    unit_constants = kept;
    set_unit_hooks(nullptr);
    model_species_res.release();
    species_res.release();
  }
  // Years count as 365 days with no leap days, the same measure the adult's birth day is checked
  // with.
  std::int32_t years_ago(int years) const { return today.day - years * 365; }

  Today today;
  UnitConstants kept;
  std::int16_t capacity = 0;
};

// Values read from the model row are compared exactly; drawn ones can only be held to their range.
TEST_F(AnimalProfileTest, ANewRecordDrawsFromItsRangesOrInheritsAndAYoungOneIsWeaker) {
  AnimalRecord grown;
  // The animal is born today and is still adult: that comes from the age letter of model 2, not
  // from the birth day. With no parents, strength and activity are drawn.
  grown.init(2, -1, today.day, nullptr, nullptr);
  EXPECT_EQ(grown.subspecies, 1);
  EXPECT_EQ(grown.sex, 'F');
  EXPECT_EQ(grown.adult, 1);
  EXPECT_EQ(grown.health, 1);
  EXPECT_FLOAT_EQ(grown.values[AnimalRecord::CONDITION], 100.0f);
  EXPECT_FLOAT_EQ(grown.values[AnimalRecord::MODEL_VALUE], 7.0f);
  EXPECT_GE(grown.values[AnimalRecord::STRENGTH], 40.0f);
  EXPECT_LE(grown.values[AnimalRecord::STRENGTH], 60.0f);
  EXPECT_GE(grown.activity, 2);
  EXPECT_LE(grown.activity, 8);
  EXPECT_EQ(grown.name_number, 1);

  // Parents pass on the mean of their values (factor 1), kept within the
  // range; a young one has its strength and fierceness divided.
  UnitAnimal father, mother;
  father.serial = 11, mother.serial = 12;
  father.strength = 100.0f, mother.strength = 80.0f;  // mean 90: held at 60
  // The mean of 16 lies inside 10 to 30, so the range leaves it alone, unlike the strength.
  father.fierceness = 12.0f, mother.fierceness = 20.0f;
  father.activeness = 4, mother.activeness = 6;
  AnimalRecord cub;
  cub.init(3, 0, today.day, &father, &mother);
  EXPECT_EQ(cub.adult, 0);
  // The result of 15 lies below the range's minimum of 40, so the range is applied first and the
  // division after it. The other way round, 90 / 4 = 22.5 would be raised to 40.
  EXPECT_FLOAT_EQ(cub.values[AnimalRecord::STRENGTH], 60.0f / 4.0f);
  EXPECT_FLOAT_EQ(cub.values[AnimalRecord::FIERCENESS], 16.0f / 2.0f);
  // Activity is the plain mean of 4 and 6: being young does not divide it.
  EXPECT_EQ(cub.activity, 5);
  EXPECT_EQ(cub.first_parent_serial, 11);
  EXPECT_EQ(cub.second_parent_serial, 12);
}

TEST_F(AnimalProfileTest, TheDisplayNameIsTheOwnNameTheTablesOrTheGeneratedOne) {
  AnimalRecord r;
  r.subspecies = 1;
  r.name_number = 7;
  EXPECT_STREQ(r.display_name(), "Lion 7");
  r.set_name(std::string(40, 'x').c_str());
  EXPECT_EQ(std::string(r.display_name()), std::string(32, 'x')) << "names are cut to 32";
  // With neither an own name nor a number the result is an empty string, not a null pointer.
  r.name.clear();
  r.name_number = 0;
  EXPECT_STREQ(r.display_name(), "");
}

// A version-24 tail with every field set, text fields zero-padded.
std::vector<std::uint8_t> tail_v24() {
  AnimalRecord r = AnimalRecord::zeroed();
  // Each value differs (1.5, 3, 4.5 and so on), so two swapped fields cannot pass unnoticed.
  for (int i = 0; i < AnimalRecord::VALUE_COUNT; ++i) r.values[i] = 1.5f * static_cast<float>(i + 1);
  r.activity = 6, r.playfulness = 3, r.trainability = 20.0f, r.training_level = 4.0f;
  // The five reputations also differ, which lets the tests of older tails tell a field read from
  // the wrong place.
  r.advertising_reputation = 1, r.advertising_budget = 2, r.sales_reputation = 3, r.performance_reputation = 4;
  r.seen_reputation = 5;
  r.name_number = 9;
  r.health = 3;
  r.set_name("Leo");
  ZooFileOut out;
  r.write(out);
  return out.bytes;
}

// Equal bytes alone would not show a mistake made alike in reading and writing, so some fields are
// also checked by value.
TEST_F(AnimalProfileTest, AVersion24TailRoundTripsByteForByte) {
  const std::vector<std::uint8_t> bytes = tail_v24();
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(AnimalRecord::FILE_SIZE));
  ReadStream stream;
  stream.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  ZooFileIn in(stream);
  AnimalRecord r;
  r.read(in);
  EXPECT_EQ(r.health, 3);
  EXPECT_EQ(r.name, "Leo");
  EXPECT_FLOAT_EQ(r.seen_reputation, 5.0f);
  ZooFileOut again;
  r.write(again);
  EXPECT_EQ(again.bytes, bytes);
}

TEST_F(AnimalProfileTest, OlderTailsLackTheSeenReputationOrTheNameNumbers) {
  std::vector<std::uint8_t> v24 = tail_v24();
  // Version 20: the seen reputation (bytes 70 to 73, before the name numbers) is not there.
  std::vector<std::uint8_t> v20 = v24;
  // The end of the erased range is exclusive: bytes 70 to 73 go, one float.
  v20.erase(v20.begin() + 70, v20.begin() + 74);
  ASSERT_EQ(v20.size(), static_cast<std::size_t>(AnimalRecord::FILE_SIZE_V18));
  ReadStream s20;
  s20.open_memory(v20.data(), static_cast<std::uint32_t>(v20.size()));
  ZooFileIn in20(s20);
  AnimalRecord r20;
  // A reader that still took the four absent bytes would run past the end of this shorter tail.
  r20.read_middle(in20);
  EXPECT_FALSE(in20.damaged());
  EXPECT_FLOAT_EQ(r20.performance_reputation, 4.0f);
  EXPECT_FLOAT_EQ(r20.seen_reputation, 0.0f);
  // The number and the name lie after the gap, so their values prove that the reader closed up
  // over it.
  EXPECT_EQ(r20.name_number, 9);
  EXPECT_EQ(r20.name, "Leo");
  // Versions 7 to 17: all five reputations, no name numbers.
  std::vector<std::uint8_t> v17 = v24;
  // Bytes 74 to 77 go, the name numbers just ahead of the health text at 78. This tail is as long
  // as the version 20 one, so length cannot tell which reader fits; the version must.
  v17.erase(v17.begin() + 74, v17.begin() + 78);
  ReadStream s17;
  s17.open_memory(v17.data(), static_cast<std::uint32_t>(v17.size()));
  ZooFileIn in17(s17);
  AnimalRecord r17;
  r17.read_early(in17);
  EXPECT_FLOAT_EQ(r17.seen_reputation, 5.0f);
  EXPECT_EQ(r17.name_number, 0);
  EXPECT_EQ(r17.health, 3);
}

TEST_F(AnimalProfileTest, TailNamesAreTerminatedAndNameNumbersAndNamesChecked) {
  std::vector<std::uint8_t> bytes = tail_v24();
  std::fill(bytes.end() - AnimalRecord::NAME_FIELD, bytes.end(), 'A');  // no terminator
  bytes[74] = 0x39, bytes[75] = 0x30;                                  // name 12345: no such name
  // Health is stored as text. The 15 bytes are the 14 letters and the terminator, which ends the
  // text before what is left of the old one.
  std::memcpy(bytes.data() + 78, "HEALTH_UNKNOWN", 15);
  ReadStream stream;
  stream.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  ZooFileIn in(stream);
  AnimalRecord r;
  r.read(in);
  // The name fills its field to the last byte, so the reader has to stop at 32 characters by
  // itself.
  EXPECT_EQ(r.name, std::string(32, 'A'));
  EXPECT_EQ(r.name_id, 0) << "clamped to the empty name table";
  EXPECT_EQ(r.health, 0);
}

TEST_F(AnimalProfileTest, TheStoredRecordKeepsItsOffsets) {
  AnimalRecord r;
  r.init(1, 0, 1234, nullptr, nullptr);
  r.serial = 77, r.seen_reputation = 2.5f, r.name_id = 3;
  std::uint8_t bytes[AnimalRecord::RECORD_SIZE];
  r.write_bytes(bytes);
  EXPECT_EQ(bytes[6], 'M');
  // The low byte comes first: 1234 is 0x04D2, stored as D2 then 04.
  EXPECT_EQ(bytes[8] | bytes[9] << 8, 1234);
  EXPECT_EQ(bytes[96], 77);
  EXPECT_EQ(bytes[72], 3);
  AnimalRecord back;
  back.read_bytes(bytes);
  std::uint8_t again[AnimalRecord::RECORD_SIZE];
  back.write_bytes(again);
  // Name id 3 survives here although the name table is empty: this form keeps the id as stored,
  // where the map tail clamps it.
  EXPECT_EQ(0, std::memcmp(bytes, again, sizeof bytes));
}

// A stored record with values no animal holds (a hunger past 100, a value
// of 1e30, a birth day before the day numbers) reads back with them in the
// animal's ranges: the animal made from it must save what loads.
TEST_F(AnimalProfileTest, StoredValuesBeyondAnAnimalsRangesAreBroughtWithinThem) {
  TempRoot root;
  animal_profile.add_adult(1, 'M');
  AnimalRecord& r = *animal_profile.get(1);
  r.values[AnimalRecord::HUNGER] = 150.0f;
  r.values[AnimalRecord::MODEL_VALUE] = 1e30f;
  r.birth_day = -5;
  r.activity = 200;
  r.advertising_budget = -3.0f;
  {
    // The inner block ends the writer's life before the same file is opened for reading.
    File out;
    ASSERT_TRUE(out.create("ODD.BIN", true, true));
    ASSERT_TRUE(animal_profile.write(out));
  }
  // The list is emptied so that what is checked below can only have come from the file.
  animal_profile.clear();
  File in;
  ASSERT_TRUE(in.open_read("ODD.BIN", false, true));
  ASSERT_TRUE(animal_profile.read(in, nullptr));
  const AnimalRecord& back = *animal_profile.get(1);
  EXPECT_EQ(back.values[AnimalRecord::HUNGER], 100.0f);
  EXPECT_EQ(back.values[AnimalRecord::MODEL_VALUE], ACCOUNT_LIMIT);
  EXPECT_EQ(back.birth_day, 0);
  EXPECT_EQ(back.activity, 100);
  EXPECT_EQ(back.advertising_budget, 0.0f);
}

TEST_F(AnimalProfileTest, AtCapacityAnAddReturns0AndTheListIsUnchanged) {
  // An add returns the new animal's position, counted from 1, which leaves 0 free to mean that the
  // list is full.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(animal_profile.add_adult(1, 'M'), i);
  EXPECT_EQ(animal_profile.add_adult(2, 'F'), 0);
  EXPECT_EQ(animal_profile.add(1), 0);
  EXPECT_EQ(animal_profile.count(), 3);
  const AnimalRecord& lion = *animal_profile.get(1);
  EXPECT_EQ(lion.model, 1);
  EXPECT_EQ(lion.birth_day, today.day - 3 * 365) << "born its adult age ago";
  EXPECT_EQ(animal_profile.get(4), nullptr);
  animal_profile.remove(1);
  EXPECT_EQ(animal_profile.count(), 2);
}

TEST_F(AnimalProfileTest, TwoAgedAnimalsLeaveAtTwoMonthChanges) {
  animal_profile.add_adult(1, 'M');
  animal_profile.add_adult(2, 'F');
  animal_profile.add_adult(1, 'F');
  animal_profile.get(1)->birth_day = years_ago(20);
  animal_profile.get(1)->set_name("Old Leo");
  animal_profile.get(3)->birth_day = years_ago(16);
  // Animals 1 and 3 are both past 15 years, but one call removes a single animal, searching from
  // the end: number 3 goes now and number 1 at the next call.
  animal_profile.remove_aged();
  ASSERT_EQ(animal_profile.count(), 2);
  EXPECT_EQ(animal_profile.get(1)->birth_day, years_ago(20)) << "the last aged one goes first";
  animal_profile.remove_aged();
  ASSERT_EQ(animal_profile.count(), 1);
  // The zebra has moved down to position 1: a removal shifts the later animals, so positions must
  // not be kept across it.
  EXPECT_EQ(animal_profile.get(1)->subspecies, 2);
  animal_profile.remove_aged();
  EXPECT_EQ(animal_profile.count(), 1);
}

TEST_F(AnimalProfileTest, TheMissingSexIsChosenAndABreedingPairNeedsBoth) {
  animal_profile.add_adult(1, 'M');
  EXPECT_EQ(animal_profile.choose_sex(1), 'F');
  EXPECT_FALSE(animal_profile.has_breeding_pair(1));
  animal_profile.clear();
  animal_profile.add_adult(1, 'F');
  EXPECT_EQ(animal_profile.choose_sex(1), 'M');
  animal_profile.add_adult(1, 'M');
  EXPECT_TRUE(animal_profile.has_breeding_pair(1));
  EXPECT_FALSE(animal_profile.has_breeding_pair(2));
}

TEST_F(AnimalProfileTest, DatesMoveByTheDaysBetweenTheScenariosStarts) {
  std::string error;
  ASSERT_TRUE(scenario_res.add_script("SCENARIO6", "START_DATE 2004/4/1\n", error)) << error;
  ASSERT_TRUE(scenario_res.add_script("SCENARIO7", "START_DATE 2006/4/1\n", error)) << error;
  scenario_res.finish_scripts();
  animal_profile.add_adult(1, 'M');
  const std::int32_t born = animal_profile.get(1)->birth_day;
  // Nothing moves when both scenarios are the same or when one number is 0, which stands for no
  // scenario.
  animal_profile.shift_dates(6, 6);
  animal_profile.shift_dates(0, 7);
  EXPECT_EQ(animal_profile.get(1)->birth_day, born);
  animal_profile.shift_dates(6, 7);
  // From 1 April 2004 to 1 April 2006 is 730 days, as the leap day of 2004 falls before the first
  // start.
  EXPECT_EQ(animal_profile.get(1)->birth_day, born + 730);
  // The fixture's teardown leaves the scenarios alone, so the two scripts are dropped here.
  scenario_res.release();
}

// The saved game's section: block(2) the count, then per record block(108)
// and its name.
TEST_F(AnimalProfileTest, TheSavedSectionReadsBackAndBadOnesAreRefused) {
  TempRoot root;
  // A failed assertion inside this lambda leaves only the lambda; the test itself goes on.
  const auto save = [](const char* name) {
    File out;
    ASSERT_TRUE(out.create(name, true, true));
    ASSERT_TRUE(animal_profile.write(out));
  };
  save("EMPTY.BIN");
  // The length 4 is given because the text holds zero bytes, at which a plain literal would end.
  EXPECT_EQ(root.read("EMPTY.BIN"), std::string("\x02\x00\x00\x00", 4)) << "block(2) 0 alone";
  animal_profile.add_adult(1, 'M');
  animal_profile.add_adult(2, 'F');
  animal_profile.get(2)->set_name("Stripes");
  save("SAVED.BIN");
  const std::string bytes = root.read("SAVED.BIN");
  // The count's block takes 4 bytes, its length and its value. A record takes 2 + 108, and an
  // unnamed one 4 more for a block holding name length 0, so the second starts at 4 + 114 = 118. A
  // name adds a further block: 2 + 7 bytes for Stripes.
  constexpr std::size_t first = 4, second = first + 2 + 108 + 4;  // each record's block
  ASSERT_EQ(bytes.size(), second + 2 + 108 + 4 + 2 + 7);
  EXPECT_EQ(bytes[first + 2 + 68], 0) << "no own name";
  EXPECT_EQ(bytes[second + 2 + 68], 1) << "a presence value, not an address";
  const auto load = [&](const std::string& stored, const char** error) {
    root.write("LOAD.BIN", stored);
    File in;
    // The lambda returns a value, so the fatal form of the check, which returns nothing, would not
    // compile here.
    EXPECT_TRUE(in.open_read("LOAD.BIN", false, true));
    return animal_profile.read(in, error);
  };
  animal_profile.clear();
  ASSERT_TRUE(load(bytes, nullptr));
  ASSERT_EQ(animal_profile.count(), 2);
  EXPECT_EQ(animal_profile.get(2)->name, "Stripes");
  save("AGAIN.BIN");
  EXPECT_EQ(root.read("AGAIN.BIN"), bytes);

  // A variant past its model's skins is brought within them; a longer name
  // (never written by the game) is cut to 32 characters.
  std::string odd = bytes;
  // Byte 4 of the record holds the skin.
  odd[second + 2 + 4] = 9;
  // The 11 bytes replaced are the name length, the length of the text's block and the 7 letters.
  // Both lengths become 0x28, which is 40, so the file stays well formed and only the name is too
  // long.
  odd.replace(second + 2 + 108 + 2, 11, std::string("\x28\x00\x28\x00", 4) + std::string(40, 'n'));
  ASSERT_TRUE(load(odd, nullptr));
  EXPECT_EQ(animal_profile.get(2)->skin, 0) << "the zebra model has no skins of its own";
  EXPECT_EQ(animal_profile.get(2)->name, std::string(32, 'n'));

  struct Case {
    const char* why;
    std::size_t at;
    char value;
    std::size_t cut;
  };
  // Each case spoils one thing: a count of 9 against a capacity of 3, a high byte of 0x80 that
  // makes the count negative, subspecies 9 where two exist, or the last five letters of the final
  // name gone.
  const Case cases[] = {
      {"more animals than it may", 2, 9, 0},
      {"a negative count", 3, '\x80', 0},
      {"an unknown subspecies", first + 2, 9, 0},
      {"cut short", 0, 0, 5},
  };
  for (const Case& c : cases) {
    std::string bad = bytes;
    if (c.cut)
      bad.resize(bad.size() - c.cut);
    else
      bad[c.at] = c.value;
    const char* error = nullptr;
    EXPECT_FALSE(load(bad, &error)) << c.why;
    EXPECT_NE(error, nullptr) << c.why;
    // The short file fails only at its very end, after a good first record, so the list may be
    // replaced only once the whole section has been read.
    EXPECT_EQ(animal_profile.count(), 2) << "kept as it was: " << c.why;
  }
}

}  // namespace
