// The firm's saved record: the 16,118-byte image, the owned parts its
// pointer fields announce, and the message and opinion lists.
#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/file.h"
#include "game/data/media_res.h"
#include "game/flow/firm.h"
#include "game/people/job_applicants.h"

namespace {

constexpr std::int32_t LIST_GROW_STEP = 5;

}  // namespace

bool Firm::has_applicant_pools() const {
  return std::any_of(std::begin(pools_), std::end(pools_), [](const auto& pool) { return pool != nullptr; });
}

bool Firm::write(File& file) {
  if (!write_image(file, *this, RECORD_SIZE)) return false;
  if (!advertising_.empty() && !write_advertising(file)) return false;
  if (has_applicant_pools() && !write_applicant_pools(file)) return false;
  return counts.write_parts(file) && write_i16_list(file, messages_, LIST_GROW_STEP) &&
         write_i16_list(file, opinions_, LIST_GROW_STEP);
}

// The block's length is not stored: the reader takes it from the media table
// as loaded then, so the writer gives exactly that many budgets, whatever the
// table held when this firm was made (new media read back as 0, dropped ones
// are left out).
bool Firm::write_advertising(File& file) const {
  std::vector<float> budgets(advertising_);
  budgets.resize(static_cast<std::size_t>(std::max(media_res.count(), 0)), 0.0f);
  return write_f32_block(file, budgets.data(), budgets.size());
}

bool Firm::read(File& file) {
  StoredImage image;
  if (!image.read(file, *this, RECORD_SIZE)) return false;
  auto_door_count_ = std::min<std::uint8_t>(auto_door_count_, MAX_AUTO_DOORS);
  research_count_ = std::clamp<std::int16_t>(research_count_, 0, MAX_RESEARCH_NOTICES);
  advertising_.clear();
  if (stored_.advertising) {
    advertising_.assign(static_cast<std::size_t>(media_res.count()), 0.0f);
    if (!read_f32_block(file, advertising_.data(), advertising_.size())) return false;
  }
  for (auto& pool : pools_) pool.reset();
  if (stored_.pools && !read_applicant_pools(file)) return false;
  return counts.read_parts(file) && read_i16_list(file, messages_) && read_i16_list(file, opinions_);
}

// The table of twelve pool pointers by person type, then each pool of the
// types 1 to 11 it names.
bool Firm::write_applicant_pools(File& file) const {
  std::int32_t table[POOL_SLOTS];
  for (int i = 0; i < POOL_SLOTS; ++i) table[i] = pools_[i] ? 1 : 0;
  if (!write_i32_block(file, table, POOL_SLOTS)) return false;
  for (int i = 1; i < POOL_SLOTS; ++i)
    if (pools_[i] && !pools_[i]->write(file)) return false;
  return true;
}

bool Firm::read_applicant_pools(File& file) {
  std::int32_t table[POOL_SLOTS];
  if (!read_i32_block(file, table, POOL_SLOTS)) return false;
  // Pool 0 is never written: whatever its entry says, it stays empty.
  for (int i = 1; i < POOL_SLOTS; ++i) {
    if (!table[i]) continue;
    pools_[i] = std::make_unique<JobApplicants>();
    if (!pools_[i]->read(file)) return false;
  }
  return true;
}
