// The people's parts of saved unit records: each kind's blocks after the
// unit's, read back into a fresh person of the kind and written again the
// same; the visitor's lists, buckets and party; the party records shared
// again after loading; a look fitted to its model; and bad counts refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "game/data/model_human_res.h"
#include "game/flow/save_sections.h"
#include "game/people/research_project.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinion.h"
#include "game/units/unit_array.h"
#include "tests/support/opinion_table.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/visitor_party.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

using byte_order::put_i16;
using byte_order::put_i32;

std::unique_ptr<UnitHuman> person_of(std::int16_t human_type) {
  switch (human_type) {
    case 1:
      return std::make_unique<UnitVisitor>();
    case 2:
      return std::make_unique<UnitZooKeeper>();
    case 3:
      return std::make_unique<UnitGroundsKeeper>();
    case 4:
      return std::make_unique<UnitMaintenance>();
    case 5:
      return std::make_unique<UnitFacilityManager>();
    case 6:
      return std::make_unique<UnitCurator>();
    case 7:
      return std::make_unique<UnitVet>();
    case 8:
      return std::make_unique<UnitTourGuide>();
    case 9:
      return std::make_unique<UnitVisitorService>();
    case 10:
      return std::make_unique<UnitEducationDirector>();
    default:
      return std::make_unique<UnitPlayerCharacter>();
  }
}

class PersonSaved : public ::testing::Test {
 protected:
  // The whole record as the unit's virtual write gives it.
  std::string record_of(Unit& unit) {
    File out;
    EXPECT_TRUE(out.create("REC.BIN", false, true) && unit.write(out) && out.close());
    return root.read("REC.BIN");
  }
  // The bytes of the unit's own record, which the person's parts follow.
  std::size_t unit_part_size(Unit& unit) {
    File out;
    EXPECT_TRUE(out.create("UNIT.BIN", false, true) && unit.Unit::write(out) && out.close());
    return root.read("UNIT.BIN").size();
  }
  std::string person_part(Unit& unit) { return record_of(unit).substr(unit_part_size(unit)); }
  bool read_into(Unit& unit, const std::string& bytes) {
    root.write("IN.BIN", bytes);
    File in;
    return in.open_read("IN.BIN", false, true) && unit.read(in);
  }
  TempRoot root;
};

// The lengths of the blocks one after another.
std::vector<int> block_lengths(const std::string& bytes) {
  std::vector<int> lengths;
  for (std::size_t at = 0; at + 2 <= bytes.size();) {
    const int n = byte_order::get_u16(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
    lengths.push_back(n);
    at += 2 + static_cast<std::size_t>(n);
  }
  return lengths;
}

// Distinct values in every field a kind saves.
void fill(UnitHuman& p, std::int16_t type) {
  p.type = type;
  p.look = HumanLook{0, 0, 0};
  p.scale = 1.25f;
  p.gender = 'F';
  p.last_road_x = 7, p.last_road_z = -1;
  if (UnitStaff* s = p.as_staff()) {
    s->diligence = 40, s->target_morale = 55, s->morale = 50, s->salary = 900, s->salary_owed = 12.5f;
    s->staff_flags = 1, s->player_ordered = 1;
  }
  if (UnitManager* m = p.as_manager()) {
    m->management = 61, m->knowledge = 62, m->office = 14, m->office_time = 90000;
    m->projects.resize(2);
    m->projects[0].subject_id = 3, m->projects[0].progress = 40, m->projects[0].active = 1;
    m->projects[1].subject_kind = 4, m->projects[1].funding = 2500;
  }
  if (UnitWorker* w = p.as_worker()) w->training_level = 17.5f;
  if (UnitZooKeeper* k = p.as_zoo_keeper()) {
    k->subdue = 1, k->care = 2, k->feeding = 3, k->curing = 4;
    k->feeding_cage = 2, k->watched_cage = 3, k->watch_countdown = 5, k->food_list_count = 0;
    k->second_car_item = 8, k->car_item = 9, k->dart_count = 2;
    k->assignments = {21, 34};
  }
  if (UnitTourGuide* g = p.as_tour_guide())
    g->communication = 70, g->hot_block_x = 8, g->hot_block_z = 12, g->hot_value = 33;
  if (UnitMaintenance* m = p.as_maintenance())
    m->technical = 44, m->sign_item = 5, m->last_target = 6, m->repeat_count = 2;
  if (UnitGroundsKeeper* g = p.as_grounds_keeper())
    g->cleaning = 45, g->last_rubbish_target = 77, g->last_road_target = 3, g->repeat_count = 1;
}

// Each kind: the blocks its chain of classes adds after the unit's record,
// and the same bytes again after reading it into a fresh person of its kind.
TEST_F(PersonSaved, EachKindStoresItsChainOfPartsAndReadsThemBack) {
  const std::vector<int> staff = {23, 22};
  const std::vector<int> manager = {23, 22, 22, 42, 0};    // two projects, then the kind's empty block
  const std::vector<int> keeper = {23, 22, 4, 42, 29, 8};  // two assigned exhibits
  struct Kind {
    std::int16_t type;
    std::vector<int> blocks;
  };
  const std::vector<Kind> kinds = {
      {2, keeper},          {3, {23, 22, 4, 11}},
      {4, {23, 22, 4, 17}}, {5, manager},
      {6, manager},         {7, manager},
      {8, {23, 22, 4, 12}}, {9, manager},
      {10, manager},        {11, {23, 22, 4, 42, 29, 8, 0}},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.type);
    std::unique_ptr<UnitHuman> p = person_of(kind.type);
    fill(*p, kind.type);
    const std::string part = person_part(*p);
    EXPECT_EQ(block_lengths(part), kind.blocks);
    std::unique_ptr<UnitHuman> back = person_of(kind.type);  // as the factory makes it: type 0
    ASSERT_TRUE(read_into(*back, record_of(*p)));
    EXPECT_EQ(back->type, kind.type);
    EXPECT_EQ(person_part(*back), part);
    const std::string again = record_of(*back);
    std::unique_ptr<UnitHuman> third = person_of(kind.type);
    ASSERT_TRUE(read_into(*third, again));
    EXPECT_EQ(record_of(*third), again);
  }
  // The fields came back, not only their bytes.
  UnitZooKeeper keeper_back;
  UnitZooKeeper keeper_made;
  fill(keeper_made, 2);
  ASSERT_TRUE(read_into(keeper_back, record_of(keeper_made)));
  EXPECT_EQ(keeper_back.assignments, (std::vector<std::int32_t>{21, 34}));
  EXPECT_EQ(keeper_back.training_level, 17.5f);
  EXPECT_EQ(keeper_back.dart_count, 2);
  EXPECT_EQ(keeper_back.salary_owed, 12.5f);
  UnitVet vet_back, vet_made;
  fill(vet_made, 7);
  ASSERT_TRUE(read_into(vet_back, record_of(vet_made)));
  ASSERT_EQ(vet_back.project_count(), 2);
  EXPECT_EQ(vet_back.projects[1].funding, 2500.0f);
  EXPECT_EQ(vet_back.projects[0].active, 1);
}

// A visitor with lists, diary, visit records, two buckets in use, a party
// and a name.
void fill_visitor(UnitVisitor& v) {
  fill(v, 1);
  v.age = 31, v.age_group = 'S', v.exp_point = 12, v.favourite_subspecies = 0, v.entered = 1;
  v.visiting_desire = 80, v.hungry_level = 10, v.money_spent = 30, v.visitor_flags = 0x41;
  v.reserved_x = 4, v.reserved_z = 5, v.target_item = 3, v.hot_target = HeatRecord{1, 4.5f, 8, 12};
  v.scan_index = 6, v.view_cage = 2, v.viewed_once = 1, v.education_start = 100, v.show_start = 200;
  v.add_seen(3);
  v.add_seen(5);
  const std::int16_t opinion_id = 9;
  v.remarks.add(&opinion_id);
  v.restore_diary_entry(DiaryEntry{324, 60, 2.5f, 3, "Lion", 12});
  v.restore_diary_entry(DiaryEntry{330, 90, 1.0f, 0, "", 0});
  v.restore_visit_record(VisitRecord{324, 3, 0, 2});
  v.add_to_heat_buckets(9.0f, 4, 8);
  v.add_to_heat_buckets(9.0f, 8, 8);
  v.add_to_heat_buckets(5.0f, 12, 0);
  v.set_name("Ann");
}

TEST_F(PersonSaved, AVisitorKeepsItsListsBucketsPartyAndName) {
  UnitVisitor bare;
  bare.type = 1;
  bare.gender = 'M';
  // Nothing set: the person's and the visitor's images, three empty lists,
  // the party record and an empty name.
  EXPECT_EQ(block_lengths(person_part(bare)), (std::vector<int>{23, 197, 29, 29, 29, 9, 2}));

  UnitVisitor v;
  fill_visitor(v);
  v.id = 4;
  v.party = std::make_shared<VisitorParty>();
  v.party->members[0] = 4;
  v.party->count = 1;
  const std::string part = person_part(v);
  // Seen (two ids), complaints (none), remarks (one), diary, visits, party,
  // the two buckets in use, the name.
  EXPECT_EQ(block_lengths(part), (std::vector<int>{23, 197, 29, 4, 29, 29, 2, 102, 12, 9, 18, 9, 2, 3}));
  UnitVisitor back;
  ASSERT_TRUE(read_into(back, record_of(v)));
  EXPECT_EQ(person_part(back), part);
  EXPECT_EQ(back.seen_animals, (std::vector<std::int16_t>{3, 5}));
  EXPECT_EQ(back.opinion_count(0), 1);
  ASSERT_EQ(back.diary.size(), 2u);
  EXPECT_STREQ(back.diary[0].name, "Lion");
  EXPECT_EQ(back.visits_to_subspecies(3), 2);
  ASSERT_EQ(back.bucket_count, 2);
  EXPECT_EQ(back.heat_buckets[0].records.size(), 2u);
  EXPECT_EQ(back.heat_buckets[0].records.capacity(), v.heat_buckets[0].records.capacity());
  EXPECT_EQ(back.heat_buckets[1].heat(), 5.0f);
  EXPECT_EQ(back.hot_target.z, 12);
  EXPECT_STREQ(back.custom_name, "Ann");
  ASSERT_TRUE(back.party);
  EXPECT_NE(back.party, v.party) << "its own copy until the party is joined again";
  EXPECT_EQ(back.party->count, 1);
  EXPECT_EQ(back.party->members[0], 4);
}

// The blocks of a record one by one.
std::vector<std::string> blocks_of(const std::string& bytes) {
  std::vector<std::string> blocks;
  for (std::size_t at = 0; at + 2 <= bytes.size();) {
    const std::size_t n = byte_order::get_u16(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
    blocks.push_back(bytes.substr(at + 2, n));
    at += 2 + n;
  }
  return blocks;
}

std::string block(const std::string& bytes) {
  const char length[2] = {char(bytes.size() & 0xFF), char(bytes.size() >> 8)};
  return std::string(length, 2) + bytes;
}

// An id list as stored: block(29) of capacity, grow step 20, cursor, count,
// element size 2, key offset -1, key type, storage word; block(2 x count).
std::string id_list(const std::vector<std::int16_t>& ids) {
  std::uint8_t header[29] = {};
  const auto n = static_cast<std::int32_t>(ids.size());
  put_i32(header + 0, 20), put_i32(header + 4, 20), put_i32(header + 8, n > 0 ? 1 : 0);
  put_i32(header + 12, n), put_i32(header + 16, 2), put_i32(header + 20, -1);
  std::string data(2 * ids.size(), '\0');
  for (std::size_t i = 0; i < ids.size(); ++i) put_i16(reinterpret_cast<std::uint8_t*>(data.data() + 2 * i), ids[i]);
  return block(std::string(reinterpret_cast<const char*>(header), 29)) + (n > 0 ? block(data) : "");
}

// The ids of the stored list starting at block `at`; `at` moves past it.
std::vector<std::int16_t> stored_ids(const std::vector<std::string>& blocks, std::size_t& at) {
  const auto* header = reinterpret_cast<const std::uint8_t*>(blocks.at(at++).data());
  const std::int32_t count = byte_order::get_i32(header + 12);
  EXPECT_EQ(byte_order::get_i32(header + 16), 2) << "2-byte ids";
  std::vector<std::int16_t> ids;
  if (count == 0) return ids;
  const std::string& data = blocks.at(at++);
  for (std::int32_t i = 0; i < count; ++i) ids.push_back(byte_order::get_i16(reinterpret_cast<const std::uint8_t*>(data.data() + 2 * i)));
  return ids;
}

// After the person's and the visitor's images: seen animals, complaints,
// remarks, each its own id list.
TEST_F(PersonSaved, TheVisitorsThreeListsLieSeenComplaintsRemarks) {
  UnitVisitor v;
  fill_visitor(v);  // seen 3 and 5, remark 9
  for (const std::int16_t id : {11, 12}) v.complaints.add(&id);
  const std::vector<std::string> stored = blocks_of(person_part(v));
  std::size_t at = 2;
  EXPECT_EQ(stored_ids(stored, at), (std::vector<std::int16_t>{3, 5}));
  EXPECT_EQ(stored_ids(stored, at), (std::vector<std::int16_t>{11, 12}));
  EXPECT_EQ(stored_ids(stored, at), (std::vector<std::int16_t>{9}));
  EXPECT_EQ(stored.at(at).size(), 102u) << "the diary follows";

  // A record whose lists are laid out by hand in that order.
  const std::string whole = record_of(v);
  const std::string before = whole.substr(0, unit_part_size(v) + 2 + 23 + 2 + 197);
  std::string lists;
  for (std::size_t i = 2; i < at; ++i) lists += block(stored[i]);
  const std::size_t after = before.size() + lists.size();
  const std::string made = before + id_list({7}) + id_list({21, 22, 23}) + id_list({24}) + whole.substr(after);
  UnitVisitor back;
  ASSERT_TRUE(read_into(back, made));
  EXPECT_EQ(back.seen_animals, (std::vector<std::int16_t>{7}));
  ASSERT_EQ(back.opinion_count(OPINION_LIST_COMPLAINTS), 3);
  EXPECT_EQ(back.complaints.count(), 3);
  EXPECT_EQ(back.opinion_count(OPINION_LIST_PENDING), 1);
  EXPECT_EQ(byte_order::get_i16(static_cast<const std::uint8_t*>(back.remarks.item(1))), 24);
  EXPECT_EQ(byte_order::get_i16(static_cast<const std::uint8_t*>(back.complaints.item(3))), 23);
}

// The visitor's 197 bytes field by field at their offsets: its own fields
// in their declared order and widths, the lists' pointers and counts among
// them.
TEST_F(PersonSaved, TheVisitorsImageHoldsItsFieldsAtTheirOffsets) {
  UnitVisitor v;
  fill_visitor(v);
  v.favourite_subspecies = 0, v.guide_talk_total = 2.5f, v.admission_paid = 24.0f, v.tired_level = 33.0f;
  v.ten_minute_stamp = 70.0f, v.previous_x = 9, v.previous_z = 11, v.last_complaint_count = 3;
  v.litter_stamp = 90.0f, v.target_animal = 5, v.view_road_piece = 4, v.umbrella_type = 0;
  v.party = std::make_shared<VisitorParty>();
  const std::vector<std::string> stored = blocks_of(person_part(v));
  ASSERT_EQ(stored.at(1).size(), 197u);
  const auto* b = reinterpret_cast<const std::uint8_t*>(stored[1].data());
  using byte_order::get_f32;
  using byte_order::get_i16;
  using byte_order::get_i32;
  EXPECT_EQ(get_i16(b + 0), 31) << "age";
  EXPECT_EQ(b[2], 'S') << "age group";
  EXPECT_EQ(get_i32(b + 3), 1) << "a party record";
  EXPECT_EQ(get_f32(b + 7), 12.0f) << "experience";
  EXPECT_EQ(get_f32(b + 13), 2.5f) << "guides' talk";
  EXPECT_EQ(b[17], 1) << "entered";
  EXPECT_EQ(get_f32(b + 18), 24.0f) << "admission paid";
  EXPECT_EQ(get_f32(b + 22), 80.0f) << "visiting desire";
  EXPECT_EQ(get_f32(b + 26), 10.0f) << "hunger";
  EXPECT_EQ(get_f32(b + 38), 33.0f) << "tiredness";
  EXPECT_EQ(get_f32(b + 50), 30.0f) << "money spent";
  EXPECT_EQ(get_f32(b + 58), 70.0f) << "ten-minute stamp";
  EXPECT_EQ((std::vector<int>{get_i16(b + 62), get_i16(b + 64)}), (std::vector<int>{9, 11})) << "previous tile";
  EXPECT_EQ(get_i32(b + 66), 3) << "complaints at the last check";
  EXPECT_EQ((std::vector<int>{get_i16(b + 74), get_i16(b + 76)}), (std::vector<int>{4, 5})) << "reserved cell";
  EXPECT_EQ(b[78], 0x41) << "flags";
  EXPECT_EQ(get_f32(b + 79), 90.0f) << "litter stamp";
  EXPECT_EQ(b[83], 1);
  EXPECT_EQ(get_f32(b + 84), 4.5f);
  EXPECT_EQ((std::vector<int>{get_i16(b + 88), get_i16(b + 90)}), (std::vector<int>{8, 12})) << "hot target";
  EXPECT_EQ(get_i32(b + 92), 1) << "the first bucket's records";
  EXPECT_EQ(get_i32(b + 100), 2) << "its count";
  EXPECT_EQ(get_i32(b + 152), 2) << "buckets in use";
  EXPECT_EQ(get_i16(b + 156), 6) << "scan index";
  EXPECT_EQ(get_i32(b + 158), 3) << "target item";
  EXPECT_EQ(get_i32(b + 162), 5) << "target animal";
  EXPECT_EQ((std::vector<int>{get_i16(b + 166), get_i16(b + 168), b[170]}), (std::vector<int>{4, 2, 1})) << "viewing";
  EXPECT_EQ(get_i32(b + 171), 1);
  EXPECT_EQ(get_i16(b + 175), 2) << "diary entries";
  EXPECT_EQ(get_i16(b + 177), 1) << "diary blocks";
  EXPECT_EQ(get_i32(b + 179), 1);
  EXPECT_EQ(get_i16(b + 183), 1) << "visit records";
  EXPECT_EQ(get_f32(b + 187), 100.0f) << "education start";
  EXPECT_EQ(get_f32(b + 191), 200.0f) << "show start";
  EXPECT_EQ(get_i16(b + 195), 0) << "umbrella";
}

// Three visitors of one party written one after another, then read into
// fresh visitors of the same slots.
class PartySaved : public PersonSaved {
 protected:
  // The visitors take ids 1, 2, 3 in turn: which of two visitors naming
  // each other keeps its record goes by their ids.
  void SetUp() override { unit_array.release_all(); }
  void TearDown() override {
    unit_array.release_all();
    made.clear();
  }
  UnitVisitor& add_visitor() {
    made.push_back(std::make_unique<UnitVisitor>());
    UnitVisitor& v = *made.back();
    v.type = 1;
    v.gender = 'M';
    unit_array.add(&v);
    return v;
  }
  std::vector<std::unique_ptr<UnitVisitor>> made;
};

TEST_F(PartySaved, APartyOfThreeStoresItsRecordThriceAndSharesOneAfterLoading) {
  for (int i = 0; i < 3; ++i) add_visitor();
  form_party({1, 2, 3});
  std::string file;
  for (int id = 1; id <= 3; ++id) file += record_of(*unit_array.get(id));
  const std::string party_block("\x09\x00\x01\x00\x02\x00\x03\x00\x00\x00\x03", 11);
  int stored = 0;
  for (std::size_t at = file.find(party_block); at != std::string::npos; at = file.find(party_block, at + 1))
    ++stored;
  EXPECT_EQ(stored, 3);

  unit_array.release_all();
  made.clear();
  for (int i = 0; i < 3; ++i) add_visitor();
  root.write("PARTY.BIN", file);
  File in;
  ASSERT_TRUE(in.open_read("PARTY.BIN", false, true));
  for (int id = 1; id <= 3; ++id) ASSERT_TRUE(unit_array.get(id)->read(in));
  UnitVisitor& leader = *made[0];
  EXPECT_NE(made[1]->party, leader.party) << "each read its own copy";
  share_party_records();
  for (const auto& v : made) EXPECT_EQ(v->party, leader.party);
  EXPECT_EQ(leader.party->count, 3);
  EXPECT_EQ(leader.party.use_count(), 3) << "the copies were given up";
  EXPECT_EQ(made[2]->party_leader(), &leader);
  // The leader goes: the followers lead parties of their own.
  leader.release();
  unit_array.remove(1);
  EXPECT_NE(made[1]->party, made[2]->party);
  EXPECT_EQ(made[1]->party_leader(), made[1].get());
}

TEST_F(PartySaved, VisitorsNamingEachOtherAsLeaderEndOnOneLivingRecord) {
  UnitVisitor& a = add_visitor();
  UnitVisitor& b = add_visitor();
  UnitVisitor& lone = add_visitor();
  for (UnitVisitor* v : {&a, &b}) {
    v->party = std::make_shared<VisitorParty>();
    v->party->count = 2;
  }
  a.party->members[0] = b.id, a.party->members[1] = a.id;
  b.party->members[0] = a.id, b.party->members[1] = b.id;
  lone.party = std::make_shared<VisitorParty>();
  lone.party->members[0] = 9;  // a leader that is no unit
  lone.party->count = 1;
  const VisitorParty* b_record = b.party.get();
  share_party_records();
  EXPECT_EQ(a.party.get(), b_record) << "a joins b, whose record is its own";
  EXPECT_EQ(b.party.get(), b_record) << "b keeps it: a's record is no longer a's own";
  EXPECT_EQ(lone.party->members[0], 9) << "kept";
  // a leads the shared record: its going leaves b a party of its own.
  a.release();
  EXPECT_EQ(b.party_leader(), &b);
  b.release();
}

// The look after reading: variants fitted to the model record's heads and
// bodies, both 0 without a record.
TEST_F(PersonSaved, TheLookIsFittedToItsModelRecord) {
  TableImage models(
      "TYPE:C:8,GENDER:C:1,MODEL:C:32,AGE:C:1,FLAG:C:1,HEAD:C:32,BODY1:C:32,BODY2:C:32,BODY3:C:32,BODY4:C:32,"
      "BODY5:C:32,SIZEMIN:N:4.2,SIZEMAX:N:4.2,AGEMIN:N:2,AGEMAX:N:2\n"
      "VISITOR,M,vm,A,N,vm_head,vm_body1,vm_body2,vm_body3,,,0.90,1.10,18,64\n");
  model_human_res.load(models.table);
  struct Case {
    HumanLook stored, loaded;
  };
  const std::vector<Case> cases = {
      {{1, 1, 3}, {1, 1, 3}},  {{1, 4, 9}, {1, 1, 3}},  // beyond the lists: the last
      {{1, 0, -2}, {1, 1, 1}},                          // below: the first
      {{2, 1, 2}, {2, 0, 0}},                           // no such record
      {{0, 1, 1}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    UnitCurator made;
    fill(made, 6);
    made.look = c.stored;
    UnitCurator back;
    ASSERT_TRUE(read_into(back, record_of(made)));
    EXPECT_EQ(back.look.model, c.loaded.model);
    EXPECT_EQ(back.look.variant1, c.loaded.variant1) << c.stored.variant1;
    EXPECT_EQ(back.look.variant2, c.loaded.variant2) << c.stored.variant2;
  }
  model_human_res.release();
}

// Earlier builds stored remarks before complaints: read now, a voiced
// opinion would sit among the remarks or a pending one among the complaints.
TEST_F(PartySaved, OpinionsInTheOtherListFailTheLoad) {
  OpinionTable table({{"FEE", opinion_text(3, {{1, 5, "1"}})}});
  UnitVisitor& v = add_visitor();
  auto held = [&](std::int16_t count) {
    auto* o = new VisitorOpinion;
    o->code = 10, o->level = 1, o->visitor = static_cast<std::int16_t>(v.id), o->count = count;
    return opinion_array.add(o)->id;
  };
  const std::int16_t pending = held(2), voiced = held(3);
  v.add_opinion(pending, OPINION_LIST_PENDING);
  v.add_opinion(voiced, OPINION_LIST_COMPLAINTS);
  EXPECT_TRUE(visitor_opinion_lists_sound());
  v.remarks.clear();
  v.complaints.clear();
  v.add_opinion(voiced, OPINION_LIST_PENDING);
  EXPECT_FALSE(visitor_opinion_lists_sound()) << "a voiced opinion among the remarks";
  v.remarks.clear();
  v.add_opinion(pending, OPINION_LIST_COMPLAINTS);
  EXPECT_FALSE(visitor_opinion_lists_sound()) << "a pending opinion among the complaints";
  v.complaints.clear();
}

// A record spoilt at one field of a person's part is refused.
TEST_F(PersonSaved, BadCountsIdsAndTypesAreRefused) {
  UnitVisitor v;
  fill_visitor(v);
  v.party = std::make_shared<VisitorParty>();
  v.party->members[0] = 4;
  v.party->count = 1;
  const std::string party_block("\x09\x00\x04\x00\x00\x00\x00\x00\x00\x00\x01", 11);
  const std::string good = record_of(v);
  const std::size_t human = unit_part_size(v) + 2, visitor = human + 23 + 2;
  // Offsets within the visitor's image: the buckets from 92 (12 bytes
  // each: presence, capacity, count), the bucket count at 152, the scan
  // index at 156, the diary's presence and count at 171 and 175.
  const auto at = [](std::string& b, std::size_t offset) {
    return reinterpret_cast<std::uint8_t*>(&b[offset]);
  };
  // The fields the cases spoil lie where the layout puts them.
  std::string sound = good;
  EXPECT_EQ(byte_order::get_i16(at(sound, human)), 1);
  EXPECT_EQ(sound[human + 18], 'F');
  EXPECT_EQ(byte_order::get_i32(at(sound, visitor + 96)), HeatBucket::GROW);
  EXPECT_EQ(byte_order::get_i32(at(sound, visitor + 152)), 2);
  EXPECT_EQ(byte_order::get_i16(at(sound, visitor + 156)), 6);
  EXPECT_EQ(byte_order::get_i16(at(sound, visitor + 175)), 2);
  UnitVisitor unspoilt;
  ASSERT_TRUE(read_into(unspoilt, good));
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
  };
  const std::vector<Case> cases = {
      {"a curator's type", [&](std::string& b) { put_i16(at(b, human), 6); }},
      {"no human type", [&](std::string& b) { put_i16(at(b, human), 0); }},
      {"a first name beyond the table", [&](std::string& b) { put_i16(at(b, human + 2), 1); }},
      {"gender", [&](std::string& b) { b[human + 18] = 'X'; }},
      {"scale not a number", [&](std::string& b) { byte_order::put_f32(at(b, human + 14), std::nanf("")); }},
      {"five buckets in use", [&](std::string& b) { put_i32(at(b, visitor + 152), 5); }},
      {"more records than room", [&](std::string& b) { put_i32(at(b, visitor + 96), 0); }},
      {"a capacity no zoo needs", [&](std::string& b) { put_i32(at(b, visitor + 96), 1 << 30); }},
      {"records in a bucket not in use", [&](std::string& b) { put_i32(at(b, visitor + 92 + 2 * 12 + 8), 1); }},
      {"a negative diary count", [&](std::string& b) { put_i16(at(b, visitor + 175), -1); }},
      {"a diary count without a diary", [&](std::string& b) { put_i32(at(b, visitor + 171), 0); }},
      {"a negative scan index", [&](std::string& b) { put_i16(at(b, visitor + 156), -3); }},
      {"a party of five", [&](std::string& b) { b[b.find(party_block) + 10] = 5; }},
      {"cut short", [&](std::string& b) { b.resize(b.size() - 2); }},
  };
  for (const Case& c : cases) {
    std::string bad = good;
    c.spoil(bad);
    UnitVisitor back;
    EXPECT_FALSE(read_into(back, bad)) << c.what;
    EXPECT_LE(back.bucket_count, UnitVisitor::MAX_BUCKETS);
  }
  // The staff: a keeper's food list of five, a manager's negative project count.
  UnitZooKeeper keeper;
  fill(keeper, 2);
  std::string bad = record_of(keeper);
  const std::size_t keeper_image = unit_part_size(keeper) + 2 + 23 + 2 + 22 + 2 + 4 + 2;
  EXPECT_EQ(byte_order::get_i16(at(bad, keeper_image + 30)), 0);
  put_i16(at(bad, keeper_image + 30), 5);
  UnitZooKeeper keeper_back;
  EXPECT_FALSE(read_into(keeper_back, bad));
  UnitVet vet;
  fill(vet, 7);
  bad = record_of(vet);
  EXPECT_EQ(byte_order::get_i16(at(bad, unit_part_size(vet) + 2 + 23 + 2 + 22 + 2 + 12)), 2);
  put_i16(at(bad, unit_part_size(vet) + 2 + 23 + 2 + 22 + 2 + 12), -1);
  UnitVet vet_back;
  EXPECT_FALSE(read_into(vet_back, bad));
}

// People as a zoo makes them: a party of two, and staff of every kind but
// the player's character, read back into fresh people of their kinds.
class LivePeopleSaved : public ZooEditFixture {
 protected:
  void SetUp() override { make_zoo(16, {}); }
  TempRoot root;
};

TEST_F(LivePeopleSaved, PeopleOfAZooComeBackAsTheyWere) {
  std::vector<Unit*> people;
  Unit* leader = zoo->add_visitor(2, 2, 'F', nullptr, nullptr);
  ASSERT_TRUE(leader);
  people = {leader, zoo->add_visitor(3, 2, 'M', nullptr, leader->as_visitor())};
  for (const std::int16_t type : {2, 3, 4, 5, 6, 7, 8, 9, 10})
    people.push_back(zoo->add_staff(4, 4, 'M', type, nullptr));
  for (Unit* person : people) {
    ASSERT_TRUE(person);
    const std::int16_t type = person->as_human()->human_type();
    SCOPED_TRACE(type);
    File out;
    ASSERT_TRUE(out.create("LIVE.BIN", false, true) && person->write(out) && out.close());
    const std::string first = root.read("LIVE.BIN");
    std::unique_ptr<UnitHuman> back = person_of(type);
    File in;
    ASSERT_TRUE(in.open_read("LIVE.BIN", false, true) && back->read(in));
    EXPECT_EQ(back->id, person->id);
    EXPECT_EQ(back->human_type(), type);
    ASSERT_TRUE(out.create("BACK.BIN", false, true) && back->write(out) && out.close());
    ASSERT_TRUE(out.create("UNIT.BIN", false, true) && person->Unit::write(out) && out.close());
    const std::size_t unit_part = root.read("UNIT.BIN").size();
    const std::string again = root.read("BACK.BIN");
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(again.substr(unit_part), first.substr(unit_part)) << "the person's parts";
    // Its place is the live one's: the copy leaves the zoo's cells alone.
    back->zoo_index = 0;
    back->flags = 0;
  }
}

// A diary entry's score or a research project's progress, funding or time
// that is not finite is refused with the person.
TEST(PersonRecords, AScoreOrProgressThatIsNotFiniteIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  DiaryEntry diary{324, 60, 2.5f, 3, "Lion", 12};
  std::uint8_t entry[DiaryEntry::SIZE];
  diary.write(entry);
  EXPECT_TRUE(DiaryEntry{}.read(entry));
  byte_order::put_f32(entry + 8, nan);
  EXPECT_FALSE(DiaryEntry{}.read(entry));

  ResearchProject project;
  project.progress = 40.0f;
  std::uint8_t good[ResearchProject::RECORD_SIZE];
  project.write(good);
  EXPECT_TRUE(ResearchProject{}.read(good));
  for (const int at : {8, 12, 16}) {
    std::uint8_t bad[ResearchProject::RECORD_SIZE];
    std::memcpy(bad, good, sizeof bad);
    byte_order::put_f32(bad + at, at == 12 ? std::numeric_limits<float>::infinity() : nan);
    EXPECT_FALSE(ResearchProject{}.read(bad)) << at;
  }
}

}  // namespace
