// The visitor's life: the party's admission, its needs over time, the litter
// it drops, its satisfaction, its party when a member goes, its names, its
// reserved walking target and the records it keeps of its visit.
#include "game/people/unit_visitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/file.h"
#include "game/data/game_play_res.h"
#include "game/data/job_applicant.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/group.h"
#include "game/objects/item.h"
#include "game/people/visitor_opinions.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_name_res.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/opinion_table.h"
#include "tests/support/temp_root.h"
#include "tests/support/road_blocks.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

constexpr std::int16_t LITTER = 1;  // item type of kind 63

// An opinion that always holds at one level of the given seriousness;
// voiced at once with frequency 1, kept pending with a larger one.
std::pair<std::string, std::string> opinion(int code, int seriousness, int required_frequency) {
  // The level's condition is the literal text 1, so it holds for whichever visitor is asked. Tests
  // that pass frequency 5 count the result with holds(), which reads both lists, while complain()
  // passes 1 so that a single update is enough to voice it.
  return {opinion_name(code), opinion_text(required_frequency, {{seriousness, 0, "1"}})};
}

// How many opinions of the code the visitor holds, in either list.
int holds(const UnitVisitor& v, int code) {
  // Both lists are added up, so a test need not know whether the opinion is still pending or
  // already voiced. Entries number from 1 to the count inclusive, and a null entry is skipped.
  int n = 0;
  for (int list : {OPINION_LIST_PENDING, OPINION_LIST_COMPLAINTS})
    for (std::int32_t i = 1; i <= v.opinion_count(list); ++i)
      if (const VisitorOpinion* o = v.opinion(i, list); o && o->code == code) ++n;
  return n;
}

// Gives each test a small zoo with litter as its one item type, a clock at zero and freely
// changeable constants. Tests add visitors through the zoo, move the clock or tick count by hand,
// then call the visitor's own update methods. Complaints come from complain(), which swaps the
// whole opinion table. The constants, clock and tick count are globals shared by the tests, so
// whatever a test changes has to be put back.
class Visitors : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_units = unit_constants;
    saved_firm = firm_constants;
    // The one entry becomes item type 1, which is the number LITTER relies on. Another type added
    // in front of it would break that match.
    make_zoo(32, {{"LITTER", 1, UnitVisitor::KIND_LITTER, 0, 0, 1, 1, 0.0f}});
    calendar.minutes = 0.0f;
  }
  void TearDown() override {
    // The optional would otherwise keep the opinion table alive until the fixture object is
    // destroyed, after the base class has already torn down the zoo.
    table.reset();
    ZooEditFixture::TearDown();
    unit_constants = saved_units;
    firm_constants = saved_firm;
    calendar.minutes = 0.0f;
  }
  // Without a leader the visitor heads a party of its own. The result is null when the zoo adds
  // nobody, and the tests dereference it unchecked, so the cell they pass must be one that takes a
  // visitor.
  UnitVisitor* visitor(int x, int y, UnitVisitor* leader = nullptr, std::uint8_t gender = 'M') {
    Unit* u = zoo->add_visitor(x, y, gender, nullptr, leader);
    return u ? u->as_visitor() : nullptr;
  }
  // A party of n, the leader first.
  std::vector<UnitVisitor*> party(int n) {
    // The first member is made without a leader and so heads the party. The others stand beside it
    // at x 3, 4 and so on, each naming that same first member and not the one before it.
    std::vector<UnitVisitor*> members{visitor(2, 2)};
    for (int i = 1; i < n; ++i) members.push_back(visitor(2 + i, 2, members[0]));
    return members;
  }

  // The visitor's opinions become one voiced complaint of each seriousness
  // (codes from 1), beside the standing entries of the table.
  void complain(UnitVisitor& v, const std::vector<int>& seriousness) {
    table.reset();
    // Without this the complaints of an earlier call would still count, both in the level that
    // lowers satisfaction and in the number that the icon check compares with last time.
    v.forget_opinions();
    // Standing entries survive each swap of the table. Their codes must stay clear of those
    // generated below, which run 1, 2, 3 and so on.
    std::vector<std::pair<std::string, std::string>> entries = standing;
    for (std::size_t i = 0; i < seriousness.size(); ++i)
      entries.push_back(opinion(static_cast<int>(i) + 1, seriousness[i], 1));
    table.emplace(entries);
    // The code follows the position and not the seriousness, so {1, 1} gives codes 1 and 2: two
    // separate complaints, not one raised twice.
    for (std::size_t i = 0; i < seriousness.size(); ++i) visitor_opinions.update(static_cast<int>(i) + 1, v, nullptr);
  }
  // Complaints whose levels add up to `sum`, at most 100 each.
  void complain(UnitVisitor& v, std::int32_t sum) {
    std::vector<int> parts;
    // A sum of 150 is split into 100 and 50. A sum of 0 gives no parts, which leaves the visitor
    // without complaints.
    for (; sum > 0; sum -= 100) parts.push_back(std::min<std::int32_t>(sum, 100));
    complain(v, parts);
  }
  // Copied at the moment complain() runs, so a test has to fill it before its first call for the
  // entries to be in the table.
  std::vector<std::pair<std::string, std::string>> standing;
  std::optional<OpinionTable> table;
  UnitConstants saved_units;
  FirmConstants saved_firm;
};

// The fee is charged per head but booked on one visitor: 4 x 12.5 = 50 on the leader and 0 on the
// other three. The followers get no task, so driving the leader alone completes the admission of
// the whole party.
TEST_F(Visitors, APartyOfFourPaysFourFeesOnceThroughItsLeaderAndWalksIn) {
  OpinionTable table({opinion(10, 1, 5)});
  Firm* firm = zoo->firm();
  ASSERT_NE(firm, nullptr);
  firm->set_admission_fee(12.5f);
  const std::vector<UnitVisitor*> four = party(4);
  UnitVisitor& leader = *four[0];
  ASSERT_EQ(leader.party_size(), 4);
  EXPECT_EQ(leader.task.code, UNIT_TASK_VISITOR_ENTER_ZOO);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(four[static_cast<std::size_t>(i)]->task.code, 0) << "followers pay nothing";
  // The limit of six updates turns an entry that does not finish into a failed check below instead
  // of an endless loop.
  for (int frame = 0; frame < 6 && leader.task.code != 0; ++frame) leader.process_task();
  EXPECT_EQ(leader.task.code, 0) << "inside the grounds already: in";
  EXPECT_EQ(leader.entered, 1);
  EXPECT_FLOAT_EQ(leader.admission_paid, 50.0f);
  EXPECT_FLOAT_EQ(leader.money_spent, 50.0f);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(four[static_cast<std::size_t>(i)]->admission_paid, 0.0f);
  // Firm and group each show the full 50, so the same income is booked at both levels and not
  // shared between them. The head count of 4 is likewise kept in both.
  EXPECT_FLOAT_EQ(firm->month_value(0), 50.0f);
  EXPECT_FLOAT_EQ(group->month_value(0), 50.0f);
  EXPECT_EQ(firm->counts.admitted_total(), 4);
  EXPECT_EQ(group->counts.admitted_total(), 4);
  EXPECT_EQ(holds(leader, 10), 1) << "the fee opinion is formed";
}

TEST_F(Visitors, WithoutAnEntranceAVisitorOutsideWaitsAndGoes) {
  UnitVisitor& v = *visitor(3, 3);
  // The visitor already has its enter task by now. Flagging its cell afterwards is what puts it
  // outside the grounds, and no entrance exists for it to walk to.
  zoo->cell(3, 3)->set_flag(CELL_OUTSIDE, true);
  // With one second passing per update, the wait in game seconds can be read off as a number of
  // loop passes.
  app.game_elapsed_ms = 1000;
  int frames = 0;
  for (; frames < 40 && v.task.code == UNIT_TASK_VISITOR_ENTER_ZOO; ++frames) v.process_task();
  EXPECT_EQ(v.task.code, UNIT_TASK_VISITOR_LEAVE_ZOO) << "it leaves";
  // The limits are the shortest and longest wait plus the task's other steps: at least 5 + 3 = 8
  // passes and at most 15 + 6 = 21. The loop's own limit of 40 lies well above, so it cannot hide
  // a wait that is too long.
  EXPECT_GE(frames, 5 + 3) << "waited 5 to 15 game seconds first";
  EXPECT_LE(frames, 15 + 6);
  app.game_elapsed_ms = 33;
}

// A full party does not make the zoo refuse the newcomer. The leader passed in is disregarded, and
// the fifth visitor becomes a leader with a party of one.
TEST_F(Visitors, AFifthMemberStartsAPartyOfItsOwn) {
  const std::vector<UnitVisitor*> four = party(4);
  UnitVisitor* fifth = visitor(9, 9, four[0]);
  EXPECT_EQ(four[0]->party_size(), 4);
  EXPECT_TRUE(fifth->is_party_leader());
  EXPECT_EQ(fifth->party_size(), 1);
}

// When the leader goes no follower inherits the party: each one left gets a new party and leads
// it. The test holds pointers to all three across the release, since the released visitor is still
// inspected afterwards.
TEST_F(Visitors, ReleasingTheLeaderOfThreeLeavesTwoPartiesOfOne) {
  const std::vector<UnitVisitor*> three = party(3);
  const std::int16_t before = zoo->party_count;
  three[0]->release();
  // One party became two, yet the counter rises by 2. It goes up for each new party and does not
  // fall for the one that broke up, so it must not be read as the number of parties that exist.
  EXPECT_EQ(zoo->party_count, before + 2);
  for (int i = 1; i < 3; ++i) {
    const UnitVisitor& v = *three[static_cast<std::size_t>(i)];
    EXPECT_TRUE(v.is_party_leader());
    EXPECT_EQ(v.party_size(), 1);
  }
  EXPECT_NE(three[1]->party, three[2]->party);
  EXPECT_EQ(three[0]->party, nullptr);
}

// The case opposite to a departing leader: the party object stays, only the member's id drops out,
// and the remaining ids keep their order with the leader first.
TEST_F(Visitors, AFollowerLeavingShrinksTheSharedParty) {
  const std::vector<UnitVisitor*> three = party(3);
  three[1]->release();
  EXPECT_EQ(three[0]->party_members(), (std::vector<std::int16_t>{three[0]->id, three[2]->id}));
  EXPECT_EQ(three[2]->party_leader(), three[0]);
}

// The result is 100 x experience / maxexp less complain x the complaint level, then clamped.
// Experience 100 with level 10 gives 50 - 2 x 10 = 30; with level 40 it gives 50 - 80, which is
// raised to 0; experience 500 gives 250, cut to 100.
TEST_F(Visitors, SatisfactionIsExperienceLessComplaintsWithinZeroAndHundred) {
  unit_constants.visitor.maxexp = 200.0f;
  firm_constants.complain = 2.0f;
  UnitVisitor& v = *visitor(4, 4);
  const struct {
    float exp;
    std::int32_t level_sum;
    float satisfaction;
  } cases[] = {{200, 0, 100}, {500, 0, 100}, {100, 0, 50}, {100, 10, 30}, {100, 40, 0}, {0, 150, 0}};
  for (const auto& c : cases) {
    v.exp_point = c.exp;
    complain(v, c.level_sum);
    EXPECT_FLOAT_EQ(v.satisfaction(), c.satisfaction) << c.exp << " " << c.level_sum;
  }
  complain(v, 150);
  // The two complaints of 100 and 50 are reported as 100, so the level of a list is capped. The
  // pending list is empty because frequency 1 voices an opinion on its first update.
  EXPECT_EQ(v.complaint_level(OPINION_LIST_COMPLAINTS), 100);
  EXPECT_EQ(v.complaint_level(OPINION_LIST_PENDING), 0);
}

TEST_F(Visitors, NeedsStayWithinBoundsAndAKidOnATrainGetsThreeQuartersOfTheHunger) {
  VisitorSettings& c = unit_constants.visitor;
  c.hl_procm = 4.0f;
  c.tl_procm = 2.0f;
  c.nc_proco = 1.0f;
  c.ti_procm = 3.0f;
  c.vd_proco = 1.0f;
  UnitVisitor& adult = *visitor(4, 4);
  UnitVisitor& kid = *visitor(6, 4);
  for (UnitVisitor* v : {&adult, &kid}) {
    v->entered = 1;
    v->hungry_level = 50.0f;
    v->tired_level = 50.0f;
    v->visiting_desire = 0.5f;
    v->thirsty_level = 99.5f;
    // With both stamps at 0 the elapsed time equals the clock, so the 11 minutes set below pass
    // both the one-minute and the ten-minute mark.
    v->minute_stamp = v->ten_minute_stamp = 0.0f;
  }
  adult.age_group = 'A';
  kid.age_group = 'K';
  // Only the step is set and no real train is needed, because the needs are judged by the step the
  // visitor's task is in.
  kid.task.step = Unit::STEP_RIDE_TRAIN;
  calendar.minutes = 11.0f;
  adult.process_derived();
  kid.process_derived();
  // Eleven minutes add 4 once, not eleven times: hunger goes from 50 to 54, and tiredness likewise
  // from 50 to 53 by a single step of 3.
  EXPECT_FLOAT_EQ(adult.hungry_level, 54.0f);
  // The factor applies to the gain and not to the level: 0.75 x 4 = 3, which leaves the child at
  // 53.
  EXPECT_FLOAT_EQ(kid.hungry_level - 50.0f, 0.75f * (adult.hungry_level - 50.0f));
  EXPECT_FLOAT_EQ(adult.tired_level, 53.0f);
  EXPECT_FLOAT_EQ(kid.tired_level, 50.0f) << "no tiredness on the train";
  // Both values start within half a point of a limit and the steps are larger than that, so they
  // can only end exactly on 0 and 100 by being clamped.
  for (const UnitVisitor* v : {&adult, &kid}) {
    EXPECT_EQ(v->visiting_desire, 0.0f);
    EXPECT_EQ(v->thirsty_level, 100.0f);
  }
  // Not entered yet: nothing changes.
  UnitVisitor& outside = *visitor(8, 4);
  outside.hungry_level = 30.0f;
  // Enough time has passed for a change, so an unchanged level here comes from the visitor not
  // having entered.
  calendar.minutes = 40.0f;
  outside.process_derived();
  EXPECT_EQ(outside.hungry_level, 30.0f);
}

// Once in 9 ticks by id: a gain of experience makes it happy, a new
// complaint unhappy, both at once neither; a wish is voiced once.
TEST_F(Visitors, IconsFollowExperienceAndComplaintsAndAWishIsVoicedOnce) {
  unit_constants.visitor.hapfexpg = 2.0f;
  // Opinion 37 is the wish looked for below. It has to be a standing entry, or the first
  // complain() call inside tick would replace the table without it.
  standing = {opinion(37, 1, 5)};
  UnitVisitor& v = *visitor(4, 4);
  v.entered = 1;
  // High enough to keep the wish silent during the icon checks; it is lowered to 20 when the wish
  // is wanted.
  v.visiting_desire = 50.0f;
  constexpr std::uint8_t HAPPY = UnitVisitor::FLAG_HAPPY_ICON, UNHAPPY = UnitVisitor::FLAG_UNHAPPY_ICON;
  // The arguments are absolute values, while the visitor compares them with what it remembered.
  // The calls after the first therefore mean gains of 2, 0 and 3 in experience and 0, 1 and 1 new
  // complaints.
  const auto tick = [&](float exp, std::int32_t complaints) {
    app.tick_count = v.id + 9;
    v.exp_point = exp;
    complain(v, std::vector<int>(static_cast<std::size_t>(complaints), 1));
    // The old icons are cleared first, so the returned bits show only what this one update has
    // set.
    v.visitor_flags &= static_cast<std::uint8_t>(~(HAPPY | UNHAPPY));
    v.process_derived();
    return v.visitor_flags & (HAPPY | UNHAPPY);
  };
  EXPECT_EQ(tick(1.0f, 0), 0) << "a gain below HapFExpG";
  EXPECT_EQ(tick(3.0f, 0), HAPPY);
  EXPECT_EQ(tick(3.0f, 1), UNHAPPY);
  EXPECT_EQ(tick(6.0f, 2), 0) << "both at once cancel";
  app.tick_count = v.id + 1;  // not its tick: nothing looked at
  v.exp_point = 20.0f;
  v.process_derived();
  // The remembered value stays at 6 although experience is now 20. If it moved outside the
  // visitor's own tick, the gain would be lost to the next comparison.
  EXPECT_EQ(v.last_exp_point, 6.0f);
  EXPECT_EQ(holds(v, 37), 0);
  // The tick count is still id + 1, so the wish, unlike the icons, is not tied to the visitor's
  // own tick.
  v.visiting_desire = 20.0f;
  v.process_derived();
  v.process_derived();
  EXPECT_EQ(holds(v, 37), 1) << "voiced once";
  EXPECT_NE(v.visitor_flags & UnitVisitor::FLAG_WISH_VOICED, 0);
  app.tick_count = 0;
}

// The odds of a road turning dirty are looked up by how much litter lies on the piece. One drop
// has two outcomes: the piece becomes dirty and no item appears, or one litter item is added.
// Either way the visitor no longer carries litter.
TEST_F(Visitors, FourLitterItemsOnARoadPieceMakeItDirtyWithTheFourthChanceElseOneMore) {
  lay_block(*zoo, 1, 1);  // cells 4 to 7
  for (int i = 0; i < 4; ++i) ASSERT_NE(add(LITTER, 4 + i, 4), nullptr);
  // The four items lie in the row at y 4 and this cell is one row below, but all of them belong to
  // the same block, so its id leads to the piece whose litter is counted.
  RoadPiece& piece = *zoo->road_piece_array.get(zoo->cell(5, 5)->road_piece_id());
  const auto litter_count = [&] {
    std::int32_t n = 0;
    // Item numbers start at 1 and a number may have no item behind it, hence the null check before
    // the type is read.
    for (std::int32_t i = 1; i <= zoo->item_count(false); ++i)
      if (const Item* item = zoo->item(i, false); item && item->type == LITTER) ++n;
    return n;
  };
  UnitVisitor& v = *visitor(5, 6);
  OpinionTable opinions({opinion(12, 1, 5)});
  calendar.minutes = 300.0f;
  const auto drop = [&](float chance) {
    // The two entries are opposites, so reading the wrong one turns the result round: with chance
    // 0, entry 0 holds 100 and would make the piece dirty.
    unit_constants.visitor.trdirtr[4] = chance;
    unit_constants.visitor.trdirtr[0] = 100.0f - chance;  // must not be the one read
    v.visitor_flags |= UnitVisitor::FLAG_HAS_LITTER;
    // The clock stands at 300, so a stamp of 0 means the litter has been carried for 300 minutes,
    // beyond the 210 it is kept for.
    v.litter_stamp = 0.0f;
    v.drop_litter();
    EXPECT_EQ(v.visitor_flags & UnitVisitor::FLAG_HAS_LITTER, 0);
  };
  drop(0.0f);
  EXPECT_FALSE(piece.dirty());
  EXPECT_EQ(litter_count(), 5) << "one more on the visitor's tile";
  EXPECT_EQ(holds(v, 12), 1);
  // Five items lie on the piece by now, yet entry 4 still decides. This time the piece turns
  // dirty, so the count stays at 5.
  drop(100.0f);
  EXPECT_TRUE(piece.dirty());
  EXPECT_EQ(litter_count(), 5);
  // Carried for no longer than 210 minutes: kept.
  v.visitor_flags |= UnitVisitor::FLAG_HAS_LITTER;
  // 300 - 100 = 200 minutes, which is within the limit, so the call leaves the flag alone.
  v.litter_stamp = 100.0f;
  v.drop_litter();
  EXPECT_NE(v.visitor_flags & UnitVisitor::FLAG_HAS_LITTER, 0);
}

TEST_F(Visitors, ACountryWithoutNamesOfAPoolKeepsThatNameZero) {
  // Names are known by their row, counted from 1: Ann is 1 and the two last names are 2 and 3,
  // while 0 means no name. The table must be loaded before the visitors are added, because they
  // draw their names as they are created.
  TableImage names("KEY:C:15,NAME:C:15,FLAG:C:1,COUNTRY:C:7,KIND:C:1\nF1,Ann,Y,,F\nL1,Okafor,N,,L\nL2,Silva,N,,L\n");
  unit_name_res.load(names.table);
  UnitVisitor& he = *visitor(4, 4, nullptr, 'M');
  UnitVisitor& she = *visitor(6, 4, nullptr, 'F');
  EXPECT_EQ(he.first_name, 0) << "no first names for men";
  EXPECT_GE(he.last_name, 2);
  EXPECT_EQ(she.first_name, 1);
  EXPECT_GE(she.last_name, 2);
  // Applicants draw from the same table and print their names from it.
  JobApplicant applicant;
  unit_name_res.pick(0, 'F', applicant.first_name, applicant.last_name);
  EXPECT_EQ(applicant.first_name, 1);
  // rfind with position 0 matches only at the start of the text. The last name is drawn by chance,
  // so just the first name and the space are compared.
  EXPECT_EQ(std::string(applicant.full_name()).rfind("Ann ", 0), 0u) << applicant.full_name();
  // Row 4 is one past the last of three. The answer is an empty text and not null, so callers can
  // print it directly.
  EXPECT_STREQ(unit_name_res.name_text(4), "");
  unit_name_res.release();
  // Drawing from the emptied table overwrites both names with 0; the earlier 1 and last name do
  // not linger as numbers of rows that are gone.
  she.pick_names();
  EXPECT_EQ(she.first_name, 0);
  EXPECT_EQ(she.last_name, 0);
}

// A visitor holds one reserved cell at a time, beginning with the one it is created on. Reserving
// another frees the old one in the same call, and release() frees the last, so no cell stays
// blocked by a visitor that is gone.
TEST_F(Visitors, TheReservedCellMovesWithTheVisitorAndIsFreedOnRelease) {
  UnitVisitor& v = *visitor(4, 4);
  EXPECT_TRUE(zoo->cell(4, 4)->has(CELL_RESERVED)) << "its start cell";
  v.reserve_cell(9, 9);
  EXPECT_FALSE(zoo->cell(4, 4)->has(CELL_RESERVED));
  EXPECT_TRUE(zoo->cell(9, 9)->has(CELL_RESERVED));
  v.release();
  EXPECT_FALSE(zoo->cell(9, 9)->has(CELL_RESERVED));
}

TEST_F(Visitors, VisitRecordsCountFromTheLastAndTheDiaryKeepsWholeMinutes) {
  UnitVisitor& v = *visitor(4, 4);
  // The visit record copies the code of the task running at the time, so it has to be set before
  // the first visit is counted.
  v.task.code = 324;
  // The result is the record's number counted from 1, with 0 kept for none, so record 1 is
  // visits[0]. The flag is part of the key: true looks for a subspecies, false for an item type,
  // and a repeated visit raises the count of the record it finds.
  EXPECT_EQ(v.count_visit(7, true), 1);
  EXPECT_EQ(v.count_visit(7, false), 2) << "item type 7 is not subspecies 7";
  EXPECT_EQ(v.count_visit(7, true), 1);
  EXPECT_EQ(v.visit_count(1), 2);
  EXPECT_EQ(v.visits[0].task_code, 324);
  EXPECT_EQ(v.visits_to_subspecies(7), 2);
  EXPECT_EQ(v.find_visit(8, true), 0);
  TaskRecord record;
  record.code = 324;
  // The fraction is cut off and not rounded: 123.9 is stored as 123.
  record.start_time = 123.9f;
  const std::int32_t detail = 17;
  const std::int32_t entry = v.add_diary_entry(record, 5, "Lion", &detail);
  v.set_diary_score(entry, 2.5f);
  // One entry exists, so number 2 must be ignored. The score of 2.5 read back further down shows
  // that the first entry was not touched either.
  v.set_diary_score(entry + 1, 9.0f);  // none: nothing
  ASSERT_EQ(entry, 1);
  EXPECT_EQ(v.diary[0].start_time, 123);

  // Both records keep their file sizes, field by field.
  std::uint8_t image[DiaryEntry::SIZE + 1] = {};
  // A guard byte just behind the record. If write() ran even one byte past SIZE, this value would
  // change.
  image[DiaryEntry::SIZE] = 0xAB;
  v.diary[0].write(image);
  EXPECT_EQ(image[DiaryEntry::SIZE], 0xAB);
  DiaryEntry back;
  back.read(image);
  EXPECT_EQ(back.task_code, 324);
  EXPECT_EQ(back.start_time, 123);
  EXPECT_FLOAT_EQ(back.score, 2.5f);
  EXPECT_EQ(back.subject, 5);
  EXPECT_STREQ(back.name, "Lion");
  EXPECT_EQ(back.detail, 17);
  std::uint8_t visit[VisitRecord::SIZE + 1] = {};
  visit[VisitRecord::SIZE] = 0xCD;
  v.visits[1].write(visit);
  EXPECT_EQ(visit[VisitRecord::SIZE], 0xCD);
  VisitRecord again;
  again.read(visit);
  EXPECT_EQ(again.item_type, 7);
  EXPECT_EQ(again.subspecies, 0);
  EXPECT_EQ(again.count, 1);
}

// Each table refers to the one before by code, so types, species and subspecies are loaded in that
// order. Subspecies then number from 1 in table order, which makes the white lion number 2 and the
// only one left visible.
TEST_F(Visitors, TheFavouriteIsNeverHiddenAndNoneWhenAllAre) {
  TableImage types("CODE:C:8,NAME:C:32\nMAMMAL,Mammals\n");
  species_res.load_types(types.table);
  TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nMAMMAL,LION,Lion\n");
  species_res.load_species(species.table);
  TableImage subspec(
      "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
      "LION,LION,Lion,,N,,\nLION,WHITE,White Lion,,N,,\nLION,CAVE,Cave Lion,,N,,\n");
  species_res.load_subspecies(subspec.table, nullptr, nullptr, SpeciesSettings{});
  species_res.subspecies(1).hidden = 1;
  species_res.subspecies(2).popularity = 4;
  species_res.subspecies(3).hidden = 1;
  UnitVisitor& v = *visitor(4, 4);
  // The favourite is drawn by chance, so one correct result proves little; twenty draws give a
  // hidden subspecies many chances to turn up.
  for (int i = 0; i < 20; ++i) {
    v.pick_favourite();
    EXPECT_EQ(v.favourite_subspecies, 2);
  }
  EXPECT_TRUE(v.is_favourite(2));
  species_res.subspecies(2).hidden = 1;
  v.pick_favourite();
  EXPECT_EQ(v.favourite_subspecies, 0);
  // 0 stands for having no favourite. Comparing it plainly with a subspecies number of 0 would
  // report a match.
  EXPECT_FALSE(v.is_favourite(0));
  species_res.release();
}

// The checks stop at the first bad value and name it, so each error shows up only after the one
// before it has been mended. The messages are compared word for word and must change together with
// the code.
TEST(VisitorSettings, AZeroFullExperienceOrHappinessDivisorIsRefused) {
  UnitConstants c;
  const char* error = nullptr;
  // Set first so that a staff value cannot be the one that is reported.
  c.staff.trainmax = 100.0f;
  c.visitor.maxexp = 0.0f;
  EXPECT_FALSE(check_unit_constants(c, &error));
  EXPECT_STREQ(error, "[UVISITOR] \"MAXEXP\" must not be 0");
  c.visitor.maxexp = 100.0f;
  EXPECT_FALSE(check_unit_constants(c, &error)) << "the gift budget's divisor is 0 too";
  EXPECT_STREQ(error, "[UVISITOR] \"BGooD/Sd\" must be above 0");
  c.visitor.bgood_sd = 1.0f;
  EXPECT_TRUE(check_unit_constants(c, &error));

  GamePlayRes res;
  const char zero[] = "{UVISITOR}\r\n[ISFAVA]2\r\n[NOTFAVA]1\r\n[AHAPCON]0\r\n";
  ASSERT_TRUE(res.parse(zero, std::strlen(zero)));
  AnimalScoreKeys keys;
  EXPECT_FALSE(read_animal_score_keys(res, keys, &error));
  EXPECT_STREQ(error, "[UVISITOR] \"AHAPCON\" must not be 0");
  GamePlayRes fine;
  const char good[] = "{UVISITOR}\r\n[ISFAVA]2\r\n[NOTFAVA]1\r\n[AHAPCON]50\r\n";
  ASSERT_TRUE(fine.parse(good, std::strlen(good)));
  ASSERT_TRUE(read_animal_score_keys(fine, keys, &error));
  EXPECT_EQ(keys.favourite, 2.0f);
  EXPECT_EQ(keys.happiness, 50.0f);
}

TEST(SubspeciesScript, PopularityAndTheHiddenFlagAreRead) {
  // A script without the keys leaves the defaults standing. The keys may come in either order, a
  // small n counts as no, and a negative popularity is kept as it is.
  const struct {
    const char* text;
    int popularity;
    int hidden;
  } cases[] = {{"PRICE 10\r\n", 1, 0}, {"POPULARITY 7\r\nHIDDEN Y\r\n", 7, 1}, {"HIDDEN n\r\nPOPULARITY -3\r\n", -3, 0}};
  for (const auto& c : cases) {
    Subspecies s{};
    s.popularity = 1;  // the loader's default
    SpeciesRes::read_script(s, c.text, std::strlen(c.text), SpeciesSettings{});
    EXPECT_EQ(s.popularity, c.popularity) << c.text;
    EXPECT_EQ(s.hidden, c.hidden) << c.text;
  }
}

// The visitor's stored fields, built here from the saved visitor's field
// table (not from the writer's list): each value distinct, at its place.
class VisitorTableImage {
 public:
  // Like the other setters it returns the image, so calls can be chained in the order of the
  // fields. Nothing is padded: the order and width of the calls are the layout.
  VisitorTableImage& i16(std::int16_t v) {
    return put(2, static_cast<std::uint32_t>(static_cast<std::uint16_t>(v)));
  }
  VisitorTableImage& u8(std::uint8_t v) { return put(1, v); }
  VisitorTableImage& i32(std::int32_t v) { return put(4, static_cast<std::uint32_t>(v)); }
  VisitorTableImage& f32(float v) {
    // Copying the bytes keeps the exact bit pattern of the float; a cast would convert 1.5 to the
    // integer 1.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return put(4, bits);
  }
  // A pointer or list is stored as a four-byte 1 or 0 that tells only whether it is there, not
  // where it lies.
  VisitorTableImage& present(bool set) { return i32(set ? 1 : 0); }
  std::string bytes;

 private:
  VisitorTableImage& put(int n, std::uint32_t v) {
    // The lowest byte goes first whatever the machine's own byte order.
    for (int i = 0; i < n; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
  }
};

TEST_F(Visitors, TheStoredRecordFollowsTheFieldTableBothWays) {
  TempRoot root;
  UnitVisitor& v = *visitor(4, 4);
  v.age = 61;
  v.age_group = 'S';
  v.exp_point = 1.5f;
  v.guide_talk_total = 2.5f;
  v.entered = 1;
  v.admission_paid = 3.5f;
  v.visiting_desire = 4.5f;
  v.hungry_level = 5.5f;
  v.thirsty_level = 6.5f;
  v.natural_call_level = 7.5f;
  v.tired_level = 8.5f;
  v.shopping_desire = 9.5f;
  v.init_visiting_desire = 10.5f;
  v.money_spent = 11.5f;
  v.minute_stamp = 12.5f;
  v.ten_minute_stamp = 13.5f;
  v.previous_x = 14;
  v.previous_z = 15;
  v.last_complaint_count = 16;
  v.last_exp_point = 17.5f;
  v.reserved_x = 18;
  v.reserved_z = 19;
  v.visitor_flags = 0x14;
  v.litter_stamp = 20.5f;
  v.hot_target = HeatRecord{1, 21.5f, 22, 23};
  // The capacity is written into the record as well as the count, so the room is reserved before
  // the one entry is added.
  v.heat_buckets[0].records.reserve(HeatBucket::GROW);
  v.heat_buckets[0].records.push_back(HeatRecord{1, 24.5f, 25, 26});
  v.bucket_count = 1;
  v.scan_index = 27;
  v.target_item = 28;
  v.target_animal = 29;
  v.view_road_piece = 30;
  v.view_cage = 31;
  // Set to the same value as view_cage on purpose: it has no place of its own in the record and is
  // taken from the cage when read back.
  v.watched_area_id = 31;
  v.viewed_once = 1;
  v.diary.assign(101, DiaryEntry{});  // two blocks of 100
  v.visits.assign(1, VisitRecord{324, 0, LITTER, 2});
  v.education_start = 32.5f;
  v.show_start = 33.5f;
  v.umbrella_type = LITTER;

  VisitorTableImage t;
  t.i16(61)
      .u8('S')
      .present(v.party != nullptr)
      .f32(1.5f)
      .i16(v.favourite_subspecies)
      .f32(2.5f)
      .u8(1)
      .f32(3.5f);
  for (float f : {4.5f, 5.5f, 6.5f, 7.5f, 8.5f, 9.5f, 10.5f, 11.5f, 12.5f, 13.5f}) t.f32(f);
  t.i16(14).i16(15).i32(16).f32(17.5f).i16(18).i16(19).u8(0x14).f32(20.5f);
  t.u8(1).f32(21.5f).i16(22).i16(23);  // hot_target
  // Unused bucket slots are written too, as 12 bytes of zeros, so the fields behind them stay at
  // fixed places however many buckets are filled.
  for (int n = 0; n <= UnitVisitor::MAX_BUCKETS; ++n)
    if (n == 0)
      t.present(true).i32(static_cast<std::int32_t>(v.heat_buckets[0].records.capacity())).i32(1);
    else
      t.present(false).i32(0).i32(0);
  t.i32(1).i16(27).i32(28).i32(29);  // bucket_count, scan_index, target_item, target_animal
  t.i16(30).i16(31).u8(1);           // the viewing fields
  t.present(true).i16(101).i16(2);   // diary: count, blocks
  t.present(true).i16(1).i16(1);     // visits
  t.f32(32.5f).f32(33.5f);           // the show fields
  t.i16(LITTER);                     // umbrella_type, last
  // Checks the hand-built image itself first, because the offsets patched below are correct only
  // for this exact length.
  ASSERT_EQ(t.bytes.size(), 197u);

  File f;
  // Writing just the base part gives its length, which is where the visitor's own fields begin in
  // the full record.
  ASSERT_TRUE(f.create("HUMAN.BIN", false, true) && v.UnitHuman::write(f) && f.close());
  const std::size_t at = root.read("HUMAN.BIN").size();
  ASSERT_TRUE(f.create("VISITOR.BIN", false, true) && v.write(f) && f.close());
  std::string record = root.read("VISITOR.BIN");
  ASSERT_GT(record.size(), at + 2 + 197);
  EXPECT_EQ(record.substr(at, 2), std::string("\xC5\x00", 2)) << "a block of 197";
  EXPECT_EQ(record.substr(at + 2, 197), t.bytes);

  // A record in the table's layout reads back: another target and umbrella.
  VisitorTableImage other;
  other.bytes = t.bytes;
  // 92 bytes come before the bucket slots, five slots of 12 take 60, and bucket_count and
  // scan_index take 6: 92 + 60 + 6 = 158.
  other.bytes.replace(158, 4, std::string("\x2A\0\0\0", 4));  // target_item 42
  other.bytes.replace(195, 2, std::string("\0\0", 2));        // no umbrella yet
  record.replace(at + 2, 197, other.bytes);
  root.write("TABLE.BIN", record);
  UnitVisitor back;
  ASSERT_TRUE(f.open_read("TABLE.BIN", false, true) && back.read(f));
  EXPECT_EQ(back.target_item, 42);
  EXPECT_EQ(back.target_animal, 29);
  EXPECT_EQ(back.scan_index, 27);
  EXPECT_EQ(back.view_road_piece, 30);
  EXPECT_EQ(back.view_cage, 31);
  EXPECT_EQ(back.watched_area_id, 31) << "the watched area is the viewing spot's cage";
  EXPECT_EQ(back.viewed_once, 1);
  EXPECT_EQ(back.diary.size(), 101u);
  ASSERT_EQ(back.visits.size(), 1u);
  EXPECT_EQ(back.visits[0].item_type, LITTER);
  EXPECT_FLOAT_EQ(back.education_start, 32.5f);
  EXPECT_FLOAT_EQ(back.show_start, 33.5f);
  EXPECT_EQ(back.umbrella_type, 0);
  EXPECT_EQ(back.bucket_count, 1);
  ASSERT_EQ(back.heat_buckets[0].records.size(), 1u);
  EXPECT_EQ(back.heat_buckets[0].records[0].z, 26);

  // Blocks that cannot hold the entries are refused.
  other.bytes.replace(177, 2, std::string("\x01\0", 2));  // 101 diary entries in one block
  // One block has room for 100 entries, so a count of 101 contradicts it. The whole read must fail
  // instead of filling what fits.
  record.replace(at + 2, 197, other.bytes);
  root.write("SHORT.BIN", record);
  UnitVisitor refused;
  ASSERT_TRUE(f.open_read("SHORT.BIN", false, true));
  EXPECT_FALSE(refused.read(f));
}

}  // namespace
