// The scenario screen's result forms and carry-over questions driven as the
// player drives them, on the kit's small zoo with scenario 8 running: the
// awards grouped by type (a fourth award of a type takes the third's place),
// the chosen row's picture (its first won award's class, else the shadow of
// its first award), the condition texts, the shadow option while a form is
// open, the rows and Next; the animal question's all yes (every animal of
// the player's zoos into the profile, their value off the books), its
// fallback to choosing when the profile has no room for them all, waiting
// for the photo album, and the unlock notices one by one with the map names
// read within their field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/data/award_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/monthly_series.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/photo/photo_album.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/scenario_panel.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/view2d.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/engine/ui/batch_rects.h"
#include "tests/engine/ui/font_test_picture.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/career_profile_fixture.h"
#include "tests/support/small_zoo_view_fixture.h"
#include "tests/support/temp_root.h"

namespace {

// The scenario whose awards the fixture replaces; win() records rewards under the same number
// unless told otherwise.
constexpr std::int16_t FORMS_SCENARIO = 8;

// These have to be loaded before scenario_panel.init() and may be freed only after its deinit(),
// in SetUp and TearDown alike.
const std::initializer_list<std::pair<InterfaceLayout*, const char*>> FORM_LAYOUTS = {
    {&layout_scenfmin, "scenfmin"}, {&layout_common, "commonin"}, {&layout_awardres, "awardres"}};

// Borrows the shared panels, the scenario table, the profiles and the player's company for one
// test. SetUp saves what it changes and empties the rest; TearDown closes every screen a test may
// have left open before it puts the saved values back.
class ScenarioFormsTest : public SmallZooViewTest {
 protected:
  void SetUp() override {
    SmallZooViewTest::SetUp();
    // A failed ASSERT in the base class only returns from the base's own SetUp. Without this check
    // the code below would go on with a zoo that was not built.
    if (HasFatalFailure()) return;
    scripted::reset();
    saved_scenario = game.scenario_number;
    // Saved before a form can open, because an open form sets the option to 3.
    saved_shadow = config.shadow_level;
    game.scenario_number = FORMS_SCENARIO;
    for (int i = 1; i <= scenario_res.count(); ++i)
      if (scenario_res.scenario(i).number == FORMS_SCENARIO) scenario = &scenario_res.scenario(i);
    ASSERT_NE(scenario, nullptr);
    saved_awards = std::move(scenario->awards);
    scenario->awards.clear();
    // The tables are shared, so TearDown frees them only if this test loaded them.
    texts_loaded_here = !t_scenar.loaded();
    if (texts_loaded_here) load_text_tables();
    for (const auto& [layout, name] : FORM_LAYOUTS) load_kit_layout(*layout, name);
    // The panel was already set up at start-up. It is taken down first and set up again so that it
    // is built from the layouts just loaded.
    scenario_panel.deinit();
    ASSERT_EQ(scenario_panel.init(), 1);
    player_profile.release();
    animal_profile.clear();
    company = group_array.get(1);
    ASSERT_NE(company, nullptr);
    // The carry-over questions work on the player's zoos. The test's company is group 1, so the
    // zoo has to belong to that group or its animals would not be counted.
    ASSERT_EQ(zoo->group_id, 1) << "the small zoo is the player's";
  }
  void TearDown() override {
    // Questions and forms close while the panel still exists. The forms also return the shadow
    // option here, before the saved value is written over it below.
    for (CarryOverPanel& q : scenario_panel.questions) q.hide();
    for (ScenarioResultForm& f : scenario_panel.result_forms) f.hide();
    animal_panel.hide();
    photo_album.close();
    scenario_panel.deinit();
    // Only after deinit(), as the panel's parts were made from these layouts.
    for (const auto& [layout, name] : FORM_LAYOUTS) layout->free();
    scenario_panel.init();  // as start-up left it
    if (texts_loaded_here) free_text_tables();
    if (scenario) scenario->awards = std::move(saved_awards);
    clear_career_fixture();
    // The notice pages read these two counts; left standing, they would announce maps and exhibits
    // in a later test.
    if (company) company->unlocked_map_count = company->new_exhibit_count = 0;
    game.scenario_number = saved_scenario;
    config.shadow_level = saved_shadow;
    scripted::reset();
    SmallZooViewTest::TearDown();
  }

  // The scenario's awards, one per code ("" an award the table does not know).
  void set_awards(std::initializer_list<const char*> codes) {
    // The tests name awards by their place in this list, counted from 1. Award index 0 stands for
    // an award missing from the table, which is what an empty code gives.
    scenario->awards.clear();
    for (const char* code : codes) {
      ScenarioAward& a = scenario->awards.emplace_back();
      a.award = code[0] ? award_res.find_award(code) : 0;
      if (code[0]) {
        ASSERT_NE(a.award, 0) << code;
      }
      a.cash = 1000.0f;
      a.display_name = std::string("shown ") + code;
    }
  }
  // The profile keeps the rewards of the whole career. Another scenario number lets a test add one
  // that must not count for the running scenario.
  void win(const char* code, std::int16_t in_scenario = FORMS_SCENARIO) {
    ProfileReward r;
    r.scenario = in_scenario;
    r.award = award_res.find_award(code);
    player_profile.rewards.push_back(r);
  }
  // Builds the expected picture name from the award's class in the loaded table, so no class
  // number is fixed here: a class of 2 with the stem "shad" gives "shad2".
  static std::string class_part(const char* stem, const char* code) {
    return stem + std::to_string(award_res.award(award_res.find_award(code)).award_class);
  }
  // A frame of the panel: drawn, and every enabled button ready for the mouse.
  static void frame(Panel& panel, std::initializer_list<Button*> buttons) {
    // A button takes the mouse only once it was drawn, and without pictures draw() may not mark
    // it. Disabled buttons get 0, so a click on them stays without effect.
    panel.draw();
    for (Button* b : buttons) b->drawn = b->enabled;
  }
  // Press and release are given to the panel in two separate passes, as two frames would do, and
  // idle() then clears the mouse for the next click. The button needs its place and its drawn mark
  // first, so frame() has to run before.
  static void click(Panel& panel, const Button& b) {
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y);
    panel.process_input(false);
    scripted::release(x, y);
    panel.process_input(false);
    scripted::idle();
  }

  ScenarioResultForm& awards_form() { return scenario_panel.result_forms[1]; }
  // The table gives the page each question panel stands for, in the order of
  // scenario_panel.questions: page 9 is at place 2, so questions[2] is returned. An unlisted page
  // falls back to the first panel.
  CarryOverPanel& question(std::uint8_t page) {
    const std::uint8_t PAGES[] = {6, 8, 9, 10, 11, 12};
    for (int i = 0; i < ScenarioPanel::QUESTION_COUNT; ++i)
      if (PAGES[i] == page) return scenario_panel.questions[i];
    return scenario_panel.questions[0];
  }

  // Stays null when SetUp stops early; TearDown checks it, and company likewise, before restoring.
  Scenario* scenario = nullptr;
  std::vector<ScenarioAward> saved_awards;
  std::int16_t saved_scenario = 0;
  std::uint8_t saved_shadow = 0;
  bool texts_loaded_here = false;
  Group* company = nullptr;
};

// ---- the result forms ----

TEST_F(ScenarioFormsTest, AwardsAreGroupedByTypeAndAFourthOfATypeTakesTheThirdsPlace) {
  using G = ScenarioResultForm::AwardGroup;
  // A group holds up to three award places counted from 1, with 0 for an empty slot. In the first
  // case awards 1 and 4 share a type and give {1, 4, 0}. In the second all four do: 3 fills the
  // last slot and 4 then replaces it, leaving {1, 2, 4}.
  const struct {
    std::initializer_list<const char*> codes;
    std::vector<G> groups;
  } CASES[] = {
      // Gold, silver, bronze and gold again: three rows, the gold one with two icons.
      {{"HAPPYZOO", "CAREZOO", "FIRSTBRN", "BREEDER"}, {{1, 4, 0}, {2, 0, 0}, {3, 0, 0}}},
      {{"HAPPYZOO", "BREEDER", "FAMILYZ", "PROFITZ"}, {{1, 2, 4}}},
      // An award the table does not know stands in a row of its own.
      {{"", "CAREZOO"}, {{1, 0, 0}, {2, 0, 0}}},
      {{}, {}},
  };
  for (const auto& c : CASES) {
    set_awards(c.codes);
    ScenarioResultForm& form = awards_form();
    // The same form object serves all cases, so each call has to start from an empty list; groups
    // left from the case before would show up in the comparison.
    form.build_award_groups();
    EXPECT_EQ(form.award_groups, c.groups);
    // The selection counts from 1 as well; 0 means that there is no row to choose.
    EXPECT_EQ(form.selected_group, c.groups.empty() ? 0 : 1);
    EXPECT_EQ(form.list_bar.maximum, static_cast<std::int32_t>(c.groups.size()));
  }
}

TEST_F(ScenarioFormsTest, TheChosenRowShowsItsFirstWonAwardElseTheShadowOfItsFirst) {
  set_awards({"HAPPYZOO", "BREEDER"});
  // The row is written by hand, so the picture is tested without build_award_groups().
  const ScenarioResultForm::AwardGroup gold{1, 2, 0};
  EXPECT_EQ(ScenarioResultForm::group_picture(gold), class_part("shad", "HAPPYZOO")) << "nothing won";
  win("BREEDER", 7);
  EXPECT_EQ(ScenarioResultForm::group_picture(gold), class_part("shad", "HAPPYZOO"))
      << "an award of another scenario counts not";
  win("BREEDER");
  // BREEDER is second in the row, yet it gives the picture: the search passes over the missed
  // first award instead of stopping there.
  EXPECT_EQ(ScenarioResultForm::group_picture(gold), class_part("class", "BREEDER"));
  EXPECT_TRUE(ScenarioResultForm::award_won(award_res.find_award("BREEDER")));
  EXPECT_FALSE(ScenarioResultForm::award_won(award_res.find_award("HAPPYZOO")));
  // A row without any award has no picture, neither class nor shadow.
  EXPECT_EQ(ScenarioResultForm::group_picture({0, 0, 0}), "");
}

TEST_F(ScenarioFormsTest, AConditionNamesTheRewardedAnimalOrTheWholeAmount) {
  // The labels come from the loaded tables, so the test does not depend on the language of the
  // texts.
  const std::string animal_label = t_report.text(175), money_label = t_report.text(174);
  ScenarioAward a;
  a.reward_kind = REWARD_ANIMAL;
  a.subspecies = 1;
  EXPECT_EQ(ScenarioResultForm::award_condition_text(a), animal_label + " : " + species_res.subspecies(1).name);
  // Subspecies count from 1; 0 means none, and the label then stands with nothing after the colon
  // instead of reading a row that does not exist.
  a.subspecies = 0;
  EXPECT_EQ(ScenarioResultForm::award_condition_text(a), animal_label + " : ");
  a.reward_kind = REWARD_CASH;
  // The fraction is cut toward zero, not rounded: 12000.75 gives 12000 and -5.5 gives -5.
  // Converting a float outside the integer's range or a NaN is undefined in C++, so such amounts
  // need handling first: 1e20 ends at the largest 32-bit value, NaN at 0.
  const struct {
    float cash;
    const char* shown;
  } AMOUNTS[] = {{12000.75f, "12000"}, {-5.5f, "-5"}, {1e20f, "2147483647"}, {std::nanf(""), "0"}};
  for (const auto& m : AMOUNTS) {
    a.cash = m.cash;
    EXPECT_EQ(ScenarioResultForm::award_condition_text(a), money_label + " : " + m.shown);
  }
}

TEST_F(ScenarioFormsTest, TheShadowOptionIsThreeWhileAFormIsOpenAndComesBackAfter) {
  // Any value other than 3 would do; it has to differ from the one an open form sets, or the
  // restoring could not be seen.
  config.shadow_level = 1;
  ScenarioResultForm& form = awards_form();
  form.show(ScenarioResultForm::KIND_AWARDS);
  EXPECT_EQ(config.shadow_level, 3);
  form.show(ScenarioResultForm::KIND_AWARDS);  // shown again: the player's value stays kept
  // These two were never shown and so have no value to give back. Were hide() to restore
  // regardless, they would overwrite the 3 that the open form still needs. TearDown relies on this
  // too, as it hides every form.
  for (ScenarioResultForm* closed : {&scenario_panel.result_forms[0], &scenario_panel.completed_form}) closed->hide();
  EXPECT_EQ(config.shadow_level, 3) << "a closed form leaves the option alone";
  form.hide();
  EXPECT_EQ(config.shadow_level, 1);
  // The option is kept per form: another form saves and restores the 1 again. The career form also
  // opens and closes its portrait along with itself.
  scenario_panel.result_forms[2].show(ScenarioResultForm::KIND_CAREER_LEVEL);
  EXPECT_TRUE(scenario_panel.result_forms[2].portrait.is_open());
  scenario_panel.result_forms[2].hide();
  EXPECT_FALSE(scenario_panel.result_forms[2].portrait.is_open());
  EXPECT_EQ(config.shadow_level, 1);
}

TEST_F(ScenarioFormsTest, ARowClickChoosesItsGroupAndNextClosesTheForm) {
  set_awards({"HAPPYZOO", "CAREZOO", "FIRSTBRN", "BREEDER", "INBLACK"});
  ScenarioResultForm& form = awards_form();
  form.show(ScenarioResultForm::KIND_AWARDS);
  // Five awards but three types, as in the first grouping case; the fifth joins one of the
  // existing rows.
  ASSERT_EQ(form.award_groups.size(), 3u);
  frame(form, {&form.next_button, &form.row_buttons[0], &form.row_buttons[1], &form.row_buttons[2],
               &form.row_buttons[3]});
  // Entries 1, 2 and 3 in dbar, lbar, dbar: the fourth button takes nothing.
  EXPECT_EQ(form.row_buttons[0].id, 1);
  EXPECT_EQ(form.row_buttons[1].id, 2);
  EXPECT_EQ(form.row_buttons[2].id, 3);
  EXPECT_EQ(form.row_buttons[3].enabled, 0);
  // The button's id is the number of the group it shows, and that is what the click makes the
  // selection.
  click(form, form.row_buttons[2]);
  EXPECT_EQ(form.selected_group, 3);
  click(form, form.next_button);
  EXPECT_FALSE(form.is_open());
  // Closing drops the groups, so a form shown later cannot offer rows of an earlier result.
  EXPECT_TRUE(form.award_groups.empty());
}

// The values fit a row centred on 418 whose first star lies half the row's width to the left.
// Three stars: 45 * 2 / 2 = 45, so 418 - 45 = 373. Two stars: 45 / 2 is cut to 22, so 418 - 22 =
// 396.
TEST(ScenarioFormStars, TheStarsOfALevelAre45ApartAroundTheMiddle) {
  EXPECT_EQ(ScenarioResultForm::star_x(3, 0), 373);
  EXPECT_EQ(ScenarioResultForm::star_x(3, 1), 418);
  EXPECT_EQ(ScenarioResultForm::star_x(3, 2), 463);
  EXPECT_EQ(ScenarioResultForm::star_x(1, 0), 418);
  EXPECT_EQ(ScenarioResultForm::star_x(2, 0), 396) << "the half pixel is dropped";
}

// ---- the carry-over questions ----

TEST_F(ScenarioFormsTest, AllYesTakesEveryAnimalOfThePlayersZoosAndTheirValue) {
  // Count, prices and balances are all read before the click, because the animals have left the
  // zoo afterwards.
  const std::int32_t animals = zoo->animal_count();
  ASSERT_GT(animals, 0);
  float prices = 0.0f;
  for (std::int32_t n = 1; n <= animals; ++n) prices += zoo->animal(n)->price();
  Firm* firm = zoo->firm();
  ASSERT_NE(firm, nullptr);
  // The animals' value has to leave two sets of books, the zoo's own firm and the group above it,
  // by the same amount in each.
  const float firm_assets = firm->balance(ACCOUNT_ASSETS), group_assets = company->balance(ACCOUNT_ASSETS);
  CarryOverPanel& q = question(CarryOverPanel::PAGE_ANIMALS);
  q.show(CarryOverPanel::PAGE_ANIMALS);
  frame(q, {&q.all_yes_button, &q.yes_button, &q.no_button});
  click(q, q.all_yes_button);
  EXPECT_EQ(zoo->animal_count(), 0);
  EXPECT_EQ(animal_profile.count(), animals);
  // The prices are summed as floats in an order that may differ from the panel's, so a difference
  // of up to 1 is allowed.
  EXPECT_NEAR(firm->balance(ACCOUNT_ASSETS), firm_assets - prices, 1.0f);
  EXPECT_NEAR(company->balance(ACCOUNT_ASSETS), group_assets - prices, 1.0f);
  EXPECT_FALSE(q.is_open());
}

TEST_F(ScenarioFormsTest, AProfileWithoutRoomForThemAllSendsThePlayerToChoose) {
  const CareerFixtureAnimals kinds = career_fixture_subspecies();
  ASSERT_NE(kinds.first, 0);
  const std::int32_t animals = zoo->animal_count();
  // Fills the profile until the zoo's animals just fail to fit. With room for 100 and 10 animals,
  // 90 records would still do (90 + 10 = 100), so one more is added and the loop ends at 91, one
  // place short.
  while (animal_profile.count() + animals <= AnimalProfile::capacity())
    ASSERT_GT(animal_profile.add_adult(kinds.first, 'M'), 0);
  const std::int32_t records = animal_profile.count();
  CarryOverPanel& q = question(CarryOverPanel::PAGE_ANIMALS);
  q.show(CarryOverPanel::PAGE_ANIMALS);
  frame(q, {&q.all_yes_button, &q.yes_button, &q.no_button});
  click(q, q.all_yes_button);
  // It is all or nothing: although some places are free, no animal is moved and no record is added
  // before the player has chosen.
  EXPECT_EQ(zoo->animal_count(), animals) << "none is taken";
  EXPECT_EQ(animal_profile.count(), records);
  EXPECT_TRUE(animal_panel.is_open());
  EXPECT_EQ(q.sub_screen, &animal_panel);
  EXPECT_TRUE(q.is_open()) << "it waits for the animal panel";
  animal_panel.hide();
  // Hiding starts the panel's slide, and the question waits until that is over too. No frames run
  // here, so the slide is ended by hand before the next input pass.
  animal_panel.slide_state = 0;
  q.process_input(false);
  EXPECT_FALSE(q.is_open());
}

TEST_F(ScenarioFormsTest, ChoosingAnimalsShowsTheGoldFrameOverTheOneAnimalPreview) {
  // Each thing the drawing needs is set up only if it is not there yet, and the flag says whether
  // this test has to take it down again.
  const bool loaded_here = !layout_animalin.is_loaded();
  if (loaded_here) load_kit_layout(layout_animalin, "animalin");
  // The frame's picture needs its texture; a headless run has no device of its own.
  std::optional<FakeRenderDevice> device;
  if (!renderer.device) device.emplace();
  Texture* atlas = FontTestPicture::make("ANIMALIN");
  const bool batch_here = view_2d.batch() == nullptr;
  if (batch_here) view_2d.init();
  CarryOverPanel& q = question(CarryOverPanel::PAGE_ANIMALS);
  q.show(CarryOverPanel::PAGE_ANIMALS);
  frame(q, {&q.all_yes_button, &q.yes_button, &q.no_button});
  click(q, q.yes_button);
  // Kept in a variable and checked at the end: an ASSERT here would leave the test at once and
  // skip the clean-up of textures, batch and layout below.
  const bool opened = animal_panel.is_open();
  animal_panel.slide_state = 0;
  // What the sub-screen leaves in the batch after the preview, in screen pixels.
  const auto drawn_after_preview = [&] {
    // Emptied before the call so that only the sub-screen's own rectangles are seen, and after it
    // so that the second reading does not contain the first.
    view_2d.clear_batch();
    q.draw_sub_screen();  // the panel's pictures are flushed before the preview
    std::vector<BatchRect> seen = batch_rects();
    view_2d.clear_batch();
    for (BatchRect& r : seen) {
      // The batch counts from the corner of an 800 by 600 area centred on the screen, while the
      // panel's place is in screen pixels. On a screen of 1024 by 768 the shift is 112 across and
      // 84 down.
      r.x1 += (view_2d.screen_width() - 800) / 2, r.x2 += (view_2d.screen_width() - 800) / 2;
      r.y1 += (view_2d.screen_height() - 600) / 2, r.y2 += (view_2d.screen_height() - 600) / 2;
    }
    return seen;
  };
  const std::vector<BatchRect> list_view = drawn_after_preview();
  // The panel wants the animal's id, not its place in the zoo's list.
  animal_panel.current_animal = static_cast<std::int16_t>(zoo->animal(1)->id);
  animal_panel.view = ANIMAL_VIEW;
  const std::vector<BatchRect> one_animal = drawn_after_preview();
  animal_panel.view = ANIMAL_LIST_VIEW;
  // Nothing keeps a texture of the device that goes with the test.
  for (Panel* p : {static_cast<Panel*>(&animal_panel), static_cast<Panel*>(&q)})
    if (device && p->texture) {
      texture_manager.release(p->texture);
      p->texture = nullptr;
    }
  if (batch_here) view_2d.release();
  if (atlas) texture_manager.release(atlas);
  if (loaded_here) layout_animalin.free();

  ASSERT_TRUE(opened);
  EXPECT_TRUE(list_view.empty()) << "the list view has no preview to frame";
  // The panel's own pictures were flushed before the preview, so the frame is the one rectangle
  // left in the batch, and its corners must be those of the preview.
  ASSERT_EQ(one_animal.size(), 1u);
  EXPECT_EQ(one_animal[0].x1, animal_panel.x1 + AnimalPanel::PREVIEW_X1);
  EXPECT_EQ(one_animal[0].y1, animal_panel.y1 + AnimalPanel::PREVIEW_Y1);
  EXPECT_EQ(one_animal[0].x2, animal_panel.x1 + AnimalPanel::PREVIEW_X2);
  EXPECT_EQ(one_animal[0].y2, animal_panel.y1 + AnimalPanel::PREVIEW_Y2);
}

TEST_F(ScenarioFormsTest, ClosingThePhotoAlbumWithoutCopyingGoesOn) {
  CarryOverPanel& q = question(CarryOverPanel::PAGE_PHOTOS);
  q.show(CarryOverPanel::PAGE_PHOTOS);
  frame(q, {&q.all_yes_button, &q.yes_button, &q.no_button});
  click(q, q.yes_button);
  EXPECT_TRUE(photo_album.is_open());
  EXPECT_EQ(q.sub_screen, &photo_album);
  q.process_input(false);
  EXPECT_TRUE(q.is_open()) << "the album is still open";
  photo_album.close();
  // Closed but not yet at rest: any slide state other than 0 has to keep the question waiting, or
  // it would go on under an album still moving on the screen.
  photo_album.slide_state = 2;
  q.process_input(false);
  EXPECT_TRUE(q.is_open()) << "the album is still sliding out";
  photo_album.slide_state = 0;
  q.process_input(false);
  // No photo was copied, so closing the album alone is enough to finish the question, and it lets
  // go of the sub-screen pointer.
  EXPECT_FALSE(q.is_open());
  EXPECT_EQ(q.sub_screen, nullptr);
}

TEST_F(ScenarioFormsTest, EachUnlockedMapHasItsNoticeAndNamesAreReadWithinTheirField) {
  company->unlocked_map_count = 2;
  std::strcpy(company->unlocked_maps[0], "LEVEL05");
  // The fill covers the whole field and the seven letters then overwrite its start, giving
  // LEVEL12111 and so on with no end. A reader that trusts a terminator would run into the memory
  // behind.
  std::memset(company->unlocked_maps[1], '1', Group::MAP_NAME_LENGTH + 1);  // no terminator in the field
  std::memcpy(company->unlocked_maps[1], "LEVEL12", 7);
  CarryOverPanel& q = question(CarryOverPanel::PAGE_MAPS);
  // -1 is the place before the first notice; show() steps from it to notice 0.
  q.notice_index = -1;
  q.show(CarryOverPanel::PAGE_MAPS);
  EXPECT_EQ(q.notice_index, 0);
  EXPECT_EQ(q.message(), t_scenar.text(65, t_freeg.text(22)));
  // Only tells which notice would follow, here 1; the index itself moves when the page is shown
  // again after the click.
  EXPECT_EQ(q.next_notice(), 1);
  frame(q, {&q.yes_button});
  EXPECT_EQ(q.yes_button.x1, q.x1 + CarryOverPanel::NO_X) << "Okay stands alone at the right";
  EXPECT_EQ(q.no_button.enabled, 0);
  click(q, q.yes_button);
  EXPECT_TRUE(q.is_open()) << "the scenario screen shows the page again for the next map";
  EXPECT_EQ(scenario_panel.page, CarryOverPanel::PAGE_MAPS);
  EXPECT_EQ(q.notice_index, 1);
  EXPECT_EQ(q.message(), t_scenar.text(65, "")) << "12 followed by more digits is no map of the table";
  EXPECT_EQ(q.next_notice(), -1);

  // A name gives a text only if it has the LEVEL prefix and a number the table knows. A wrong
  // prefix, a missing number and the unlisted 07 all give an empty string.
  const struct {
    const char* name;
    std::string shown;
  } NAMES[] = {{"LEVEL12", t_freeg.text(26)}, {"LEVEL20", t_freeg.text(27)}, {"career1", ""},
               {"LEVEL", ""},                 {"LEVEL07", ""}};
  for (const auto& n : NAMES) EXPECT_EQ(CarryOverPanel::map_display_name(n.name), n.shown) << n.name;
  // The count can be larger than the array of names; it has to be cut to the array's size, or the
  // notices would read past its end.
  company->unlocked_map_count = 40;
  EXPECT_EQ(CarryOverPanel::notice_count(CarryOverPanel::PAGE_MAPS), Group::MAX_UNLOCKED_MAPS);
  EXPECT_EQ(CarryOverPanel::notice_name(CarryOverPanel::PAGE_MAPS, 3), "");
}

TEST_F(ScenarioFormsTest, ExhibitNoticesNameTheSubspeciesAndAnEmptyListHasNone) {
  company->new_exhibit_count = 1;
  company->new_exhibits[0] = 1;
  CarryOverPanel& q = question(CarryOverPanel::PAGE_EXHIBITS);
  q.notice_index = -1;
  q.show(CarryOverPanel::PAGE_EXHIBITS);
  EXPECT_EQ(q.message(), t_scenar.text(68, species_res.subspecies(1).name));
  // The single notice is already on show, so none follows it.
  EXPECT_EQ(q.next_notice(), -1);
  company->new_exhibit_count = 0;
  q.notice_index = -1;
  // With nothing in the list, stepping on from -1 must not reach 0, as there is no entry 0 to
  // name.
  EXPECT_EQ(q.next_notice(), -1);
}

TEST_F(ScenarioFormsTest, TheStayQuestionCarriesNoAllYesAndItsYesClosesTheScreen) {
  CarryOverPanel& q = question(CarryOverPanel::PAGE_STAY);
  // The qualified call runs the base class's show() and nothing that ScenarioPanel itself might
  // add. The screen merely has to be open for its closing to be visible below.
  scenario_panel.Panel::show();
  q.show(CarryOverPanel::PAGE_STAY);
  frame(q, {&q.all_yes_button, &q.yes_button, &q.no_button});
  EXPECT_EQ(q.all_yes_button.enabled, 0);
  // Yes keeps its own place here because No stands beside it, unlike the map notice, where the one
  // button moves to No's place.
  EXPECT_EQ(q.yes_button.x1, q.x1 + CarryOverPanel::YES_X);
  click(q, q.yes_button);
  EXPECT_FALSE(q.is_open());
  EXPECT_FALSE(scenario_panel.is_open());
}

// ---- keeping the photos ----

// The game's album holds PHOTO001 and PHOTO002; keeping starts at the last
// entry (PHOTO001, the listing is reversed) and stops at the first copy the
// kept collection refuses, so no photo is kept out of its order.
TEST(ScenarioCarryPhotos, KeepingStopsAtTheFirstPhotoThatCannotBeCopied) {
  // The second pass loses the first photo to be copied. Each pass has its own temporary root, so
  // the files of one cannot reach the other.
  for (const bool first_lost : {false, true}) {
    TempRoot root;
    for (const char* n : {"001", "002"}) {
      root.write(std::string("PHOTO/CURRENT/PHOTO") + n + ".JPG", "picture");
      root.write(std::string("PHOTO/CURRENT/XHOTO") + n + ".JPG", "thumb");
      root.write(std::string("PHOTO/CURRENT/PHOTO") + n + ".PHF", std::string(4, '\0'));
    }
    current_photo_collection.load(CURRENT_PHOTO_FOLDER);
    photo_collection.load(COLLECT_PHOTO_FOLDER);
    ASSERT_EQ(current_photo_collection.count(), 2);
    // Removed only after loading: the album still lists the photo, so the copy is tried and fails
    // for want of its source file.
    if (first_lost) std::filesystem::remove(root.path() / "PHOTO/CURRENT/PHOTO001.JPG");
    scenario_panel.carry_photos();
    // With 001 lost the result is 0 and not 1: 002 could be copied but comes after the failure, so
    // it is not tried.
    EXPECT_EQ(photo_collection.count(), first_lost ? 0 : 2) << (first_lost ? "the first copy refused" : "all kept");
    EXPECT_EQ(current_photo_collection.count(), 2) << "the game's album stays";
    // Both collections outlive the temporary folder, so their entries are dropped before the next
    // pass loads them again.
    current_photo_collection.clear();
    photo_collection.clear();
  }
}

}  // namespace
