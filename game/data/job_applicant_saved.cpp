// A job applicant in a saved game: its 65-byte record and its research
// projects (job_applicant.h).
#include <algorithm>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_rules.h"
#include "game/data/country_res.h"
#include "game/data/job_applicant.h"
#include "game/data/model_human_res.h"
#include "game/units/unit_name_res.h"

using namespace byte_order;

namespace {

// Both ends are included: 0 passes as "none", and the tables checked here count from 1, so their
// count is the last valid number.
bool within(int v, int last) { return v >= 0 && v <= last; }

// A look variant from 1 to the model's count; 0 when the model has none.
std::int16_t clamp_variant(std::int16_t v, int count) {
  // With a count of 4, a stored 9 becomes 4 and a stored 0 becomes 1. The count test also matters
  // because std::clamp needs its low bound not to exceed its high one.
  return static_cast<std::int16_t>(count > 0 ? std::clamp<int>(v, 1, count) : 0);
}

// What a stored applicant holds, and why (its floats are finite already).
const SavedRule<JobApplicant> APPLICANT_RULES[] = {
    {"staff kind", [](const JobApplicant& a) { return within(a.staff_kind, PERSON_PLAYER); },
     "the pools and the staff tables are indexed by it"},
    {"look and name",
     [](const JobApplicant& a) {
       return within(a.model, model_human_res.count()) && within(a.first_name, unit_name_res.count()) &&
              within(a.last_name, unit_name_res.count()) && within(a.country, country_res.count());
     },
     "the model, name and country tables are indexed by them"},
    {"salary", [](const JobApplicant& a) { return saved_range::within(a.salary, 0.0f, 32767.0f); },
     "it is paid each month, and the hiring list shows it as a 16-bit number"},
};

}  // namespace

bool JobApplicant::write(File& file) {
  // Tested before anything is written, because the record holds the count in 16 bits.
  if (research.size() > static_cast<std::size_t>(INT16_MAX)) return false;
  if (!write_image(file, *this, SAVED_SIZE)) return false;
  // The record's research field is then 0, which tells read that no block follows.
  if (research.empty()) return true;
  // Zero-filled, so bytes 8 to 20 of each project need no writing. The second project has its kind
  // at byte 21 and its number at byte 25.
  std::vector<std::uint8_t> b(research.size() * PROJECT_SIZE, 0);
  for (std::size_t i = 0; i < research.size(); ++i) {
    put_i32(b.data() + i * PROJECT_SIZE, research[i].kind);
    put_i32(b.data() + i * PROJECT_SIZE + 4, research[i].number);
  }
  return file.write(b.data(), static_cast<std::uint32_t>(b.size()));
}

bool JobApplicant::read(File& file) {
  StoredImage image;
  if (!image.read(file, *this, SAVED_SIZE)) return false;
  if (broken_rule(*this, APPLICANT_RULES)) return false;
  // The rules above have bounded model by the table's count; 0 passes them too and must not be
  // looked up.
  const HumanModelRecord* look = model > 0 ? &model_human_res.record(model) : nullptr;
  head_variant = clamp_variant(head_variant, look ? look->head_count() : 0);
  body_variant = clamp_variant(body_variant, look ? look->body_count() : 0);
  research.clear();
  if (!saved.research) return true;
  // The projects must lie in the file before their room is made.
  const std::int16_t n = saved.research_count;
  // The sign is tested before the cast to unsigned. Three projects need 63 bytes left in the
  // source.
  if (n < 0 || static_cast<std::uint64_t>(n) * PROJECT_SIZE > file.source_remaining()) return false;
  std::vector<std::uint8_t> b(static_cast<std::size_t>(n) * PROJECT_SIZE);
  if (!read_bytes_block(file, b.data(), b.size())) return false;
  research.resize(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < research.size(); ++i)
    research[i] = {get_i32(b.data() + i * PROJECT_SIZE), get_i32(b.data() + i * PROJECT_SIZE + 4)};
  return true;
}
