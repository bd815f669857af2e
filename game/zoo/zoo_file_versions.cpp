// The section sequence of every zoo map version. Versions up to 22 begin with
// the roads and end with the rides (stations and boat rides from version 5,
// the zoo rectangle from 13); 23 and 24 are in the writer's order. Each
// section has the reader of the format its version stores.
#include <array>

#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_io.h"
#include "game/zoo/zoo_file_least.h"

namespace {

using Reader = void (*)(ZooFileIn&, Zoo&);

// The readers whose format changed over the versions; null for a section the
// version does not have.
struct VersionReaders {
  // Rows of READERS fill these fields by position, and a field left out is null. The order here is
  // not the order in a file: read_version sets that.
  Reader roads, terrain, zoo_rect, items, animals, staff, visitors;
};

using F = ZooFile;
// The row number is the file version. A reader's suffix is the version that brought its format in,
// and it stays in later rows until a newer one takes over: row 12 takes read_visitors_v12 but
// still has read_animals_v11 and read_roads_v6. Readers without a suffix are those the newest row
// uses; some came in early, such as read_terrain in row 4. Changing an old row changes how maps of
// that version load.
constexpr VersionReaders READERS[] = {
    {},  // no version 0
    {F::read_roads_v1, F::read_terrain_v1, nullptr, F::read_items_v1, F::read_animals_v1, F::read_staff_v1,
     F::read_visitors_v1},
    {F::read_roads_v1, F::read_terrain_v1, nullptr, F::read_items_v1, F::read_animals_v2, F::read_staff_v2,
     F::read_visitors_v1},
    {F::read_roads_v1, F::read_terrain_v1, nullptr, F::read_items_v1, F::read_animals_v2, F::read_staff_v3,
     F::read_visitors_v3},
    {F::read_roads_v1, F::read_terrain, nullptr, F::read_items_v1, F::read_animals_v2, F::read_staff_v3,
     F::read_visitors_v3},
    {F::read_roads_v1, F::read_terrain, nullptr, F::read_items_v1, F::read_animals_v2, F::read_staff_v3,
     F::read_visitors_v3},
    {F::read_roads_v6, F::read_terrain, nullptr, F::read_items_v1, F::read_animals_v2, F::read_staff_v3,
     F::read_visitors_v3},
    {F::read_roads_v6, F::read_terrain, nullptr, F::read_items_v1, F::read_animals_v7, F::read_staff_v3,
     F::read_visitors_v3},
    {F::read_roads_v6, F::read_terrain, nullptr, F::read_items_v1, F::read_animals_v7, F::read_staff_v8,
     F::read_visitors_v8},
    {F::read_roads_v6, F::read_terrain, nullptr, F::read_items_v1, F::read_animals_v9, F::read_staff_v8,
     F::read_visitors_v8},
    {F::read_roads_v6, F::read_terrain, nullptr, F::read_items_v1, F::read_animals_v10, F::read_staff_v8,
     F::read_visitors_v8},
    {F::read_roads_v6, F::read_terrain, nullptr, F::read_items_v1, F::read_animals_v11, F::read_staff_v8,
     F::read_visitors_v8},
    {F::read_roads_v6, F::read_terrain, nullptr, F::read_items_v1, F::read_animals_v11, F::read_staff_v8,
     F::read_visitors_v12},
    {F::read_roads_v6, F::read_terrain, F::read_zoo_rect_v13, F::read_items_v13, F::read_animals_v11,
     F::read_staff_v8, F::read_visitors_v12},
    {F::read_roads_v6, F::read_terrain, F::read_zoo_rect_v13, F::read_items_v14, F::read_animals_v11,
     F::read_staff_v8, F::read_visitors_v12},
    {F::read_roads_v6, F::read_terrain, F::read_zoo_rect_v13, F::read_items_v14, F::read_animals_v11,
     F::read_staff_v15, F::read_visitors_v12},
    {F::read_roads_v6, F::read_terrain, F::read_zoo_rect_v13, F::read_items_v16, F::read_animals_v11,
     F::read_staff_v15, F::read_visitors_v12},
    {F::read_roads_v6, F::read_terrain, F::read_zoo_rect_v13, F::read_items_v16, F::read_animals_v11,
     F::read_staff_v17, F::read_visitors_v12},
    {F::read_roads_v6, F::read_terrain, F::read_zoo_rect_v13, F::read_items_v18, F::read_animals_v18,
     F::read_staff_v18, F::read_visitors_v18},
    {F::read_roads_v6, F::read_terrain, F::read_zoo_rect_v13, F::read_items, F::read_animals_v18, F::read_staff_v18,
     F::read_visitors_v18},
    {F::read_roads, F::read_terrain, F::read_zoo_rect_v13, F::read_items, F::read_animals_v18, F::read_staff_v18,
     F::read_visitors_v18},
    {F::read_roads, F::read_terrain, F::read_zoo_rect, F::read_items, F::read_animals_v18, F::read_staff_v18,
     F::read_visitors_v21},
    {F::read_roads, F::read_terrain, F::read_zoo_rect, F::read_items, F::read_animals_v18, F::read_staff_v18,
     F::read_visitors_v22},
    {F::read_roads, F::read_terrain, F::read_zoo_rect, F::read_items, F::read_animals_v23, F::read_staff,
     F::read_visitors},
    {F::read_roads, F::read_terrain, F::read_zoo_rect, F::read_items, F::read_animals, F::read_staff,
     F::read_visitors},
};
// Row 0 makes the table one longer than the number of versions: 24 versions need 25 rows. Raising
// VERSION without adding a row stops the build here; SEQUENCES in read_sections needs its new
// entry too.
static_assert(std::size(READERS) == ZooFile::VERSION + 1);

// Runs the readers in list order and returns false at the first damage. They share one input, so
// the list has to match the order in which the sections were written. Sections read before the
// damage stay in the zoo; nothing is undone here.
bool read_in_order(ZooFileIn& in, Zoo& zoo, std::initializer_list<Reader> sections) {
  for (Reader read : sections) {
    // An absent section makes no loading step either: version 4 lacks the zoo rectangle and both
    // ride sections, so 9 of its 12 entries run.
    if (!read) continue;
    loading_screen_step("");
    read(in, zoo);
    // The readers return nothing, so failure shows only in the input. Checking after each one
    // keeps the next from reading damaged input.
    if (in.damaged()) return false;
  }
  return true;
}

// Joins the version's row with the sections that have one reader for all versions, such as zones
// and decor. The version indexes the table unchecked, so it must be 0 to 24; the callers below
// pass 1 to 24.
bool read_version(ZooFileIn& in, Zoo& zoo, int version) {
  const VersionReaders& r = READERS[version];
  // From version 23 the roads come after the visitors instead of first; the other sections keep
  // their relative order. This number belongs to the file format and must not follow VERSION.
  if (version >= 23)
    return read_in_order(in, zoo,
                         {r.terrain, r.zoo_rect, F::read_zones, r.items, r.animals, r.staff, r.visitors, r.roads,
                          F::read_base_terrain, F::read_decor, F::read_train_stations, F::read_boat_rides});
  // Rows 4 and 5 hold the same readers; this flag is what tells the two versions apart. When it is
  // false, read_in_order skips the null entries.
  const bool rides = version >= 5;
  return read_in_order(in, zoo,
                       {r.roads, r.terrain, r.zoo_rect, F::read_zones, r.items, r.animals, r.staff, r.visitors,
                        F::read_base_terrain, F::read_decor, rides ? F::read_train_stations : nullptr,
                        rides ? F::read_boat_rides : nullptr});
}

}  // namespace

// One member per version gives read_sections something to point at; each passes only its own
// number on.
bool ZooFile::read_v1(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 1); }
bool ZooFile::read_v2(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 2); }
bool ZooFile::read_v3(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 3); }
bool ZooFile::read_v4(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 4); }
bool ZooFile::read_v5(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 5); }
bool ZooFile::read_v6(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 6); }
bool ZooFile::read_v7(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 7); }
bool ZooFile::read_v8(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 8); }
bool ZooFile::read_v9(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 9); }
bool ZooFile::read_v10(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 10); }
bool ZooFile::read_v11(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 11); }
bool ZooFile::read_v12(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 12); }
bool ZooFile::read_v13(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 13); }
bool ZooFile::read_v14(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 14); }
bool ZooFile::read_v15(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 15); }
bool ZooFile::read_v16(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 16); }
bool ZooFile::read_v17(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 17); }
bool ZooFile::read_v18(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 18); }
bool ZooFile::read_v19(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 19); }
bool ZooFile::read_v20(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 20); }
bool ZooFile::read_v21(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 21); }
bool ZooFile::read_v22(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 22); }
bool ZooFile::read_v23(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 23); }
bool ZooFile::read_v24(ZooFileIn& in, Zoo& zoo) const { return read_version(in, zoo, 24); }

// Picks the sequence for the version; false means damaged input. True also comes back for a
// version outside 1 to 24, with the zoo untouched, so the result alone does not show that
// something was loaded.
bool ZooFile::read_sections(ZooFileIn& in, Zoo& zoo, std::uint16_t file_version) const {
  using Sequence = bool (ZooFile::*)(ZooFileIn&, Zoo&) const;
  static constexpr Sequence SEQUENCES[] = {
      &ZooFile::read_v1,  &ZooFile::read_v2,  &ZooFile::read_v3,  &ZooFile::read_v4,  &ZooFile::read_v5,
      &ZooFile::read_v6,  &ZooFile::read_v7,  &ZooFile::read_v8,  &ZooFile::read_v9,  &ZooFile::read_v10,
      &ZooFile::read_v11, &ZooFile::read_v12, &ZooFile::read_v13, &ZooFile::read_v14, &ZooFile::read_v15,
      &ZooFile::read_v16, &ZooFile::read_v17, &ZooFile::read_v18, &ZooFile::read_v19, &ZooFile::read_v20,
      &ZooFile::read_v21, &ZooFile::read_v22, &ZooFile::read_v23, &ZooFile::read_v24,
  };
  // Any other version reads no sections.
  if (file_version < 1 || file_version > VERSION) return true;
  // Entry 0 is version 1, unlike READERS, which has a row 0. The range test has to come first,
  // since version 0 would give index -1.
  return (this->*SEQUENCES[file_version - 1])(in, zoo);
}
