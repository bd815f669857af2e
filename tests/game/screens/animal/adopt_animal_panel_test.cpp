// The adoption screen on a small zoo: the catalogue by sex, research and
// skins, its order and scrolling, the choice kept across a change of sex,
// stepping with "[" and "]", tutorial lesson 2's limits, confirming into the
// placement mode, and the preference page's words, counts and fence.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/animal/adopt_animal_panel.h"
#include "game/screens/animal/preference_page.h"
#include "game/view/zoo_view.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// These are the positions, counted from 1, of the rows in the subspecies table that SetUp loads;
// changing the order there changes the meaning of these numbers.
constexpr std::int16_t ZEBRA = 1, GIRAFFE = 2, OKAPI = 3;
constexpr float ZEBRA_PRICE = 1500.0f;

// A failed read is reported with the layout's name but does not stop the caller, and the layout is
// marked as loaded in either case.
void read_adoption_layout(InterfaceLayout& layout, const char* name) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/sets/interfac/" + name + ".csv", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  TableImage table(s.str());
  EXPECT_TRUE(layout.read_table(table.table)) << name;
  layout.loaded = 1;
}

// The panel, the zoo view, the species and model tables and the tutorial are all globals. SetUp
// therefore builds the whole state before each test, and TearDown has to undo all of it, or the
// next test would start with leftovers.
class AdoptAnimalPanelTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    // The layout is copied before set_display_mode replaces it; TearDown puts this copy back as
    // its last act.
    saved_layout = screen_layout;
    set_display_mode(0);
    scripted::reset();
    read_adoption_layout(layout_animalin, "animalin");
    read_adoption_layout(layout_adoptin, "adoptin");
    make_zoo(40, {});
    TableImage types("CODE:C:8,NAME:C:32\nHOOF,Hoofed\n");
    // The loading order matters: a species names its type, a subspecies names its species and a
    // model names its subspecies, so each table needs the one before it.
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nHOOF,ZEBRA,Zebra\nHOOF,GIRAFFE,Giraffe\nHOOF,OKAPI,Okapi\n");
    species_res.load_species(species.table);
    // Names out of table order, to see the catalogue sort them.
    TableImage subspecies(
        "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
        "ZEBRA,ZEBRA,zebra,,,,\nGIRAFFE,GIRAFFE,Giraffe,,,,\nOKAPI,OKAPI,Okapi,,,,\n");
    species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
    TableImage no_relations("ROW:C:20\n");  // every pair unrelated
    species_res.load_relations(no_relations.table);
    species_res.subspecies(ZEBRA).price = ZEBRA_PRICE;
    // The loop clears the research speed for all three, okapi included, so okapi's own value has
    // to be set after it.
    for (std::int16_t s = 1; s <= 3; ++s) species_res.subspecies(s).research_speed = 0.0f;  // needs no research
    // Okapi is being researched: not adoptable yet.
    species_res.subspecies(OKAPI).research_speed = 1.0f;
    // Zebra has an adult of each sex and a young male, giraffe an adult of each sex, and okapi a
    // male only. The tests on changing sex rely on these gaps.
    TableImage models(
        "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,PX:N:6.1,PY:N:6.1,PZ:N:6.1,"
        "SWIM:C:1,N2:N:6.2\n"
        "ZEBRA,M,A,1,1,5,zebra,0,0,0,N,\nZEBRA,F,A,1,1,5,zebra,0,0,0,N,\nZEBRA,M,B,1,1,5,zebra_b,0,0,0,N,\n"
        "GIRAFFE,M,A,1,1,5,giraffe,0,0,0,N,\nGIRAFFE,F,A,1,1,5,giraffe,0,0,0,N,\n"
        "OKAPI,M,A,1,1,5,okapi,0,0,0,N,\n");
    model_species_res.load(models.table);
    zoo_view.zoo_id = zoo->id;
    tutorial_state.clear();
    // init comes last, when the layouts, the tables and the zoo it may draw on are all in place.
    // ASSERT ends SetUp if the panel cannot be made.
    ASSERT_EQ(adopt_animal_panel.init(), 1);
  }
  // The popup and the panel are closed while everything they show still exists. The zoo view is
  // then detached from its zoo and its undo command, the base fixture is torn down, and the
  // species and model tables are released only after that.
  void TearDown() override {
    popup_box.close();
    adopt_animal_panel.hide();
    adopt_animal_panel.deinit();
    zoo_view.set_undo_command(nullptr, 0);
    zoo_view.zoo_id = 0;
    tutorial_state.stop();
    tutorial_state.clear();
    ZooEditFixture::TearDown();
    model_species_res.release();
    species_res.release();
    layout_animalin.free();
    layout_adoptin.free();
    scripted::reset();
    screen_layout = saved_layout;
  }

  AdoptConfirmPanel& catalogue() { return adopt_animal_panel.confirm; }
  void open() {
    adopt_animal_panel.show();
    // Both panels have their slide state zeroed by hand, so that one frame is enough and no test
    // has to wait for an opening movement.
    adopt_animal_panel.slide_state = catalogue().slide_state = 0;
    frame();
  }
  void frame() {
    adopt_animal_panel.process();
    adopt_animal_panel.draw();
  }
  // The catalogue's entries as "name/skin".
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (std::int32_t n = 1; n <= catalogue().count(); ++n) {
      const AdoptionEntry& e = *catalogue().entry(n);
      // An entry holds a model record's index, not a subspecies, so the name is found in two
      // steps: entry to record, record to subspecies.
      const ModelSpeciesRecord& r = model_species_res.record(e.record);
      out.push_back(std::string(species_res.subspecies(r.subspecies).name) + "/" + std::to_string(e.skin));
    }
    return out;
  }
  // The press and the release each get their own input pass at the button's middle. The button is
  // written to again between them, so it must survive the first pass; after the release it is not
  // touched, so a click may rebuild the list it belongs to.
  void click(Button& b, int clicks = 1) {
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    // The button is marked as drawn by hand before each half, so a click does not depend on a draw
    // having come just before it.
    b.drawn = 1;
    scripted::press(x, y, 1, clicks);
    adopt_animal_panel.process_input(false);
    b.drawn = 1;
    scripted::release(x, y);
    adopt_animal_panel.process_input(false);
    scripted::idle();
  }
  UnitAnimal* giraffe_in_zoo(char sex) {
    AnimalRecord record;
    record.subspecies = GIRAFFE;
    record.adult = 1;
    record.sex = sex;
    // Each animal is put two further along than the last, at 2, 4, 6 and so on, so that they do
    // not share a place. A refusal comes back as null, which callers have to check.
    Unit* unit = zoo->add_animal(2 + 2 * zoo->animal_count(), 30, record, false);
    return unit ? unit->as_animal() : nullptr;
  }

  ScreenLayout saved_layout;
};

TEST_F(AdoptAnimalPanelTest, TheCatalogueListsResearchedAdultsOfTheSexWithTheirSkinsByName) {
  // A skin finds its model by the front part of its name: zebra_stripes goes to the model zebra,
  // and so to both the male and the female record.
  model_species_res.add_user_skin("zebra_stripes");
  model_species_res.add_user_skin("zebra_spots");
  open();
  EXPECT_EQ(listed(), (std::vector<std::string>{"Giraffe/0", "zebra/0", "zebra/1", "zebra/2"}))
      << "two skins give three tiles; no babies, no okapi under research";
  EXPECT_EQ(catalogue().selected_entry, 1);
  EXPECT_EQ(adopt_animal_panel.selected_model, model_species_res.find(GIRAFFE, 'M', 'A'));
  // The female list keeps the chosen subspecies and skin.
  catalogue().select_entry(4);
  click(catalogue().female_button);
  EXPECT_EQ(catalogue().sex, AdoptConfirmPanel::FEMALE);
  // The entry is fetched after the click, since changing the sex builds the list again and an
  // earlier reference would belong to the old one.
  const AdoptionEntry& kept = *catalogue().entry(catalogue().selected_entry);
  EXPECT_EQ(kept.record, model_species_res.find(ZEBRA, 'F', 'A'));
  EXPECT_EQ(kept.skin, 2);
  EXPECT_EQ(adopt_animal_panel.selected_skin, 2);
}

TEST_F(AdoptAnimalPanelTest, AChoiceWithoutItsSkinOrSubspeciesFallsBackToTheLastMatchThenTheFirst) {
  open();
  model_species_res.add_user_skin("zebra_stripes");  // both zebra records
  // The skin was added after the panel had opened and made its list, so the list has to be rebuilt
  // for the new tile to appear.
  catalogue().rebuild_list();
  catalogue().select_entry(3);  // zebra, skin 1
  // Only the female record loses its skins. The male choice zebra/1 then has no exact partner, and
  // zebra/0, entry 2, is the nearest match.
  model_species_res.record(model_species_res.find(ZEBRA, 'F', 'A')).skins.clear();
  click(catalogue().female_button);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Giraffe/0", "zebra/0"}));
  EXPECT_EQ(catalogue().selected_entry, 2) << "same subspecies without the skin";
  // No female okapi: back to entry 1.
  species_res.subspecies(OKAPI).research_speed = 0.0f;
  // The male button rebuilds the list, now with okapi in it: Giraffe, Okapi, then the two zebra
  // tiles. Okapi is therefore entry 2.
  click(catalogue().male_button);
  catalogue().select_entry(2);  // Okapi
  ASSERT_EQ(listed()[1], "Okapi/0");
  click(catalogue().female_button);
  EXPECT_EQ(catalogue().selected_entry, 1);
}

TEST_F(AdoptAnimalPanelTest, RowsOfFourScrollAndStepsStopAtTheEnds) {
  // Seven skins and the zebra's own look make eight tiles, and the giraffe makes nine, enough for
  // a third row that is not full.
  for (const char* skin : {"zebra_a", "zebra_b", "zebra_c", "zebra_d", "zebra_e", "zebra_f", "zebra_g"})
    model_species_res.add_user_skin(skin);
  open();
  ASSERT_EQ(catalogue().count(), 9);
  EXPECT_EQ(catalogue().list_bar.set_value(5), 1) << "three rows of four, two shown: the top row 0 or 1";
  catalogue().list_bar.set_value(0);
  // The top entry is set together with the bar, so that the stepping below starts from a known
  // first row.
  catalogue().top_entry = 1;
  adopt_animal_panel.step_selection(+1);
  EXPECT_EQ(catalogue().selected_entry, 2);
  // Twelve steps from entry 2 would reach 14; the choice must stay at 9 without wrapping to the
  // start.
  for (int n = 0; n < 12; ++n) adopt_animal_panel.step_selection(+1);
  EXPECT_EQ(catalogue().selected_entry, 9) << "the last stays";
  // Entry 9 opens the third row. With two rows shown, the grid needs to move down by just one, so
  // the second row, beginning at entry 5, is on top.
  EXPECT_EQ(catalogue().top_entry, 5) << "the grid followed by a row";
  EXPECT_TRUE(catalogue().entry(9)->pressed);
  EXPECT_FALSE(catalogue().entry(8)->pressed);
  TempRoot root;
  // The lesson's file must exist before start(2) reads it; one message is enough, as only the fact
  // that a lesson runs matters here.
  root.write("TUTORIAL/tut02.res", "[MESSAGE]Adopt an animal\r\n");
  tutorial_state.start(2);
  adopt_animal_panel.step_selection(-1);
  EXPECT_EQ(catalogue().selected_entry, 9) << "not during a tutorial";
}

// (What the click in mode 14 books and its undo are the placement mode's own tests.)
TEST_F(AdoptAnimalPanelTest, TheTickHandsTheChoiceToThePlacementModeAndTheCatalogueMakesWay) {
  model_species_res.add_user_skin("zebra_stripes");
  open();
  // The list is Giraffe/0, zebra/0, zebra/1, so entry 3 is the zebra with skin 1. That number is
  // what the view receives as animal_variant.
  catalogue().select_entry(3);  // zebra in its skin
  click(catalogue().tick_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ANIMAL);
  EXPECT_EQ(zoo_view.animal_model, model_species_res.find(ZEBRA, 'M', 'A'));
  EXPECT_EQ(zoo_view.animal_variant, 1);
  // The panels are looked at only after another frame, so the catalogue's closing need not happen
  // within the click itself.
  frame();
  EXPECT_FALSE(catalogue().is_open()) << "the catalogue makes way while placing";
  EXPECT_TRUE(adopt_animal_panel.is_open()) << "the left panel stays";
}

TEST_F(AdoptAnimalPanelTest, LessonTwoLimitsTheChoiceToItsAnimals) {
  // Both passes add a female, and each is asserted, because a refused animal would leave the zoo
  // in another state than the test assumes.
  for (char sex : {'F', 'F'}) ASSERT_NE(giraffe_in_zoo(sex), nullptr);
  TempRoot root;
  root.write("TUTORIAL/tut02.res", "[MESSAGE]Adopt an animal\r\n");
  tutorial_state.start(2);
  // Subspecies 14 is the lesson's giraffe; here the table is shorter, so the
  // rule is asked directly for the lesson's numbers.
  catalogue().sex = AdoptConfirmPanel::FEMALE;
  // check_tutorial_choice answers 0 for an animal that is not the lesson's and 1 for one that may
  // be taken. This table's giraffe is number 2, not 14, so it is turned away.
  EXPECT_EQ(catalogue().check_tutorial_choice(GIRAFFE), 0) << "not the lesson's animal";
  tutorial_state.clear();
  EXPECT_EQ(catalogue().check_tutorial_choice(GIRAFFE), 1) << "no lesson, no limit";
}

TEST_F(AdoptAnimalPanelTest, InTheSmallScreenTheFactSheetButtonIsInert) {
  open();
  EXPECT_FALSE(adopt_animal_panel.sci_button.enabled);
  // The helper marks the button as drawn and sends a real press and release, so it is the disabled
  // state that keeps the map from being shown.
  click(adopt_animal_panel.sci_button);
  EXPECT_EQ(catalogue().map_shown, 0);
}

TEST_F(AdoptAnimalPanelTest, ThePreferenceWordsFollowTheirLimits) {
  // The limits belong to the lower word: exactly 10 is still mild and exactly 20 still medium, and
  // only a value above them moves on.
  EXPECT_STREQ(weight_picture(10.0f), "mild");
  EXPECT_STREQ(weight_picture(10.5f), "medium");
  EXPECT_STREQ(weight_picture(20.0f), "medium");
  EXPECT_STREQ(weight_picture(20.5f), "serious");
  EXPECT_STREQ(group_picture(0), "pf_sol");
  EXPECT_STREQ(group_picture(4), "pf_sgrp");
  EXPECT_STREQ(group_picture(5), "pf_lgrp");
  // A negative group has no picture, so callers must be ready for null.
  EXPECT_EQ(group_picture(-1), nullptr);
  EXPECT_EQ(preference_scroll_maximum(15, 15), 0);
  // When all lines fit, the maximum is 0. Otherwise it is the lines less the page plus one: 20 -
  // 15 + 1 = 6.
  EXPECT_EQ(preference_scroll_maximum(20, 15), 6);
}

TEST_F(AdoptAnimalPanelTest, LikedKindsCountByCategoryAndTheFenceIsTheWeakestThatHolds) {
  // Kinds are looked up by using their number as an index, so the table must reach past the
  // highest one used, 43 for the fences.
  item_res.kinds.resize(50);
  const struct {
    std::int16_t kind;
    const char* category;
  } KINDS[] = {{5, "flora"}, {6, "TOY"}, {7, "SHELTE"}, {8, "WATER"}};
  for (const auto& k : KINDS) {
    item_res.kinds[static_cast<std::size_t>(k.kind)].id = k.kind;
    // The field takes seven bytes, six letters and the closing zero, which is why the shelter
    // category is spelt with six letters.
    std::snprintf(item_res.kinds[static_cast<std::size_t>(k.kind)].interface_category, 7, "%s", k.category);
  }
  Subspecies& s = species_res.subspecies(ZEBRA);
  s.like_item_count = 3;
  // A liked item's kind is stored shifted left by one, so kind 5 is kept as 10 and has to be
  // shifted back before it is looked up.
  s.like_item[0] = {static_cast<std::uint16_t>(5 << 1), 50.0f, 1.0f};
  s.like_item[1] = {static_cast<std::uint16_t>(8 << 1), 25.0f, 1.0f};
  s.like_item[2] = {static_cast<std::uint16_t>(6 << 1), 25.0f, 1.0f};
  s.shelter_count = 1;
  // The shelter list holds plain kind numbers without the shift. Kind 7 is not among the liked
  // items, so its count can come only from here.
  s.shelter[0] = 7;
  EXPECT_EQ(count_liked(s, "FLORA"), 1) << "categories compare without case";
  EXPECT_EQ(count_liked(s, "TOY"), 1);
  EXPECT_EQ(count_liked(s, "ROCK"), 0);
  EXPECT_EQ(count_liked(s, "SHELTE"), 1) << "from the shelter list";
  // A count past the list's room reads no further than its slots.
  s.like_item_count = 200;
  EXPECT_EQ(count_liked(s, "FLORA"), 1);
  // Fences: kind 43 by strength.
  for (std::uint8_t strength : {90, 40, 60}) {
    // The strengths are added as 90, 40, 60, in no order, so neither the first nor the last strong
    // enough type is right merely by rule of place in general; the values have to be compared.
    ItemType& t = item_res.types.emplace_back();
    t.set_defaults();
    t.id = static_cast<std::int16_t>(item_res.types.size() - 1);
    t.kind = 43;
    t.physical_resistance = strength;
  }
  // count() is the id of the last type, so the three new fences are first, first + 1 and first +
  // 2, with strengths 90, 40 and 60.
  const int first = item_res.count() - 2;
  s.max_strength = 50;
  EXPECT_EQ(required_fence(s), first + 2) << "60 is the weakest that holds 50";
  // The strongest fence has 90, so nothing holds 95, and the answer 0 stands for no fence.
  s.max_strength = 95;
  EXPECT_EQ(required_fence(s), 0);
}

TEST_F(AdoptAnimalPanelTest, LessonTwoRefusesAThirdFemaleGiraffeAtStepThree) {
  // The lesson's giraffe is subspecies 14 of species 8 (the giraffes' class).
  species_res.release();
  model_species_res.release();
  std::string species = "TYPE:C:8,CODE:C:8,NAME:C:32\n", subspecies =
      "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n";
  for (int n = 1; n <= 8; ++n) species += "HOOF,S" + std::to_string(n) + ",Species " + std::to_string(n) + "\n";
  // Thirteen subspecies go to species S1 and only the fourteenth to S8, which gives the numbers 14
  // and 8 that the lesson's rule and the giraffe class depend on.
  for (int n = 1; n <= 14; ++n)
    subspecies += std::string(n == 14 ? "S8" : "S1") + ",SUB" + std::to_string(n) + ",Sub " + std::to_string(n) +
                  ",,,,\n";
  TableImage types("CODE:C:8,NAME:C:32\nHOOF,Hoofed\n");
  species_res.load_types(types.table);
  TableImage species_table(species);
  species_res.load_species(species_table.table);
  TableImage subspecies_table(subspecies);
  species_res.load_subspecies(subspecies_table.table, nullptr, nullptr, SpeciesSettings{});
  TableImage models(
      "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,PX:N:6.1,PY:N:6.1,PZ:N:6.1,"
      "SWIM:C:1,N2:N:6.2\n"
      "SUB14,F,A,1,1,5,giraffe,0,0,0,N,\n");
  model_species_res.load(models.table);
  for (int n = 0; n < 2; ++n) {
    AnimalRecord record;
    record.subspecies = 14;
    record.adult = 1;
    record.sex = 'F';
    ASSERT_NE(zoo->add_animal(2 + 2 * n, 30, record, false), nullptr);
  }
  // This makes sure that the animals were really created as giraffes; with another class the
  // refusal below would not be tested on the lesson's own case.
  ASSERT_NE(zoo->animal(1)->as_giraffe(), nullptr);
  TempRoot root;
  root.write("TUTORIAL/tut02.res", "[MESSAGE]One\r\n[MESSAGE]Two\r\n[MESSAGE]Three\r\n[MESSAGE]Four\r\n");
  tutorial_state.start(2);
  // The step counts from 0, so three page turns lead to step 3, the fourth message.
  for (int n = 0; n < 3; ++n) tutorial_state.next_page();
  ASSERT_EQ(tutorial_state.step(), 3);
  open();
  catalogue().sex = AdoptConfirmPanel::FEMALE;
  // The sex is set directly and not through its button, so the list has to be rebuilt by hand
  // before its single female giraffe can be counted.
  catalogue().rebuild_list();
  ASSERT_EQ(catalogue().count(), 1);
  frame();
  // A double click on a tile asks for the adoption at once. With two females already in the zoo it
  // must open the popup, leave the view's mode alone and let the tile go.
  click(*catalogue().entry(1), 2);
  EXPECT_TRUE(popup_box.is_open());
  EXPECT_NE(zoo_view.mode, ZOOVIEW_MODE_PLACE_ANIMAL);
  EXPECT_FALSE(catalogue().entry(1)->pressed);
  // A male giraffe is still welcome.
  EXPECT_EQ(catalogue().check_tutorial_choice(14), 2);
  // No rebuild is needed here, because check_tutorial_choice goes by the sex field and not by the
  // list.
  catalogue().sex = AdoptConfirmPanel::MALE;
  EXPECT_EQ(catalogue().check_tutorial_choice(14), 1);
  EXPECT_EQ(catalogue().check_tutorial_choice(13), 0);
}

}  // namespace
