// A firm's pool of applicants of one staff kind (job_applicants.h).
#include "game/people/job_applicants.h"

#include "engine/app/screen_hooks.h"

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
  for (std::int32_t i = count(); i >= 1; --i) discard(i);
}

void JobApplicants::refresh() {
  // The screen shows these applicants: they stay while it is open.
  if (!screen_hooks().is_open(Screen::hire_staff)) discard_all();
}
