// The firm's saved record: the 16,118-byte image, the owned parts its
// pointer fields announce, and the message and opinion lists.
#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/saved_rules.h"
#include "game/data/media_res.h"
#include "game/flow/firm.h"
#include "game/flow/money_limits.h"
#include "game/people/job_applicants.h"

namespace {

constexpr std::int32_t LIST_GROW_STEP = 5;

bool rating_in_range(float v) { return saved_range::within(v, 0.0f, 100.0f); }

}  // namespace

// What a stored firm must hold, and why (its floats are finite already).
const SavedRule<Firm> Firm::SAVED_RULES[] = {
    {"accounts", [](const Firm& f) { return saved_range::all_within(f.balance_, ACCOUNT_LIMIT); },
     "the bookings hold cash and asset value within the limit"},
    {"ratings",
     [](const Firm& f) {
       for (float v :
            {f.zoo_rating_, f.happiness_, f.reputation_, f.variety_, f.facility_variety_, f.decor_,
             f.hygiene_, f.fee_rating_, f.leaving_satisfaction_, f.opinion_level_, f.visitor_satisfaction_})
         if (!rating_in_range(v)) return false;
       return true;
     },
     "ratings are 0 to 100: the stars, the awards and the visitors' choices are counted from them"},
    {"books", [](const Firm& f) { return f.stored_.largest_figure <= BOOKS_LIMIT; },
     "the reports and the month's roll add, subtract and divide them"},
    {"advertising budgets",
     [](const Firm& f) {
       for (float v : f.advertising_)
         if (!saved_range::within(v, 0.0f, ACCOUNT_LIMIT)) return false;
       return true;
     },
     "they are booked as costs each month"},
};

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
  stored_.largest_figure = image.largest_float();
  auto_door_count_ = std::min<std::uint8_t>(auto_door_count_, MAX_AUTO_DOORS);
  research_count_ = std::clamp<std::int16_t>(research_count_, 0, MAX_RESEARCH_NOTICES);
  advertising_.clear();
  if (stored_.advertising) {
    advertising_.assign(static_cast<std::size_t>(media_res.count()), 0.0f);
    if (!read_f32_block(file, advertising_.data(), advertising_.size())) return false;
  }
  if (broken_rule(*this, SAVED_RULES)) return false;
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
