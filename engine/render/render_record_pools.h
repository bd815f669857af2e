#pragma once
// The two process-wide pools of draw records shared by every render order. Each
// keeps up to MAX_SPARE_RECORDS given-back records so that a render order that
// drops and regrows its groups reuses them instead of asking the heap.
#include <cstdint>

#include "engine/render/draw_record.h"

inline constexpr std::int32_t MAX_SPARE_RECORDS = 40;

// Each render order registers once when created and deregisters once when
// destroyed, after giving back all its records; the last one out frees the
// spares. Returns the new user count.
std::int32_t acquire_record_pools();
void release_record_pools();

// A reused record has only its counts and link cleared; a new one is all zero.
DrawRecord* take_draw_record();
IndexedDrawRecord* take_indexed_draw_record();

// Kept as a spare while the pool holds fewer than MAX_SPARE_RECORDS, freed
// otherwise. The record given back last is taken first. nullptr is ignored.
void give_back_draw_record(DrawRecord* record);
void give_back_indexed_draw_record(IndexedDrawRecord* record);

struct RecordPoolState {
  std::int32_t users = 0;
  std::int32_t draw_spares = 0;
  std::int32_t indexed_spares = 0;
  // Records on the heap, spare or taken: shows that surplus records were freed.
  std::int32_t draw_allocated = 0;
  std::int32_t indexed_allocated = 0;
};

RecordPoolState record_pool_state();
