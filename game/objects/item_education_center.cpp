/*
 * Keeps one tally per programme of the education table, and uses the researched programmes for the
 * score and for the topic a visitor gets. Placing or loading the centre sizes the counter array
 * from the table, and release and the destructor free it. The pointer and the count change
 * together, so a null array goes with a count of 0. Programme numbers start at 1, array slots at
 * 0.
 */
#include "game/objects/item_education_center.h"

#include <algorithm>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "game/data/education_res.h"
#include "game/data/job_applicant.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_settings.h"

void ItemEducationCenter::place(std::int16_t zoo, std::int16_t new_type, std::uint8_t new_direction, std::int16_t x,
                                std::int16_t z) {
  Item::place(zoo, new_type, new_direction, x, z);
  // Must come before the new count is set, because it also zeroes counter_count.
  free_counters();
  counter_count = std::clamp(education_res.count(), 0, MAX_TOPICS);
  // The trailing () zeroes the counters. The one extra element lies outside counter_count and is
  // not handed out.
  counters = new std::int32_t[static_cast<std::size_t>(counter_count) + 1]();
}

void ItemEducationCenter::release() {
  free_counters();
  Item::release();
}

void ItemEducationCenter::free_counters() {
  delete[] counters;
  counters = nullptr;
  counter_count = 0;
}

// Does nothing without an array, since the count is then 0.
void ItemEducationCenter::reset_period_stats() { std::fill_n(counters, counter_count, 0); }

std::int32_t* ItemEducationCenter::topic_counter(std::int32_t i) {
  return counters && i >= 1 && i <= counter_count ? &counters[i - 1] : nullptr;
}

bool ItemEducationCenter::researched(std::int16_t programme) const {
  return item_firm_research(item_id, RESEARCH_EDUCATION, programme) >= 100.0f;
}

// With two researched programmes of value 10 and 20 this gives 15 x the average weight + 2 x the
// number weight.
float ItemEducationCenter::education_score() {
  int n = 0;
  float sum = 0.0f;
  for (std::int16_t j = 1; j <= education_res.count(); ++j) {
    if (!researched(j)) continue;
    sum += education_res.record(j).education_value;
    ++n;
  }
  if (n == 0) return 0.0f;
  return sum / static_cast<float>(n) * item_settings.education_average_weight +
         static_cast<float>(n) * item_settings.education_number_weight;
}

std::int16_t ItemEducationCenter::choose_topic(GameObject* /*visitor*/) {
  // The visitor stands in this centre's zoo, whose firm's research counts.
  std::vector<std::int16_t> open;
  std::int32_t total = 0;
  for (std::int16_t j = 1; j <= education_res.count(); ++j) {
    if (!researched(j)) continue;
    open.push_back(j);
    total += education_res.record(j).education_value;
  }
  // Programmes all of value 0 give nothing to draw from (a draw of 1 to 0
  // would pick one anyway).
  if (open.empty() || total <= 0) return 0;
  // Values 3, 0 and 5 total 8. A draw of 4 falls to 1, stays at 1, then drops to -4, so the third
  // is picked; a programme of value 0 is passed over.
  std::int32_t r = util.random_range(1, total);
  for (std::int16_t j : open) {
    r -= education_res.record(j).education_value;
    if (r < 1) return education_res.record(j).number;
  }
  return 0;
}

// --- saved form ---

bool ItemEducationCenter::write(File& file) { return Item::write(file) && write_counters(file); }

bool ItemEducationCenter::read(File& file) { return Item::read(file) && read_counters(file); }

std::int32_t ItemEducationCenter::table_topics() { return std::clamp<std::int32_t>(education_res.count(), 0, MAX_TOPICS); }

bool ItemEducationCenter::write_counters(File& file) const {
  std::uint8_t image[4];
  byte_order::put_u32(image, counters ? 1u : 0u);
  if (!file.write(image, 4)) return false;
  if (!counters) return true;
  const std::int32_t e = table_topics();
  std::vector<std::uint8_t> block(4u * static_cast<std::size_t>(e));
  // If the table has grown since placement, the programmes without a counter are saved as 0.
  for (std::int32_t i = 0; i < e && i < counter_count; ++i) byte_order::put_i32(block.data() + 4 * i, counters[i]);
  return file.write(block.data(), static_cast<std::uint32_t>(block.size()));
}

bool ItemEducationCenter::read_counters(File& file) {
  // Old counters go first, so a failed read leaves the centre with none.
  free_counters();
  std::uint8_t image[4];
  if (!file.read(image, 4) || file.ended_early()) return false;
  if (byte_order::get_u32(image) == 0) return true;
  const std::int32_t e = table_topics();
  std::vector<std::uint8_t> block(4u * static_cast<std::size_t>(e));
  if (!file.read(block.data(), static_cast<std::uint32_t>(block.size())) || file.ended_early()) return false;
  counters = new std::int32_t[static_cast<std::size_t>(e) + 1]();
  counter_count = e;
  for (std::int32_t i = 0; i < e; ++i) counters[i] = byte_order::get_i32(block.data() + 4 * i);
  return true;
}
