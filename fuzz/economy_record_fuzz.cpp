// The companies' saved records from arbitrary bytes: a firm with its
// applicant pools, a group, one applicant pool, and the groups' and firms'
// sections, each refused or accepted; what is accepted keeps its counts
// within their arrays and its applicants within the tables.
#include <cstddef>
#include <cstdint>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/save_sections.h"
#include "game/people/job_applicants.h"

namespace {

bool open(File& file) { return file.open_read("RECORD.BIN", false, true); }

void check_pool(JobApplicants& pool) {
  for (std::int32_t i = 1; i <= pool.count(); ++i) {
    const JobApplicant& a = *pool.get(i);
    // Tables are empty here: an accepted applicant names no entry of them.
    if (a.model != 0 || a.head_variant != 0 || a.body_variant != 0 || a.first_name != 0 || a.country != 0)
      __builtin_trap();
    if (a.staff_kind < 0 || a.staff_kind > PERSON_PLAYER) __builtin_trap();
    (void)a.full_name();
    (void)a.rating();
  }
}

void check_firm(Firm& firm) {
  if (firm.research_done_count() < 0 || firm.research_done_count() > Firm::MAX_RESEARCH_NOTICES)
    __builtin_trap();
  if (firm.auto_door_count() > Firm::MAX_AUTO_DOORS || firm.name()[Firm::NAME_LENGTH] != '\0')
    __builtin_trap();
  if (firm.applicant_pool(0)) __builtin_trap();
  for (int type = 1; type <= PERSON_PLAYER; ++type)
    if (JobApplicants* pool = firm.applicant_pool(type)) check_pool(*pool);
  for (int i = 1; i <= firm.message_count(); ++i) (void)firm.message(i);
  for (int i = 1; i <= firm.opinion_count(); ++i) (void)firm.opinion(i);
  (void)firm.advertising_budget(1);
  firm.counts.count_goods_sale(1, 1.0f, 1.0f);
  firm.counts.roll_month();
  firm.drop_research_done(1);
}

void check_group(Group& group) {
  if (group.rare_born_count() < 0 || group.rare_born_count() > Group::MAX_RARE_BORN) __builtin_trap();
  if (group.new_exhibit_count > Group::MAX_NEW_EXHIBITS || group.unlocked_map_count < 0 ||
      group.unlocked_map_count > Group::MAX_UNLOCKED_MAPS || group.text_line_count() < 0)
    __builtin_trap();
  for (int i = 1; i <= group.firm_count(); ++i) (void)group.firm(i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("RECORD.BIN", data, size);
  File file;
  if (!open(file)) return 0;
  {
    Firm firm;
    if (firm.read(file)) check_firm(firm);
  }
  if (!open(file)) return 0;
  {
    Group group;
    if (group.read(file)) check_group(group);
  }
  if (!open(file)) return 0;
  {
    JobApplicants pool;
    if (pool.read(file)) check_pool(pool);
  }
  if (!open(file)) return 0;
  // The two sections one after the other, as in a saved game's body.
  if (read_groups_section(file) && read_firms_section(file)) {
    for (std::int32_t id = 1; id <= group_array.size(); ++id)
      if (Group* g = group_array.get(id)) {
        if (g->id() != id) __builtin_trap();
        check_group(*g);
      }
    for (std::int32_t id = 1; id <= firm_array.size(); ++id)
      if (Firm* f = firm_array.get(id)) {
        if (f->id() != id) __builtin_trap();
        check_firm(*f);
      }
  }
  firm_array.release();
  group_array.release();
  return 0;
}
