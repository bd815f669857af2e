// Subspecies scripts, relations and diseases on small tables built here.
#include "game/data/species_res.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/res_archive.h"
#include "game/data/disease_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "tests/support/table_image.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Two bears: GRIZZLY with a full script, POLAR with its ages only.
class SpeciesTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // Item kinds 1 to 4 by name; definitions 30 and 40 of kinds 3 and 4.
    item_res.kinds.resize(5);
    const char* kinds[] = {"", "Rock", "Log", "Tree", "Meat"};
    for (int k = 1; k <= 4; ++k) std::strcpy(item_res.kinds[std::size_t(k)].name, kinds[k]);
    item_res.types.resize(41);
    item_res.types[30].kind = 3;
    item_res.types[40].kind = 4;
    // Fence posts of strengths 70, 85 and 85, and a fence stronger than them all.
    const int strengths[] = {0, 70, 85, 85, 99};
    for (int i = 1; i <= 4; ++i) {
      item_res.types[std::size_t(i)].kind = i == 4 ? ITEM_KIND_FENCE : ITEM_KIND_FENCE_POST;
      item_res.types[std::size_t(i)].physical_resistance = static_cast<std::uint8_t>(strengths[i]);
    }
    TableImage classes("CODE:C:12,NAME:C:32,BIOMES:C:64\nDIRT,Dirt,\nGRASS,Grass,\n");
    terrain_res.load_classes(classes.table);
    TableImage types("CODE:C:8,NAME:C:32\nMAMMAL,Mammals\nBIRD,Birds\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nMAMMAL,BEAR,Bear\n");
    species_res.load_species(species.table);

    datakit::ArchiveWriter writer(SHORT_NAME_ARCHIVE);
    std::string grizzly =
        "// the grizzly\r\n"
        "LIKE_TERRAIN 30 grass\r\nLIKE_TERRAIN 10 DIRT\r\n"
        "LIKE_ITEM 1 0 Rock\r\nLIKE_ITEM BY_COUNT 1 5 Log\r\nlike_item 2 0 Tree\r\n"
        "START_MATING_MONTH 11\r\nEND_MATING_MONTH 2\r\nSLEEP_HOURS_PER_DAY 8\r\n"
        "ADULT_AGE 1 # growing up\r\nMAX_AGE 10\r\nMAX_STRENGTH 80\r\nSTAMINA_INCREMENT_MULTIPLIER 500\r\nUNKNOWN_WORD 7\r\n";
    for (int i = 0; i < 8; ++i) grizzly += "FOOD 10 Meat\r\n";
    writer.add("GRIZZLY", bytes(grizzly));
    writer.add("POLAR", bytes("ADULT_AGE 2\r\nMAX_AGE 30\r\nMAX_STRENGTH 90\r\n"));
    script_image = writer.build();
    ASSERT_TRUE(scripts.open_memory(script_image.data(), script_image.size()));

    TableImage subspec(
        "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
        "BEAR,grizzly,Grizzly,,N,,\nBEAR,POLAR,Polar,,y,,\n");
    SpeciesSettings settings;
    settings.min_growth_months = 12;
    settings.max_growth_months = 24;
    settings.min_max_age = 10;
    settings.max_max_age = 30;
    species_res.load_subspecies(subspec.table, &scripts, nullptr, settings);
  }
  void TearDown() override {
    species_res.release();
    terrain_res.release();
    item_res.release();
  }

  std::vector<std::uint8_t> script_image;
  ShortResFile scripts;
};

TEST_F(SpeciesTables, ScriptsFillTheSubspecies) {
  ASSERT_EQ(species_res.subspecies_count(), 2);
  const Subspecies& g = species_res.subspecies(1);
  EXPECT_EQ(g.species, 1);
  EXPECT_EQ(species_res.find_subspecies("GRIZZLY"), 1);
  // Shares and weights are normalised.
  ASSERT_EQ(g.like_terrain_count, 2);
  EXPECT_EQ(g.like_terrain[0].terrain_class, 2);
  EXPECT_FLOAT_EQ(g.like_terrain[0].share, 0.75f);
  EXPECT_FLOAT_EQ(g.like_terrain[1].share, 0.25f);
  ASSERT_EQ(g.like_item_count, 3);
  EXPECT_FLOAT_EQ(g.like_item[0].weight, 25.0f);
  EXPECT_FLOAT_EQ(g.like_item[1].weight, 25.0f);
  EXPECT_FLOAT_EQ(g.like_item[2].weight, 50.0f);
  EXPECT_FALSE(g.like_item[0].by_count());
  EXPECT_TRUE(g.like_item[1].by_count());
  EXPECT_EQ(g.like_item[1].kind(), 2);
  EXPECT_FLOAT_EQ(g.like_item[1].second, 5.0f);
  EXPECT_EQ(g.like_item_index(3), 3);
  EXPECT_EQ(g.like_item_index(4), 0);
  EXPECT_EQ(g.food_index(40), 1);  // definition 40 is of kind 4
  EXPECT_EQ(g.food_index(30), 0);
  // Rates and scaled values.
  EXPECT_FLOAT_EQ(g.sleep_gain_rate, 100.0f / 960.0f);
  EXPECT_FLOAT_EQ(g.sleep_loss_rate, 100.0f / 480.0f);
  EXPECT_FLOAT_EQ(g.stamina_increment_multiplier, 0.5f);
  // A food list longer than its seven places is cut, with a warning.
  EXPECT_EQ(g.food_count, Subspecies::FOOD_SLOTS);
  ASSERT_EQ(species_res.warnings().size(), 1u);
  EXPECT_NE(species_res.warnings()[0].find("FOOD"), std::string::npos);
  // Ages rescaled onto 1-2 years (adult) and 10-30 years (maximum).
  EXPECT_FLOAT_EQ(g.adult_age, 1.0f);
  const Subspecies& p = species_res.subspecies(2);
  EXPECT_FLOAT_EQ(p.adult_age, 2.0f);
  EXPECT_FLOAT_EQ(p.max_age, 30.0f);
  EXPECT_FLOAT_EQ(p.old_age(), 24.0f);
  // The rare flag; a subspecies without script lines keeps the whole year for mating.
  EXPECT_TRUE(p.rare());
  EXPECT_EQ(p.rarity, 100);
  EXPECT_FALSE(species_res.is_researchable(2));
  EXPECT_TRUE(p.in_mating_season(6));
}

TEST_F(SpeciesTables, TheRecommendedFenceIsTheWeakestPostThatHolds) {
  // Strength 80: the posts of 85, the later one; strength 90: no post holds (the fence does not count).
  EXPECT_EQ(species_res.subspecies(1).recommended_fence, 3);
  EXPECT_EQ(species_res.subspecies(2).recommended_fence, 0);
}

TEST_F(SpeciesTables, MatingSeasonsWrapOverTheNewYear) {
  const Subspecies& g = species_res.subspecies(1);
  Subspecies april{};
  april.mating_start = april.mating_end = 4;
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(g.in_mating_season(month), month >= 11 || month <= 2) << month;
    EXPECT_EQ(april.in_mating_season(month), month == 4) << month;
  }
}

TEST_F(SpeciesTables, RelationsSkipCodesThatNameNoSubspecies) {
  // Before the matrix is loaded, and outside the table, there is no relation.
  EXPECT_EQ(species_res.relation_of(1, 2), RELATION_NONE);
  EXPECT_EQ(species_res.relation_of(0, 1), RELATION_NONE);
  EXPECT_EQ(species_res.relation_of(1, 3), RELATION_NONE);
  TableImage relations(
      "ROW:C:20,C1:C:10,C2:C:10\n"
      "CODES,GRIZZLY,GHOST\n-,-,-\n"
      "grizzly,kill,KILL\nNOBODY,OK,OK\n");
  species_res.load_relations(relations.table);
  EXPECT_EQ(species_res.relation_of(1, 1), RELATION_KILL);
  EXPECT_FALSE(species_res.kills(1, 1));
  EXPECT_EQ(species_res.relation_of(1, 2), RELATION_NONE);
  EXPECT_EQ(species_res.relation_of(2, 1), RELATION_NONE);
  EXPECT_EQ(species_res.warnings().size(), 3u);  // the cut food list, the column and the row

  TableImage polar_row("ROW:C:20,C1:C:10,C2:C:10\nCODES,GRIZZLY,POLAR\n-,-,-\nPOLAR,KILL_BY,DONT_LIKE\n");
  species_res.load_relations(polar_row.table);
  EXPECT_EQ(species_res.relation_of(2, 1), RELATION_KILL_BY);
  EXPECT_EQ(species_res.relation_of(2, 2), RELATION_DONT_LIKE);
}

TEST_F(SpeciesTables, DiseasesArePickedByWeightAmongThoseThatFit) {
  const std::string header =
      "CODE:C:8,NAME:C:64,CAT:C:8,WEIGHT:N:3,FATAL:C:1,CONTAG:C:1,RS:N:11.2,RMIN:N:11.2,RMAX:N:11.2,"
      "TYPES:C:40,SUBS:C:240,TEXT:C:128\n";
  TableImage table(header +
                   "COLD,Cold,ILLNESS,1,N,y,0,0,0,,GRIZZLY,\n"
                   "FLU,Flu,,3,Y,N,1.5,10,20,BIRD    MAMMAL,,A fever.\n"
                   "SCURVY,Scurvy,nutritio,5,N,N,0,0,0,,POLAR,\n");
  DiseaseRes diseases;
  diseases.load(table.table);
  ASSERT_EQ(diseases.count(), 3);
  const DiseaseEntry& flu = diseases.record(2);
  EXPECT_EQ(flu.flags, DiseaseEntry::FATAL);
  EXPECT_EQ(diseases.record(1).flags, DiseaseEntry::CONTAGIOUS);
  EXPECT_EQ(flu.species_types.size(), 2u);
  EXPECT_TRUE(flu.subspecies.empty());
  EXPECT_EQ(flu.text, "A fever.");
  EXPECT_TRUE(diseases.record(1).text.empty());
  EXPECT_EQ(diseases.record(3).category, DISEASE_NUTRITION);
  EXPECT_TRUE(diseases.has_value(2));
  EXPECT_EQ(diseases.find("flu"), 2);
  // A listed species type covers every subspecies of it.
  EXPECT_TRUE(flu.affects_species(2));

  // Weights 1 and 3 in that order: draws 1-3 give the second, 4 the first.
  for (int draw = 1; draw <= 4; ++draw)
    EXPECT_EQ(diseases.choose(1, DISEASE_ILLNESS,
                              [&](int total) {
                                EXPECT_EQ(total, 4);
                                return draw;
                              }),
              draw <= 3 ? 2 : 1)
        << draw;
  EXPECT_EQ(diseases.pick(1, DISEASE_NUTRITION), 0);
  EXPECT_EQ(diseases.pick(2, DISEASE_NUTRITION), 3);
  EXPECT_EQ(diseases.pick(1, DISEASE_POOR_ENVIRONMENT), 0);
}

}  // namespace
