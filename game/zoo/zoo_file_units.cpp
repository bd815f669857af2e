// The unit sections of a zoo map file (animals, staff, visitors): their
// records, the checks made on reading and the order of writing.
#include "game/zoo/zoo_file_units.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/data/human_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_io.h"
#include "game/zoo/zoo_file_least.h"

namespace {

// Moves animals, staff and visitors between the zoo and flat file records. On reading, a small
// reader for each layout hands a version number to the shared reader of its section, which fills
// an entry from the stream, checks it against the map and the resource tables and passes it to the
// zoo. On writing, the units are first captured into entries, which then write themselves in the
// latest layout. Records carry no field tags, so the order of the calls in each read and write is
// the format itself. A failed read marks the stream as damaged, and the section readers then stop.
constexpr int NAME = ZooFile::NAME_FIELD;
constexpr int CODE = ZooFile::CODE_FIELD;
// Both ends count: types 2 and 10 are made, while 1, 11 and the 0 of a name not found are passed
// over.
constexpr std::int32_t HUMAN_FIRST_STAFF = 2, HUMAN_LAST_STAFF = 10;
constexpr std::int32_t PARTY_SIZE = 4;

// An empty code is not reported. The note stops nothing: the caller still decides whether the
// animal is placed.
void note_subspecies(ZooFileIn& in, const char* code) {
  if (code[0] && species_res.find_subspecies(code) == 0) in.note_unknown("subspecies", code);
}

}  // namespace

// --- records ---

namespace {

// Versions 1 to 6 store eleven values, a health state name and a disease code
// where later versions keep the life record's tail.
void read_stored_values(ZooFileIn& in, AnimalEntry& e) {
  // NaN and infinities become 0 here, so later sums on these values start from finite numbers.
  for (float& v : e.early_values) {
    v = in.f32();
    if (!std::isfinite(v)) v = 0.0f;
  }
  in.name(e.early_health, AnimalRecord::HEALTH_FIELD);
  in.name(e.early_disease, AnimalRecord::DISEASE_FIELD);
}

}  // namespace

void AnimalEntry::read(ZooFileIn& in, int version) {
  x = in.i16();
  y = in.i16();
  in.name(subspecies, CODE);
  gender = in.u8();
  // One field takes the place of the other, so an animal from versions 1 to 8 keeps the initial
  // adult value of 1.
  if (version <= 8)
    in.name(model_name, NAME);
  else
    adult = in.u8();
  if (version <= 10) {
    // A birth day number: never later than today, which is day 0 here.
    const std::int64_t birth = in.i32();
    // Birth day -400 gives an age of 400 and birth day 5 gives 0. The negation is done in 64 bits
    // because the lowest 32-bit value has no positive counterpart: it becomes 2147483648 and is
    // then clamped to INT32_MAX.
    age = static_cast<std::int32_t>(std::clamp<std::int64_t>(-birth, 0, INT32_MAX));
  } else {
    age = std::max(in.i32(), 0);
  }
  if (version >= 10) skin = in.i16();
  // The mask keeps the direction within 0 to 7 whatever the byte holds; 9 becomes 1.
  if (version >= 2) direction = in.u8() & 7;
  if (version >= 23) {
    item_x = in.i16();
    item_y = in.i16();
  }
  // Tells whoever uses the entry which part was filled: life when true, the early fields when
  // false.
  has_tail = version >= 7;
  // The version ranges here must stay the same as those in file_size, or the count check in
  // read_animals_as would work with the wrong record length.
  if (version <= 6)
    read_stored_values(in, *this);
  else if (version <= 17)
    life.read_early(in);
  else if (version <= 23)
    life.read_middle(in);
  else
    life.read(in);
}

// Follows the version tests of read field by field. For version 24 the part before the life record
// is 17 bytes plus the code field: 2 + 2 + 1 + 1 + 4, then 2 for the skin, 1 for the direction and
// 4 for the item position.
std::uint64_t AnimalEntry::file_size(int version) {
  std::uint64_t n = 2 + 2 + CODE + 1 + (version <= 8 ? NAME : 1) + 4;
  if (version >= 10) n += 2;
  if (version >= 2) n += 1;
  if (version >= 23) n += 4;
  return n + (version <= 6    ? 44 + 50 + CODE
              : version <= 17 ? AnimalRecord::FILE_SIZE_V7
              : version <= 23 ? AnimalRecord::FILE_SIZE_V18
                              : AnimalRecord::FILE_SIZE);
}

// Takes no version: this is the layout that read expects for 24, with an age in days instead of a
// birth day. The model name and the early values have no place in it and are not written.
void AnimalEntry::write(ZooFileOut& out) const {
  out.i16(x);
  out.i16(y);
  out.name(subspecies, CODE);
  out.u8(gender);
  out.u8(adult);
  out.i32(age);
  out.i16(skin);
  out.u8(direction);
  out.i16(item_x);
  out.i16(item_y);
  life.write(out);
}

void StaffEntry::read(ZooFileIn& in, int version) {
  x = in.i16();
  y = in.i16();
  in.name(human_type, CODE);
  gender = in.u8();
  // Versions 1 and 2 carry 33 bytes of no known use before the model.
  if (version <= 2) in.skip(NAME);
  in.name(model, NAME);
  if (version >= 3) variant1 = in.i16();
  if (version >= 8) variant2 = in.i16();
  if (version >= 2) direction = in.u8() & 7;
  if (version >= 23) {
    item_x = in.i16();
    item_y = in.i16();
  }
  // Version 17 counts as a whole record although its snapshot has an older form, so apply_to
  // treats it like the later ones.
  stored = version < 15 ? STORED_NOTHING : version <= 16 ? STORED_VALUES : STORED_RECORD;
  if (version < 15) return;
  // Must come after the type, gender, model and second variant have been read, as it takes all
  // four, and before the snapshot reads below, which fill in the rest.
  snapshot.init(static_cast<std::int16_t>(human_res.find(human_type)), static_cast<char>(gender),
                static_cast<std::int16_t>(model_human_res.find(model)), variant2);
  if (version >= 18) {
    snapshot.read(in);
  } else if (version == 17) {
    snapshot.read_old(in);
  } else {
    char name[NAME];
    in.name(name, NAME);
    snapshot.set_name(name);
    snapshot.read_values(in);
  }
}

// With STORED_NOTHING neither branch runs, and the person keeps what it was made with.
void StaffEntry::apply_to(UnitStaff& person) const {
  if (stored == STORED_RECORD)
    snapshot.apply_to_unit(person);
  else if (stored == STORED_VALUES)
    snapshot.apply_values(person);
}

std::uint64_t StaffEntry::file_size(int version) {
  std::uint64_t n = 2 + 2 + CODE + 1 + NAME;
  if (version <= 2) n += NAME;
  if (version >= 3) n += 2;
  if (version >= 8) n += 2;
  if (version >= 2) n += 1;
  if (version >= 23) n += 4;
  if (version >= 18) return n + HumanSnapshot::FIXED_SIZE + 2;
  if (version == 17) return n + HumanSnapshot::OLD_FIXED_SIZE + 2;
  // Versions 15 and 16 end in a name and thirteen 4-byte values. Version 15 thus takes 43 + 33 +
  // 52 = 128 bytes plus the code field.
  return n + (version >= 15 ? NAME + 13 * 4 : 0);
}

void StaffEntry::write(ZooFileOut& out) const {
  out.i16(x);
  out.i16(y);
  out.name(human_type, CODE);
  out.u8(gender);
  out.name(model, NAME);
  out.i16(variant1);
  out.i16(variant2);
  out.u8(direction);
  out.i16(item_x);
  out.i16(item_y);
  snapshot.write(out);
}

void StoredTaskName::read(ZooFileIn& in) {
  const std::int16_t length = in.i16();
  name.clear();
  // The length includes the terminator, so 63 is the largest accepted and 0 leaves the name empty.
  // Failing here also keeps the raw read within the buffer.
  if (length < 0 || length >= MAX_LENGTH) return in.fail("a task name is too long");
  char text[MAX_LENGTH] = {};
  in.raw(text, static_cast<std::uint32_t>(length));
  // Cuts at the first zero byte: a stored length of 5 holding four letters and a terminator gives
  // a name of four. Text without a terminator is taken at its full length.
  name.assign(text, strnlen(text, static_cast<std::size_t>(length)));
}

void StoredTaskName::write(ZooFileOut& out) const {
  if (name.empty()) return out.i16(0);
  // At most 62 characters are kept; with the terminator that makes 63, the longest that read
  // accepts. A longer name is cut rather than written in a form that would fail on loading.
  const std::size_t n = std::min<std::size_t>(name.size(), MAX_LENGTH - 2);
  out.i16(static_cast<std::int16_t>(n + 1));
  out.raw(name.data(), n);
  out.u8(0);
}

// The marker is not read here: read_visitors_as has already taken it to learn whether a record
// follows at all.
void VisitorEntry::read(ZooFileIn& in, int version) {
  x = in.i16();
  y = in.i16();
  gender = in.u8();
  if (version <= 2) in.skip(NAME);
  in.name(model, NAME);
  if (version >= 3) variant1 = in.i16();
  if (version >= 8) variant2 = in.i16();
  if (version >= 18) {
    in.name(name, NAME);
    first_name = in.i16();
    second_name = in.i16();
  }
  // Visitors have this byte in every version, whereas animals and staff gain it with version 2.
  direction = in.u8() & 7;
  // Before version 12 six values: the seventh keeps its initial value.
  const int values = version >= 12 ? STATE_VALUES : STATE_VALUES - 1;
  for (int i = 0; i < values; ++i) {
    state[i] = in.f32();
    if (!std::isfinite(state[i])) state[i] = 0.0f;
  }
  if (version >= 21) stop = in.u8();
  if (version >= 23) {
    item_x = in.i16();
    item_y = in.i16();
  }
  // Earlier versions end here, with both lists left empty.
  if (version < 22) return;
  const std::int16_t c1 = in.i16();
  if (c1 < 0) return in.fail("a negative choice count");
  // The count is checked against the least size of a choice before the vector is sized from it.
  // That least size has both task names empty, at 2 bytes each for their lengths.
  if (!in.need(static_cast<std::uint64_t>(c1), 2 + 4 + CODE + NAME + 2)) return;
  choices.assign(static_cast<std::size_t>(c1), {});
  for (ActivityChoiceEntry& c : choices) {
    c.task.read(in);
    c.score = in.f32();
    if (!std::isfinite(c.score)) c.score = 0.0f;
    in.name(c.subspecies, CODE);
    in.name(c.text, NAME);
    c.second_task.read(in);
    // A task name that is too long fails in the middle of a record; going on would read the
    // following fields from the wrong place.
    if (in.damaged()) return;
  }
  const std::int16_t c2 = in.i16();
  if (c2 < 0) return in.fail("a negative visit count");
  if (!in.need(static_cast<std::uint64_t>(c2), 2 + CODE + NAME + 4)) return;
  visits.assign(static_cast<std::size_t>(c2), {});
  for (VisitEntry& v : visits) {
    v.task.read(in);
    in.name(v.subspecies, CODE);
    in.name(v.item_type, NAME);
    // Kept as four raw bytes and written back the same way, with no conversion to a number.
    in.raw(v.value, 4);
    if (in.damaged()) return;
  }
}

void VisitorEntry::write(ZooFileOut& out) const {
  // Unlike read, this includes the marker, so write_visitors must set it before the call.
  out.u16(marker);
  out.i16(x);
  out.i16(y);
  out.u8(gender);
  out.name(model, NAME);
  out.i16(variant1);
  out.i16(variant2);
  out.name(name, NAME);
  out.i16(first_name);
  out.i16(second_name);
  out.u8(direction);
  for (float v : state) out.f32(v);
  out.u8(stop);
  out.i16(item_x);
  out.i16(item_y);
  out.i16(static_cast<std::int16_t>(choices.size()));
  for (const ActivityChoiceEntry& c : choices) {
    c.task.write(out);
    out.f32(c.score);
    out.name(c.subspecies, CODE);
    out.name(c.text, NAME);
    c.second_task.write(out);
  }
  out.i16(static_cast<std::int16_t>(visits.size()));
  for (const VisitEntry& v : visits) {
    v.task.write(out);
    out.name(v.subspecies, CODE);
    out.name(v.item_type, NAME);
    out.raw(v.value, 4);
  }
}

// --- sections ---

void ZooFile::write_animals(ZooFileOut& out, const Zoo& zoo) {
  const ZooFileUnitLists units = units_for_file(zoo);
  // The count covers the whole list, and the two passes below split it without overlap, so each
  // animal is written once. With A and D outside and B and C inside, the list A, B, C, D is
  // written as C, B, D, A.
  out.u16(static_cast<std::uint16_t>(units.animals.size()));
  // Those inside an item first, so their items take them in before the
  // others stand around them.
  for (bool inside : {true, false})
    for (auto a = units.animals.rbegin(); a != units.animals.rend(); ++a)
      if (a->inside_item() == inside) a->write(out);
}

void ZooFile::write_staff(ZooFileOut& out, const Zoo& zoo) {
  const ZooFileUnitLists units = units_for_file(zoo);
  out.u16(static_cast<std::uint16_t>(units.staff.size()));
  for (auto s = units.staff.rbegin(); s != units.staff.rend(); ++s) s->write(out);
}

void ZooFile::write_visitors(ZooFileOut& out, const Zoo& zoo) {
  ZooFileUnitLists units = units_for_file(zoo);
  // From the last visitor to the first, each party by its leader.
  std::vector<const std::vector<std::int32_t>*> leaders(units.visitors.size(), nullptr);
  // Files each party under the index of its first member. The pointers refer into units.parties,
  // which must not change until the loop below is done.
  for (const std::vector<std::int32_t>& party : units.parties)
    if (!party.empty()) leaders[static_cast<std::size_t>(party.front())] = &party;
  // With parties {0, 2} and {3, 1}, the order is 3, 1, 0, 2 with markers 1, 2, 1, 2. An index that
  // leads no party is skipped, as its visitor is written along with its leader; a visitor on its
  // own therefore needs a party of one.
  for (auto i = static_cast<std::int32_t>(units.visitors.size()) - 1; i >= 0; --i) {
    const std::vector<std::int32_t>* party = leaders[static_cast<std::size_t>(i)];
    if (!party) continue;
    for (std::size_t m = 0; m < party->size(); ++m) {
      VisitorEntry& v = units.visitors[static_cast<std::size_t>((*party)[m])];
      v.marker = m == 0 ? 1 : 2;
      v.write(out);
    }
  }
  // Ends the section in place of a count at its start, which animals and staff have.
  out.u16(0);
}

namespace {

// A record the version cannot place: version 1 needs its subspecies, versions
// 2 to 6 the model as well; later versions take both as at least 1.
bool animal_missing(const AnimalEntry& a, int version) {
  if (version >= 7) return false;
  if (species_res.find_subspecies(a.subspecies) == 0) return true;
  // Any gender other than 'F' is looked up as male.
  return version >= 2 && model_species_res.find_by_name(a.model_name, a.gender == 'F' ? 'F' : 'M') == 0;
}

void read_animals_as(ZooFileIn& in, Zoo& zoo, int version) {
  const std::uint16_t n = in.u16();
  if (!in.need(n, AnimalEntry::file_size(version))) return;
  for (std::uint16_t i = 0; i < n && !in.damaged(); ++i) {
    AnimalEntry a;
    a.read(in, version);
    // Checked again after the read, so that a half-filled entry is not added to the zoo.
    if (in.damaged()) return;
    note_subspecies(in, a.subspecies);
    // An animal left out does not disturb the rest: its record has been read in full, and the next
    // one starts where it should.
    if (zoo.in_map(a.x, a.y) && !animal_missing(a, version)) add_animal_from_file(zoo, a);
  }
}

void read_staff_as(ZooFileIn& in, Zoo& zoo, int version) {
  const std::uint16_t n = in.u16();
  if (!in.need(n, StaffEntry::file_size(version))) return;
  for (std::uint16_t i = 0; i < n && !in.damaged(); ++i) {
    StaffEntry s;
    s.read(in, version);
    if (in.damaged()) return;
    const std::int32_t type = human_res.find(s.human_type);
    if (type == 0 && s.human_type[0]) in.note_unknown("human type", s.human_type);
    if (s.model[0] && model_human_res.find(s.model) == 0) in.note_unknown("human model", s.model);
    // Staff kinds only: nobody is made for no type, a visitor or the player character.
    if (type < HUMAN_FIRST_STAFF || type > HUMAN_LAST_STAFF || !zoo.in_map(s.x, s.y)) continue;
    add_staff_from_file(zoo, s, static_cast<std::int16_t>(type));
  }
}

void read_visitors_as(ZooFileIn& in, Zoo& zoo, int version) {
  // The visitor of the record before, whose party a member joins; none after
  // a visitor left out or once the party is full.
  std::int16_t companion = 0;
  while (!in.damaged()) {
    const std::uint16_t marker = in.u16();
    // 0 ends the section, and so does any marker but 1 and 2: the sections
    // after it are read on from there.
    if (marker != 1 && marker != 2) return;
    VisitorEntry v;
    v.marker = marker;
    v.read(in, version);
    if (in.damaged()) return;
    // Only noted: a visitor with an unknown model is still added.
    if (v.model[0] && model_human_res.find(v.model) == 0) in.note_unknown("human model", v.model);
    if (!zoo.in_map(v.x, v.y)) {
      companion = 0;
      continue;
    }
    // Marker 1 passes 0 and so starts a new party. When the returned party size reaches 4,
    // companion goes back to 0, and a further record with marker 2 is passed 0 as well instead of
    // joining the full party.
    const AddedVisitor added = add_visitor_from_file(zoo, v, marker == 2 ? companion : 0);
    companion = added.party_size < PARTY_SIZE ? added.unit_id : 0;
  }
}

}  // namespace

void ZooFile::read_animals(ZooFileIn& in, Zoo& zoo) { read_animals_as(in, zoo, 24); }
// Each number is the first version of a layout and stands for those up to the next reader: 2
// serves 2 to 6, 11 serves 11 to 17 and 18 serves 18 to 22. A new version test in AnimalEntry may
// need a reader of its own here.
void ZooFile::read_animals_v1(ZooFileIn& in, Zoo& zoo) { read_animals_as(in, zoo, 1); }
void ZooFile::read_animals_v2(ZooFileIn& in, Zoo& zoo) { read_animals_as(in, zoo, 2); }
void ZooFile::read_animals_v7(ZooFileIn& in, Zoo& zoo) { read_animals_as(in, zoo, 7); }
void ZooFile::read_animals_v9(ZooFileIn& in, Zoo& zoo) { read_animals_as(in, zoo, 9); }
void ZooFile::read_animals_v10(ZooFileIn& in, Zoo& zoo) { read_animals_as(in, zoo, 10); }
void ZooFile::read_animals_v11(ZooFileIn& in, Zoo& zoo) { read_animals_as(in, zoo, 11); }
void ZooFile::read_animals_v18(ZooFileIn& in, Zoo& zoo) { read_animals_as(in, zoo, 18); }
void ZooFile::read_animals_v23(ZooFileIn& in, Zoo& zoo) { read_animals_as(in, zoo, 23); }

// The staff record has no version test above 23, so 23 already gives the layout that write
// produces.
void ZooFile::read_staff(ZooFileIn& in, Zoo& zoo) { read_staff_as(in, zoo, 23); }
void ZooFile::read_staff_v1(ZooFileIn& in, Zoo& zoo) { read_staff_as(in, zoo, 1); }
void ZooFile::read_staff_v2(ZooFileIn& in, Zoo& zoo) { read_staff_as(in, zoo, 2); }
void ZooFile::read_staff_v3(ZooFileIn& in, Zoo& zoo) { read_staff_as(in, zoo, 3); }
void ZooFile::read_staff_v8(ZooFileIn& in, Zoo& zoo) { read_staff_as(in, zoo, 8); }
void ZooFile::read_staff_v15(ZooFileIn& in, Zoo& zoo) { read_staff_as(in, zoo, 15); }
void ZooFile::read_staff_v17(ZooFileIn& in, Zoo& zoo) { read_staff_as(in, zoo, 17); }
void ZooFile::read_staff_v18(ZooFileIn& in, Zoo& zoo) { read_staff_as(in, zoo, 18); }

void ZooFile::read_visitors(ZooFileIn& in, Zoo& zoo) { read_visitors_as(in, zoo, 23); }
// Here 1 serves versions 1 and 2, as visitor records change first at 3; 12 serves 12 to 17 and 18
// serves 18 to 20.
void ZooFile::read_visitors_v1(ZooFileIn& in, Zoo& zoo) { read_visitors_as(in, zoo, 1); }
void ZooFile::read_visitors_v3(ZooFileIn& in, Zoo& zoo) { read_visitors_as(in, zoo, 3); }
void ZooFile::read_visitors_v8(ZooFileIn& in, Zoo& zoo) { read_visitors_as(in, zoo, 8); }
void ZooFile::read_visitors_v12(ZooFileIn& in, Zoo& zoo) { read_visitors_as(in, zoo, 12); }
void ZooFile::read_visitors_v18(ZooFileIn& in, Zoo& zoo) { read_visitors_as(in, zoo, 18); }
void ZooFile::read_visitors_v21(ZooFileIn& in, Zoo& zoo) { read_visitors_as(in, zoo, 21); }
void ZooFile::read_visitors_v22(ZooFileIn& in, Zoo& zoo) { read_visitors_as(in, zoo, 22); }
