// The zoo commands' undo: units placed, sold, dismissed, moved and taken to
// and from the animal profile list; items placed and moved; the terrain
// editor's whole edit; and the view's undo sequence that runs them. Each
// puts the zoo and the money back and shows one read-out of the net sum.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/app.h"
#include "game/animals/unit_animal.h"
#include "game/data/economy_constants.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/monthly_series.h"
#include "game/objects/item_animal_theater.h"
#include "game/people/unit_worker.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/animal_show_panel.h"
#include "game/view/animal_from_profile_command.h"
#include "game/view/animal_remove_command.h"
#include "game/view/animal_show_place_command.h"
#include "game/view/animal_show_send_command.h"
#include "game/view/animal_to_profile_command.h"
#include "game/view/item_edit_command.h"
#include "game/view/item_move_command.h"
#include "game/view/staff_remove_command.h"
#include "game/view/terrain_command.h"
#include "game/view/unit_move_command.h"
#include "game/view/unit_place_command.h"
#include "game/view/zoo_view.h"
#include "tests/support/cost_readouts.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Runs each undo command against a real zoo and checks both the map and the books afterwards. The
// usual path is to place a unit or item, build the command from it while it still stands there,
// carry out the change, then call undo directly or through zoo_view. Commands handed to zoo_view
// are allocated with new because the view deletes them. Where the test does not perform the paid
// action itself, the balances hold only what the undo booked. Order matters throughout, since a
// command can only restore the state it saw when it was built.
enum : std::int16_t { ROCK = 1, BENCH, THEATRE };
// The rows stand in the order of the enum above, which counts from 1. The rock's 50 and the
// bench's 70 make up the 120 used in the placed items test.
const std::vector<ItemRow> ROWS = {
    {"ROCK", 12, 40, 1, ITEM_TYPE_PLAYER_DELETE, 1, 1, 50.0f},
    {"BENCH", 12, 140, 1, ITEM_TYPE_PLAYER_DELETE, 2, 1, 70.0f},
    {"THEATRE", 40, 90, 1, 0, 3, 3, 500.0f, {}, 20},
};
// Number of the single subspecies row loaded in SetUp, counted from 1.
constexpr std::int16_t LION = 1;

// Adds one lion subspecies, fixed prices and a read-out recorder to the zoo fixture. The economy
// constants, profile capacity and game clock are globals, so their old values are kept here and
// put back in TearDown.
class ZooCommands : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(24, ROWS);
    TableImage types("CODE:C:8,NAME:C:32\nCAT,Cats\n");
    // The three tables load in this order because each refers to the one before by code: the
    // species LION names the type CAT, and the subspecies AFRLION names LION.
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nCAT,LION,Lion\n");
    species_res.load_species(species.table);
    TableImage subspecies(
        "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
        "LION,AFRLION,,,,,\n");
    species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
    // The table has no price columns, so both sums are set by hand.
    species_res.subspecies(LION).price = 1000.0f;
    species_res.subspecies(LION).resell_value = 400.0f;
    saved_economy = economy;
    economy = EconomyConstants{};
    economy.sick_resell_factor = 1.0f;  // the sale writes off 600 and brings in 400
    saved_capacity = firm_constants.profile_capacity;
    firm_constants.profile_capacity = 4;
    saved_clock = app.game_time_ms;
    firm = zoo->firm();
    shown = std::make_unique<CostReadouts>(*zoo);
  }
  void TearDown() override {
    shown.reset();
    animal_profile.clear();
    firm_constants.profile_capacity = saved_capacity;
    app.game_time_ms = saved_clock;
    economy = saved_economy;
    ZooEditFixture::TearDown();
    // The species tables go last, so they are still there while the fixture's teardown runs.
    species_res.release();
  }
  // Puts an adult lion on the tile. With `pay` the price moves from cash to assets, -1000 and
  // +1000; without it the books stay as they are. Returns null when the zoo refuses the animal, so
  // callers check it.
  UnitAnimal* lion(int x, int y, bool pay) {
    AnimalRecord record;
    record.subspecies = LION;
    record.adult = 1;
    Unit* unit = zoo->add_animal(x, y, record, pay);
    return unit ? unit->as_animal() : nullptr;
  }
  // Firm and group must show the same sums, since a booking made in just one of them would leave
  // the two apart. `when` labels the failing step.
  void expect_money(double cash, double assets, const char* when) {
    EXPECT_DOUBLE_EQ(firm->balance(ACCOUNT_CASH), cash) << when;
    EXPECT_DOUBLE_EQ(firm->balance(ACCOUNT_ASSETS), assets) << when;
    EXPECT_DOUBLE_EQ(group->balance(ACCOUNT_CASH), cash) << when << ", in the group";
    EXPECT_DOUBLE_EQ(group->balance(ACCOUNT_ASSETS), assets) << when << ", in the group";
  }

  Firm* firm = nullptr;
  std::unique_ptr<CostReadouts> shown;
  EconomyConstants saved_economy;
  std::int16_t saved_capacity = 0;
  std::uint32_t saved_clock = 0;
};

TEST_F(ZooCommands, UndoingABoughtAnimalGivesThePriceBackOverItsTiles) {
  UnitAnimal* a = lion(5, 6, true);
  ASSERT_NE(a, nullptr);
  expect_money(-1000.0, 1000.0, "bought");
  auto* command = new UnitPlaceCommand(*a);
  // The test sets the cost itself, matching the 1000 the purchase above booked, so the refund
  // brings both accounts back to 0.
  command->cost.set_transfer(ACCOUNT_CASH, ACCOUNT_ASSETS, 1000.0f, ACTION_COST_GREEN);
  zoo_view.set_undo_command(command, UNDO_TAG_PLACE_ANIMAL);
  EXPECT_TRUE(zoo_view.can_undo_last_action());

  zoo_view.undo_last_action();
  expect_money(0.0, 0.0, "undone");
  EXPECT_EQ(zoo->animal_count(), 0);
  EXPECT_FALSE(zoo_view.can_undo_last_action()) << "an undo runs once";
  EXPECT_FLOAT_EQ(shown->last().amount, 1000.0f);
  EXPECT_EQ(shown->last().colour.g, 255);
  EXPECT_EQ(shown->last().x1, 5);
  EXPECT_EQ(shown->last().y1, 6);
}

TEST_F(ZooCommands, UndoingASaleTakesItBackOutOfTheBooksAndTheCounts) {
  UnitAnimal* a = lion(3, 4, true);
  ASSERT_NE(a, nullptr);
  a->set_direction(3);
  // Kept apart because `a` must not be read once the unit is removed.
  const std::int32_t serial = a->serial;
  // Built before the removal, while the tile, direction, serial and value can still be read from
  // the animal.
  AnimalRemoveCommand command(*a);
  EXPECT_EQ(command.cost.credit_account, ACCOUNT_ASSETS);
  EXPECT_FLOAT_EQ(command.write_off.amount, 600.0f);
  const float group_cash = group->cash();
  // The last argument makes this a sale. Assets lose 1000, of which 400 comes in as cash and 600
  // is written off.
  zoo->remove_unit(*a, true, true);
  ASSERT_EQ(firm->counts.animals_sold(LION, false), 1);
  EXPECT_DOUBLE_EQ(firm->year_value(MONEY_WRITE_OFF), 600.0);

  command.undo();
  ASSERT_EQ(zoo->animal_count(), 1);
  // Fetched anew from the zoo, counting from 1, since the old pointer ended with the sale.
  UnitAnimal* back = zoo->animal(1);
  EXPECT_EQ(back->tile_x, 3);
  EXPECT_EQ(back->tile_z, 4);
  EXPECT_EQ(back->direction(), 3);
  EXPECT_EQ(back->serial, serial) << "its life record comes back with it";
  // These are the balances after the purchase, not zero: the undo reverses the sale and leaves the
  // buying in place.
  EXPECT_DOUBLE_EQ(firm->balance(ACCOUNT_CASH), -1000.0);
  EXPECT_DOUBLE_EQ(firm->balance(ACCOUNT_ASSETS), 1000.0);
  EXPECT_DOUBLE_EQ(firm->year_value(MONEY_WRITE_OFF), 0.0) << "the write-off booked back";
  EXPECT_FLOAT_EQ(group->cash(), group_cash) << "the sale's 400 leave the group's cash again";
  for (ZooCounts* counts : {&firm->counts, &group->counts}) {
    EXPECT_EQ(counts->animals_sold(LION, false), 0);
    EXPECT_FLOAT_EQ(counts->sale_proceeds(LION, false), 0.0f);
  }
  EXPECT_FLOAT_EQ(shown->last().amount, 400.0f) << "price less the write-off";
  EXPECT_EQ(shown->last().colour.r, 255);
}

TEST_F(ZooCommands, AnAnimalOnlyComesBackFromTheProfileWhileItsRecordIsThere) {
  UnitAnimal* a = lion(2, 2, false);
  ASSERT_NE(a, nullptr);
  // Two commands are taken from the same animal, as it will be gone by the time the second is
  // needed. One meets an empty list, the other a list with the record in it.
  AnimalToProfileCommand gone(*a);
  AnimalToProfileCommand kept(*a);
  ASSERT_NE(animal_profile.add(a->id), 0);
  zoo->remove_unit(*a, true, false);

  animal_profile.clear();  // the record aged out of the list
  gone.undo();
  EXPECT_EQ(zoo->animal_count(), 0);
  expect_money(0.0, 0.0, "nothing came back");

  // Its record back in the list: the undo takes it out and puts the animal down.
  AnimalRecord record;
  record.subspecies = LION;
  Unit* again = zoo->add_animal(2, 2, record, false);
  ASSERT_NE(again, nullptr);
  // The serial ties a command to its record in the list. The new animal has its own, so it takes
  // over the command's before it is added to the profile.
  again->serial = kept.serial;
  ASSERT_NE(animal_profile.add(again->id), 0);
  zoo->remove_unit(*again, true, false);
  kept.undo();
  EXPECT_EQ(zoo->animal_count(), 1);
  EXPECT_EQ(animal_profile.count(), 0);
  EXPECT_DOUBLE_EQ(firm->balance(ACCOUNT_ASSETS), 1000.0) << "the animal's price is an asset again";
}

TEST_F(ZooCommands, AnAnimalPutFromTheProfileGoesBackUnlessTheListIsFull) {
  UnitAnimal* a = lion(6, 6, false);
  ASSERT_NE(a, nullptr);
  // With room for 0 animals even an empty list counts as full.
  firm_constants.profile_capacity = 0;
  AnimalFromProfileCommand refused(*a);
  refused.undo();
  EXPECT_EQ(zoo->animal_count(), 1) << "a full list keeps the animal on the map";

  firm_constants.profile_capacity = 4;
  AnimalFromProfileCommand command(*a);
  command.undo();
  EXPECT_EQ(zoo->animal_count(), 0);
  EXPECT_EQ(animal_profile.count(), 1);
  // The lion was added without paying, so assets start at 0 and giving up its price takes them to
  // -1000.
  EXPECT_DOUBLE_EQ(firm->balance(ACCOUNT_ASSETS), -1000.0);
  EXPECT_DOUBLE_EQ(firm->balance(ACCOUNT_CASH), 0.0) << "no cash moves";
}

TEST_F(ZooCommands, ADismissalUndoneBringsThePersonBackAsItWas) {
  TableImage people(
      "CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\nVISITOR,Visitor,1,0\nZOOKEEP,Keeper,1,4\n"
      "GROUNDSK,Grounds,1,4\n");
  human_res.load(people.table, nullptr, nullptr);
  Unit* unit = zoo->add_staff(7, 8, 'F', PERSON_GROUNDS_KEEPER, nullptr);
  UnitGroundsKeeper* worker = unit ? unit->as_grounds_keeper() : nullptr;
  ASSERT_NE(worker, nullptr);
  // Skill, diligence and direction get values of their own, so a person rebuilt from defaults
  // would fail the checks below.
  worker->cleaning = 40.0f;
  worker->diligence = 0.7f;
  worker->set_direction(5);
  // Held by pointer so that it can be destroyed before the staff tables are released at the end.
  auto command = std::make_unique<StaffRemoveCommand>(*worker);
  zoo->remove_unit(*worker, true, false);
  ASSERT_EQ(zoo->staff_count(), 0);

  command->undo();
  ASSERT_EQ(zoo->staff_count(), 1);
  UnitGroundsKeeper* back = zoo->staff(1)->as_grounds_keeper();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->tile_x, 7);
  EXPECT_EQ(back->tile_z, 8);
  EXPECT_EQ(back->direction(), 5);
  EXPECT_EQ(back->gender, 'F');
  EXPECT_FLOAT_EQ(back->cleaning, 40.0f) << "its skill as it was, not a stored person's default";
  EXPECT_FLOAT_EQ(back->diligence, 0.7f);
  expect_money(0.0, 0.0, "no money moves back");
  EXPECT_EQ(shown->count(), 0);
  // The command goes first, then the staff tables that this test alone has loaded.
  command.reset();
  human_res.release();
}

TEST_F(ZooCommands, AnAnimalGoesBackIntoTheShowAndOutAgain) {
  Item* theatre = add(THEATRE, 12, 12);
  ASSERT_NE(theatre, nullptr);
  ASSERT_NE(theatre->as_animal_theater(), nullptr);
  UnitAnimal* a = lion(4, 4, false);
  ASSERT_NE(a, nullptr);
  // The undo also updates the two panels, so they are set as if the player had this animal and
  // this theatre open.
  animal_panel.current_animal = a->id;
  animal_panel.animal_shown = 1;
  animal_show_panel.theatre_item = theatre->item_id;

  // Taken out of the show onto the map: the undo puts it back inside.
  AnimalShowPlaceCommand placed(*a, *theatre);
  // The lion already stands on the map, which is the state a placement leaves, so the undo can run
  // without one.
  placed.undo();
  EXPECT_EQ(a->inside_item, theatre->item_id);
  EXPECT_EQ(animal_panel.animal_shown, 0) << "the panel no longer shows it on the map";
  EXPECT_EQ(animal_show_panel.row_count, 1);
  EXPECT_EQ(animal_show_panel.rows[0].id, a->id);

  // Sent into the show: the undo brings it out where it was.
  AnimalShowSendCommand sent(*a);
  // The command was built while the lion was inside the theatre, which is how a finished send
  // leaves it.
  sent.undo();
  EXPECT_EQ(a->inside_item, 0);
  EXPECT_EQ(a->tile_x, 4);
  EXPECT_EQ(a->tile_z, 4);
  EXPECT_EQ(animal_show_panel.row_count, 0);
  // A new direction makes a second run visible, should the undo place the lion again.
  a->set_direction(6);
  sent.undo();
  EXPECT_EQ(a->direction(), 6) << "out of the show already: nothing happens";
  // The panels are globals and would otherwise carry these ids into later tests.
  animal_show_panel.theatre_item = 0;
  animal_panel.current_animal = 0;
}

TEST_F(ZooCommands, PlacedItemsGoAndTheirPriceComesBackUnlessReplaced) {
  // Items are stamped with the game time at which they are placed. The later bench gets 200
  // instead of 100, which is how the undo tells it from the recorded one in the same slot.
  app.game_time_ms = 100;
  Item* rock = zoo->add_item(ROCK, 0, 2, 3, true, false);
  Item* bench = zoo->add_item(BENCH, 0, 8, 5, true, false);
  ASSERT_TRUE(rock && bench);
  expect_money(-120.0, 120.0, "placed");
  auto* command = new ItemEditCommand(*zoo);
  command->add_placed_item(*rock);
  command->add_placed_item(*bench);
  command->cost.set_transfer(ACCOUNT_CASH, ACCOUNT_ASSETS, 120.0f, ACTION_COST_GREEN);
  zoo_view.set_undo_command(command, UNDO_TAG_PLACE_ITEMS);

  // The bench goes by other means and another takes its slot later on.
  const std::int32_t bench_id = bench->item_id;
  zoo->remove_item(*bench, false, false, true);
  app.game_time_ms = 200;
  Item* other = zoo->add_item(BENCH, 0, 12, 12, false, false);
  // The case depends on the slot being reused; with a different id the stamp would never be put to
  // the test.
  ASSERT_EQ(other->item_id, bench_id);

  zoo_view.undo_last_action();
  EXPECT_EQ(zoo->cell(2, 3)->occupancy_value(), OCCUPANCY_FREE);
  EXPECT_EQ(zoo->cell(12, 12)->occupancy_value(), OCCUPANCY_ITEM) << "another item's stamp: it stays";
  expect_money(0.0, 0.0, "the whole price refunded all the same");
  EXPECT_FLOAT_EQ(shown->last().amount, 120.0f);
  EXPECT_EQ(shown->last().colour.g, 255);
  // The area covers the rock at 2,3 alone, because neither bench was removed by the undo.
  EXPECT_EQ(shown->last().x1, 2) << "over the items removed";
  EXPECT_EQ(shown->last().y2, 3);
}

TEST_F(ZooCommands, AMovedItemAndAMovedUnitGoBack) {
  Item* bench = add(BENCH, 4, 4);
  UnitAnimal* a = lion(10, 10, false);
  ASSERT_TRUE(bench && a);
  a->set_direction(2);
  // Both commands note place and direction now, before the moves change them.
  ItemMoveCommand item_move(*bench);
  UnitMoveCommand unit_move(*a);
  ASSERT_TRUE(zoo->can_move_item(*bench, 2, 15, 15));
  zoo->move_item(*bench, 2, 15, 15, false);
  ASSERT_TRUE(zoo->can_move_unit(*a, 6, 18, 18));
  zoo->move_unit(*a, 6, 18, 18, false);

  item_move.undo();
  unit_move.undo();
  EXPECT_EQ(bench->x1, 4);
  EXPECT_EQ(bench->z1, 4);
  EXPECT_EQ(bench->direction, 0);
  EXPECT_EQ(a->tile_x, 10);
  EXPECT_EQ(a->tile_z, 10);
  EXPECT_EQ(a->direction(), 2);
  EXPECT_EQ(shown->count(), 0) << "moves cost nothing and show nothing";
}

TEST_F(ZooCommands, TheWholeTerrainEditRestoresTheFirstStrokesMapCentred) {
  set_cash(1000.0);
  zoo->corner(4, 4)->z = 8.0f;
  // Takes the heights while the corner is at 8. The view keeps this command apart from the single
  // stroke's, so handing over a stroke does not delete it.
  auto* whole = new TerrainCommand(*zoo);
  whole->cost.set_expense(MONEY_BUILDING, 0.0f, ACTION_COST_GREEN);
  zoo_view.set_terrain_undo_command(whole);
  zoo->corner(4, 4)->z = 24.0f;
  // Built between the two changes, so it holds 24, the height after the first stroke.
  auto* stroke = new TerrainCommand(*zoo);
  zoo_view.set_undo_command(stroke, UNDO_TAG_TERRAIN);
  zoo->corner(4, 4)->z = 40.0f;
  stroke->cost.set_expense(MONEY_BUILDING, 15.0f, ACTION_COST_GREEN);
  stroke->set_rect(3, 3, 5, 5);
  // The first stroke counts for 20 and this one for 15. Undoing this one must take its 15 off
  // again, or the whole edit would refund it twice.
  whole->cost.amount = 35.0f;  // this stroke and the one before

  zoo_view.undo_last_action();
  float z = zoo->corner(4, 4)->z;
  EXPECT_EQ(z, 24.0f);
  EXPECT_FLOAT_EQ(whole->cost.amount, 20.0f) << "the whole edit no longer holds the undone stroke";
  EXPECT_EQ(shown->last().screen_centred, 0);
  EXPECT_TRUE(zoo_view.can_undo_whole_terrain_edit());

  zoo_view.undo_whole_terrain_edit();
  z = zoo->corner(4, 4)->z;
  EXPECT_EQ(z, 8.0f);
  EXPECT_FLOAT_EQ(shown->last().amount, 20.0f);
  EXPECT_EQ(shown->last().screen_centred, 1) << "the whole edit's read-out stands mid-screen";
  // The strokes were never charged here, so the refunds of 15 and 20 come on top of the 1000 set
  // at the start.
  EXPECT_FLOAT_EQ(group->cash(), 1035.0f);
  EXPECT_FALSE(zoo_view.can_undo_whole_terrain_edit());
  EXPECT_FALSE(zoo_view.can_undo_last_action());
}

TEST_F(ZooCommands, AnUndoThatHandsTheViewANewCommandFinishesAndDropsIt) {
  // An undo may make a record of its own (a ride losing its whole track):
  // the running command must outlive that hand-over.
  struct Handing : ZooCommand {
    explicit Handing(int* d) : ZooCommand(ZOO_COMMAND_SHAPED_ITEM), deleted(d) {}
    ~Handing() override { ++*deleted; }
    void undo() override {
      // Handing over a command normally deletes the one held, which here would be the object whose
      // undo is still running.
      zoo_view.set_undo_command(new Handing(deleted), UNDO_TAG_REMOVE_BOAT_TRACK);
      // Writes to a member after the hand-over, which is valid only while the view keeps the
      // running command alive.
      cost.amount = 1.0f;  // still alive here
    }
    int* deleted;
  };
  int deleted = 0;
  zoo_view.set_undo_command(new Handing(&deleted), UNDO_TAG_ADD_BOAT_TRACK);
  zoo_view.undo_last_action();
  // The new command is deleted without being run; running it would make yet another and raise the
  // count.
  EXPECT_EQ(deleted, 2) << "the undone command and the one its undo made";
  EXPECT_FALSE(zoo_view.can_undo_last_action());
}

TEST_F(ZooCommands, WithoutAZooOnShowTheUndoWaits) {
  UnitAnimal* a = lion(5, 5, true);
  auto* command = new UnitPlaceCommand(*a);
  command->cost.set_transfer(ACCOUNT_CASH, ACCOUNT_ASSETS, 1000.0f, ACTION_COST_GREEN);
  zoo_view.set_undo_command(command, UNDO_TAG_PLACE_ANIMAL);
  // With id 0 the view shows no zoo, so the undo must return without using up the command.
  zoo_view.zoo_id = 0;
  zoo_view.undo_last_action();
  zoo_view.zoo_id = static_cast<std::int16_t>(zoo->id);
  EXPECT_EQ(zoo->animal_count(), 1);
  EXPECT_TRUE(zoo_view.can_undo_last_action());
  // The command was never run, so it is dropped by hand and does not stay in the global view after
  // the test.
  zoo_view.set_undo_command(nullptr, 0);
}

}  // namespace
