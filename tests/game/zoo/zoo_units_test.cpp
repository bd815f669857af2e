// A zoo's units: listing them by kind, parties arriving, selling and writing
// off animals, the update tick's removals and closing the zoo.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/economy_constants.h"
#include "game/data/game_play_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/firm_constants.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/objects/bus_line.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/view/zoo_view.h"
#include "game/screens/report/report_management_panel.h"
#include "game/zoo/cage.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/bare_unit.h"
#include "tests/support/cost_readouts.h"
#include "tests/support/shown_hint.h"
#include "tests/support/table_image.h"

namespace {

// A unit that asks to leave during its own tick.
struct LeavingVisitor : UnitVisitor {
  // Returns a plain field, so a test fixes the exact figure that the zoo books when the visitor
  // leaves.
  float satisfaction() override { return satisfaction_value; }
  float satisfaction_value = 50.0f;
  void process() override {
    ++ticks;
    // Only sets the request. The unit is still being ticked here, and it is the zoo that takes it
    // off its lists after the units' pass.
    if (leave) mark_for_removal();
  }
  bool leave = false;
  int ticks = 0;
};

// Counts its zoo's units when the items' pass reaches it.
struct CountingItem : Item {
  // Looks the zoo up by id at the moment of the call, so the stored number tells which units were
  // still listed when the items ran.
  void process() override { units_seen = zoo_array.get(zoo_id)->unit_count(); }
  // No count can be negative, so -1 left standing means the items' pass never came here.
  std::int32_t units_seen = -1;
};

// Each test gets one zoo of 20 x 20 cells run by a fresh group, the firm that zoo reports, and one
// subspecies with a known price. Nearly everything lives in global arrays, so whatever SetUp or a
// test puts there has to be emptied or restored in TearDown, or the next test would start from it.
class ZooUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    // The header row gives each column's name, type and width. The three tables refer to each
    // other by code, LION naming the type CAT and AFRLION the species LION, so they are loaded
    // from the general to the particular.
    TableImage types("CODE:C:8,NAME:C:32\nCAT,Cats\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nCAT,LION,Lion\n");
    species_res.load_species(species.table);
    TableImage subspecies("SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
                          "LION,AFRLION,,,,,\n");
    species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
    // The table above has no price columns, so the two figures are set on the loaded record. They
    // must follow load_subspecies, which creates it.
    species_res.subspecies(LION).price = 1000.0f;
    species_res.subspecies(LION).resell_value = 400.0f;
    saved_economy = economy;
    economy = EconomyConstants{};
    economy.sick_resell_factor = 1.0f;  // the write-off is price - resell: 600
    zoo_view = ZooView{};
    zoo_view.in_handler = 1;  // hints are taken, so that a muted search shows it leaves none
    // The group comes before the zoo, which is added under the group's id; the firm is then asked
    // of the zoo.
    group = group_array.get(group_array.create_group(0.0f));
    zoo = zoo_array.add_zoo(nullptr, group->id(), 20, 20, false);
    ASSERT_NE(zoo, nullptr);
    firm = zoo->firm();
    ASSERT_NE(firm, nullptr);
    util.set_seed(1213);
    // Bound to the zoo by reference, which is why TearDown drops it before the zoos are released.
    shown = std::make_unique<CostReadouts>(*zoo);
  }
  void TearDown() override {
    shown.reset();
    zoo_array.release_all();
    // These objects belong to the unique_ptrs in own_units. They are taken out of unit_array
    // first, so that release_all does not meet them.
    for (auto& u : own_units) unit_array.remove(u->id);
    unit_array.release_all();
    item_array.clear();
    firm_array.release();
    group_array.release();
    species_res.release();
    game_play_res.release();
    economy = saved_economy;
    zoo_view = ZooView{};
  }

  // Adds a lion through the zoo's own path. With pay left false no price is booked, so tests that
  // check accounts can add company without disturbing the sums.
  UnitAnimal* lion(int x, int y, bool adult = true, bool pay = false) {
    AnimalRecord record;
    record.subspecies = LION;
    record.adult = adult ? 1 : 0;
    return zoo->add_animal(x, y, record, pay)->as_animal();
  }
  // Without a leader the visitor starts a party of its own; with one it joins that leader's party.
  UnitVisitor* visitor(int x, int y, UnitVisitor* leader = nullptr) {
    return zoo->add_visitor(x, y, 'F', nullptr, leader)->as_visitor();
  }
  // Registers a unit of a test's own type, which the zoo's add functions could not create. The
  // object stays owned by own_units, so a test may still read it after the zoo has dropped it.
  template <class T>
  T* own(Zoo& z) {
    auto u = std::make_unique<T>();
    T* raw = u.get();
    unit_array.add(raw);
    // The party needs the unit's id, so it is built after unit_array.add, and it is in place
    // before register_unit lists the visitor in the zoo.
    if constexpr (std::is_base_of_v<UnitVisitor, T>) {  // each leads its own party
      raw->party = std::make_shared<VisitorParty>();
      raw->party->members[0] = raw->id;
      raw->party->count = 1;
    }
    z.register_unit(raw->id);
    own_units.push_back(std::move(u));
    return raw;
  }
  // find_last_id gives 0 when the id is not in the list.
  bool listed(std::int16_t unit_id) const { return find_last_id(zoo->list(ZOO_LIST_UNITS), unit_id) != 0; }

  static constexpr std::int16_t LION = 1;
  EconomyConstants saved_economy;
  Group* group = nullptr;
  Zoo* zoo = nullptr;
  Firm* firm = nullptr;
  std::vector<std::unique_ptr<Unit>> own_units;
  std::unique_ptr<CostReadouts> shown;
};

TEST_F(ZooUnits, EachUnitJoinsTheListOfItsKindAndLeavesIt) {
  UnitAnimal* a = lion(5, 5);
  Unit* keeper = zoo->add_staff(6, 6, 'M', HUMAN_KEEPER, nullptr);
  Unit* vet = zoo->add_staff(6, 7, 0, 7, nullptr);
  Unit* me = zoo->add_staff(7, 7, 'F', HUMAN_PLAYER_CHARACTER, nullptr);
  UnitVisitor* leader = visitor(8, 8);
  // Three visitors but two parties: the follower shares its leader's, and the next visitor has one
  // to itself.
  UnitVisitor* follower = visitor(8, 9, leader);
  UnitVisitor* alone = visitor(9, 9);
  EXPECT_EQ(zoo->unit_count(), 7);
  EXPECT_EQ(zoo->animal_count(), 1);
  EXPECT_EQ(zoo->staff_count(), 3) << "the player's character is staff";
  EXPECT_EQ(zoo->visitor_count(), 3);
  EXPECT_EQ(zoo->party_count, 2);
  EXPECT_EQ(zoo->player_character_id, me->id);
  EXPECT_EQ(zoo->animal(1), a);
  EXPECT_EQ(follower->party_leader(), leader);
  EXPECT_NE(vet->as_manager(), nullptr);
  EXPECT_EQ(keeper->as_manager(), nullptr);
  EXPECT_EQ(a->zoo(), zoo);

  // Taking the player's character away must also clear the id the zoo keeps for it, or that id
  // would point to a unit no longer there.
  zoo->remove_unit(*me, false, false);
  EXPECT_EQ(zoo->player_character_id, 0);
  zoo->remove_unit(*vet, false, false);
  zoo->remove_unit(*follower, false, false);
  EXPECT_EQ(zoo->party_count, 2) << "only leaders count parties";
  zoo->remove_unit(*alone, false, false);
  EXPECT_EQ(zoo->party_count, 1);
  EXPECT_EQ(zoo->unit_count(), 3);
  // Leaving visitors are counted by head and not by party: the follower and the lone visitor make
  // two.
  EXPECT_EQ(firm->leaving_visitors_counted(), 2);
}

TEST_F(ZooUnits, ANewAnimalJoinsItsCageAndStirsItsCompany) {
  // The cage is given its ground by writing its area id into the 25 cells from 4 to 8 each way.
  // This is done before the lions come, so (5, 5) and (6, 6) fall inside it and (12, 12) outside.
  Cage* cage = zoo->cage_array.add_cage(zoo->id);
  for (int y = 4; y <= 8; ++y)
    for (int x = 4; x <= 8; ++x) zoo->cell(x, y)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
  UnitAnimal* first = lion(5, 5);
  UnitAnimal* outside = lion(12, 12);
  // Cleared so that the marks checked below can only come from the second lion's arrival.
  first->comfort_stale = outside->comfort_stale = 0;
  const float saved_bound = unit_constants.animal.maxadver;
  unit_constants.animal.maxadver = 75.0f;
  // The toggle is down only while the second lion is bought. An animal added then starts with the
  // maximum budget, 75, and those already there keep theirs.
  report_management_panel.auto_advertise.pressed = 1;  // the management tab's toggle
  UnitAnimal* second = lion(6, 6, true, true);
  report_management_panel.auto_advertise.pressed = 0;
  EXPECT_EQ(cage->animal_count(), 2);
  // The whole value is compared, 1 + 8 + 64 = 73, so a further stale factor would fail as well as
  // a missing one.
  EXPECT_EQ(first->comfort_stale, 1 | 8 | 64);
  EXPECT_EQ(outside->comfort_stale, 0);
  EXPECT_FLOAT_EQ(second->advertising_budget, 75.0f);
  EXPECT_FLOAT_EQ(first->advertising_budget, 0.0f) << "bought before the toggle was pressed";
  // Only the second lion was paid for. Its 1000 leaves account 0 and appears in account 1 as asset
  // value, so buying moves money without booking a loss.
  EXPECT_DOUBLE_EQ(firm->balance(0), -1000.0);
  EXPECT_DOUBLE_EQ(firm->balance(1), 1000.0);
  EXPECT_DOUBLE_EQ(group->balance(1), 1000.0);
  // The purchase shows a single readout: the amount is positive and the red colour marks it as a
  // cost.
  ASSERT_EQ(shown->count(), 1);
  EXPECT_FLOAT_EQ(shown->last().amount, 1000.0f);
  EXPECT_EQ(shown->last().colour.r, 255);

  zoo->remove_unit(*second, true, false);
  EXPECT_EQ(cage->animal_count(), 1) << "the cage gathers its animals again";
  unit_constants.animal.maxadver = saved_bound;
}

// A change report reaches the units over its area: a raised ground lifts
// whoever stands on it and tells the animals their comfort is stale; painted
// ground stales the two surface factors only.
TEST_F(ZooUnits, ChangedGroundLiftsItsUnitsAndStalesTheAnimalsComfort) {
  UnitAnimal* standing = lion(5, 5);
  UnitAnimal* far = lion(15, 15);
  UnitVisitor* guest = visitor(6, 5);
  // Corners run one further than cells: the cells 2 to 8 changed below have the corners 2 to 9.
  for (int j = 2; j <= 9; ++j)
    for (int i = 2; i <= 9; ++i) zoo->corner(i, j)->z = 64.0f;
  standing->comfort_stale = far->comfort_stale = 0;
  // Writing corner heights moves nobody by itself; units are set on the new ground only when the
  // change is reported.
  EXPECT_FLOAT_EQ(standing->y, 0.0f);
  // The last argument tells the kind of change: 1 is height, 2 is painted ground, and 4 stands
  // here for the changes that leave comfort alone.
  zoo->invalidate_area(2, 2, 8, 8, 1);
  EXPECT_FLOAT_EQ(standing->y, 64.0f);
  EXPECT_FLOAT_EQ(guest->y, 64.0f);
  EXPECT_FLOAT_EQ(far->y, 0.0f) << "outside the area";
  EXPECT_EQ(standing->comfort_stale, 0xFF);
  EXPECT_EQ(far->comfort_stale, 0xFF) << "every animal of the zoo hears of a height change";

  standing->comfort_stale = far->comfort_stale = 0;
  zoo->invalidate_area(4, 4, 6, 6, 2);
  // 0x82 is bits 2 and 128, the two surface factors, against all eight bits after a change of
  // height.
  EXPECT_EQ(standing->comfort_stale, 0x82);
  zoo->invalidate_area(4, 4, 6, 6, 4);
  // The distant lion's 0x82 was left by the painting, although (15, 15) lies outside 4 to 6; the
  // last call added nothing to it.
  EXPECT_EQ(far->comfort_stale, 0x82) << "other changes stale nothing";
}

TEST_F(ZooUnits, SellingAtAThousandWithResaleSixHundredShowsFourHundred) {
  UnitAnimal* adult = lion(3, 3, true, true);
  UnitAnimal* young = lion(4, 4, false, true);
  // A second zoo of the same group holds the mother, to show that references to a removed animal
  // are cleared beyond the zoo it lived in.
  Zoo* other = zoo_array.add_zoo(nullptr, group->id(), 10, 10, false);
  ASSERT_NE(other, nullptr);
  UnitAnimal* mother = own<UnitAnimal>(*other);
  mother->riding_baby_id = young->id;
  mother->riding_adult_id = young->id;
  young->riding_adult_id = adult->id;
  young->attach_to_owner(adult, 4, Vector{}, Vector{});  // hung on its back
  // Buying the two lions already showed readouts. They are dropped so that the count below is the
  // sale's alone.
  action_cost_display.init();  // none shown so far
  // Taken after both purchases, so the differences checked below come from the sale only.
  const double cash = firm->balance(0), asset = firm->balance(1), group_cash = group->cash();

  zoo->remove_unit(*adult, true, true);
  // The firm's accounts move the price; only the group's cash pays the loss.
  EXPECT_DOUBLE_EQ(firm->balance(0), cash + 1000.0);
  // The group gets the price less the loss, 1000 - 600 = 400, while the firm's account 0 takes the
  // full 1000 back from its asset value.
  EXPECT_DOUBLE_EQ(group->cash(), group_cash + 400.0);
  EXPECT_DOUBLE_EQ(firm->balance(1), asset - 1000.0);
  EXPECT_DOUBLE_EQ(firm->year_value(7), 600.0);
  EXPECT_DOUBLE_EQ(group->year_value(7), 600.0);
  ASSERT_EQ(shown->count(), 1);
  EXPECT_FLOAT_EQ(shown->last().amount, 400.0f);
  EXPECT_EQ(shown->last().colour.g, 255);
  EXPECT_EQ(young->riding_adult_id, 0) << "the young forgets the sold adult";
  EXPECT_EQ(young->owner, nullptr) << "and lets go of it";

  // The id is copied because the animal must not be read once it has been removed.
  const std::int16_t young_id = young->id;
  zoo->remove_unit(*young, true, true);
  EXPECT_EQ(mother->riding_baby_id, 0) << "animals of other zoos forget it too";
  EXPECT_EQ(mother->riding_adult_id, 0);
  EXPECT_EQ(firm->counts.animals_sold(LION, false), 1);
  EXPECT_FLOAT_EQ(firm->counts.sale_proceeds(LION, false), 400.0f);
  // The second argument picks the young. Each sale adds to one of the two counts, so both stand at
  // 1 after two sales.
  EXPECT_EQ(firm->counts.animals_sold(LION, true), 1) << "a young one is counted apart";
  EXPECT_EQ(group->counts.animals_sold(LION, false), 1);
  EXPECT_FLOAT_EQ(group->counts.sale_proceeds(LION, false), 400.0f);
  EXPECT_EQ(group->counts.animals_sold(LION, true), 1);
  EXPECT_TRUE(unit_array.is_free(young_id));
  EXPECT_EQ(zoo->animal_count(), 0);
}

TEST_F(ZooUnits, AUnitThatAsksToLeaveIsGoneBeforeTheItemsRun) {
  // Both visitors lead a party of one, so the departure also lowers the zoo's party count from 2
  // to 1.
  LeavingVisitor* stays = own<LeavingVisitor>(*zoo);
  LeavingVisitor* leaves = own<LeavingVisitor>(*zoo);
  leaves->leave = true;
  leaves->money_spent = 30.0f;
  leaves->satisfaction_value = 80.0f;
  const FirmConstants saved_constants = firm_constants;
  firm_constants.leaving_visitor_share = 0.5f;
  auto* item = new CountingItem;  // item_array owns it
  item->zoo_id = zoo->id;
  // The item is reached through the zoo's list, so its id has to be entered there as well as in
  // item_array.
  add_id(zoo->list(ZOO_LIST_MAIN_A), item_array.add(item));
  zoo->open_state = 0;  // no party arrives to take the freed slot

  zoo->process();
  // Two units began the tick. Seeing one proves that the removal falls between the units' pass and
  // the items' pass.
  EXPECT_EQ(item->units_seen, 1);
  EXPECT_EQ(stays->ticks, 1);
  EXPECT_EQ(leaves->ticks, 1);
  EXPECT_FALSE(listed(leaves->id));
  EXPECT_EQ(zoo->party_count, 1);
  EXPECT_EQ(firm->counts.leaving_visitor_count(), 1);
  EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_SPENDING, 0), 30.0f);
  // The group adds up the plain 80, while the firm's figure moves only by its share: 0 + 0.5 x (80
  // - 0) = 40.
  EXPECT_FLOAT_EQ(group->counts.leaving_satisfaction_sum(), 80.0f);
  EXPECT_FLOAT_EQ(firm->leaving_satisfaction(), 40.0f) << "half the way from 0, FVS_Para being 0.5";
  firm_constants = saved_constants;
}

TEST_F(ZooUnits, FlaggedUnitsLeaveByTheirKind) {
  UnitAnimal* dead = lion(2, 2, true, true);
  Unit* fired = zoo->add_staff(3, 3, 'M', 3, nullptr);
  Unit* odd = own<BareUnit>(*zoo);  // of no kind: it stays
  UnitAnimal* alive = lion(4, 4);
  // The cast gives the braced list one element type, as its members are pointers to different
  // classes.
  for (Unit* u : {static_cast<Unit*>(dead), fired, odd}) u->mark_for_removal();
  // Ids are copied beforehand, so the checks do not depend on the objects.
  const std::int16_t alive_id = alive->id, odd_id = odd->id;
  const double cash = firm->balance(0), group_cash = group->cash();

  zoo->remove_flagged_units();
  EXPECT_EQ(zoo->unit_count(), 2);
  EXPECT_TRUE(listed(alive_id));
  EXPECT_TRUE(listed(odd_id));
  EXPECT_EQ(zoo->staff_count(), 0);
  // The price comes back from the asset value and is written off in full.
  EXPECT_DOUBLE_EQ(firm->balance(0), cash + 1000.0);
  // The 1000 that comes back and the 1000 written off cancel out. No resale value is credited,
  // unlike in a sale, where the loss would be 600.
  EXPECT_DOUBLE_EQ(group->cash(), group_cash);
  // Only the dead lion was bought with money, so the asset value falls to nothing although another
  // lion lives on.
  EXPECT_DOUBLE_EQ(firm->balance(1), 0.0);
  EXPECT_DOUBLE_EQ(firm->year_value(7), 1000.0);
  EXPECT_DOUBLE_EQ(group->year_value(7), 1000.0);
  EXPECT_EQ(firm->counts.animals_sold(LION, false), 0) << "a write-off is no sale";
}

TEST_F(ZooUnits, ABlockedZooRectanglePutsThePartyElsewhereLedByItsFirstMember) {
  // Every cell of the zoo's rectangle is marked as taken, which forces the search for a place
  // beyond it.
  zoo->set_occupancy(zoo->zoo_x1, zoo->zoo_y1, zoo->zoo_x2, zoo->zoo_y2, OCCUPANCY_UNIT);
  zoo->bus = new BusLine;  // the zoo deletes it
  zoo->bus->direction = 6;
  const std::int16_t leader_id = zoo->spawn_visitor_party(3);
  ASSERT_NE(leader_id, 0);
  ASSERT_EQ(zoo->visitor_count(), 3);
  EXPECT_EQ(zoo->party_count, 1);
  for (std::int32_t n = 1; n <= 3; ++n) {
    const UnitVisitor* v = zoo->visitor(n);
    EXPECT_EQ(v->party_leader()->id, leader_id);
    // Only the far edges are compared, so a visitor standing before the near edges would fail too.
    EXPECT_FALSE(v->tile_x <= zoo->zoo_x2 && v->tile_z <= zoo->zoo_y2) << "inside the blocked rectangle";
    EXPECT_EQ(v->direction(), 6) << "facing along the bus line";
  }
  EXPECT_EQ(zoo->visitor(1)->id, leader_id);
  EXPECT_EQ(shown_hint(), 0) << "the search leaves the player's hint alone";
  // A party of nobody has no leader, and the answer is 0, the same as when no place is found.
  EXPECT_EQ(zoo->spawn_visitor_party(0), 0);
}

TEST_F(ZooUnits, AFullMapPlacesNobodyAndSaysSo) {
  // Cells run from 0 to width - 1 and height - 1, so not one is left free. No part of the party
  // may remain, and neither visitors nor a party are counted.
  zoo->set_occupancy(0, 0, zoo->width - 1, zoo->height - 1, OCCUPANCY_UNIT);
  EXPECT_EQ(zoo->spawn_visitor_party(2), 0);
  EXPECT_EQ(zoo->visitor_count(), 0);
  EXPECT_EQ(zoo->party_count, 0);
}

TEST_F(ZooUnits, ClosingSendsVisitorsHomeWithTheirAdmission) {
  struct Case {
    const char* what;
    int visitors;
  } cases[] = {{"no visitors", 0}, {"two visitors", 2}};
  // Both cases run in the same zoo, so each round opens it again and compares with figures read
  // just before closing, not with fixed totals.
  for (const Case& c : cases) {
    zoo->open();
    UnitAnimal* leaving = lion(2, 2);
    leaving->mark_for_removal();
    UnitAnimal* staying = lion(3, 3);
    for (int i = 0; i < c.visitors; ++i) {
      UnitVisitor* v = visitor(10 + i, 10);
      v->admission_paid = 15.0f;
      v->money_spent = 40.0f;
    }
    const double income = firm->year_value(0), group_income = group->year_value(0);
    const std::int32_t counted = firm->leavers_this_month();
    const float mean = firm->series_value(FIRM_SERIES_SPENDING, 0);

    zoo->close();
    EXPECT_FALSE(zoo->is_open()) << c.what;
    EXPECT_EQ(zoo->visitor_count(), 0) << c.what;
    EXPECT_EQ(zoo->party_count, 0) << c.what;
    EXPECT_EQ(zoo->animal_count(), 1) << c.what << ": the marked animal goes all the same";
    EXPECT_EQ(zoo->animal(1), staying) << c.what;
    // Closing gives the admission back out of the year's income: two visitors at 15 lower it by
    // 30, and none leaves it as it was.
    EXPECT_DOUBLE_EQ(firm->year_value(0), income - 15.0 * c.visitors) << c.what;
    EXPECT_DOUBLE_EQ(group->year_value(0), group_income - 15.0 * c.visitors) << c.what;
    EXPECT_EQ(firm->leavers_this_month(), counted + c.visitors) << c.what;
    // Each visitor spent 40, of which 15 was admission, so 25 is booked. Two equal visitors still
    // give 25, which a sum, 50, would not.
    if (c.visitors)
      EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_SPENDING, 0), 25.0f) << "spent less the admission";
    else
      EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_SPENDING, 0), mean) << c.what;
    // The unmarked lion survives closing. It is removed here so that the next round again ends
    // with one animal.
    zoo->remove_unit(*staying, false, false);
  }
}

TEST_F(ZooUnits, TheMonthSendsTheBusesAwayAndTheTickDropsFinishedDecor) {
  zoo->bus = new BusLine;
  zoo->bus->bus_count = 2;
  zoo->bus->buses = new Bus[2];
  zoo->bus->buses[0].active = zoo->bus->buses[1].active = 1;
  zoo->new_month();
  EXPECT_EQ(zoo->bus->buses[0].active, 0);
  EXPECT_EQ(zoo->bus->buses[1].active, 0);

  const platform::Vector at{100.0f, 100.0f, 0.0f};
  // This piece is not flagged and has to outlast the tick; only the second one is finished.
  zoo->add_decor(1, 0, 3, 3, at, 0.0f);
  Decor* finished = zoo->add_decor(1, 0, 4, 4, at, 0.0f);
  ASSERT_NE(finished, nullptr);
  finished->flags |= Decor::FLAG_FINISHED;
  zoo->close();  // no arrivals during the tick
  zoo->process();
  EXPECT_EQ(zoo->decor_count(), 1);
}

}  // namespace
