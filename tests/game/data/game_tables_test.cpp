// Persons and applicants, goods and sales, terrain, tips, awards, education
// and the economy constants on small tables built here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/app/config.h"
#include "engine/core/res_archive.h"
#include "game/animals/unit_animal.h"
#include "game/data/award_res.h"
#include "game/data/economy_constants.h"
#include "game/data/education_res.h"
#include "game/data/game_play_res.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/data/human_res.h"
#include "game/data/job_applicant.h"
#include "game/data/terrain_banks.h"
#include "game/data/terrain_res.h"
#include "game/data/tips_res.h"
#include "game/objects/item_res.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_constants.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

// The relation has a direction: 6 supervises 11, but 11 doesn't supervise 6. One kind may also
// have several supervisors, as 11 has 6 and 7.
TEST(HumanRes, SupervisionPairs) {
  const struct {
    int a, b;
    bool expected;
  } cases[] = {{6, 11, true}, {11, 6, false}, {2, 6, false}, {6, 2, true},  {10, 3, true},
               {5, 4, true},  {9, 8, true},   {8, 9, false}, {7, 11, true}, {5, 2, false}};
  for (const auto& c : cases) EXPECT_EQ(HumanRes::can_supervise(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(HumanRes, ApplicantsDrawFromTheirKindsScript) {
  datakit::ArchiveWriter writer(SHORT_NAME_ARCHIVE);
  // The lower-case max_feed must be recognised for the feed range to close at 40, and MIN_CLEANING
  // lies above MAX_CLEANING on purpose.
  const std::string script =
      "// keeper\r\nMIN_FEED 40\r\nmax_feed 40\r\nMIN_CLEANING 70\r\nMAX_CLEANING 20\r\n"
      "SALARY_100_FACTOR 5\r\nSALARY_MIN_FACTOR 1\r\nSALARY_MAX_FACTOR 1\r\n";
  writer.add("ZOOKEEP", {script.begin(), script.end()});
  const std::vector<std::uint8_t> image = writer.build();
  ShortResFile scripts;
  ASSERT_TRUE(scripts.open_memory(image.data(), image.size()));
  TableImage table("CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\nVISITOR,Visitor,1,0\nzookeep,Zoo Keeper,2,4\n");
  human_res.load(table.table, &scripts, nullptr);
  ASSERT_EQ(human_res.count(), 2);
  // The table spells this code in lower case, so the lookup ignores capitals.
  EXPECT_EQ(human_res.find("ZOOKEEP"), 2);
  EXPECT_EQ(human_res.record(2).footprint_size, 2);
  EXPECT_EQ(human_res.record(2).applicants_offered, 4);

  // The constants are global and shared with other tests, so they are saved before the weights
  // change.
  const UnitConstants saved = unit_constants;
  WorkerSettings& w = unit_constants.worker;
  // With weights of 1 the feed skill of 40 reaches the rating unscaled.
  w.zkskilca = w.zkskilcb = w.zkskilcc = w.zkskilcd = 1.0f;
  // Skills are drawn at random, so several draws are made to give the reversed cleaning range a
  // chance to leave its bounds.
  for (int i = 0; i < 20; ++i) {
    JobApplicant a;
    a.generate(PERSON_ZOO_KEEPER);
    EXPECT_FLOAT_EQ(a.skills[SKILL_FEED], 40.0f);  // an empty range gives its value
    EXPECT_GE(a.skills[SKILL_CLEANING], 20.0f);    // a reversed range stays between its ends
    EXPECT_LE(a.skills[SKILL_CLEANING], 70.0f);
    // The salary is 5 * 100 = 500; with both spread factors at 1 the random part cannot move it.
    EXPECT_FLOAT_EQ(a.salary, 500.0f);  // base factor 5, no skill factors, spread 1 to 1
    const float rating = a.rating();
    EXPECT_FLOAT_EQ(rating, 40.0f);
    a.skills[SKILL_CLEANING] += 10;
    EXPECT_FLOAT_EQ(a.rating(), rating);  // keepers are rated by their four keeper skills only
    StaffFields hired;
    // The kind is set before the skills are handed over. Cleaning is at least 30 by now, yet the
    // keeper ends up with 0 there, because it isn't a keeper's skill.
    hired.staff_kind = PERSON_ZOO_KEEPER;
    a.apply_to_person(hired);
    EXPECT_FLOAT_EQ(hired.skills[SKILL_FEED], 40.0f);
    EXPECT_FLOAT_EQ(hired.skills[SKILL_CLEANING], 0.0f);
  }
  // Only EXPECT checks stand between the saving and this line, so the constants are restored even
  // when one of them fails.
  unit_constants = saved;
  human_res.release();
}

TEST(HumanRes, ManagersResearchTheItemsOfTheirClassThatNeedIt) {
  // Definitions: 1 a fence needing research, 2 a fence that needs none, 3 a bench needing research.
  item_res.types.resize(4);
  // Definitions count from 1; index 0 is an unused placeholder in both arrays.
  const std::int16_t classes[] = {0, ITEM_CLASS_FENCE, ITEM_CLASS_FENCE, 12};
  const float speeds[] = {0, 2.0f, 0, 1.5f};
  for (int i = 1; i <= 3; ++i) {
    item_res.types[std::size_t(i)].item_class = classes[i];
    item_res.types[std::size_t(i)].research_speed = speeds[i];
  }
  // Reduces a manager's research list to its item numbers, because entries may be of other kinds
  // than RESEARCH_ITEM.
  const auto numbers = [](int kind) {
    std::vector<int> out;
    for (const ResearchEntry& e : JobApplicant::research_list(kind))
      if (e.kind == RESEARCH_ITEM) out.push_back(e.number);
    return out;
  };
  // Fence 2 shares the class of fence 1 but has a research speed of 0, so it is left out.
  EXPECT_EQ(numbers(PERSON_FACILITY_MANAGER), std::vector<int>{1});
  EXPECT_EQ(numbers(PERSON_SERVICE_MANAGER), std::vector<int>{3});
  EXPECT_TRUE(numbers(PERSON_ZOO_KEEPER).empty());
  item_res.release();
}

// The booking of a sale in the firm and group is the economy's test.
TEST(Goods, SalesBookIncomeAndCostAndSlotsStay) {
  TableImage table(
      "ITEM:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VAL:N:3,RS:N:10.2,"
      "RMIN:N:10.2,RMAX:N:10.2\n"
      ",food,CANDY,Candy,Sweet.,1,50,4,10,0,0,0\n,GIFT,stufatoy,Toy,Soft.,1,80,12,10,0,0,0\n"
      ",SNACK,NUTS,Nuts,,2,40,2,5,1.5,10,20\n");
  goods_res.load(table.table);
  // The kind is read without regard to capitals, and a word that names no known kind, such as
  // SNACK, becomes GOODS_OTHER.
  EXPECT_EQ(goods_res.record(1).kind, GOODS_FOOD);
  EXPECT_EQ(goods_res.record(3).kind, GOODS_OTHER);
  EXPECT_EQ(goods_res.record(3).level, 2);
  EXPECT_EQ(goods_res.record(3).rating, 40);
  EXPECT_TRUE(goods_res.has_value(3));
  // The toy is recognised by its code, stufatoy, here in row 2.
  EXPECT_EQ(goods_res.stuffed_toy(), 2);

  const float saved_share = unit_constants.visitor.bgoods_share;
  // A share of 0.25 makes the profit on a candy of price 4 exactly 1, while the revenue stays the
  // full 4.
  unit_constants.visitor.bgoods_share = 0.25f;
  sale_array.release();  // the slots below count from an empty list, as a new game's
  GoodsSale* candy = sale_array.add(7, 1, 0);
  EXPECT_FLOAT_EQ(candy->sell(), 4.0f);
  EXPECT_EQ(candy->sales, 1);
  EXPECT_FLOAT_EQ(candy->revenue, 4.0f);
  EXPECT_FLOAT_EQ(candy->profit, 1.0f);

  UnitAnimal lion;
  // The sale knows its animal by id only, so the lion must be registered in unit_array before a
  // toy of it is sold.
  lion.id = unit_array.add(&lion);
  unit_constants.animal.repuitsa = 2.0f;
  // Goods number 0 together with an animal's id means the stuffed toy of that animal; kind and
  // price 12 then come from goods record 2.
  GoodsSale* toy = sale_array.add(8, 0, lion.id);
  EXPECT_EQ(toy->kind(), GOODS_GIFT);
  EXPECT_FLOAT_EQ(toy->research_progress(), 100.0f);
  EXPECT_FALSE(toy->needs_research());
  EXPECT_FLOAT_EQ(toy->sell(), 12.0f);
  EXPECT_FLOAT_EQ(lion.sales_reputation, 2.0f) << "a toy sold raises the animal's sales reputation";
  // The array was given the address of a local object, so the lion is taken out before it goes out
  // of scope.
  unit_array.remove(lion.id);
  unit_constants = {};

  // Removing slot 3 of five leaves the others; the next addition takes slot 3.
  for (int i = 0; i < 3; ++i) sale_array.add(20 + i, 1, 0);
  // Candy and toy hold slots 1 and 2, and items 20, 21 and 22 took slots 3 to 5, so this drops
  // item 20.
  sale_array.remove(3);
  EXPECT_TRUE(sale_array.is_free(3));
  EXPECT_EQ(sale_array.get(4)->item, 21);
  EXPECT_EQ(sale_array.add(30, 1, 0)->slot, 3);
  EXPECT_EQ(sale_array.get(5)->item, 22);
  sale_array.release();
  EXPECT_EQ(sale_array.count(), 0);
  unit_constants.visitor.bgoods_share = saved_share;
  goods_res.release();
}

TEST(Economy, AnimalSaleValue) {
  EconomyConstants e;
  e.value_weight = 0.6f;
  e.health_weight = 0.4f;
  e.health_values[0] = 100;
  e.health_values[1] = 80;
  e.health_values[2] = 50;
  e.health_values[3] = 20;
  e.sick_resell_factor = 0.3f;
  // x = 50 * 0.6 + 80 * 0.4 = 62: (1000 - 600) * 0.62 + (1000 - 180) * 0.38.
  EXPECT_NEAR(e.animal_sale_value(1000, 600, 50, 2), 248.0f + 311.6f, 0.01f);
  // State 5 has no entry of its own and shares health_values[3] with state 4.
  EXPECT_FLOAT_EQ(e.health_value(5), 20.0f);  // the dead count as very sick
  EXPECT_FLOAT_EQ(e.health_value(0), 0.0f) << "no health state yet is worth nothing";
  EXPECT_FLOAT_EQ(e.health_value(6), 0.0f);
}

TEST(Economy, ConstantsReadIntegerHealthValuesAsWholeNumbers) {
  const std::string text =
      "{ECONCOST}\r\n[EDTERR]2.5\r\n[EDTEXT]1\r\n[ADDPATH]10\r\n[BOATTRAC]20\r\n"
      "{ECONMAIN}\r\n[MAITEM]1.5\r\n[MASBOAT]30\r\n[MALBOAT]60\r\n[MATRAIN]90\r\n"
      "{DELANIM}\r\n[aValueWe]0.6\r\n[aHealtWe]0.4\r\n[aHExecel]100\r\n[aHGood]80.7\r\n[aHSick]50\r\n"
      "[aHVSick]20\r\n[VSickRes]0.3\r\n";
  game_play_res.release();  // parsing adds to what is loaded: start from none
  ASSERT_TRUE(game_play_res.parse(text.data(), text.size())) << game_play_res.error();
  economy_constants_load();
  // The loaded constants are plain numbers in economy, so the texts can be released before the
  // checks.
  game_play_res.release();
  // The 80.7 in the text is cut to 80, not rounded to 81, while settings such as edit_terrain keep
  // their fraction.
  EXPECT_FLOAT_EQ(economy.health_values[1], 80.0f);
  EXPECT_FLOAT_EQ(economy.edit_terrain, 2.5f);
  EXPECT_FLOAT_EQ(economy.train_upkeep, 90.0f);
  EXPECT_FLOAT_EQ(economy.sick_resell_factor, 0.3f);
}

// Terrain classes GRASS and DIRT, one type, and two table terrains.
class TerrainTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // DIRT stands first, so it is class 1 and GRASS is class 2. Classes and types are loaded
    // before the terrains, whose rows name them by code and store their numbers.
    TableImage classes("CODE:C:12,NAME:C:32,BIOMES:C:64\nDIRT,Dirt,\nGRASS,Grass,\n");
    terrain_res.load_classes(classes.table);
    TableImage types("CODE:C:8,NAME:C:32,SHORT:C:6\nNATURAL,Natural,NAT\n");
    terrain_res.load_types(types.table);
    std::string error;
    // LAWN leaves its three flags blank to show the defaults, while EARTH sets each flag to the
    // opposite and writes its type in lower case.
    TableImage terrains(header() + "GRASS,NATURAL,LAWN,T_LAWN,Lawn,Lawn,,0,80,32,32,,,,,10,200,10\n" +
                        "DIRT,natural,EARTH,T_DEEP,Earth,Earth,Brown.,0,80,32,32,n,Y,N,,1,2,3\n");
    ASSERT_TRUE(terrain_res.load_terrains(terrains.table, error)) << error;
  }
  // The tables and the detail setting are global, so whatever a test adds or switches must be
  // undone for the next one.
  void TearDown() override {
    terrain_res.release();
    terrain_banks.release();
    config.terrain_large = 0;
  }
  static std::string header() {
    return "CLASS:C:12,TYPE:C:8,CODE:C:12,TEX:C:8,NAME:C:32,DISP:C:32,TEXT:C:128,FIRST:N:4,N1:N:3,N2:N:2,N3:"
           "N:2,"
           "F1:C:1,F2:C:1,F3:C:1,GRASS:C:32,R:N:3,G:N:3,B:N:3\n";
  }
};

TEST_F(TerrainTables, RowsReadTheirFlagsAndReferences) {
  ASSERT_EQ(terrain_res.count(), 2);
  EXPECT_EQ(terrain_res[1].terrain_class, 2);
  EXPECT_EQ(terrain_res[2].type, 1);
  EXPECT_EQ(terrain_res[1].flags, 1 | 4);  // blank: bits 0 and 2 set, bit 1 clear
  // The flags n, Y, N fill bits 0, 1 and 2 in that order, so only bit 1 is set.
  EXPECT_EQ(terrain_res[2].flags, 2);
  EXPECT_EQ(terrain_res[2].colour[2], 3);
  // The table has no column for the fourth colour value; it is filled in as 255.
  EXPECT_EQ(terrain_res[2].colour[3], 255);
  EXPECT_EQ(terrain_res[2].text, "Brown.");
  EXPECT_EQ(terrain_res.find_terrain_by_code("earth"), 2);
  EXPECT_EQ(terrain_res.find_terrain("LAWN"), 1);

  // Terrain numbers stay within 6 bits.
  std::string many = header();
  // Numbers start at 1 and 6 bits reach 63, so 64 rows are one too many even without the terrains
  // already loaded.
  for (int i = 0; i < 64; ++i)
    many += "GRASS,NATURAL,G" + std::to_string(i) + ",T,G,G,,0,80,32,32,,,,,1,1,1\n";
  TableImage table(many);
  std::string error;
  EXPECT_FALSE(terrain_res.load_terrains(table.table, error));
  EXPECT_NE(error, "");
}

TEST_F(TerrainTables, UserPicturesBecomeTerrains) {
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"GRASS-NONE-MYLAWN", true},
      {"grass-none-Other", true},
      {"NOCLASS-NONE-X", false},
      {"GRASSNONE", false},
      {"GRASS-NONE", false},
      {"..\\GRASS-NONE-X", false},
      {"GRASS-NONE-ABCDEFGHIJKLMNOPQRSTUV", false},  // 33 characters
  };
  // A name must have three parts joined by dashes, the first of them a known class in either case.
  // The path prefix fails because "..\GRASS" names no class, and the 33-character name because it
  // is too long.
  for (const auto& c : cases) EXPECT_EQ(terrain_res.add_user_terrain(c.name), c.accepted) << c.name;
  ASSERT_EQ(terrain_res.count(), 4);
  const Terrain& t = terrain_res[3];
  EXPECT_EQ(t.number, 3);
  EXPECT_EQ(t.terrain_class, 2);
  // NONE isn't in the type table, yet the terrain is accepted and gets type 1.
  EXPECT_EQ(t.type, 1);
  EXPECT_STREQ(t.code, "MYLAWN");
  EXPECT_STREQ(t.name, "GRASS-NONE-MYLAWN");
  EXPECT_EQ(t.grass_script, 0);
  // A user terrain has the same flags as a table row that leaves them blank.
  EXPECT_EQ(t.flags, 1 | 4);
  // The AND of the four values is 255 only if each of them is 255.
  EXPECT_EQ(t.colour[0] & t.colour[1] & t.colour[2] & t.colour[3], 255);
  EXPECT_EQ(t.value1, 80);

  // No terrain number beyond 63.
  for (int i = terrain_res.count(); i < TerrainRes::MAX_TERRAINS; ++i)
    ASSERT_TRUE(terrain_res.add_user_terrain(("GRASS-NONE-U" + std::to_string(i)).c_str()));
  // This name is well formed, so only the full table can be the reason for its refusal.
  EXPECT_FALSE(terrain_res.add_user_terrain("GRASS-NONE-LAST"));
  EXPECT_EQ(terrain_res.count(), TerrainRes::MAX_TERRAINS);
}

TEST_F(TerrainTables, UserPicturesAreListedFromTheirFolder) {
  TempRoot root;
  // The files hold just two bytes, which is enough because terrains are made from the file names,
  // not from the picture.
  root.write("USERDATA/TERRAIN/GRASS-NONE-FIRST.bmp", "BM");
  root.write("USERDATA/TERRAIN/DIRT-NONE-SECOND.bmp", "BM");
  root.write("USERDATA/TERRAIN/nodash.bmp", "BM");
  root.write("USERDATA/GRASS-NONE-OUTSIDE.bmp", "BM");
  terrain_res.add_user_terrains();
  ASSERT_EQ(terrain_res.count(), 4);
  std::vector<std::string> codes = {terrain_res[3].code, terrain_res[4].code};
  // The order in which a folder lists its files isn't fixed, so the codes are sorted before
  // comparing.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"FIRST", "SECOND"}));
}

TEST_F(TerrainTables, TexturesComeFromTheBanksOfTheDetailSetting) {
  const std::string layout = "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,W:N:4,H:N:4\n";
  TableImage high(layout + "T_DEEP,DEEPH,-1,-1,-1,-1,0,504,504\n");
  TableImage low(layout + "t_lawn,LAWN,-1,-1,-1,-1,0,248,248\n");
  // Each texture stands in one bank only, so a hit shows which bank was searched: T_DEEP in 3,
  // t_lawn in 9, the latter found despite its lower case.
  terrain_banks.load(3, high.table);
  terrain_banks.load(9, low.table);
  EXPECT_EQ(terrain_texture_of(terrain_res[2]), nullptr);  // only in TERRAIN3, and the setting is off
  const TerrainBankPart* lawn = terrain_texture_of(terrain_res[1]);
  ASSERT_NE(lawn, nullptr);
  EXPECT_STREQ(lawn->texture_name, "LAWN");
  config.terrain_large = 1;
  // The earlier lookup of this terrain found nothing; that result must not be remembered, or the
  // changed setting would have no effect.
  const TerrainBankPart* deep = terrain_texture_of(terrain_res[2]);
  ASSERT_NE(deep, nullptr);
  EXPECT_STREQ(deep->texture_name, "DEEPH");
  EXPECT_EQ(terrain_texture_of(terrain_res[2]), deep);  // kept
}

TEST(Tips, DueTipsSuitTheGame) {
  TableImage types("CODE:C:8,NAME:C:64\nGENERAL,Any\nSCENARIO,Scenario\nFREEGAME,Free\n");
  TableImage tips(
      "TYPE:C:8,FIRST:N:2,TEXT:C:200\n"
      "GENERAL,0,One\nSCENARIO,0,Two\nFREEGAME,0,Three\nGENERAL,5,Four\ngeneral,0,Five\nGENERAL,0,\n");
  TipsRes res;
  res.load_types(types.table);
  res.load_tips(tips.table);
  EXPECT_EQ(res.tip(5).type, 0);  // tip types match capitals exactly
  // Lists the tip numbers in slot order, from slot 1 up, passing over freed slots.
  const auto pending_numbers = [](const PendingTips& p) {
    std::vector<int> n;
    for (int slot = 1; slot <= p.count(); ++slot)
      if (!p.is_free(slot)) n.push_back(p.get(slot)->tip);
    return n;
  };
  PendingTips free_game;
  res.collect_due_tips(free_game, 0);
  // Tip 5 has no valid type and is still shown, tip 6 is dropped for its empty text, and tip 4 has
  // to wait because its FIRST is 5.
  EXPECT_EQ(pending_numbers(free_game), (std::vector<int>{1, 3, 5}));
  EXPECT_TRUE(free_game.new_tips);

  PendingTips scenario;
  res.collect_due_tips(scenario, 4);
  EXPECT_EQ(pending_numbers(scenario), (std::vector<int>{1, 2, 5}));
  // Tip 4 becomes due at 5 and goes behind the earlier ones. The second call must add nothing,
  // since tips already pending are not collected again.
  res.collect_due_tips(scenario, 5);
  res.collect_due_tips(scenario, 5);
  EXPECT_EQ(pending_numbers(scenario), (std::vector<int>{1, 2, 5, 4}));
  EXPECT_EQ(scenario.get(4)->slot, 4);
  EXPECT_EQ(scenario.get(4)->read, 0);
}

TEST(CodeReferences, CodesNamingNoRecordStoreZero) {
  AwardRes awards;
  TableImage groups("CODE:C:8,NAME:C:32\nANIMALS,Animal Awards\n");
  TableImage classes("GROUP:C:8,CODE:C:8,NAME:C:32\nanimals,WELFARE,Welfare\nNOGROUP,ODD,Odd\n");
  TableImage types("CODE:C:8,NAME:C:48\nGOLD,Gold\n");
  TableImage list(
      "CLASS:C:8,TYPE:C:8,CODE:C:8,NAME:C:48,VALUE:N:10.2\nWELFARE,GOLD,HAPPY,Happy,100\nODD,TIN,TINNY,Tin,"
      "1\n");
  // Groups, classes and types are loaded before the awards, because each code is turned into a
  // number against the tables already present.
  awards.load_groups(groups.table);
  awards.load_classes(classes.table);
  awards.load_types(types.table);
  awards.load_awards(list.table);
  EXPECT_EQ(awards.award_class(1).group, 1);
  EXPECT_EQ(awards.award_class(2).group, 0);
  // The award list has no group column; the group comes from the award's class, WELFARE, which
  // belongs to group 1.
  EXPECT_EQ(awards.award(1).group, 1);
  EXPECT_FLOAT_EQ(awards.award(1).value, 100.0f);
  EXPECT_EQ(awards.award(2).type, 0);
  EXPECT_EQ(awards.find_award("happy"), 1);

  EducationRes education;
  TableImage kinds("CODE:C:8,NAME:C:24\nTALK,Talks\n");
  TableImage programmes(
      "TYPE:C:8,CODE:C:8,NAME:C:40,DESC:C:160,DUR:N:4,VAL:N:4,RS:N:11.2,RMIN:N:11.2,RMAX:N:11.2\n"
      "talk,HABITAT,Habitats,,30,12,0,0,0\nSHOW,FEED,Feeding,,45,20,1,100,200\n");
  education.load_types(kinds.table);
  education.load(programmes.table);
  EXPECT_EQ(education.record(1).type, 1);
  EXPECT_EQ(education.record(2).type, 0);
  EXPECT_EQ(education.record(1).duration, 30);
  EXPECT_EQ(education.record(1).education_value, 12);
  // The result doesn't follow the VAL column: this programme has 12 there, but its RS, RMIN and
  // RMAX are 0, where the second has 1, 100 and 200.
  EXPECT_FALSE(education.has_value(1));
  EXPECT_TRUE(education.has_value(2));
}

}  // namespace
