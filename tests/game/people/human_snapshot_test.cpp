// The stored person record: its bytes, what comes back from a zoo map and
// from a dismissal's undo, and the research list completed on reading.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/read_stream.h"
#include "game/data/human_res.h"
#include "game/people/human_snapshot.h"
#include "game/people/job_applicants.h"
#include "game/people/staff_kinds.h"
#include "game/zoo/zoo_file_io.h"
#include "tests/game/flow/economy_fixture.h"

namespace {

// Checks the stored person record in both directions. Some tests capture a unit, write it to
// bytes, read it into a second snapshot and apply that to another unit; others build the bytes by
// hand with record() to reach old layouts, unknown research subjects and damaged counts. Reading
// is not a plain copy: it feeds keepers, holds name numbers to their table and completes a
// manager's research from the firm's applicants. Applying a captured snapshot directly skips those
// changes, which is what a dismissal's undo relies on.
constexpr std::int16_t NUTS = 2;  // the fixture's goods that need research; CANDY (1) needs none

class StoredPerson : public EconomyFixture {
 protected:
  void SetUp() override {
    // The base fixture must run first, since it creates the group checked next.
    EconomyFixture::SetUp();
    ASSERT_EQ(group->id(), 1) << "the completion asks the player's company";
  }

  // A stored record: the current layout or version 17's, then the entries.
  static std::vector<std::uint8_t> record(bool current, const std::vector<std::pair<char, std::string>>& entries,
                                          std::int16_t first_name = 0) {
    ZooFileOut out;
    out.name("", HumanSnapshot::NAME_SIZE);
    // These three 16-bit numbers are the whole difference between the layouts. The older one has
    // no place for them, so first_name is ignored there.
    if (current) {
      out.i16(first_name);
      out.i16(0);
      out.i16(0);
    }
    for (float v : {60.0f, 70.0f, 65.0f, 900.0f}) out.f32(v);
    // Read as a signed byte this is -1, the stored form of low morale.
    out.u8(0xFF);
    for (int i = 0; i < 9; ++i) out.f32(40.0f);
    // The count comes from the list, so records built here are consistent; a test of a wrong count
    // patches the bytes afterwards.
    out.i16(static_cast<std::int16_t>(entries.size()));
    for (const auto& [letter, subject] : entries) {
      out.u8(static_cast<std::uint8_t>(letter));
      out.name(subject.c_str(), HumanSnapshot::SUBJECT_NAME_SIZE);
      out.f32(30.0f);
      out.f32(500.0f);
      out.u8(1);
    }
    return out.bytes;
  }

  // Reads the bytes into a snapshot of the person type; false when the
  // reader marked them damaged.
  static bool read(const std::vector<std::uint8_t>& bytes, HumanSnapshot& into, std::int16_t type, bool current) {
    ReadStream stream;
    EXPECT_TRUE(stream.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    ZooFileIn in(stream);
    // Tests reuse one snapshot for several reads, so the previous person's values must go first.
    // The type has to be set before reading because the record does not contain it, yet it decides
    // what is completed.
    into.clear();
    into.init(type, 'F', 0, 0);
    current ? into.read(in) : into.read_old(in);
    // Leftover bytes count as a failure too, which catches a reader that takes the wrong layout
    // without running past the end.
    return !in.damaged() && in.remaining() == 0;
  }
};

TEST_F(StoredPerson, AKeeperWithoutANameWritesZerosAndComesBackFed) {
  auto* keeper = add_unit<UnitZooKeeper>(2, 2, ZOO_LIST_STAFF);
  keeper->type = PERSON_ZOO_KEEPER;
  keeper->feeding = 40.0f;
  keeper->care = 55.0f;
  keeper->diligence = 61.0f;
  keeper->staff_flags = UnitStaff::FLAG_LOW_MORALE;
  HumanSnapshot snapshot;
  snapshot.recapture(*keeper);
  ZooFileOut out;
  snapshot.write(out);
  // With no projects, only the 2-byte count follows the fixed part.
  ASSERT_EQ(out.bytes.size(), static_cast<std::size_t>(HumanSnapshot::FIXED_SIZE + 2));
  EXPECT_EQ(std::vector<std::uint8_t>(out.bytes.begin(), out.bytes.begin() + 33), std::vector<std::uint8_t>(33, 0));
  // The name takes 33 bytes, the three numbers 6 and the four floats 16, which puts the flag at
  // 55.
  EXPECT_EQ(out.bytes[55], 0xFF) << "the low-morale flag";

  HumanSnapshot stored;
  ASSERT_TRUE(read(out.bytes, stored, PERSON_ZOO_KEEPER, true));
  EXPECT_TRUE(stored.name.empty());
  EXPECT_FLOAT_EQ(stored.feeding, 100.0f) << "a stored keeper comes back fed";
  EXPECT_FLOAT_EQ(stored.care, 55.0f);
  auto* again = add_unit<UnitZooKeeper>(3, 3, ZOO_LIST_STAFF);
  stored.apply_to_unit(*again);
  EXPECT_FLOAT_EQ(again->feeding, 100.0f);
  EXPECT_FLOAT_EQ(again->diligence, 61.0f);
  EXPECT_TRUE(again->staff_flags & UnitStaff::FLAG_LOW_MORALE);

  // The dismissal's undo applies the capture itself: feeding stays 40.
  auto* undone = add_unit<UnitZooKeeper>(4, 4, ZOO_LIST_STAFF);
  snapshot.apply_to_unit(*undone);
  EXPECT_FLOAT_EQ(undone->feeding, 40.0f);
  // An empty stored name leaves the unit without a custom name instead of giving it an empty one.
  EXPECT_EQ(undone->custom_name, nullptr);
}

TEST_F(StoredPerson, ANamedManagerKeepsNameAndProjectsThroughTheFile) {
  auto* manager = add_unit<UnitVisitorService>(2, 2, ZOO_LIST_STAFF);
  manager->type = PERSON_SERVICE_MANAGER;
  manager->set_name("A name longer than the thirty-two characters of its field");
  manager->management = 70.0f;
  ResearchProject nuts;
  nuts.subject_kind = RESEARCH_GOODS;
  nuts.subject_id = NUTS;
  nuts.progress = 45.0f;
  nuts.funding = 800.0f;
  nuts.active = 1;
  manager->projects = {nuts};
  HumanSnapshot snapshot;
  snapshot.recapture(*manager);
  ZooFileOut out;
  snapshot.write(out);
  // The single project adds exactly one entry after the count.
  EXPECT_EQ(out.bytes.size(), static_cast<std::size_t>(HumanSnapshot::FIXED_SIZE + 2 + HumanSnapshot::PROJECT_SIZE));
  HumanSnapshot stored;
  ASSERT_TRUE(read(out.bytes, stored, PERSON_SERVICE_MANAGER, true));
  // The field keeps the first 32 characters and drops the rest without marking the file damaged.
  EXPECT_EQ(stored.name, std::string("A name longer than the thirty-tw"));
  EXPECT_FLOAT_EQ(stored.management, 70.0f);
  ASSERT_EQ(stored.research.size(), 1u);
  EXPECT_EQ(stored.research[0].subject_id, NUTS);
  EXPECT_FLOAT_EQ(stored.research[0].progress, 45.0f);
  EXPECT_FLOAT_EQ(stored.research[0].funding, 800.0f);
  auto* back = add_unit<UnitVisitorService>(3, 3, ZOO_LIST_STAFF);
  stored.apply_to_unit(*back);
  EXPECT_STREQ(back->display_name(), "A name longer than the thirty-tw");
  ASSERT_EQ(back->projects.size(), 1u);
  EXPECT_EQ(back->projects[0].active, 1);
}

TEST_F(StoredPerson, AVersion17RecordIsSixBytesShorterWithoutNames) {
  const auto current = record(true, {}, 3);
  const auto old = record(false, {});
  // Three numbers of two bytes each.
  EXPECT_EQ(current.size() - old.size(), 6u);
  HumanSnapshot stored;
  ASSERT_TRUE(read(old, stored, PERSON_GROUNDS_KEEPER, false));
  EXPECT_EQ(stored.first_name, 0);
  EXPECT_EQ(stored.last_name, 0);
  EXPECT_EQ(stored.country, 0);
  EXPECT_FLOAT_EQ(stored.diligence, 60.0f);
  EXPECT_FLOAT_EQ(stored.cleaning, 40.0f);
  EXPECT_EQ(stored.low_morale, -1);
  // A name record past the table is held to the table (empty here: 0).
  ASSERT_TRUE(read(current, stored, PERSON_GROUNDS_KEEPER, true));
  EXPECT_EQ(stored.first_name, 0);
}

TEST_F(StoredPerson, TheResearchListIsCompletedFromThePlayersFirm) {
  HumanSnapshot stored;
  // 'B' is no subject letter; CANDY needs no research (101); a lost disease is not in this game (-2).
  ASSERT_TRUE(read(record(true, {{'B', "NUTS"}, {'G', "CANDY"}, {'C', "GONE"}, {'G', "NUTS"}}), stored,
                   PERSON_SERVICE_MANAGER, true));
  // Four entries are read and three dropped. Unknown subjects are skipped one by one, and the
  // entries after them are still read correctly.
  ASSERT_EQ(stored.research.size(), 1u);
  EXPECT_EQ(stored.research[0].subject_kind, RESEARCH_GOODS);
  EXPECT_EQ(stored.research[0].subject_id, NUTS);
  EXPECT_FLOAT_EQ(stored.research[0].progress, 30.0f) << "kept, not replaced by the applicant's";

  // Without projects a manager gains its first applicant's, which stays in the pool.
  TableImage people(
      "CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\nVISITOR,Visitor,1,0\nZOOKEEP,Keeper,1,4\nGROUNDSK,Grounds,1,4\n"
      "MAINTWRK,Mechanic,1,4\nFACILMGR,Facilities,1,2\nCURATOR,Curator,1,2\nVET,Vet,1,2\nTOURGUID,Guide,1,3\n"
      "SERVMGR,Service,1,2\n");
  // The firm needs the person table to make up applicants, so it is loaded before the pool is used
  // and released at the end.
  human_res.load(people.table, nullptr, nullptr);
  JobApplicants* pool = firm->applicant_pool(PERSON_SERVICE_MANAGER);
  // Starting from an empty pool shows that reading creates the applicant itself: the count is 1
  // afterwards.
  pool->discard_all();
  ASSERT_TRUE(read(record(true, {}), stored, PERSON_SERVICE_MANAGER, true));
  EXPECT_EQ(pool->count(), 1);
  ASSERT_EQ(stored.research.size(), pool->get(1)->research.size());
  bool nuts = false;
  for (const ResearchProject& p : stored.research) {
    // The projects are taken over as subjects to begin, with no progress made.
    EXPECT_FLOAT_EQ(p.progress, 0.0f);
    nuts |= p.subject_kind == RESEARCH_GOODS && p.subject_id == NUTS;
  }
  EXPECT_TRUE(nuts);
  human_res.release();
}

TEST_F(StoredPerson, ABadResearchCountMarksTheFileDamaged) {
  auto bytes = record(true, {{'G', "NUTS"}});
  HumanSnapshot stored;
  // The count follows the fixed part directly, low byte first, so FIXED_SIZE is its offset.
  bytes[HumanSnapshot::FIXED_SIZE] = 0xFF;  // -1
  bytes[HumanSnapshot::FIXED_SIZE + 1] = 0xFF;
  EXPECT_FALSE(read(bytes, stored, PERSON_CURATOR, true));
  bytes[HumanSnapshot::FIXED_SIZE] = 2;  // two entries, bytes for one
  bytes[HumanSnapshot::FIXED_SIZE + 1] = 0;
  EXPECT_FALSE(read(bytes, stored, PERSON_CURATOR, true));
  // The entry that could be read is not kept either: a damaged list leaves no projects behind.
  EXPECT_TRUE(stored.research.empty());
}

}  // namespace
