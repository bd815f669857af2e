// The people's saved records from arbitrary bytes, in the saved game's
// sized blocks: a visitor, the curator, the visitor service and education
// managers, a zoo keeper, the player character and the three other
// workers, each read from the start into a fresh person of its kind. What is
// accepted stays within its fields and writes again; then two visitors read
// one after the other are filed and join their party records, and leave
// again, without touching freed memory.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/flow/save_sections.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"

namespace {

bool open(File& file) { return file.open_read("PERSON.BIN", false, true); }

// Writing what was read back succeeds.
void write_again(Unit& unit) {
  File out;
  if (!out.create("AGAIN.BIN", false, true) || !unit.write(out)) __builtin_trap();
  out.close();
}

void check_visitor(UnitVisitor& v) {
  if (v.bucket_count < 0 || v.bucket_count > UnitVisitor::MAX_BUCKETS) __builtin_trap();
  for (const HeatBucket& b : v.heat_buckets)
    if (b.records.size() > b.records.capacity()) __builtin_trap();
  if (v.party && v.party->count > VisitorParty::MAX_MEMBERS) __builtin_trap();
  (void)v.party_members();
  (void)v.party_leader();
  for (std::int32_t i = 1; i <= v.opinion_count(0); ++i) (void)v.opinion(i, 0);
}

template <class Person, class Check>
void read_person(Check check) {
  File file;
  if (!open(file)) return;
  Person person;
  if (!person.read(file)) return;
  check(person);
  write_again(person);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("PERSON.BIN", data, size);
  read_person<UnitVisitor>([](UnitVisitor& v) { check_visitor(v); });
  read_person<UnitCurator>([](UnitCurator& m) {
    if (m.project_count() < 0) __builtin_trap();
    (void)m.open_project_count();
  });
  read_person<UnitVisitorService>([](UnitVisitorService& m) {
    if (m.project_count() < 0) __builtin_trap();
  });
  read_person<UnitEducationDirector>([](UnitEducationDirector& m) {
    if (m.project_count() < 0) __builtin_trap();
  });
  read_person<UnitZooKeeper>([](UnitZooKeeper& k) {
    if (k.food_list_count < 0 || k.food_list_count > 4) __builtin_trap();
    for (std::int32_t i = 1; i <= k.assignment_count(); ++i) (void)k.assignment(i);
  });
  read_person<UnitPlayerCharacter>([](UnitPlayerCharacter& k) {
    if (k.food_list_count < 0 || k.food_list_count > 4) __builtin_trap();
  });
  read_person<UnitTourGuide>([](UnitTourGuide&) {});
  read_person<UnitMaintenance>([](UnitMaintenance&) {});
  read_person<UnitGroundsKeeper>([](UnitGroundsKeeper&) {});

  // Two visitors from consecutive records, filed in slots 1 and 2.
  File file;
  if (!open(file)) return 0;
  auto first = std::make_unique<UnitVisitor>(), second = std::make_unique<UnitVisitor>();
  unit_array.add(first.get());
  unit_array.add(second.get());
  if (first->read(file) && second->read(file)) {
    check_visitor(*first);
    check_visitor(*second);
    share_party_records();
  }
  unit_array.release_all();
  return 0;
}
