// The group's saved record: the fixed 17,907 bytes field by field, then the
// owned blocks its pointer fields announce.
#include <algorithm>
#include <cstring>

#include "game/flow/group.h"
#include "game/flow/record_cursor.h"

namespace {

constexpr std::int32_t FIRM_LIST_GROW_STEP = 5;

bool fail(const char** error, const char* text) {
  *error = text;
  return false;
}

}  // namespace

void Group::write_record(std::uint8_t* out) const {
  std::memset(out, 0, RECORD_SIZE);
  RecordWriter w{out};
  w.i16(id_);
  for (const auto& s : series_) w.f32s(s);
  for (const auto& c : money_) w.f32s(c);
  counts.write_record(w);
  w.i16s(rare_born_).i16(rare_born_count_);
  for (const std::int16_t e : new_exhibits) w.i16(e);
  w.u8(new_exhibit_count).bytes(unlocked_maps, sizeof unlocked_maps).i16(unlocked_map_count);
  w.u32(0).i16(0).i16(0);  // no text lines in play
  w.f32s(net_income_).f32s(profit_).f32s(income_).f32s(expense_);
  w.f32s(month_).f32s(year_).f32s(last_month_).f32s(last_year_);
  w.f32(balance_[0]).f32(balance_[1]).f32(balance_[2]).f32s(cash_series_).f32(interest_).u8(auto_toys);
}

Group::Blocks Group::read_record(const std::uint8_t* in) {
  Blocks blocks;
  RecordReader r{in};
  r.i16(id_);
  for (auto& s : series_) r.f32s(s);
  for (auto& c : money_) r.f32s(c);
  blocks.counts = counts.read_record(r);
  r.i16s(rare_born_).i16(rare_born_count_);
  rare_born_count_ = std::clamp<std::int16_t>(rare_born_count_, 0, MAX_RARE_BORN);
  for (std::int16_t& e : new_exhibits) r.i16(e);
  r.u8(new_exhibit_count).bytes(unlocked_maps, sizeof unlocked_maps).i16(unlocked_map_count);
  if (new_exhibit_count > MAX_NEW_EXHIBITS) new_exhibit_count = MAX_NEW_EXHIBITS;
  unlocked_map_count = std::clamp<std::int16_t>(unlocked_map_count, 0, MAX_UNLOCKED_MAPS);
  for (auto& name : unlocked_maps) name[MAP_NAME_LENGTH] = '\0';
  std::int16_t reserved = 0;
  r.u32(blocks.text_lines).i16(blocks.text_line_count).i16(reserved);
  r.f32s(net_income_).f32s(profit_).f32s(income_).f32s(expense_);
  r.f32s(month_).f32s(year_).f32s(last_month_).f32s(last_year_);
  r.f32(balance_[0]).f32(balance_[1]).f32(balance_[2]).f32s(cash_series_).f32(interest_).u8(auto_toys);
  return blocks;
}

void Group::write_blocks(std::vector<std::uint8_t>& out) const {
  BlockWriter w{out};
  counts.write_blocks(w);
  w.i16_list(firms_, FIRM_LIST_GROW_STEP);
}

bool Group::read_blocks(const Blocks& blocks, const std::uint8_t* data, std::size_t size, std::size_t& used,
                        const char** error) {
  BlockReader r{data, size};
  if (blocks.text_lines || blocks.text_line_count)
    return fail(error, "the group carries text lines, which play never writes");
  if (!counts.read_blocks(blocks.counts, r, error)) return false;
  if (!r.i16_list(firms_) || !r.ok()) return fail(error, "the group's blocks are cut short");
  used = r.used();
  return true;
}
