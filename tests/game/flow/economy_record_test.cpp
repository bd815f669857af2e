// The firm's and group's saved records: the fields at their offsets, and a
// record with its blocks reads back the same; damaged blocks are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/byte_order.h"
#include "tests/game/flow/economy_fixture.h"

using namespace byte_order;

namespace {

class EconomyRecords : public EconomyFixture {
 protected:
  std::vector<std::uint8_t> firm_bytes(const Firm& f) const {
    std::vector<std::uint8_t> bytes(Firm::RECORD_SIZE);
    f.write_record(bytes.data());
    f.write_blocks(bytes);
    return bytes;
  }
  std::vector<std::uint8_t> group_bytes(const Group& g) const {
    std::vector<std::uint8_t> bytes(Group::RECORD_SIZE);
    g.write_record(bytes.data());
    g.write_blocks(bytes);
    return bytes;
  }
};

TEST_F(EconomyRecords, TheFirmsFieldsLieAtTheirOffsets) {
  firm->set_name("A zoo whose name runs on well past the sixty-four characters a firm keeps");
  firm->set_entrance_id(77);
  for (const std::int32_t door : {11, 12, 13}) firm->add_auto_door(door);
  firm->set_admission_fee(12.5f);
  firm->applicant_refresh_time = 300.0f;
  firm->add_income(MONEY_INCOME, 9.0f);
  firm->move_balance(ACCOUNT_ASSETS, ACCOUNT_CASH, 4.0f);
  const std::vector<std::uint8_t> b = firm_bytes(*firm);
  EXPECT_EQ(get_i16(b.data()), firm->id());
  EXPECT_EQ(get_i16(b.data() + 2), zoo->id);
  EXPECT_EQ(get_i16(b.data() + 4), group->id());
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(b.data() + 6)), 64u);
  EXPECT_EQ(get_i32(b.data() + 75), 77);
  EXPECT_EQ(get_i32(b.data() + 79 + 8), 13);
  EXPECT_EQ(b[95], 3);
  EXPECT_EQ(get_f32(b.data() + 130), 12.5f);
  EXPECT_EQ(get_f32(b.data() + 147), 300.0f);
  EXPECT_NE(get_u32(b.data() + 151), 0u) << "advertising budgets follow";
  EXPECT_EQ(b[163], Firm::DIRTY_ALL);
  EXPECT_EQ(get_f32(b.data() + 168 + 480 * (FIRM_SERIES_MONEY + 0) + 4 * 119), 9.0f);
  EXPECT_EQ(get_f32(b.data() + 14876 + 4 * 119), 9.0f);
  EXPECT_EQ(get_f32(b.data() + 15836), 9.0f);
  EXPECT_EQ(get_f32(b.data() + 15996), -4.0f);
  EXPECT_EQ(get_f32(b.data() + 16000), 4.0f);
  EXPECT_EQ(get_u32(b.data() + 16004), 0u) << "no applicant pools in the record";
  // The last field: the research queue's count, read back within its bounds.
  std::vector<std::uint8_t> queued = b;
  put_i16(queued.data() + 16116, 3);
  Firm copy;
  copy.read_record(queued.data());
  EXPECT_EQ(copy.research_done_count(), 3);
  put_i16(queued.data() + 16116, 500);
  copy.read_record(queued.data());
  EXPECT_EQ(copy.research_done_count(), Firm::MAX_RESEARCH_NOTICES);
  // Blocks: 2 budgets, the goods tables (3 entries), 5 species tables, 2 lists.
  EXPECT_EQ(b.size(),
            std::size_t(Firm::RECORD_SIZE + 2 * 4 + 3 * 4 + 2 * 240 + 4 * 3 * 4 + 5 * 168 + 2 * 29));
}

TEST_F(EconomyRecords, TheGroupsFieldsLieAtTheirOffsets) {
  group->add_income(MONEY_INCOME, 5.0f);
  group->add_to_balance(ACCOUNT_LOAN, 70.0f);
  group->new_exhibits[0] = 4;
  group->new_exhibit_count = 1;
  std::strcpy(group->unlocked_maps[1], "FREE-M");
  group->unlocked_map_count = 2;
  group->auto_toys = 1;
  const std::vector<std::uint8_t> b = group_bytes(*group);
  EXPECT_EQ(get_i16(b.data()), group->id());
  EXPECT_EQ(get_f32(b.data() + 8162 + 4 * 119), 5.0f);
  EXPECT_EQ(get_i16(b.data() + 15212), 4);
  EXPECT_EQ(b[15220], 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 15221 + 33), "FREE-M");
  EXPECT_EQ(get_i16(b.data() + 15221 + 99), 2);
  EXPECT_EQ(get_f32(b.data() + 16290 + 4 * 119), 5.0f);
  EXPECT_EQ(get_f32(b.data() + 17410), 5.0f);
  EXPECT_EQ(get_f32(b.data() + 17418), 70.0f);
  EXPECT_EQ(get_f32(b.data() + 17422 + 4 * 119), 5.0f);
  EXPECT_EQ(b[17906], 1);
}

TEST_F(EconomyRecords, RecordsAndBlocksReadBackTheSame) {
  firm->add_expense(MONEY_SALARIES, 3.0f);
  firm->count_goods_sale(2, 2.0f, 0.5f);
  firm->counts.count_birth(5);
  firm->add_opinion(9);
  *firm->advertising_budget(2) = 12.0f;
  const std::vector<std::uint8_t> bytes = firm_bytes(*firm);
  Firm copy;
  const Firm::Blocks blocks = copy.read_record(bytes.data());
  std::size_t used = 0;
  const char* error = nullptr;
  ASSERT_TRUE(copy.read_blocks(blocks, bytes.data() + Firm::RECORD_SIZE, bytes.size() - Firm::RECORD_SIZE,
                               used, &error))
      << error;
  EXPECT_EQ(used, bytes.size() - Firm::RECORD_SIZE);
  EXPECT_EQ(firm_bytes(copy), bytes);

  group->add_firm(3);
  const std::vector<std::uint8_t> gbytes = group_bytes(*group);
  Group gcopy;
  const Group::Blocks gblocks = gcopy.read_record(gbytes.data());
  ASSERT_TRUE(gcopy.read_blocks(gblocks, gbytes.data() + Group::RECORD_SIZE,
                                gbytes.size() - Group::RECORD_SIZE, used, &error))
      << error;
  EXPECT_EQ(group_bytes(gcopy), gbytes);
}

TEST_F(EconomyRecords, DamagedBlocksAreRefused) {
  const std::vector<std::uint8_t> bytes = firm_bytes(*firm);
  const std::size_t blocks_size = bytes.size() - Firm::RECORD_SIZE;
  Firm copy;
  Firm::Blocks blocks = copy.read_record(bytes.data());
  std::size_t used = 0;
  const char* error = nullptr;
  EXPECT_FALSE(copy.read_blocks(blocks, bytes.data() + Firm::RECORD_SIZE, blocks_size - 1, used, &error));
  EXPECT_NE(error, nullptr);
  Firm::Blocks apart = blocks;
  apart.counts.goods[3] = 0;
  EXPECT_FALSE(copy.read_blocks(apart, bytes.data() + Firm::RECORD_SIZE, blocks_size, used, &error));
  Firm::Blocks pools = blocks;
  pools.pools = 1;
  EXPECT_FALSE(copy.read_blocks(pools, bytes.data() + Firm::RECORD_SIZE, blocks_size, used, &error));
  // A list whose count runs past the data.
  std::vector<std::uint8_t> long_list = bytes;
  put_i32(long_list.data() + long_list.size() - 29 + 12, 1000);
  put_i32(long_list.data() + long_list.size() - 29, 1000);
  EXPECT_FALSE(copy.read_blocks(blocks, long_list.data() + Firm::RECORD_SIZE, blocks_size, used, &error));
}

}  // namespace
