// The animal toy window: the animals by name with their stripes kept while
// scrolling, the marks applied to every gift shop on OK and dropped on
// close, the toys of animals that come later, and an animal that leaves
// while another takes its slot.
#include "game/screens/facility/animal_toy_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "game/flow/animal_record.h"
#include "game/flow/group.h"
#include "tests/game/screens/facility/goods_fixture.h"

namespace {

// Opens the toy window from a gift shop's goods list, marks animals there and reads the outcome
// from the shops' own sale lists. The window belongs to the goods panel, so its clicks go through
// that panel too. Two numberings meet here: entries count from 1, while the entries vector and the
// button sets count from 0. The helpers convert between them, and mark() joins them by scrolling
// to an entry, drawing, and clicking the set that then shows it.
class AnimalToyPanelTest : public GoodsFixture {
 public:
  TestAnimal* animal(const std::string& name) {
    auto* a = add_unit<TestAnimal>(20, 20, ZOO_LIST_ANIMALS);
    a->set_name(name.c_str());
    return a;
  }
  // The toy window over the goods list of the gift shop.
  void open_toys(ItemShop& gift) {
    open(gift);
    click(GoodsPanel::TOYS);
    ASSERT_TRUE(toys().is_open());
    draw();
  }
  // The button set showing entry e.
  int set_of(int e) {
    // The enabled check passes over the spare set, whose id must not count as a shown entry. A
    // result of -1 means the entry is scrolled out of view.
    for (int j = 0; j < AnimalToyPanel::ROW_SETS; ++j)
      if (toys().rows[j].enabled && toys().rows[j].id == e) return j;
    return -1;
  }
  int entry_of(const UnitAnimal& a) {
    for (int e = 1; e <= int(toys().entries.size()); ++e)
      if (toys().entries[std::size_t(e - 1)].unit == a.id) return e;
    // Zero can mean "not listed" because entries start at 1.
    return 0;
  }
  // Ticks or crosses the animal's row, scrolled into view.
  void mark(const UnitAnimal& a, bool sold) {
    const int e = entry_of(a);
    ASSERT_NE(e, 0);
    toys().list_bar.set_value(e);
    // Scrolling changes which set shows the entry, so the draw has to come before set_of() is
    // asked and the button clicked.
    draw();
    const int j = set_of(e);
    ASSERT_GE(j, 0);
    // The button clicked shows the present state, not the wanted one: a cross is clicked to put
    // the toy on sale, a tick to take it off. The animal must therefore be in the opposite state
    // beforehand.
    click(sold ? toys().crosses[j] : toys().ticks[j]);
    ASSERT_EQ(toys().entries[std::size_t(e - 1)].sold, sold ? 1 : 0);
  }
  // The on-sale toy entries of the shop for the animal.
  int toys_of(ItemShop& s, const UnitAnimal& a) {
    int n = 0;
    // An entry that exists but is not offered adds nothing, so a 0 here is weaker than find_sale()
    // returning 0.
    for (int i = 1; i <= s.sale_count(); ++i) n += s.sale(i)->animal == a.id && s.sale(i)->offered;
    return n;
  }
};

TEST_F(AnimalToyPanelTest, FifteenAnimalsScrollByNameAndKeepTheirStripes) {
  ItemShop* gift = shop(GIFT, 4, 4);
  ASSERT_NE(gift, nullptr);
  // Made from 15 down to 1, so the order of creation is the reverse of the order by name. Odd
  // numbers get a small letter and even ones a capital; a comparison that minded case would put
  // "Animal 02" ahead of "animal 01".
  for (int i = 15; i >= 1; --i)
    animal((i % 2 ? "animal " : "Animal ") + std::string(i < 10 ? "0" : "") + std::to_string(i));
  open_toys(*gift);
  ASSERT_EQ(toys().entries.size(), 15u);
  EXPECT_STREQ(AnimalToyPanel::animal_of(toys().entries[0])->display_name(), "animal 01")
      << "case does not count";
  EXPECT_STREQ(AnimalToyPanel::animal_of(toys().entries[1])->display_name(), "Animal 02");
  // Eleven rows show at once, so the last first entry is 15 - 11 + 1 = 5.
  EXPECT_EQ(toys().list_bar.max_value(), 5);
  // Entry 2 is the second row shown at position 1 and the first at position 2, yet stays in set 1,
  // which is why its stripe moves with it.
  for (int first : {1, 2}) {
    toys().list_bar.set_value(first);
    draw();
    ASSERT_EQ(set_of(2), 1) << "entry 2 keeps its set at " << first;
    ASSERT_EQ(set_of(3), 2);
    EXPECT_STREQ(toys().rows[1].pictures[Button::UP].picture_name, "ListLG");
    EXPECT_STREQ(toys().rows[2].pictures[Button::UP].picture_name, "ListDG");
  }
  EXPECT_EQ(set_of(12), 11) << "entries 2 to 12 show";
  EXPECT_EQ(set_of(13), -1);
  EXPECT_FALSE(toys().rows[0].enabled) << "the spare set";
}

TEST_F(AnimalToyPanelTest, OkPutsTheMarkedToysInEveryGiftShopAndCloseDropsTheMarks) {
  ItemShop* gifts[] = {shop(GIFT, 4, 4), shop(GIFT, 8, 4)};
  ItemShop* food = shop(FOOD, 12, 4);
  ASSERT_TRUE(gifts[0] && gifts[1] && food);
  TestAnimal* leo = animal("Leo");
  TestAnimal* mia = animal("Mia");
  AnimalToyPanel::add_toy_sales(mia->id);
  // The second shop already offers Leo's toy, so the count of 1 expected after OK also shows that
  // no duplicate is added.
  gifts[1]->add_sale(*sale_array.add(gifts[1]->item_id, 0, leo->id));
  gifts[1]->sale(gifts[1]->sale_count())->offered = 1;

  open_toys(*gifts[0]);
  mark(*leo, true);
  click(toys().buttons[AnimalToyPanel::CLOSE]);
  EXPECT_EQ(toys_of(*gifts[0], *leo), 0) << "closing changes nothing";

  click(GoodsPanel::TOYS);
  draw();
  // mark() clicks the cross again, which works only if the mark made before closing is gone.
  mark(*leo, true);
  click(toys().buttons[AnimalToyPanel::OK]);
  EXPECT_FALSE(toys().is_open());
  for (ItemShop* g : gifts) EXPECT_EQ(toys_of(*g, *leo), 1) << "one toy in each gift shop";
  EXPECT_EQ(food->find_sale(leo->id, 0), 0);
  // Two shops sell the toy and the value is still 1, so it is a flag and not a count of shops.
  EXPECT_EQ(leo->offered_at_stalls, 1);
  EXPECT_EQ(int(panel().rows.size()), gifts[0]->sale_count()) << "the goods rows follow";

  click(GoodsPanel::TOYS);
  draw();
  click(toys().buttons[AnimalToyPanel::UNTICK_ALL]);
  click(toys().buttons[AnimalToyPanel::OK]);
  for (ItemShop* g : gifts) {
    // Unticking takes the sale entries out of the shops altogether instead of just clearing their
    // offered mark.
    EXPECT_EQ(g->find_sale(leo->id, 0), 0);
    EXPECT_EQ(g->find_sale(mia->id, 0), 0);
  }
  EXPECT_EQ(leo->offered_at_stalls, 0);
}

TEST_F(AnimalToyPanelTest, WithAutoToysANewAnimalsToyGoesOnSaleAndTheOpenListStartsAgain) {
  ItemShop* gifts[] = {shop(GIFT, 4, 4), shop(GIFT, 8, 4)};
  ASSERT_TRUE(gifts[0] && gifts[1]);
  animal("Leo");
  open_toys(*gifts[0]);
  click(toys().buttons[AnimalToyPanel::AUTO_TOYS]);
  ASSERT_EQ(group->auto_toys, 1);
  ASSERT_EQ(set_of(1), 0);
  click(toys().rows[0]);
  ASSERT_EQ(toys().selected, 1);

  auto newcomer = std::make_unique<UnitAnimal>();
  UnitAnimal& cub = *newcomer;
  // The newcomer has its id and stands in both zoo lists before init() runs; its toy is expected
  // in the shops straight after that call.
  cub.id = static_cast<std::int16_t>(unit_array.add(&cub));
  add_id(zoo->list(ZOO_LIST_UNITS), cub.id);
  add_id(zoo->list(ZOO_LIST_ANIMALS), cub.id);
  cub.init(zoo->id, 20, 20, AnimalRecord{});
  for (ItemShop* g : gifts) EXPECT_EQ(toys_of(*g, cub), 1);
  EXPECT_EQ(int(panel().rows.size()), gifts[0]->sale_count()) << "the goods list shows the new toy";
  draw();
  EXPECT_EQ(toys().entries.size(), 2u);
  // Entry numbers can shift when an animal joins a list sorted by name, so a kept selection of 1
  // might point at a different animal.
  EXPECT_EQ(toys().selected, 0) << "the list starts again";
  // The unit array was given a plain pointer, so the cub leaves it before the unique_ptr destroys
  // the animal at the end of the test.
  unit_array.remove(cub.id);
  cub.release();
}

TEST_F(AnimalToyPanelTest, AnAnimalGoneAndAnotherInItsSlotBeforeOkLeavesTheNewcomerAlone) {
  ItemShop* gift = shop(GIFT, 4, 4);
  ASSERT_NE(gift, nullptr);
  TestAnimal* leo = animal("Leo");
  TestAnimal* mia = animal("Mia");
  open_toys(*gift);
  mark(*leo, true);
  mark(*mia, true);
  // Leo leaves and a newcomer takes his slot between two frames.
  const std::int16_t slot = leo->id;
  unit_array.remove(slot);
  remove_last_id(zoo->list(ZOO_LIST_UNITS), slot);
  remove_last_id(zoo->list(ZOO_LIST_ANIMALS), slot);
  TestAnimal* kit = add_unit<TestAnimal>(20, 20, ZOO_LIST_ANIMALS);
  kit->set_name("Kit");
  // The test means something only if the freed slot is handed out again, so this is checked first.
  ASSERT_EQ(kit->id, slot);
  // Kit now has the very id that Leo's ticked entry holds; the clock value gives him a difference
  // that the id cannot show.
  kit->created_clock = 99;
  click(toys().buttons[AnimalToyPanel::OK]);
  // Mia's mark still goes through, so one outdated entry does not stop OK for the others.
  EXPECT_EQ(toys_of(*gift, *mia), 1);
  EXPECT_EQ(gift->find_sale(kit->id, 0), 0) << "the newcomer was never ticked";
}

}  // namespace
