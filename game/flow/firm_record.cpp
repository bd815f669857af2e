// The firm's saved record: the fixed 16,118 bytes field by field, then the
// owned blocks its pointer fields announce.
#include <cstring>

#include "engine/core/byte_order.h"
#include "game/data/media_res.h"
#include "game/flow/firm.h"
#include "game/flow/record_cursor.h"

using namespace byte_order;

namespace {

// A non-zero pointer field only says that its block follows.
constexpr std::uint32_t PRESENT = 1;
constexpr std::int32_t LIST_GROW_STEP = 5;

bool fail(const char** error, const char* text) {
  *error = text;
  return false;
}

}  // namespace

void Firm::write_record(std::uint8_t* out) const {
  std::memset(out, 0, RECORD_SIZE);
  RecordWriter w{out};
  w.i16(id_).i16(zoo_id_).i16(group_id_).bytes(name_, sizeof name_).i32(start_date_).i32(entrance_id_);
  for (const std::int32_t door : auto_doors_) w.i32(door);
  w.u8(auto_door_count_).u8(spare96_).u8(new_message_).bytes(reserved98_, sizeof reserved98_);
  for (const float v : {zoo_rating_, happiness_, reputation_, variety_, facility_variety_, decor_, hygiene_,
                        admission_fee_, fee_rating_, leaving_satisfaction_})
    w.f32(v);
  w.u8(reserved142_).f32(opinion_level_).f32(applicant_refresh_time);
  w.u32(advertising_.empty() ? 0 : PRESENT).f32(advertising_cost_).f32(raw_awareness_).u8(dirty_);
  w.bytes(reserved164_, sizeof reserved164_);
  for (const auto& s : series_) w.f32s(s);
  counts.write_record(w);
  w.f32s(income_).f32s(expense_);
  w.f32s(month_).f32s(year_).f32s(last_month_).f32s(last_year_).f32(balance_[0]).f32(balance_[1]);
  w.u32(0);  // the applicant pools belong to the staff's own records
  w.f32(visitor_satisfaction_).i32(satisfaction_leavers_);
  for (const ResearchNoticeEntry& e : research_) w.i16(e.unit_id).i16(e.project).u8(e.added_animal);
  w.i16(research_count_);
}

Firm::Blocks Firm::read_record(const std::uint8_t* in) {
  Blocks blocks;
  RecordReader r{in};
  r.i16(id_).i16(zoo_id_).i16(group_id_).bytes(name_, sizeof name_).i32(start_date_).i32(entrance_id_);
  name_[NAME_LENGTH] = '\0';
  for (std::int32_t& door : auto_doors_) r.i32(door);
  r.u8(auto_door_count_).u8(spare96_).u8(new_message_).bytes(reserved98_, sizeof reserved98_);
  if (auto_door_count_ > MAX_AUTO_DOORS) auto_door_count_ = MAX_AUTO_DOORS;
  for (float* v : {&zoo_rating_, &happiness_, &reputation_, &variety_, &facility_variety_, &decor_, &hygiene_,
                   &admission_fee_, &fee_rating_, &leaving_satisfaction_})
    r.f32(*v);
  r.u8(reserved142_).f32(opinion_level_).f32(applicant_refresh_time);
  r.u32(blocks.advertising).f32(advertising_cost_).f32(raw_awareness_).u8(dirty_);
  r.bytes(reserved164_, sizeof reserved164_);
  for (auto& s : series_) r.f32s(s);
  blocks.counts = counts.read_record(r);
  r.f32s(income_).f32s(expense_);
  r.f32s(month_).f32s(year_).f32s(last_month_).f32s(last_year_).f32(balance_[0]).f32(balance_[1]);
  r.u32(blocks.pools);
  r.f32(visitor_satisfaction_).i32(satisfaction_leavers_);
  for (ResearchNoticeEntry& e : research_) r.i16(e.unit_id).i16(e.project).u8(e.added_animal);
  r.i16(research_count_);
  if (research_count_ < 0) research_count_ = 0;
  if (research_count_ > MAX_RESEARCH_NOTICES) research_count_ = MAX_RESEARCH_NOTICES;
  return blocks;
}

void Firm::write_blocks(std::vector<std::uint8_t>& out) const {
  BlockWriter w{out};
  for (const float b : advertising_) w.f32(b);
  counts.write_blocks(w);
  w.i16_list(messages_, LIST_GROW_STEP);
  w.i16_list(opinions_, LIST_GROW_STEP);
}

bool Firm::read_blocks(const Blocks& blocks, const std::uint8_t* data, std::size_t size, std::size_t& used,
                       const char** error) {
  BlockReader r{data, size};
  advertising_.assign(static_cast<std::size_t>(media_res.count()), 0.0f);
  if (blocks.advertising)
    for (float& b : advertising_) r.f32(b);
  if (blocks.pools) return fail(error, "the firm names applicant pools, which are kept with the staff");
  if (!counts.read_blocks(blocks.counts, r, error)) return false;
  if (!r.i16_list(messages_) || !r.i16_list(opinions_) || !r.ok())
    return fail(error, "the firm's blocks are cut short");
  used = r.used();
  return true;
}
