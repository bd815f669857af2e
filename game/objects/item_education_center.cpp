#include "game/objects/item_education_center.h"

#include <algorithm>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "game/data/education_res.h"
#include "game/data/job_applicant.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_settings.h"

void ItemEducationCenter::place(std::int16_t zoo, std::int16_t new_type, std::uint8_t new_direction, std::int16_t x,
                                std::int16_t z) {
  Item::place(zoo, new_type, new_direction, x, z);
  free_counters();
  counter_count = std::clamp(education_res.count(), 0, MAX_TOPICS);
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

void ItemEducationCenter::reset_period_stats() { std::fill_n(counters, counter_count, 0); }

std::int32_t* ItemEducationCenter::topic_counter(std::int32_t i) {
  return counters && i >= 1 && i <= counter_count ? &counters[i - 1] : nullptr;
}

bool ItemEducationCenter::researched(std::int16_t programme) const {
  return item_firm_research(item_id, RESEARCH_EDUCATION, programme) >= 100.0f;
}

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
  std::int32_t r = util.random_range(1, total);
  for (std::int16_t j : open) {
    r -= education_res.record(j).education_value;
    if (r < 1) return education_res.record(j).number;
  }
  return 0;
}

// --- saved form ---

bool ItemEducationCenter::write(File& file) { return Item::write(file) && write_counters(file); }

bool ItemEducationCenter::read(File& file) {
  if (!Item::read(file)) return false;
  ReadStream stream;
  return stream.attach_file(file) && read_counters(stream);
}

bool ItemEducationCenter::write_counters(File& file) const {
  std::vector<std::int32_t> block(static_cast<std::size_t>(counter_count) + 1);
  block[0] = counter_count;
  std::copy_n(counters, counter_count, block.begin() + 1);
  return file.write(block.data(), static_cast<std::uint32_t>(block.size() * sizeof(std::int32_t)));
}

bool ItemEducationCenter::read_counters(ReadStream& stream) {
  free_counters();
  std::int32_t n = 0;
  if (!stream.read(&n, sizeof n) || stream.ended_early() || n < 0 || n > MAX_TOPICS) return false;
  auto* read = new std::int32_t[static_cast<std::size_t>(n) + 1]();
  if (n > 0 && (!stream.read(read, static_cast<std::uint32_t>(n) * 4u) || stream.ended_early())) {
    delete[] read;
    return false;
  }
  counters = read;
  counter_count = n;
  return true;
}
