// A firm's pool of applicants of one staff kind (job_applicants.h).
#include "game/people/job_applicants.h"

#include "engine/app/screen_hooks.h"
#include "engine/core/byte_order.h"
#include "engine/core/file.h"

// Holds a pool that grows on demand when get asks past its end; discard goes through get, so it
// too can generate applicants. Callers count from 1, the vector from 0. write and read share one
// layout: kind, 16-bit count, records.
JobApplicant* JobApplicants::get(std::int32_t i) {
  if (i < 1) return nullptr;
  while (count() < i) {
    auto applicant = std::make_unique<JobApplicant>();
    applicant->generate(staff_kind_);
    applicants_.push_back(std::move(applicant));
  }
  return applicants_[static_cast<std::size_t>(i - 1)].get();
}

void JobApplicants::discard(std::int32_t i) {
  if (!get(i)) return;
  applicants_.erase(applicants_.begin() + (i - 1));
}

void JobApplicants::discard_all() {
  // Counting down means get finds each applicant already held and generates none, and no erase has
  // to move later ones.
  for (std::int32_t i = count(); i >= 1; --i) discard(i);
}

void JobApplicants::refresh() {
  // The screen shows these applicants: they stay while it is open.
  if (!screen_hooks().is_open(Screen::hire_staff)) discard_all();
}

bool JobApplicants::write(File& file) const {
  std::uint8_t b[2];
  byte_order::put_i16(b, staff_kind_);
  if (!file.write(b, 2) || count() > INT16_MAX) return false;
  byte_order::put_i16(b, static_cast<std::int16_t>(count()));
  if (!file.write(b, 2)) return false;
  for (const std::unique_ptr<JobApplicant>& applicant : applicants_)
    if (!applicant->write(file)) return false;
  return true;
}

bool JobApplicants::read(File& file) {
  std::uint8_t b[2];
  if (!read_bytes_block(file, b, 2)) return false;
  staff_kind_ = byte_order::get_i16(b);
  if (staff_kind_ < 0 || staff_kind_ > PERSON_PLAYER || !read_bytes_block(file, b, 2)) return false;
  // Each applicant takes at least its record's block in the file.
  const std::int16_t n = byte_order::get_i16(b);
  const std::uint64_t least = 2 + JobApplicant::SAVED_SIZE;
  // The 64-bit product cannot overflow; n = 3 needs at least 3 * least bytes left.
  if (n < 0 || static_cast<std::uint64_t>(n) * least > file.source_remaining()) return false;
  // A refused count returns before this, keeping the old applicants although staff_kind_ has
  // already changed.
  discard_all();
  for (std::int16_t i = 0; i < n; ++i) {
    auto applicant = std::make_unique<JobApplicant>();
    // Failing here leaves the applicants read so far in the pool.
    if (!applicant->read(file)) return false;
    applicants_.push_back(std::move(applicant));
  }
  return true;
}
