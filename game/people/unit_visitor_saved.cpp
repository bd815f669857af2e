// The visitor's part of a saved unit record, after the person's: its 197
// bytes of fields, its three id lists as array images (the animals seen,
// the pending remarks, the voiced complaints), the diary (51 bytes an
// entry), the visit records (12), the 9-byte party record, the heat records
// (9) of the buckets in use and its custom name again.
//
// The image holds the stored fields in the record's own order, which is not
// the declaration order: the targets found on the way follow the scan
// index, the viewing spot and the two lists (presence, count, blocks of 100
// entries) come next, then the show times and the umbrella last. The lists,
// the party and the buckets stand in it as presence values with their
// counts (a bucket: presence, capacity, count). The watched area is not
// stored: it is the viewing spot's cage while the viewing task runs.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/dyn_array.h"
#include "engine/core/file.h"
#include "engine/core/saved_name.h"
#include "game/data/species_res.h"
#include "game/objects/item_res.h"
#include "game/people/person_image.h"
#include "game/people/unit_visitor.h"
#include "game/zoo/zoo.h"

namespace {

constexpr std::size_t VISITOR_IMAGE_SIZE = 197;
constexpr std::size_t PARTY_RECORD_SIZE = 9, HEAT_RECORD_SIZE = 9;
// The diary and the visits grow by blocks of 100 entries; an i16 count
// needs at most 328 of them.
constexpr std::int16_t ENTRY_BLOCK = 100;
constexpr std::int16_t MAX_ENTRY_BLOCKS = (UnitVisitor::MAX_RECORDS + ENTRY_BLOCK - 1) / ENTRY_BLOCK;

std::int16_t blocks_for(std::size_t count) {
  return static_cast<std::int16_t>((count + ENTRY_BLOCK - 1) / ENTRY_BLOCK);
}
// A list's stored count and blocks: the blocks hold the entries.
bool blocks_sound(std::int16_t count, std::int16_t blocks) {
  return count >= 0 && blocks >= blocks_for(static_cast<std::size_t>(count)) && blocks <= MAX_ENTRY_BLOCKS;
}
constexpr int BUCKET_SLOTS = UnitVisitor::MAX_BUCKETS + 1;
// The id lists as arrays: 2-byte ids, growth step 20.
constexpr std::int32_t ID_LIST_GROW_STEP = 20;
// A bucket holds road blocks (4 x 4 cells) of the zoo, whose side is at most
// 480 cells; storage grows by whole steps.
constexpr std::int32_t MAX_ROAD_BLOCKS = (Zoo::MAX_SIDE / 4) * (Zoo::MAX_SIDE / 4);
constexpr std::int32_t MAX_BUCKET_CAPACITY =
    (MAX_ROAD_BLOCKS + HeatBucket::GROW - 1) / HeatBucket::GROW * HeatBucket::GROW;

// A heat bucket as the image holds it.
struct BucketImage {
  const void* records = nullptr;
  std::int32_t capacity = 0, count = 0;
};

struct VisitorImage {
  explicit VisitorImage(UnitVisitor& visitor) : v(visitor) {}
  UnitVisitor& v;
  const void* party = nullptr;
  BucketImage buckets[BUCKET_SLOTS];
  const void* diary = nullptr;
  std::int16_t diary_count = 0, diary_blocks = 0;
  const void* visits = nullptr;
  std::int16_t visit_count = 0, visit_blocks = 0;

  template <class Io>
  void image_fields(Io& io) {
    io.i16(v.age).bytes(&v.age_group, 1).pointer(party).f32(v.exp_point).i16(v.favourite_subspecies);
    io.f32(v.guide_talk_total).u8(v.entered).f32(v.admission_paid).f32(v.visiting_desire);
    io.f32(v.hungry_level).f32(v.thirsty_level).f32(v.natural_call_level).f32(v.tired_level);
    io.f32(v.shopping_desire).f32(v.init_visiting_desire).f32(v.money_spent);
    io.f32(v.minute_stamp).f32(v.ten_minute_stamp).i16(v.previous_x).i16(v.previous_z);
    io.i32(v.last_complaint_count).f32(v.last_exp_point).i16(v.reserved_x).i16(v.reserved_z);
    io.u8(v.visitor_flags).f32(v.litter_stamp);
    io.u8(v.hot_target.set).f32(v.hot_target.heat).i16(v.hot_target.x).i16(v.hot_target.z);
    io.each(buckets, [](auto& o, BucketImage& b) { o.pointer(b.records).i32(b.capacity).i32(b.count); });
    io.i32(v.bucket_count).i16(v.scan_index).i32(v.target_item).i32(v.target_animal);
    io.i16(v.view_road_piece).i16(v.view_cage).u8(v.viewed_once);
    io.pointer(diary).i16(diary_count).i16(diary_blocks).pointer(visits).i16(visit_count).i16(visit_blocks);
    io.f32(v.education_start).f32(v.show_start).i16(v.umbrella_type);
  }
};

// The image's counts and ids are sound: each list named with a count of
// its own, the buckets in use at most four and each within its capacity
// (the unused ones empty), and every record number within its table.
bool image_sound(VisitorImage& i, const StoredImage& stored) {
  const UnitVisitor& v = i.v;
  if (v.bucket_count < 0 || v.bucket_count > UnitVisitor::MAX_BUCKETS) return false;
  for (int n = 0; n < BUCKET_SLOTS; ++n) {
    const BucketImage& b = i.buckets[n];
    const bool listed = stored.had(&b.records);
    if (b.count < 0 || (n >= v.bucket_count && b.count != 0)) return false;
    if (listed ? b.count > b.capacity || b.capacity > MAX_BUCKET_CAPACITY : b.count != 0) return false;
  }
  return blocks_sound(i.diary_count, i.diary_blocks) && blocks_sound(i.visit_count, i.visit_blocks) &&
         v.scan_index >= 0 && record_or_none(v.favourite_subspecies, species_res.subspecies_count()) &&
         record_or_none(v.umbrella_type, item_res.count()) && id_field(v.target_item) &&
         id_field(v.target_animal) && id_field(v.view_road_piece) && id_field(v.view_cage) &&
         floats_finite(i);
}

bool write_heat_records(File& file, const HeatBucket& bucket) {
  if (bucket.records.capacity() == 0) return true;
  std::vector<std::uint8_t> bytes(bucket.records.size() * HEAT_RECORD_SIZE + 1);
  std::uint8_t* p = bytes.data();
  for (const HeatRecord& r : bucket.records) {
    p[0] = r.set;
    byte_order::put_f32(p + 1, r.heat);
    byte_order::put_i16(p + 5, r.x);
    byte_order::put_i16(p + 7, r.z);
    p += HEAT_RECORD_SIZE;
  }
  return file.write(bytes.data(), static_cast<std::uint32_t>(bucket.records.size() * HEAT_RECORD_SIZE));
}

// The bucket gets its stored capacity; a bucket in use then its records.
bool read_heat_records(File& file, const BucketImage& stored, bool listed, bool in_use, HeatBucket& bucket) {
  bucket.free();
  if (!listed) return true;
  bucket.records.reserve(static_cast<std::size_t>(stored.capacity));
  if (!in_use) return true;
  const std::size_t n = static_cast<std::size_t>(stored.count) * HEAT_RECORD_SIZE;
  std::vector<std::uint8_t> bytes(n + 1);
  if (!file.read(bytes.data(), static_cast<std::uint32_t>(n)) || file.ended_early()) return false;
  for (const std::uint8_t* p = bytes.data(); p < bytes.data() + n; p += HEAT_RECORD_SIZE) {
    const float heat = byte_order::get_f32(p + 1);
    if (!std::isfinite(heat)) return false;
    bucket.records.push_back(HeatRecord{p[0], heat, byte_order::get_i16(p + 5), byte_order::get_i16(p + 7)});
  }
  return true;
}

// The party record: four member ids, the leader first, and their count;
// zero for a visitor without a party.
bool write_party(File& file, const VisitorParty* party) {
  std::uint8_t b[PARTY_RECORD_SIZE] = {};
  if (party) {
    for (int i = 0; i < VisitorParty::MAX_MEMBERS; ++i) byte_order::put_i16(b + 2 * i, party->members[i]);
    b[8] = party->count;
  }
  return file.write(b, PARTY_RECORD_SIZE);
}

bool read_party(File& file, VisitorParty& out) {
  std::uint8_t b[PARTY_RECORD_SIZE];
  if (!file.read(b, PARTY_RECORD_SIZE) || file.ended_early()) return false;
  for (int i = 0; i < VisitorParty::MAX_MEMBERS; ++i) {
    out.members[i] = byte_order::get_i16(b + 2 * i);
    if (!id_field(out.members[i])) return false;
  }
  out.count = b[8];
  return out.count <= VisitorParty::MAX_MEMBERS;
}

}  // namespace

bool UnitVisitor::write(File& file) {
  if (!UnitHuman::write(file)) return false;
  if (diary.size() > MAX_RECORDS || visits.size() > MAX_RECORDS || bucket_count < 0 || bucket_count > MAX_BUCKETS)
    return false;  // more than the image can say
  VisitorImage image{*this};
  image.party = party.get();
  for (int n = 0; n < BUCKET_SLOTS; ++n) {
    const std::vector<HeatRecord>& r = heat_buckets[n].records;
    image.buckets[n] =
        BucketImage{r.capacity() > 0 ? r.data() : nullptr, static_cast<std::int32_t>(r.capacity()),
                    static_cast<std::int32_t>(r.size())};
  }
  image.diary = diary.empty() ? nullptr : diary.data();
  image.diary_count = static_cast<std::int16_t>(diary.size());
  image.diary_blocks = blocks_for(diary.size());
  image.visits = visits.empty() ? nullptr : visits.data();
  image.visit_count = static_cast<std::int16_t>(visits.size());
  image.visit_blocks = blocks_for(visits.size());
  if (!::write_image(file, image, VISITOR_IMAGE_SIZE)) return false;

  DynArray seen(2, ID_LIST_GROW_STEP);
  for (const std::int16_t subspecies : seen_animals) seen.add(&subspecies);
  if (!seen.write(file) || !complaints.write(file) || !remarks.write(file)) return false;
  if (!write_entries(file, diary, DiaryEntry::SIZE) || !write_entries(file, visits, VisitRecord::SIZE))
    return false;
  if (!write_party(file, party.get())) return false;
  for (int n = 0; n < bucket_count; ++n)
    if (!write_heat_records(file, heat_buckets[n])) return false;
  return write_saved_name(file, custom_name);
}

bool UnitVisitor::read(File& file) {
  if (!UnitHuman::read(file)) return false;
  VisitorImage image{*this};
  StoredImage stored;
  if (!stored.read(file, image, VISITOR_IMAGE_SIZE)) return false;
  if (!image_sound(image, stored)) {
    // Refused: what indexes a table or the buckets is left empty.
    bucket_count = 0;
    favourite_subspecies = umbrella_type = 0;
    return false;
  }
  watched_area_id = view_cage;
  DynArray seen(2, ID_LIST_GROW_STEP);
  if (!seen.read(file) || !complaints.read(file) || !remarks.read(file)) return false;
  seen_animals.clear();
  for (std::int32_t i = 1; i <= seen.count(); ++i)
    seen_animals.push_back(byte_order::get_i16(static_cast<const std::uint8_t*>(seen.item(i))));
  if (!read_entries(file, stored.had(&image.diary), image.diary_count, diary, DiaryEntry::SIZE) ||
      !read_entries(file, stored.had(&image.visits), image.visit_count, visits, VisitRecord::SIZE))
    return false;
  // Its own copy for now: share_party_records joins the party's copies.
  VisitorParty record;
  if (!read_party(file, record)) return false;
  party = stored.had(&image.party) ? std::make_shared<VisitorParty>(record) : nullptr;
  for (int n = 0; n < BUCKET_SLOTS; ++n)
    if (!read_heat_records(file, image.buckets[n], stored.had(&image.buckets[n].records), n < bucket_count,
                           heat_buckets[n]))
      return false;
  char name[SAVED_NAME_CHARS + 1];
  if (!read_saved_name(file, name)) return false;
  if (name[0] != '\0')
    set_name(name);
  else
    free_name();
  return true;
}
