// The developer commands called directly, their prompts answered by a script:
// marked heights, rating overrides, filling a zoo with items, the entrance
// choice, the camera's ride view, and the answers the commands refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/data/human_res.h"
#include "game/data/model_human_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/people/unit_staff.h"
#include "game/view/zoo_edit_menu.h"
#include "game/zoo/zoo_file_least.h"
#include "game/zoo/zoo_cell.h"
#include "tests/game/view/zoo_edit_answers.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Corners are packed: their heights are read by value.
float height_of(const ZooCorner& c) { return c.z; }

// Each test builds a zoo with start(), queues its replies in answers, then calls a command with a
// menu entry and checks the zoo, the view or the recorded prompts and messages.
class ZooEditCommands : public ZooEditFixture {
 protected:
  // Can be called again within a test for another zoo; answers is not cleared by it. The values
  // set here show up later as offered defaults: 100.00 for the admission fee rating, 0.00 for
  // criticism (index 8), and 16 as the decor step that a refused answer must leave alone.
  void start(int side, const std::vector<ItemRow>& rows) {
    make_zoo(side, rows);
    zoo_view.in_handler = 0;
    zoo_view.zoo_id = zoo->id;
    std::fill(std::begin(zoo_view.rating_overrides), std::end(zoo_view.rating_overrides), 100.0f);
    zoo_view.rating_overrides[8] = 0.0f;
    zoo_view.decor_snap = 16.0f;
  }
  // zoo_view is a global that outlives the test, so its zoo id, mode and overrides are put back to
  // their defaults here.
  void TearDown() override {
    zoo_view = ZooView{};
    ZooEditFixture::TearDown();
  }
  // The commands take the entry by non-const reference and may rewrite its caption and tooltips,
  // so tests keep it in a named variable. The id carries the parameter of the mode commands.
  PopupMenu entry(std::int32_t id = 0, const char* caption = "") {
    return PopupMenu(caption, "", "", id, nullptr, nullptr);
  }

  // Made anew for each test along with the fixture, so the recorded prompts and messages start out
  // empty.
  ScriptedAnswers answers;
};

// The limits in the prompt are the ones applied: 500 is cut to 448, -100 is raised to -40, and
// 12.5 lies between them and is written as it is.
TEST_F(ZooEditCommands, MarkedHeightIsClampedAndOnlyMarkedCornersMove) {
  start(8, {});
  const struct {
    const char* answer;
    float written;
  } cases[] = {{"500", 448.0f}, {"-100", -40.0f}, {"12.5", 12.5f}};
  for (const auto& c : cases) {
    // Every corner is reset in each round so that no height carries over from the case before. The
    // starting 7 differs from all three expected results, which makes a corner that failed to move
    // stand out.
    for (ZooCorner& corner : zoo->corner_grid()) {
      corner.z = 7.0f;
      corner.set_bit(CORNER_BUILDABLE, true);
    }
    // Has to follow the loop above, which marks this corner along with the rest.
    zoo->corner(2, 3)->set_bit(CORNER_BUILDABLE, false);
    answers.texts = {std::string(c.answer)};
    PopupMenu e = entry();
    ZooEditMenu::set_marked_height(e);
    EXPECT_EQ(answers.prompts.back(), "Set height (-40.00 to 448.00)");
    EXPECT_EQ(answers.offered.back(), "0");
    EXPECT_FLOAT_EQ(height_of(*zoo->corner(0, 0)), c.written) << c.answer;
    EXPECT_FLOAT_EQ(height_of(*zoo->corner(8, 8)), c.written) << "the far edge's corners are marked too";
    EXPECT_FLOAT_EQ(height_of(*zoo->corner(2, 3)), 7.0f) << "an unmarked corner keeps its height";
  }
}

// The refused texts include a number with trailing letters and 1e40, which is a finite double but
// exceeds the largest float, about 3.4e38.
TEST_F(ZooEditCommands, NonNumbersAndCancelsChangeNothing) {
  start(8, {});
  for (ZooCorner& corner : zoo->corner_grid()) corner.z = 7.0f;
  set_cash(1000.0);
  for (const char* bad : {"nan", "inf", "-inf", "12x", "", "1e40"}) {
    answers.texts = {std::string(bad)};
    PopupMenu e = entry();
    ZooEditMenu::set_marked_height(e);
    // Queued a second time because the height command has already used up the first copy.
    answers.texts = {std::string(bad)};
    ZooEditMenu::set_cash(e);
    EXPECT_FLOAT_EQ(height_of(*zoo->corner(1, 1)), 7.0f) << bad;
    EXPECT_FLOAT_EQ(group->cash(), 1000.0f) << bad;
  }
  answers.texts = {std::nullopt};
  PopupMenu e = entry();
  ZooEditMenu::set_cash(e);
  EXPECT_FLOAT_EQ(group->cash(), 1000.0f);
  // A good number is accepted at the end; without this, a command that never did anything would
  // pass all the checks above.
  answers.texts = {std::string("2500.5")};
  ZooEditMenu::set_cash(e);
  EXPECT_FLOAT_EQ(group->cash(), 2500.5f);
}

// The sides tried are 0 and -3, too small, then 481, one too large, and finally 480, the largest
// that is accepted. A new zoo is recognised by the view's zoo id changing.
TEST_F(ZooEditCommands, NewZooRefusesSidesOutsideTheMapLimits) {
  start(8, {});
  const struct {
    const char *width, *height;
    bool made;
  } cases[] = {{"0", "10", false}, {"481", "10", false}, {"10", "-3", false}, {"12", "480", true}};
  for (const auto& c : cases) {
    const std::int16_t before = zoo_view.zoo_id;
    // The width is asked for first, then the height. Assigning the whole queue also drops a height
    // that an earlier case left unasked.
    answers.texts = {std::string(c.width), std::string(c.height)};
    PopupMenu e = entry();
    ZooEditMenu::new_zoo(e);
    EXPECT_EQ(zoo_view.zoo_id != before, c.made) << c.width << " x " << c.height;
  }
  // Index 0 is the very first prompt of the test, asked while the 8-cell zoo from start() was
  // still the current one.
  EXPECT_EQ(answers.offered[0], "8") << "the current zoo's width is offered";
  Zoo* made = zoo_view.current_zoo();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->width, 12);
  EXPECT_EQ(made->height, 480);
}

// The three calls switch the override on, off and on again. Only the calls that switch it on ask
// for a value.
TEST_F(ZooEditCommands, ARatingOverrideOnThenOffUsesTheComputedRatingAndKeepsTheValue) {
  start(8, {});
  Firm* firm = zoo->firm();
  ASSERT_NE(firm, nullptr);
  // Read before any override is set, as the reference for the switched-off state.
  const float computed = firm->fee_rating();
  PopupMenu e = entry();
  answers.texts = {std::string("42")};
  ZooEditMenu::custom_admission_fee(e);
  EXPECT_EQ(answers.prompts.back(), "Enter admission fee rating");
  EXPECT_EQ(answers.offered.back(), "100.00");
  EXPECT_STREQ(e.tooltip_title, "Custom Admission Fee Rating Off");
  EXPECT_FLOAT_EQ(firm->fee_rating(), 42.0f);

  // The title names what the next click will do, so it reads On while the override is off. No text
  // is queued because this call does not need one.
  ZooEditMenu::custom_admission_fee(e);
  EXPECT_STREQ(e.tooltip_title, "Custom Admission Fee Rating On");
  EXPECT_STREQ(e.tooltip_text, "Set custom value for admission fee rating.");
  EXPECT_FLOAT_EQ(firm->fee_rating(), computed);
  EXPECT_FLOAT_EQ(zoo_view.rating_overrides[6], 42.0f) << "kept for the next time";

  // Cancelling refuses only a new value: the override still goes on, and the 42 stored earlier is
  // both offered and used.
  answers.texts = {std::nullopt};
  ZooEditMenu::custom_admission_fee(e);
  EXPECT_EQ(answers.offered.back(), "42.00");
  EXPECT_FLOAT_EQ(firm->fee_rating(), 42.0f) << "a cancelled prompt keeps the value and the switch";
}

TEST_F(ZooEditCommands, TheCriticismOverrideStandsForTheOpinionLevel) {
  start(8, {});
  Firm* firm = zoo->firm();
  ASSERT_NE(firm, nullptr);
  // Gives the computed level a value other than zero, so that returning to it can be told apart
  // from the stored default of 0.
  firm->add_opinion_level(12.0f);
  PopupMenu e = entry();
  answers.texts = {std::string("70")};
  ZooEditMenu::custom_visitor_criticism(e);
  EXPECT_EQ(answers.offered.back(), "0.00");
  EXPECT_FLOAT_EQ(firm->opinion_level(), 70.0f);
  ZooEditMenu::custom_visitor_criticism(e);
  EXPECT_FLOAT_EQ(firm->opinion_level(), 12.0f) << "the computed level again";
}

// Each row pairs a command with the index of its flag byte and its mask in that byte. Comparing
// the whole byte also shows that no neighbouring bit was touched.
TEST_F(ZooEditCommands, OverrideBitsAndTheSwitchesTheGameReads) {
  start(8, {});
  const std::pair<void (*)(PopupMenu&), std::pair<int, std::uint8_t>> bits[] = {
      {ZooEditMenu::custom_animal_happiness, {0, 0x08}}, {ZooEditMenu::custom_facility_decoration, {0, 0x80}},
      {ZooEditMenu::custom_hygiene, {1, 0x01}},          {ZooEditMenu::custom_visitor_criticism, {1, 0x08}},
  };
  for (const auto& [command, where] : bits) {
    PopupMenu e = entry();
    // A cancelled prompt is enough here, since the switch flips whether or not a value is given.
    answers.texts = {std::nullopt};
    command(e);
    EXPECT_EQ(zoo_view.rating_override_flags[where.first], where.second);
    command(e);
    EXPECT_EQ(zoo_view.rating_override_flags[where.first], 0);
  }
  PopupMenu e = entry();
  ZooEditMenu::toggle_immortal_animals(e);
  EXPECT_TRUE(zoo_view.animals_immortal());
  // Both switches are toggled an even number of times, so they end as they began. The nesting
  // fixes the order of the four messages checked below.
  ZooEditMenu::toggle_process_morale(e);
  ZooEditMenu::toggle_process_morale(e);
  ZooEditMenu::toggle_immortal_animals(e);
  EXPECT_FALSE(zoo_view.animals_immortal());
  EXPECT_EQ(answers.messages, (std::vector<std::string>{"Animals will NEVER die.", "process_morale() turned off.",
                                                        "process_morale() turned on.", "Animals can die."}));
  // As with the rating entries, the caption offers the opposite of the current state: Off while
  // all research counts as complete.
  ZooEditMenu::toggle_debug_research(e);
  EXPECT_STREQ(e.caption, "Debug Research Off");
  EXPECT_STREQ(e.tooltip_text, "Set all research progress back to normal.");
  EXPECT_FLOAT_EQ(zoo->firm()->research_progress(1, 1), 100.0f);
  ZooEditMenu::toggle_debug_research(e);
  EXPECT_STREQ(e.caption, "Debug Research On");
}

// Items start at cell 1 with a free cell between them: the first covers 1 to 3, the second 5 to 7,
// and a third would reach 9 to 11, past the limit of 8. The fifth type would need a row at 9, so
// it and the sixth are skipped.
TEST_F(ZooEditCommands, AddAllItemsStopsAtTheFirstTypeBelowTheLastRow) {
  // Right and bottom limits 8 on a 10-cell map: two 3 x 3 items a row, two rows.
  std::vector<ItemRow> rows;
  const char* names[] = {"a", "b", "c", "d", "e", "f"};
  for (int i = 0; i < 6; ++i) rows.push_back({names[i], 1, static_cast<std::int16_t>(10 + i), 1, 0, 3, 3, 10.0f});
  start(10, rows);
  // With no money at all, the items can only appear if the command neither charges for them nor
  // checks the balance.
  set_cash(0.0);
  PopupMenu e = entry();
  ZooEditMenu::add_all_items(e);
  EXPECT_EQ(answers.messages, (std::vector<std::string>{"4 items added, 2 items skipped.", "You need a larger zoo."}));
  ASSERT_EQ(zoo->item_count(true), 4);
  const std::pair<int, int> corners[] = {{1, 1}, {5, 1}, {1, 5}, {5, 5}};
  // Item numbers and types count from 1, the corners array from 0. The row is filled along x
  // before z moves on.
  for (int n = 1; n <= 4; ++n) {
    const Item* item = zoo->item(n, true);
    EXPECT_EQ(item->type, n);
    EXPECT_EQ((std::pair<int, int>(item->x1, item->z1)), corners[n - 1]) << "type " << n;
  }
  EXPECT_FLOAT_EQ(group->cash(), 0.0f) << "nothing is paid";

  // The same six types fit on the larger map. Messages from the first zoo are still recorded, so
  // only the last one is read.
  start(30, rows);
  ZooEditMenu::add_all_items(e);
  EXPECT_EQ(answers.messages.back(), "All 6 items added");
}

TEST_F(ZooEditCommands, ChooseEntranceDoesNothingWhileTheZooHasOne) {
  start(20, {{"gate-a", 1, 55, 1, 0, 2, 1, 10.0f}, {"sign", 1, 12, 1, 0, 1, 1, 5.0f}});
  PopupMenu e = entry();
  ZooEditMenu::choose_entrance(e);
  EXPECT_EQ(answers.choices_offered, (std::vector<std::string>{"gate-a"})) << "the kind-55 types only";
  EXPECT_EQ(zoo_view.place_type, 1);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ENTRANCE);

  // Mode and type are set to values the command would not choose, so that a second run taking
  // effect would be noticed.
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  zoo_view.place_type = 2;
  ASSERT_NE(add(1, 4, 4), nullptr);
  ASSERT_NE(zoo->entrance(), nullptr);
  // Drops the prompt of the first call; an empty list afterwards proves that no question was
  // asked.
  answers.prompts.clear();
  ZooEditMenu::choose_entrance(e);
  EXPECT_TRUE(answers.prompts.empty()) << "not even asked";
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_EQ(zoo_view.place_type, 2);

  answers.choice = 5;  // past the list: nothing chosen
  ZooEditMenu::remove_entrance(e);
  EXPECT_EQ(zoo->entrance(), nullptr);
  // The entrance is gone, so the command is free to act again. The mode stays only because index 5
  // lies beyond the single name offered.
  ZooEditMenu::choose_entrance(e);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

// The gates listed with the entrance go with it; other items stay.
TEST_F(ZooEditCommands, RemovingTheEntranceTakesItsGatesToo) {
  // Types are numbered by row: 1 is the entrance, 2 the turnstile whose three copies are counted
  // as auto doors, and 3 the unrelated sign.
  start(20, {{"gate-a", 1, 55, 1, 0, 2, 1, 10.0f}, {"turnstile", 1, 56, 1, 0, 1, 1, 5.0f},
             {"sign", 1, 12, 1, 0, 1, 1, 5.0f}});
  ASSERT_NE(add(1, 4, 4), nullptr);
  for (int x : {7, 9, 11}) ASSERT_NE(add(2, x, 4), nullptr);
  ASSERT_NE(add(3, 4, 8), nullptr);
  ASSERT_EQ(zoo->firm()->auto_door_count(), 3);
  PopupMenu e = entry();
  ZooEditMenu::remove_entrance(e);
  EXPECT_EQ(zoo->entrance(), nullptr);
  EXPECT_EQ(zoo->firm()->auto_door_count(), 0);
  // Both item lists are added up, so a leftover gate would be counted whichever list held it.
  EXPECT_EQ(zoo->item_count(true) + zoo->item_count(false), 1) << "the sign stays";
}

// Two humans are added, but only the zoo keeper counts as staff; the visitor does not appear in
// staff_count().
TEST_F(ZooEditCommands, AddAllHumansSetsEachStaffMembersTwoBytes) {
  start(20, {});
  // The first line of each table names its columns. Each CODE here has a model row with the same
  // TYPE in the table below.
  TableImage people("CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\nVISITOR,Visitor,1,0\nZOOKEEP,Zoo Keeper,1,4\n");
  human_res.load(people.table, nullptr, nullptr);
  TableImage models(
      "TYPE:C:8,GENDER:C:1,MODEL:C:32,AGE:C:1,FLAG:C:1,HEAD:C:32,BODY1:C:32,BODY2:C:32,BODY3:C:32,BODY4:C:32,"
      "BODY5:C:32,SIZEMIN:N:4.2,SIZEMAX:N:4.2,AGEMIN:N:2,AGEMAX:N:2\n"
      "VISITOR,M,vm,A,N,vm_head,vm_body1,,,,,0.90,1.10,18,64\n"
      "ZOOKEEP,M,km,A,N,km_head,km_body1,,,,,1.00,1.00,20,60\n");
  model_human_res.load(models.table);
  PopupMenu e = entry();
  ZooEditMenu::add_all_humans(e);
  EXPECT_EQ(answers.messages.back(), "All 2 humans added");
  ASSERT_EQ(zoo->staff_count(), 1);
  EXPECT_EQ(zoo->staff(1)->staff_flags, 1);
  EXPECT_EQ(zoo->staff(1)->player_ordered, 1);
  // The people go first, then the two global tables, in the reverse of the order they were loaded.
  remove_all_units(*zoo);
  model_human_res.release();
  human_res.release();
}

// Starting at 6, the first call gives 7 and the second returns to 0, so the modes run from 0 to 7.
TEST_F(ZooEditCommands, NextCameraModeWrapsAfterSevenAndReportsIt) {
  start(8, {});
  PopupMenu e = entry();
  zoo_view.ride_view_kind = 6;
  ZooEditMenu::next_camera_mode(e);
  ZooEditMenu::next_camera_mode(e);
  EXPECT_EQ(zoo_view.ride_view_kind, 0);
  EXPECT_EQ(answers.messages, (std::vector<std::string>{"Camera Mode: 7", "Camera Mode: 0"}));
}

TEST_F(ZooEditCommands, ModeCommandsSetTheirParametersAndMode) {
  start(8, {{"wall-8", 37, 168, 1, 0, 8, 1, 1.0f}, {"rail-1", 37, 169, 1, 0, 1, 1, 1.0f}});
  // The id means something different to each command: an occupancy value, a corner mark, a cell
  // flag, or the mode itself.
  PopupMenu occupancy = entry(3), corners = entry(1), flag = entry(1), mode = entry(ZOOVIEW_MODE_SHOW_NORMALS);
  ZooEditMenu::enter_set_occupancy(occupancy);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SET_OCCUPANCY);
  EXPECT_EQ(zoo_view.occupancy_value, 3);
  ZooEditMenu::enter_corner_mark(corners);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_CORNER_MARK);
  EXPECT_EQ(zoo_view.corner_mark_value, 1);
  ZooEditMenu::enter_cell_area_flag(flag);
  EXPECT_EQ(zoo_view.cell_flag_value, 1);
  ZooEditMenu::enter_mode(mode);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SHOW_NORMALS);

  // The choice is an index from 0 and both pieces are listed, so choice 0 gives type 1 and choice
  // 1 gives type 2. The piece's kind, 168 or 169, decides which mode is entered.
  answers.choice = 0;
  ZooEditMenu::choose_wall(mode);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_BUILD_WALL);
  EXPECT_EQ(zoo_view.place_type, 1);
  answers.choice = 1;
  ZooEditMenu::choose_wall(mode);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ITEM) << "a kind-169 piece is placed like any item";
  EXPECT_EQ(zoo_view.place_type, 2);

  // Zero is a valid number, so this tests the range check and not the parsing. The step remains
  // the 16 set in start().
  answers.texts = {std::string("0")};
  ZooEditMenu::set_snap_size(mode);
  EXPECT_FLOAT_EQ(zoo_view.decor_snap, 16.0f) << "a zero step is refused";
}

}  // namespace
