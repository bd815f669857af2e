/*
 * Recycles draw records through two stacks linked by the records' own next fields, and counts
 * users so that the spares are freed when the last one leaves. The public functions forward to one
 * Pool per record type. The state is plain globals without a lock, so calls from several threads
 * must not overlap.
 */
#include "engine/render/render_record_pools.h"

namespace {

template <typename Record>
struct Pool {
  Record* spares = nullptr;
  std::int32_t spare_count = 0;
  // Changes only when a record is created or deleted; moving one between a caller and the spare
  // list leaves it alone.
  std::int32_t allocated = 0;

  Record* take() {
    if (!spares) {
      ++allocated;
      return new Record{};
    }
    Record* r = spares;
    // Step to the next spare first, because clear_counts nulls the link and the rest of the list
    // would be lost.
    spares = r->next;
    --spare_count;
    clear_counts(*r);
    return r;
  }

  // The caller must have unlinked the record from its own list, since next is overwritten here.
  void give_back(Record* r) {
    if (!r) return;
    if (spare_count >= MAX_SPARE_RECORDS) {
      free_one(r);
      return;
    }
    r->next = spares;
    spares = r;
    ++spare_count;
  }

  void free_spares() {
    while (spares) {
      Record* r = spares;
      // The link has to be read before the record is deleted.
      spares = r->next;
      --spare_count;
      free_one(r);
    }
  }

  void free_one(Record* r) {
    --allocated;
    delete r;
  }

  static void clear_counts(DrawRecord& r) {
    r.vertex_count = r.primitive_count = 0;
    r.next = nullptr;
  }
  static void clear_counts(IndexedDrawRecord& r) {
    r.vertex_count = r.index_count = r.primitive_count = 0;
    r.next = nullptr;
  }
};

Pool<DrawRecord> draw_pool;
Pool<IndexedDrawRecord> indexed_pool;
std::int32_t pool_users = 0;

}  // namespace

std::int32_t acquire_record_pools() {
  // The first user starts with empty spare lists; records given back while
  // nobody held the pools are freed rather than dropped.
  if (pool_users == 0) {
    indexed_pool.free_spares();
    draw_pool.free_spares();
  }
  return ++pool_users;
}

void release_record_pools() {
  if (pool_users == 0) return;  // an unmatched release must not free what a later user needs
  if (--pool_users > 0) return;
  indexed_pool.free_spares();
  draw_pool.free_spares();
}

DrawRecord* take_draw_record() { return draw_pool.take(); }
IndexedDrawRecord* take_indexed_draw_record() { return indexed_pool.take(); }
void give_back_draw_record(DrawRecord* record) { draw_pool.give_back(record); }
void give_back_indexed_draw_record(IndexedDrawRecord* record) { indexed_pool.give_back(record); }

RecordPoolState record_pool_state() {
  return RecordPoolState{pool_users, draw_pool.spare_count, indexed_pool.spare_count, draw_pool.allocated,
                         indexed_pool.allocated};
}
