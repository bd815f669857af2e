#pragma once
// An education centre (item kind 122): one counter per education programme
// that the visitors' talks raise, the zoo's education score from the
// researched programmes, and the programme a visitor is given.
#include <cstdint>

#include "game/objects/item.h"


class ItemEducationCenter : public Item {
 public:
  // Programmes a saved centre may count; the table numbers them in 16 bits.
  static constexpr std::int32_t MAX_TOPICS = 32767;

  ~ItemEducationCenter() override { free_counters(); }
  bool write(File& file) override;
  bool read(File& file) override;
  void place(std::int16_t zoo, std::int16_t type, std::uint8_t direction, std::int16_t x, std::int16_t z) override;
  void release() override;
  ItemEducationCenter* as_education_center() override { return this; }
  void reset_period_stats() override;

  // Counter of programme i (from 1); null outside the counters this centre
  // holds, which are as many as the table had when it was placed.
  std::int32_t* topic_counter(std::int32_t i);
  std::int32_t topic_count() const { return counter_count; }
  // (sum / n) x "EdCAvgAR" + n x "EdCNumAE" over the n researched
  // programmes of the zoo; 0 when none is researched.
  float education_score();
  // A researched programme drawn by value (its number); 0 when none is researched.
  std::int16_t choose_topic(GameObject* visitor);

  // The saved part after the item's: a 4-byte image saying whether the
  // centre has counters, then one i32 for each programme of the education
  // table. Read back, the centre has as many counters as the table has now.
  bool write_counters(File& file) const;
  bool read_counters(File& file);
  static std::int32_t table_topics();

 private:
  bool researched(std::int16_t programme) const;
  void free_counters();

  std::int32_t* counters = nullptr;  // owned
  std::int32_t counter_count = 0;
};
