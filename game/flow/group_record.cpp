// The group's saved record: the 17,907-byte image, the owned parts its
// pointer fields announce, and the firm list.
#include <algorithm>

#include "engine/core/file.h"
#include "engine/core/saved_rules.h"
#include "game/flow/group.h"
#include "game/flow/money_limits.h"

namespace {

constexpr std::int32_t FIRM_LIST_GROW_STEP = 5;

}  // namespace

// What a stored group must hold, and why (its floats are finite already).
const SavedRule<Group> Group::SAVED_RULES[] = {
    {"accounts", [](const Group& g) { return saved_range::all_within(g.balance_, ACCOUNT_LIMIT); },
     "the bookings hold cash, asset value and loan within the limit; the interest is the loan times the "
     "rate"},
    {"books", [](const Group& g) { return g.stored_.largest_figure <= BOOKS_LIMIT; },
     "the reports and the month's roll add, subtract and divide them"},
};

bool Group::write(File& file) {
  if (text_line_count() > INT16_MAX || !write_image(file, *this, RECORD_SIZE) || !counts.write_parts(file))
    return false;
  if (!text_lines_.empty() && !file.write(text_lines_.data(), static_cast<std::uint32_t>(text_lines_.size())))
    return false;
  return write_i16_list(file, firms_, FIRM_LIST_GROW_STEP);
}

bool Group::read(File& file) {
  StoredImage image;
  if (!image.read(file, *this, RECORD_SIZE)) return false;
  stored_.largest_figure = image.largest_float();
  if (broken_rule(*this, SAVED_RULES)) return false;
  rare_born_count_ = std::clamp<std::int16_t>(rare_born_count_, 0, MAX_RARE_BORN);
  new_exhibit_count = std::min<std::uint8_t>(new_exhibit_count, MAX_NEW_EXHIBITS);
  unlocked_map_count = std::clamp<std::int16_t>(unlocked_map_count, 0, MAX_UNLOCKED_MAPS);
  if (!counts.read_parts(file)) return false;
  text_lines_.clear();
  if (stored_.text_lines) {
    // The lines must lie in the file before their room is made.
    const std::int16_t n = stored_.text_line_count;
    if (n < 0 || static_cast<std::uint64_t>(n) * TEXT_LINE_SIZE > file.source_remaining()) return false;
    text_lines_.resize(static_cast<std::size_t>(n) * TEXT_LINE_SIZE);
    if (!read_bytes_block(file, text_lines_.data(), text_lines_.size())) return false;
  }
  return read_i16_list(file, firms_);
}
