#pragma once
// One pool of job applicants of a staff kind (person types 2 to 10), kept by
// the zoo's firm. Applicants are made on demand, only when someone asks for
// one beyond the end of the list, and stay until hired or the pool empties.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/job_applicant.h"

class File;

class JobApplicants {
 public:
  JobApplicants() = default;
  ~JobApplicants() { discard_all(); }
  JobApplicants(const JobApplicants&) = delete;
  JobApplicants& operator=(const JobApplicants&) = delete;

  void set_staff_kind(std::int16_t person_type) { staff_kind_ = person_type; }
  std::int16_t staff_kind() const { return staff_kind_; }
  std::int32_t count() const { return static_cast<std::int32_t>(applicants_.size()); }

  // Applicant i from 1, generating new ones at the end until there are i;
  // null for i below 1.
  JobApplicant* get(std::int32_t i);
  // Applicant i (made first when beyond the end) goes; the later ones move up.
  void discard(std::int32_t i);
  void discard_all();
  // Empties the pool unless the hire-staff screen is open.
  void refresh();

  // Saved games: the person type, the number of applicants, then each
  // applicant's record. Reading fills an empty pool; false at the first
  // failed block or refused applicant, or for a count the file cannot hold.
  bool write(File& file) const;
  bool read(File& file);

 private:
  std::int16_t staff_kind_ = 0;
  std::vector<std::unique_ptr<JobApplicant>> applicants_;
};
