// The firm's and group's saved records: the fields at their offsets, the
// owned parts each pointer field announces, the applicant pools with their
// applicants and projects, round trips, and refusals of counts and indices
// the file cannot hold or the tables do not know.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/byte_order.h"
#include "game/data/country_res.h"
#include "game/data/model_human_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/group_array.h"
#include "game/flow/message_store.h"
#include "game/flow/money_limits.h"
#include "game/flow/save_sections.h"
#include "game/people/job_applicants.h"
#include "game/units/unit_name_res.h"
#include "tests/game/flow/economy_fixture.h"

using namespace byte_order;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The image's block: its u16 length, then the image.
constexpr std::size_t IMAGE = 2;
// Blocks of the owned parts in the fixture's tables: 2 media, 2 goods.
constexpr std::size_t ADVERTISING = 2 + 2 * 4;
// Two bytes go ahead of each block. With two goods this is one block of three 4-byte entries (14),
// a 240-byte block for each good (484) and four more blocks of three entries (56), 554 bytes in
// all. A third good in the fixture's table would change this sum.
constexpr std::size_t GOODS_PARTS = (2 + 3 * 4) + 2 * (2 + 240) + 4 * (2 + 3 * 4);
// Five blocks of 170 bytes, 850 in all; no goods or media count enters here, so a bare firm writes
// them too.
constexpr std::size_t SPECIES_PARTS = 5 * (2 + 168);
constexpr std::size_t EMPTY_LIST = 2 + 29;

// Adds the country, name and model tables to the economy's fixture, because a saved applicant's
// indices are checked against them on reading. The tables are kept tiny so that the first index
// past each is known: country 3, name 4 and model 2.
class EconomyRecords : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    TableImage countries("CODE:C:8,NAME:C:20\nUSA,United States\nJPN,Japan\n");
    country_res.load(countries.table);
    TableImage names(
        "KEY:C:15,NAME:C:15,FLAG:C:1,COUNTRY:C:7,KIND:C:1\n"
        "USA_M_JACK,Jack,N,USA,M\nJPN_F_YUI,Yui,N,JPN,F\nUSA_L_DOE,Doe,N,USA,L\n");
    unit_name_res.load(names.table);
    // One model with one head and three bodies, the last two body columns being empty. The
    // clamping test depends on exactly these numbers.
    TableImage models(
        "TYPE:C:8,GENDER:C:1,MODEL:C:32,AGE:C:1,FLAG:C:1,HEAD:C:32,BODY1:C:32,BODY2:C:32,BODY3:C:32,BODY4:C:"
        "32,"
        "BODY5:C:32,SIZEMIN:N:4.2,SIZEMAX:N:4.2,AGEMIN:N:2,AGEMAX:N:2\n"
        "CURATOR,M,cm,A,N,cm_head,cm_body1,cm_body2,cm_body3,,,1.00,1.00,20,60\n");
    model_human_res.load(models.table);
  }
  // Undoes the set-up in reverse: this class's tables go first and the base fixture's zoo and
  // tables last.
  void TearDown() override {
    message_store.clear();
    model_human_res.release();
    unit_name_res.release();
    country_res.release();
    EconomyFixture::TearDown();
  }

  // A curator applicant with two projects, in the firm's curator pool.
  JobApplicant& curator(std::int16_t first_name) {
    // Asking for the place one past the count makes a new applicant there, so each call adds one.
    // In an empty pool the first call fills place 1 and the second place 2.
    JobApplicant& a =
        *firm->applicant_pool(PERSON_CURATOR)->get(firm->applicant_pool(PERSON_CURATOR)->count() + 1);
    // Indices count from 1, and those set here all lie within the fixture's tables. Body 3 is the
    // model's last, the highest value that reads back unchanged.
    a.model = 1;
    a.head_variant = 1;
    a.body_variant = 3;
    a.gender = 'M';
    a.first_name = first_name;
    a.last_name = 3;
    a.country = 1;
    // A different value per skill, so that a shifted or swapped skill shows up: skill 9 gets 90,
    // which the round trip looks for.
    for (int i = 0; i < SKILL_COUNT; ++i) a.skills[i] = 10.0f * static_cast<float>(i);
    a.salary = 1250.5f;
    // Two projects of different kinds and numbers, so that a test can tell the second from the
    // first in the bytes.
    a.research = {{RESEARCH_SUBSPECIES, 4}, {RESEARCH_GOODS, 2}};
    return a;
  }
};

// Gives fields distinct values through the firm's own methods, then looks for them at fixed byte
// offsets. A round trip alone would miss a field moved in the writer and the reader alike; this
// test notices it.
TEST_F(EconomyRecords, TheFirmsFieldsLieAtTheirOffsets) {
  firm->set_name("A zoo whose name runs on well past the sixty-four characters a firm keeps");
  firm->set_entrance_id(77);
  for (const std::int32_t door : {11, 12, 13}) firm->add_auto_door(door);
  firm->set_admission_fee(12.5f);
  firm->applicant_refresh_time = 300.0f;
  firm->add_income(MONEY_INCOME, 9.0f);
  firm->move_balance(ACCOUNT_ASSETS, ACCOUNT_CASH, 4.0f);
  EXPECT_EQ(image_size(*firm), std::size_t{Firm::RECORD_SIZE});
  const Bytes f = saved_bytes(*firm);
  // Stops the test here if the file is too short, since the reads below index straight into the
  // buffer.
  ASSERT_GT(f.size(), IMAGE + Firm::RECORD_SIZE);
  EXPECT_EQ(get_u16(f.data()), Firm::RECORD_SIZE);
  const std::uint8_t* b = f.data() + IMAGE;
  EXPECT_EQ(get_i16(b), firm->id());
  EXPECT_EQ(get_i16(b + 2), zoo->id);
  EXPECT_EQ(get_i16(b + 4), group->id());
  // The name is cut to 64 characters and still ends in a zero byte, or strlen would run on into
  // the fields behind it.
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(b + 6)), 64u);
  EXPECT_EQ(get_i32(b + 75), 77);
  // The doors lie 4 bytes apart from 79, so the third is at 87. Their count follows at 95, which
  // leaves 16 bytes, room for four doors.
  EXPECT_EQ(get_i32(b + 79 + 8), 13);
  EXPECT_EQ(b[95], 3);
  EXPECT_EQ(get_f32(b + 130), 12.5f);
  EXPECT_EQ(get_f32(b + 147), 300.0f);
  // A pointer field is saved as a presence word, not as an address: 1 says that the part it owns
  // follows the image, 0 that nothing does.
  EXPECT_EQ(get_u32(b + 151), 1u) << "advertising budgets follow";
  EXPECT_EQ(b[163], Firm::DIRTY_ALL);
  // A series is 120 floats, 480 bytes, and a new booking lands in the last of them, index 119.
  EXPECT_EQ(get_f32(b + 168 + 480 * (FIRM_SERIES_MONEY + 0) + 4 * 119), 9.0f);
  for (int p = 0; p < 5; ++p) EXPECT_EQ(get_u32(b + 14808 + 4 * p), 1u) << "goods part " << p;
  for (int p = 0; p < 5; ++p) EXPECT_EQ(get_u32(b + 14848 + 4 * p), 1u) << "species table " << p;
  EXPECT_EQ(get_f32(b + 14876 + 4 * 119), 9.0f);
  EXPECT_EQ(get_f32(b + 15836), 9.0f);
  // The move takes 4 from cash and gives it to assets. Cash is -4 and not 5, so the income of 9
  // went into the firm's books without touching this account.
  EXPECT_EQ(get_f32(b + 15996), -4.0f);
  EXPECT_EQ(get_f32(b + 16000), 4.0f);
  EXPECT_EQ(get_u32(b + 16004), 1u) << "applicant pools follow";
  // The owned parts in their order: budgets, the pool table and the nine
  // empty pools (type and count), goods, species, two empty lists.
  constexpr std::size_t POOLS = (2 + 48) + 9 * (4 + 4);
  // Checks that nothing else is written. After the image come 10 bytes of budgets, 122 of pools,
  // 554 of goods, 850 of species and 62 for the two lists, 1598 together.
  EXPECT_EQ(f.size(),
            IMAGE + Firm::RECORD_SIZE + ADVERTISING + POOLS + GOODS_PARTS + SPECIES_PARTS + 2 * EMPTY_LIST);
  const std::uint8_t* table = b + Firm::RECORD_SIZE + ADVERTISING;
  EXPECT_EQ(get_u16(table), 48);
  // The pool table has twelve 4-byte entries, and only kinds 2 to 10 have a pool. That is why nine
  // pool records follow and not twelve.
  for (int kind = 0; kind < 12; ++kind)
    EXPECT_EQ(get_i32(table + 2 + 4 * kind), kind >= 2 && kind <= 10 ? 1 : 0) << kind;
  // The table's block takes 2 + 48 bytes, so the first pool starts at 50; 2 more skip the length
  // ahead of its type.
  EXPECT_EQ(get_i16(table + 50 + 2), PERSON_ZOO_KEEPER) << "the first pool's person type";
}

// The same check for the group. Counts and arrays are set directly where the test needs a value in
// a known slot.
TEST_F(EconomyRecords, TheGroupsFieldsLieAtTheirOffsets) {
  group->add_income(MONEY_INCOME, 5.0f);
  group->add_to_balance(ACCOUNT_LOAN, 70.0f);
  group->new_exhibits[0] = 4;
  group->new_exhibit_count = 1;
  std::strcpy(group->unlocked_maps[1], "FREE-M");
  group->unlocked_map_count = 2;
  group->auto_toys = 1;
  EXPECT_EQ(image_size(*group), std::size_t{Group::RECORD_SIZE});
  const Bytes g = saved_bytes(*group);
  EXPECT_EQ(get_u16(g.data()), Group::RECORD_SIZE);
  const std::uint8_t* b = g.data() + IMAGE;
  EXPECT_EQ(get_i16(b), group->id());
  EXPECT_EQ(get_f32(b + 8162 + 4 * 119), 5.0f);
  EXPECT_EQ(get_u32(b + 15122), 1u);
  EXPECT_EQ(get_i16(b + 15212), 4);
  EXPECT_EQ(b[15220], 1);
  // Map names take 33 bytes each, so the second starts 33 into the array. Three of them fill 99
  // bytes, and the count comes right behind.
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 15221 + 33), "FREE-M");
  EXPECT_EQ(get_i16(b + 15221 + 99), 2);
  EXPECT_EQ(get_u32(b + 15322), 0u) << "no text lines";
  EXPECT_EQ(get_i16(b + 15326), 0);
  EXPECT_EQ(get_f32(b + 16290 + 4 * 119), 5.0f);
  // Unlike the firm's, the group's cash takes in the income of 5. The 70 added to the loan stays
  // out of it.
  EXPECT_EQ(get_f32(b + 17410), 5.0f);
  EXPECT_EQ(get_f32(b + 17418), 70.0f);
  EXPECT_EQ(get_f32(b + 17422 + 4 * 119), 5.0f);
  EXPECT_EQ(b[17906], 1);
  // The group's firm list holds the fixture's firm.
  EXPECT_EQ(g.size(), IMAGE + Group::RECORD_SIZE + GOODS_PARTS + SPECIES_PARTS + EMPTY_LIST + 2 + 2);
}

TEST_F(EconomyRecords, AFirmWithoutPoolsOrTablesWritesOnlyItsImageSpeciesAndLists) {
  // A firm built without a zoo or group has no budgets, goods parts or pools, and both presence
  // words checked below are 0.
  Firm bare;
  const Bytes b = saved_bytes(bare);
  EXPECT_EQ(b.size(), IMAGE + Firm::RECORD_SIZE + SPECIES_PARTS + 2 * EMPTY_LIST);
  EXPECT_EQ(get_u32(b.data() + IMAGE + 151), 0u);
  EXPECT_EQ(get_u32(b.data() + IMAGE + 16004), 0u);
  Firm copy;
  ASSERT_TRUE(read_saved(copy, b));
  // A missing pool reads back as null, which differs from a pool with no applicants: that one
  // exists and counts 0.
  EXPECT_EQ(copy.applicant_pool(PERSON_ZOO_KEEPER), nullptr);
  EXPECT_EQ(copy.advertising_budget(1), nullptr);
  EXPECT_EQ(saved_bytes(copy), b);
}

TEST_F(EconomyRecords, AFirmWithPoolsApplicantsBudgetsTablesAndListsReadsBackTheSame) {
  curator(1);
  // The second applicant has no projects, so the reader meets one applicant with a project block
  // and one without.
  curator(2).research.clear();
  // Only the salary is set here; the other fields keep their defaults, which the reader's checks
  // must accept as well.
  firm->applicant_pool(PERSON_VETERINARIAN)->get(1)->salary = 99.0f;
  *firm->advertising_budget(2) = 12.0f;
  firm->add_expense(MONEY_SALARIES, 3.0f);
  firm->count_goods_sale(2, 2.0f, 0.5f);
  firm->counts.count_birth(5);
  firm->add_opinion(9);
  firm->post_message(1, 0, "");
  firm->post_message(2, 0, "");
  const Bytes bytes = saved_bytes(*firm);
  Firm copy;
  ASSERT_TRUE(read_saved(copy, bytes));
  // Writing the copy again compares all that is saved at once. The getters below then show that
  // the values also landed where the game looks for them.
  EXPECT_EQ(saved_bytes(copy), bytes);
  EXPECT_EQ(*copy.advertising_budget(2), 12.0f);
  EXPECT_EQ(copy.counts.goods_sold(2, 0), 1);
  EXPECT_EQ(copy.counts.births(5), 1);
  EXPECT_EQ(copy.opinion(1), 9);
  EXPECT_EQ(copy.message_count(), 2);
  EXPECT_EQ(copy.message(2), firm->message(2));
  JobApplicants* pool = copy.applicant_pool(PERSON_CURATOR);
  ASSERT_NE(pool, nullptr);
  // The count must hold before the applicants are looked at, because asking for a place past the
  // end may add one instead of failing.
  ASSERT_EQ(pool->count(), 2);
  EXPECT_EQ(pool->staff_kind(), PERSON_CURATOR);
  const JobApplicant& a = *pool->get(1);
  EXPECT_EQ(a.first_name, 1);
  EXPECT_EQ(a.body_variant, 3);
  EXPECT_EQ(a.skills[SKILL_CLEANING], 90.0f);
  EXPECT_EQ(a.salary, 1250.5f);
  ASSERT_EQ(a.research.size(), 2u);
  EXPECT_EQ(a.research[1].kind, RESEARCH_GOODS);
  EXPECT_EQ(a.research[1].number, 2);
  EXPECT_TRUE(pool->get(2)->research.empty());
  EXPECT_EQ(copy.applicant_pool(PERSON_VETERINARIAN)->get(1)->salary, 99.0f);
  EXPECT_EQ(copy.applicant_pool(PERSON_ZOO_KEEPER)->count(), 0);
}

// The budgets' and the goods' blocks carry no length: the reader sizes them
// by the media and goods tables as loaded then. A firm made under other
// tables (a game whose tables changed after it began) still writes blocks
// that read back, what the tables no longer hold left out, new rows at 0.
TEST_F(EconomyRecords, OwnedTablesAreWrittenAsLongAsTodaysTablesAndReadBack) {
  *firm->advertising_budget(1) = 5.0f;
  *firm->advertising_budget(2) = 12.0f;
  firm->count_goods_sale(1, 4.0f, 1.0f);
  firm->post_message(1, 0, "");
  firm->add_opinion(9);
  // Holds the first good alone. Each case appends its further rows, so good 1 keeps its place and
  // its sale can be found under all tables.
  const std::string goods_head =
      "ITEM:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VAL:N:3,RS:N:10.2,"
      "RMIN:N:10.2,RMAX:N:10.2\n,food,CANDY,Candy,,1,50,4,10,0,0,0\n";
  // One case grows both tables from two rows to three, the other shrinks both to one. The firm
  // itself was made under two of each.
  const struct {
    const char* media;
    int media_count;
    const char* more_goods;
  } cases[] = {
      {"Paper,40.00\nTelevision,200.00\nRadio,90.00\n", 3, ",food,NUTS,Nuts,,2,40,2,5,1.5,10,20\n,drink,TEA,Tea,,1,30,1,5,0,0,0\n"},
      {"Paper,40.00\n", 1, ""},
  };
  for (const auto& c : cases) {
    TableImage media(std::string("NAME:C:32,COST:N:10.2\n") + c.media);
    media_res.load(media.table);
    TableImage goods(goods_head + c.more_goods);
    goods_res.load(goods.table);
    // Saved after the tables were swapped, so the writer has to fit the firm's two-row tables to
    // the new row counts.
    const Bytes bytes = saved_bytes(*firm);
    Firm copy;
    ASSERT_TRUE(read_saved(copy, bytes)) << c.media_count;
    EXPECT_EQ(saved_bytes(copy), bytes);
    EXPECT_EQ(copy.message_count(), 1) << "the lists after the tables still line up";
    EXPECT_EQ(copy.opinion(1), 9);
    EXPECT_EQ(*copy.advertising_budget(1), 5.0f);
    EXPECT_EQ(copy.advertising_budget(c.media_count + 1), nullptr);
    EXPECT_EQ(copy.counts.goods_sold(1, 0), 1);
    // With three goods the last row is new and has no sales. With one good the last row is good 1
    // itself, sold once.
    EXPECT_EQ(copy.counts.goods_sold(goods_res.count(), 0), goods_res.count() == 1 ? 1 : 0);
    EXPECT_EQ(copy.counts.goods_sold(goods_res.count() + 1, 0), 0);
  }
}

// The pool record alone: its type and count blocks, then the applicant's
// block, whose fields start at byte 10.
class ApplicantPools : public EconomyRecords {
 protected:
  Bytes pool_bytes() { return saved_bytes(*firm->applicant_pool(PERSON_CURATOR)); }
  // The type block takes 2 + 2 bytes, the count block another 4, and the applicant's length 2
  // more.
  static constexpr std::size_t FIELDS = 10;
};

TEST_F(ApplicantPools, AnApplicantIsItsRecordAndOneBlockOfProjects) {
  EXPECT_EQ(image_size(curator(1)), std::size_t{JobApplicant::SAVED_SIZE});
  const Bytes b = pool_bytes();
  EXPECT_EQ(get_i16(b.data() + 2), PERSON_CURATOR);
  EXPECT_EQ(get_i16(b.data() + 6), 1);
  EXPECT_EQ(get_u16(b.data() + 8), JobApplicant::SAVED_SIZE);
  EXPECT_EQ(get_u32(b.data() + FIELDS + 59), 1u) << "research projects follow";
  EXPECT_EQ(get_i16(b.data() + FIELDS + 63), 2);
  const std::uint8_t* projects = b.data() + FIELDS + JobApplicant::SAVED_SIZE;
  // The two projects share one block: a 2-byte length and 2 * 21 bytes. The size is asserted
  // before the second project is read at 21 bytes past the first.
  ASSERT_EQ(b.size(), FIELDS + JobApplicant::SAVED_SIZE + 2 + 2 * 21u);
  EXPECT_EQ(get_u16(projects), 42);
  EXPECT_EQ(get_i32(projects + 2 + 21), RESEARCH_GOODS);
  EXPECT_EQ(get_i32(projects + 2 + 21 + 4), 2);
}

// A variant out of range is mended, not refused, and at both ends: head 9 becomes 1, body 0
// becomes 1 and body 7 becomes 3.
TEST_F(ApplicantPools, AVariantBeyondItsModelIsClampedToTheLast) {
  JobApplicant& a = curator(1);
  a.head_variant = 9;
  a.body_variant = 0;
  Bytes b = pool_bytes();
  JobApplicants copy;
  ASSERT_TRUE(read_saved(copy, b));
  EXPECT_EQ(copy.get(1)->head_variant, 1) << "one head";
  EXPECT_EQ(copy.get(1)->body_variant, 1);
  // Set in the bytes and not in the applicant, so it is the reader that must bring the value into
  // range.
  put_i16(b.data() + FIELDS + 4, 7);
  JobApplicants again;
  ASSERT_TRUE(read_saved(again, b));
  EXPECT_EQ(again.get(1)->body_variant, 3) << "three bodies";
}

TEST_F(ApplicantPools, CountsAndIndicesOutsideTheFileOrTablesAreRefused) {
  curator(1);
  const Bytes good = pool_bytes();
  // Most values are the first one outside their range: type 12 of 0 to 11, model 2 of one, name 4
  // of three, country 3 of two. The counts ask for one entry more than the file holds, or for -1.
  const struct {
    const char* what;
    std::size_t at;
    std::int16_t value;
  } cases[] = {
      {"pool person type", 2, 12},
      {"pool person type below 0", 2, -1},
      {"applicant count past the file", 6, 2},
      {"negative applicant count", 6, -1},
      {"model past the table", FIELDS, 2},
      {"person type", FIELDS + 6, 12},
      {"first name past the table", FIELDS + 9, 4},
      {"last name below 0", FIELDS + 11, -2},
      {"country past the table", FIELDS + 13, 3},
      {"projects past the file", FIELDS + 63, 3},
      {"negative project count", FIELDS + 63, -1},
  };
  for (const auto& c : cases) {
    // Every case starts from the good bytes and breaks one value, so a refusal can only come from
    // that value.
    Bytes bad = good;
    put_i16(bad.data() + c.at, c.value);
    JobApplicants pool;
    EXPECT_FALSE(read_saved(pool, bad)) << c.what;
  }
  // A salary no hiring list can show (its float just before the projects' presence word).
  for (const float salary : {-1.0f, 1.0e6f}) {
    Bytes bad = good;
    put_f32(bad.data() + FIELDS + 55, salary);
    JobApplicants pool;
    EXPECT_FALSE(read_saved(pool, bad)) << "salary " << salary;
  }
  JobApplicants pool;
  EXPECT_FALSE(read_saved(pool, Bytes(good.begin(), good.end() - 1))) << "cut short";
  // The pool that has just failed on the shortened file takes the whole one, so a refused read
  // does not spoil it for the next.
  EXPECT_TRUE(read_saved(pool, good));
}

TEST_F(EconomyRecords, PoolZeroIsNeverTakenFromTheFile) {
  const Bytes bytes = saved_bytes(*firm);
  Bytes marked = bytes;
  // Marks entry 0 of the pool table as present though no record for it follows. A reader that
  // believed the mark would take the first real pool for it and misread all that comes after.
  put_i32(marked.data() + IMAGE + Firm::RECORD_SIZE + ADVERTISING + 2, 1);
  Firm copy;
  ASSERT_TRUE(read_saved(copy, marked));
  EXPECT_EQ(copy.applicant_pool(0), nullptr);
  EXPECT_EQ(saved_bytes(copy), bytes);
}

// These counts are cut and not refused: their arrays have a fixed size inside the image, so a
// wrong count does not move any later block.
TEST_F(EconomyRecords, QueueAndListCountsAreCutToTheirArrays) {
  firm->add_auto_door(5);
  group->add_rare_born(3);
  Bytes f = saved_bytes(*firm);
  put_i16(f.data() + IMAGE + 16116, 500);
  f[IMAGE + 95] = 9;
  Firm copy;
  ASSERT_TRUE(read_saved(copy, f));
  EXPECT_EQ(copy.research_done_count(), Firm::MAX_RESEARCH_NOTICES);
  EXPECT_EQ(copy.auto_door_count(), Firm::MAX_AUTO_DOORS);
  Bytes g = saved_bytes(*group);
  put_i16(g.data() + IMAGE + 15210, 11);
  g[IMAGE + 15220] = 5;
  put_i16(g.data() + IMAGE + 15221 + 99, 4);
  Group gcopy;
  ASSERT_TRUE(read_saved(gcopy, g));
  EXPECT_EQ(gcopy.rare_born_count(), Group::MAX_RARE_BORN);
  EXPECT_EQ(gcopy.new_exhibit_count, Group::MAX_NEW_EXHIBITS);
  EXPECT_EQ(gcopy.unlocked_map_count, Group::MAX_UNLOCKED_MAPS);
}

// Money and ratings no running game reaches: accounts past the limit the
// bookings hold them in, any figure of the books past its own, a rating
// outside 0 to 100, an advertising budget below 0.
TEST_F(EconomyRecords, FiguresNoRunningGameReachesAreRefused) {
  // The offset counts from the start of the image, past its length. The budget case therefore
  // reaches into the next block: 2 bytes of length, then the first budget.
  struct Case {
    const char* what;
    bool of_firm;
    std::size_t at;
    float value;
  };
  const Case cases[] = {
      {"group cash past the limit", false, 17410, -2.0f * ACCOUNT_LIMIT},
      {"group loan past the limit", false, 17418, 2.0f * ACCOUNT_LIMIT},
      {"a group series past the books' limit", false, 2 + 4 * 119, 2.0f * BOOKS_LIMIT},
      {"group interest accrued past the books' limit", false, 17902, 2.0f * BOOKS_LIMIT},
      {"firm cash past the limit", true, 15996, 2.0f * ACCOUNT_LIMIT},
      {"firm income past the books' limit", true, 14876 + 4 * 119, -2.0f * BOOKS_LIMIT},
      {"zoo rating 101", true, 102, 101.0f},
      {"hygiene -1", true, 126, -1.0f},
      {"advertising budget -1", true, Firm::RECORD_SIZE + 2, -1.0f},  // the block after the image
  };
  const Bytes firm_bytes = saved_bytes(*firm), group_bytes = saved_bytes(*group);
  for (const Case& c : cases) {
    Bytes bad = c.of_firm ? firm_bytes : group_bytes;
    put_f32(bad.data() + IMAGE + c.at, c.value);
    if (c.of_firm) {
      Firm copy;
      EXPECT_FALSE(read_saved(copy, bad)) << c.what;
    } else {
      Group copy;
      EXPECT_FALSE(read_saved(copy, bad)) << c.what;
    }
  }
  // The unchanged bytes must load, or the refusals above would prove nothing about the figures.
  Firm firm_copy;
  EXPECT_TRUE(read_saved(firm_copy, firm_bytes));
  Group group_copy;
  EXPECT_TRUE(read_saved(group_copy, group_bytes));
}

// A group's text lines only come from files: two lines set into a saved
// group before its firm list.
TEST_F(EconomyRecords, AGroupWithTextLinesReadsBackTheSame) {
  const Bytes plain = saved_bytes(*group);
  // The list's empty form is 31 bytes, and its single firm adds a block of 2 + 2, so the last 35
  // bytes of the file are the firm list.
  const std::size_t firm_list = EMPTY_LIST + 2 + 2;
  Bytes lined = plain;
  // The presence word and the count have to agree with the inserted block: the word makes the
  // reader look for lines, the count says how many.
  put_u32(lined.data() + IMAGE + 15322, 1);
  put_i16(lined.data() + IMAGE + 15326, 2);
  Bytes lines(2 + 2 * Group::TEXT_LINE_SIZE, 'x');
  put_u16(lines.data(), 2 * Group::TEXT_LINE_SIZE);
  lined.insert(lined.end() - firm_list, lines.begin(), lines.end());
  Group copy;
  ASSERT_TRUE(read_saved(copy, lined));
  EXPECT_EQ(copy.text_line_count(), 2);
  // The firm list comes after the lines, so finding its one firm shows that the reader consumed
  // exactly the two lines.
  EXPECT_EQ(copy.firm_count(), 1);
  EXPECT_EQ(saved_bytes(copy), lined);
  // A count the rest of the file cannot hold is refused before any room is made.
  for (const std::int16_t count : {std::int16_t{3}, std::int16_t{-1}, std::int16_t{32767}}) {
    Bytes bad = lined;
    put_i16(bad.data() + IMAGE + 15326, count);
    Group g;
    EXPECT_FALSE(read_saved(g, bad)) << count;
  }
  // Without the pointer a stale count is dropped.
  Bytes stale = plain;
  // The presence word is still 0 here, so the reader must not look for five lines; it resets the
  // count, or later code would trust lines that do not exist.
  put_i16(stale.data() + IMAGE + 15326, 5);
  Group g;
  ASSERT_TRUE(read_saved(g, stale));
  EXPECT_EQ(g.text_line_count(), 0);
}

TEST_F(EconomyRecords, ABodyCutShortOrAListPastTheFileIsRefused) {
  // With an opinion added the file ends in a list's elements, so the byte cut off below is missing
  // from an element and not from a header.
  firm->add_opinion(9);
  const Bytes bytes = saved_bytes(*firm);
  Firm copy;
  EXPECT_FALSE(read_saved(copy, Bytes(bytes.begin(), bytes.end() - 1)));
  Bytes long_list = bytes;
  const std::size_t header = long_list.size() - 2 - 2 - 29;  // the opinion list's header block
  put_i32(long_list.data() + header + 2, 1000);
  put_i32(long_list.data() + header + 2 + 12, 1000);
  Firm again;
  EXPECT_FALSE(read_saved(again, long_list));
}

// Sections 4 and 6: every group and firm at its id, the free slots kept.
TEST_F(EconomyRecords, TheSectionsKeepIdsAndFreeSlots) {
  // Takes id 2, next to the fixture's group at 1; the one after takes 3. Removing the middle one
  // leaves a gap that a reader packing the groups together would close.
  const std::int16_t second = group_array.create_group(50.0f);
  group_array.create_group(70.0f);
  group_array.remove(second);
  curator(2);
  TempRoot root;
  // Groups are written before firms, and the reads below keep that order. The chain stops at the
  // first failure, so a half-written file is never reported as saved.
  const auto save = [](const char* name) {
    File f;
    return f.create(name, false, true) && write_groups_section(f) && write_firms_section(f) && f.close();
  };
  ASSERT_TRUE(save("S1.BIN"));
  const std::int16_t firm_id = firm->id();
  // The fixture's pointers are dropped before the arrays are emptied; the sections make new
  // objects, which must be fetched by id.
  firm = nullptr;
  group = nullptr;
  firm_array.release();
  group_array.release();
  {
    File f;
    ASSERT_TRUE(f.open_read("S1.BIN", false, true));
    ASSERT_TRUE(read_groups_section(f));
    ASSERT_TRUE(read_firms_section(f));
  }
  // The size counts the free slot too: three slots with two groups in them.
  EXPECT_EQ(group_array.size(), 3);
  EXPECT_TRUE(group_array.is_free(second));
  EXPECT_FLOAT_EQ(group_array.get(3)->cash(), 70.0f);
  ASSERT_NE(firm_array.get(firm_id), nullptr);
  EXPECT_EQ(firm_array.get(firm_id)->applicant_pool(PERSON_CURATOR)->count(), 1);
  EXPECT_EQ(group_array.create_group(1.0f), second) << "the freed slot is taken first";
  // Frees slot 2 again, so that the second save starts from the same state as the first and can
  // match it byte for byte.
  group_array.remove(second);
  ASSERT_TRUE(save("S2.BIN"));
  EXPECT_EQ(root.read("S2.BIN"), root.read("S1.BIN"));
  // Reading needs empty arrays.
  File f;
  // The arrays are filled again by now, so the same file that loaded above is refused.
  ASSERT_TRUE(f.open_read("S1.BIN", false, true));
  EXPECT_FALSE(read_groups_section(f));
}

}  // namespace
