/*
 * Checks the two pools, for plain and indexed draw records, that keep returned records as spares
 * for reuse. Users are counted across the program: the first acquire opens the pools and the last
 * release frees the spares. The fixture holds one use around each of its tests and expects every
 * counter back at zero, so a test has to give back all the records it takes.
 */
#include "engine/render/render_record_pools.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every test holds the pools and lets go of them with all records given back.
class RecordPools : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(acquire_record_pools(), 1); }
  void TearDown() override {
    release_record_pools();
    const RecordPoolState s = record_pool_state();
    EXPECT_EQ(s.users, 0);
    EXPECT_EQ(s.draw_spares, 0);
    EXPECT_EQ(s.indexed_spares, 0);
    EXPECT_EQ(s.draw_allocated, 0);
    EXPECT_EQ(s.indexed_allocated, 0);
  }
};

}  // namespace

TEST_F(RecordPools, FortySparesThenTheFortyFirstIsFreed) {
  std::vector<DrawRecord*> taken;
  // The allocated count includes spares. On giving back 41 records, 40 are kept and the last is
  // deleted, so taken[40] is dangling afterwards and taken[39] is the newest spare.
  for (int i = 0; i < MAX_SPARE_RECORDS + 1; ++i) taken.push_back(take_draw_record());
  EXPECT_EQ(record_pool_state().draw_allocated, 41);
  for (DrawRecord* r : taken) give_back_draw_record(r);
  EXPECT_EQ(record_pool_state().draw_spares, 40);
  EXPECT_EQ(record_pool_state().draw_allocated, 40);

  // The record given back last comes back first.
  EXPECT_EQ(take_draw_record(), taken[39]);
  EXPECT_EQ(record_pool_state().draw_spares, 39);
  give_back_draw_record(taken[39]);
}

TEST_F(RecordPools, ReuseClearsOnlyCountsAndLink) {
  IndexedDrawRecord* fresh = take_indexed_draw_record();
  EXPECT_EQ(fresh->vertex_count, 0);
  EXPECT_EQ(fresh->first_index, 0);
  EXPECT_EQ(fresh->index_data, nullptr);
  EXPECT_EQ(fresh->next, nullptr);
  static const std::uint16_t indices[3] = {0, 1, 2};
  *fresh = IndexedDrawRecord{3, 1, nullptr, nullptr, 3, 7, indices, nullptr, 1, nullptr, 2, nullptr};
  give_back_indexed_draw_record(fresh);

  // A reused record has its counts and link cleared but still holds the earlier first index, index
  // pointer and bone count. Whoever takes a record must set those fields before relying on them.
  IndexedDrawRecord* reused = take_indexed_draw_record();
  ASSERT_EQ(reused, fresh);
  EXPECT_EQ(reused->vertex_count, 0);
  EXPECT_EQ(reused->index_count, 0);
  EXPECT_EQ(reused->primitive_count, 0);
  EXPECT_EQ(reused->next, nullptr);
  EXPECT_EQ(reused->first_index, 7);
  EXPECT_EQ(reused->index_data, indices);
  EXPECT_EQ(reused->bone_count, 2);
  give_back_indexed_draw_record(reused);

  DrawRecord* d = take_draw_record();
  d->vertex_count = 4, d->first_vertex = 9, d->primitive_count = 2;
  give_back_draw_record(d);
  d = take_draw_record();
  EXPECT_EQ(d->vertex_count, 0);
  EXPECT_EQ(d->primitive_count, 0);
  EXPECT_EQ(d->first_vertex, 9);
  give_back_draw_record(d);
}

TEST_F(RecordPools, OnlyTheLastUserFreesTheSpares) {
  EXPECT_EQ(acquire_record_pools(), 2);
  give_back_draw_record(take_draw_record());
  give_back_indexed_draw_record(take_indexed_draw_record());
  // One of two users leaves, so the spares stay; the release in TearDown is the one that frees
  // them.
  release_record_pools();
  EXPECT_EQ(record_pool_state().users, 1);
  EXPECT_EQ(record_pool_state().draw_spares, 1);
  EXPECT_EQ(record_pool_state().indexed_spares, 1);
}

// The user count must stop at 0. If it went to -1, the next acquire would return 0 instead of 1.
TEST(RecordPoolsUnheld, ReleaseWithoutUsersChangesNothing) {
  release_record_pools();
  EXPECT_EQ(record_pool_state().users, 0);
  EXPECT_EQ(acquire_record_pools(), 1);
  release_record_pools();
}
