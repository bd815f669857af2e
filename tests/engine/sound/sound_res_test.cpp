/*
 * Checks how sound_res loads table rows into entries, finds them by id or animation, and caches
 * their buffers. Entries are numbered from 1, and a search returns 0 when nothing matches. The
 * fixture's load() turns rows into fixed-length records for the shared sound_res; TearDown
 * releases it while the hooks and the device are still there.
 */
#include "engine/sound/sound_res.h"

#include <gtest/gtest.h>

#include "tests/engine/sound/fake_sound.h"
#include "tests/engine/sound/sound_table_fixture.h"

namespace {

class SoundResTest : public FakeSoundTest {
 protected:
  void SetUp() override {
    FakeSoundTest::SetUp();
    set_sound_game_hooks(&hooks);
  }
  void TearDown() override {
    sound_res.release();
    set_sound_game_hooks(nullptr);
    FakeSoundTest::TearDown();
  }
  void load(std::vector<SoundRow> rows) {
    for (const SoundRow& r : rows) set.records.push_back(sound_record(r));
    ASSERT_TRUE(sound_res.load_rows(set.rows()));
  }
  // Gives the slot counted from 1, or 0 if the buffer is not cached. The test on `b` keeps a
  // failed fetch from matching an empty slot.
  int slot_of(SoundEntry& e, SoundBuffer* b) {
    for (int i = 0; i < SoundEntry::MAX_SLOTS; ++i)
      if (e.buffers[i] == b && b) return i + 1;
    return 0;
  }

  NamedGroupsHooks hooks;
  SoundRowSet set;
};

TEST_F(SoundResTest, VariantsFillSlotsBySex) {
  load({row("ANIMAL", "SEXED", "x%2", "3"), row("ANIMAL", "SHARED", "Y%1", "3"),
        row("ANIMAL", "ONE", "Z", " 0"), row("ANIMAL", "MANYSEXED", "M%2", "12"),
        row("ANIMAL", "MANY", "N", "99")});
  SoundEntry& sexed = sound_res.entry(1);
  EXPECT_STREQ(sexed.pattern, "X%2");
  EXPECT_EQ(sexed.per_sex, 1);
  for (int v = 1; v <= 3; ++v) {
    EXPECT_EQ(slot_of(sexed, sound_res.buffer(sexed, v, 0)), v);
    // With three variants per sex, sex 0 fills slots 1 to 3 and sex 1 slots 4 to 6.
    EXPECT_EQ(slot_of(sexed, sound_res.buffer(sexed, v, 1)), v + 3);
  }
  SoundEntry& shared = sound_res.entry(2);
  EXPECT_EQ(sound_res.buffer(shared, 2, 1), sound_res.buffer(shared, 2, 0));
  // A count of 0 is raised to 1. Below, 99 is cut to the ten slots, and 12 to five because two
  // sexes share them.
  EXPECT_EQ(sound_res.entry(3).variant_count, 1);
  EXPECT_EQ(sound_res.entry(4).variant_count, 5);
  EXPECT_EQ(sound_res.entry(5).variant_count, 10);
  SoundEntry& many_sexed = sound_res.entry(4);
  // Variant 5 of sex 1 comes after the five of sex 0: slot 10, the last. Variants outside 1 to 5
  // give null.
  EXPECT_EQ(slot_of(many_sexed, sound_res.buffer(many_sexed, 5, 1)), 10);
  EXPECT_EQ(sound_res.buffer(many_sexed, 6, 1), nullptr);
  EXPECT_EQ(sound_res.buffer(many_sexed, 0, 0), nullptr);
}

TEST_F(SoundResTest, FindsIdsWithoutCase) {
  load({row("INTERFAC", "I_SELL"), row("INTERFAC", "I_BUTPOP"), row("INTERFAC", "I_BUTPUS"),
        anim_row("ANIMAL", "", "ELEPHANT", "EAT")});
  EXPECT_EQ(sound_res.find("i_butpop"), 2);
  EXPECT_EQ(sound_res.find("I_SELL"), 1);
  EXPECT_EQ(sound_res.find("I_PHOTO"), 0);
  EXPECT_EQ(sound_res.find(""), 0);
  // The animation row has no id, so it stays out of the index and is found by its group and action
  // instead.
  EXPECT_EQ(sound_res.id_index.size(), 3u);
  EXPECT_EQ(sound_res.find_by_animation(13, 20, 0), 4);
  // The third key has to match too, not just the group and action.
  EXPECT_EQ(sound_res.find_by_animation(13, 20, 3), 0);
}

TEST_F(SoundResTest, HumanGroupRowsServeTenMoreGroups) {
  load({anim_row("VISITOR", "V_EAT", "HNormAM1", "EAT", "HUNGRY"),
        anim_row("STAFF", "S_WORK", "SZKeeper", "WALK"), row("INTERFAC", "I_BUTPOP")});
  int copies = 0;
  for (const SoundEntry& e : sound_res.entries) copies += std::string(e.id) == "V_EAT";
  // The row itself and one copy for each of ten more groups.
  EXPECT_EQ(copies, 11);
  EXPECT_EQ(sound_res.count(), 3 + 10);  // the keeper's play-children groups are unknown here
  const std::int16_t copy = sound_res.find_by_animation(hooks.groups["HTallAF"], 20, 3);
  ASSERT_NE(copy, 0);
  // Copies go after the three loaded rows, so those keep their places; a copy still carries the
  // number of the row it came from.
  EXPECT_GT(copy, 3);
  EXPECT_EQ(sound_res.entry(copy).number, 1);
  EXPECT_EQ(sound_res.find_by_animation(hooks.groups["HNormAM1"], 20, 3), 1);
}

TEST_F(SoundResTest, UnknownGroupsCopyNothing) {
  set_sound_game_hooks(nullptr);  // no group is known
  load({row("INTERFAC", "I_BUTPOP"), anim_row("VISITOR", "", "HNormAM1", "")});
  EXPECT_EQ(sound_res.count(), 2);
}

TEST_F(SoundResTest, TrimRunsOnThe401stCallAndSparesQueuedBuffers) {
  load({row("INTERFAC", "IDLE"), row("INTERFAC", "BUSY")});
  SoundBuffer* idle = sound_res.buffer(sound_res.entry(1), 1, 0);
  SoundBuffer* busy = sound_res.buffer(sound_res.entry(2), 1, 0);
  SoundSource* source = sound_device.get_source();
  source->queue_buffer(busy);
  // 400 calls leave the cache alone and the next one trims it. Only the buffer on no queue goes.
  for (int i = 0; i < 400; ++i) sound_res.trim_cache();
  EXPECT_EQ(sound_res.entry(1).buffers[0], idle);
  sound_res.trim_cache();
  EXPECT_EQ(sound_res.entry(1).buffers[0], nullptr);
  EXPECT_EQ(sound_res.entry(2).buffers[0], busy);
  source->reset();
  // The count starts over after a trim, so 401 more calls bring the next one, which now takes the
  // unqueued buffer.
  for (int i = 0; i < 401; ++i) sound_res.trim_cache();
  EXPECT_EQ(sound_res.entry(2).buffers[0], nullptr);
  EXPECT_EQ(sound_device.buffer_count(), 0);
}

TEST_F(SoundResTest, CategoryPicksItsBankExactly) {
  load({row("STAFF"), row("staff"), row("ENVIR"), row("OTHER")});
  EXPECT_STREQ(SoundRes::archive_for_category(sound_res.entry(1)), "SOUND\\STAFF.RES");
  // The category is compared with its case, so "staff" falls back to the same bank as an unknown
  // one.
  EXPECT_STREQ(SoundRes::archive_for_category(sound_res.entry(2)), "SOUND\\INTERFAC.RES");
  EXPECT_STREQ(SoundRes::archive_for_category(sound_res.entry(3)), "SOUND\\ENVIR.RES");
  EXPECT_STREQ(SoundRes::archive_for_category(sound_res.entry(4)), "SOUND\\INTERFAC.RES");
}

TEST_F(SoundResTest, ShortRecordsAreRefused) {
  set.records.push_back(std::string(100, ' '));
  set.length = 100;
  EXPECT_FALSE(sound_res.load_rows(set.rows()));
  EXPECT_EQ(sound_res.count(), 0);
  EXPECT_FALSE(sound_res.load_error.empty());
  // Searching after a refused load must give 0 rather than read a missing table.
  EXPECT_EQ(sound_res.find("X"), 0);
}

TEST_F(SoundResTest, DeviceCloseLeavesNoStaleBuffers) {
  // Registers for the closing of the device, on which the entries must drop their buffer pointers.
  // Otherwise the release() below would work on buffers that are already gone.
  sound_res.watch_device();
  load({row("INTERFAC", "I_BUTPOP")});
  sound_res.buffer(sound_res.entry(1), 1, 0);
  sound_device.close();
  EXPECT_EQ(sound_res.entry(1).buffers[0], nullptr);
  sound_res.release();
  EXPECT_EQ(al.deleted_unknown_buffers, 0);
}

}  // namespace
