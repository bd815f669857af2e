// The stored person record (human_snapshot.h): capture, apply, and its
// zoo-map form.
#include "game/people/human_snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/data/country_res.h"
#include "game/data/disease_res.h"
#include "game/data/education_res.h"
#include "game/data/goods_res.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/objects/item_res.h"
#include "game/people/job_applicants.h"
#include "game/people/staff_kinds.h"
#include "game/units/unit_name_res.h"
#include "game/zoo/zoo_file_io.h"

namespace {

// A letter's place in this array is the subject kind: write indexes it by kind and read_research
// turns the position back into one. Reordering it would change the meaning of stored records.
constexpr char SUBJECT_LETTERS[] = {'A', 'C', 'E', 'G', 'I'};
constexpr int SUBJECT_KINDS = 5;
// Special answers of the firm's research_progress, outside the range 0 to 100 and compared exactly
// in complete_research.
constexpr float NOT_IN_GAME = -2.0f, NO_RESEARCH_NEEDED = 101.0f;
constexpr std::int16_t PLAYER_CHARACTER = 11;
// A stored keeper always comes back fed to the full.
constexpr float STORED_FEEDING = 100.0f;

// A subject's name as the record stores it: the table's identifying text.
const char* subject_name(std::uint8_t kind, std::int16_t id) {
  // Storing text lets subject_id look the subject up again on reading, so its number may differ by
  // then. An id outside its table gives an empty text, which is read back as 0.
  switch (kind) {
    case RESEARCH_SUBSPECIES:
      return id >= 1 && id <= species_res.subspecies_count() ? species_res.subspecies(id).code : "";
    case RESEARCH_DISEASE:
      return id >= 1 && id <= disease_res.count() ? disease_res.record(static_cast<std::uint8_t>(id)).code : "";
    case RESEARCH_EDUCATION:
      return id >= 1 && id <= education_res.count() ? education_res.record(id).code : "";
    case RESEARCH_GOODS:
      return id >= 1 && id <= goods_res.count() ? goods_res.record(id).code : "";
    case RESEARCH_ITEM:
      return id >= 1 && id <= item_res.count() ? item_res[id].name : "";
    default:
      return "";
  }
}

// The table's number of the name; 0 when it is not there.
std::int32_t subject_id(std::uint8_t kind, const char* text) {
  if (!text[0]) return 0;
  switch (kind) {
    case RESEARCH_SUBSPECIES: return species_res.find_subspecies(text);
    case RESEARCH_DISEASE: return disease_res.find(text);
    case RESEARCH_EDUCATION: return education_res.find(text);
    case RESEARCH_GOODS: return goods_res.find(text);
    case RESEARCH_ITEM: return item_res.find(text);
    default: return 0;
  }
}

// A stored value: a number, else 0.
float finite(float v) { return std::isfinite(v) ? v : 0.0f; }
// finite comes first because clamp would let NaN through. 150 becomes 100 and -5 becomes 0, but
// infinity becomes 0 and not 100.
float percent(float v) { return std::clamp(finite(v), 0.0f, 100.0f); }

// A stored name record: 0 stays none; past the table it is the last record.
std::int16_t name_record(std::int16_t n) {
  return static_cast<std::int16_t>(std::clamp<int>(n, 0, unit_name_res.count()));
}

bool has_subject(const std::vector<ResearchProject>& list, std::uint8_t kind, std::int16_t id) {
  return std::any_of(list.begin(), list.end(),
                     [&](const ResearchProject& p) { return p.subject_kind == kind && p.subject_id == id; });
}

}  // namespace

// Puts every field back to its default, unlike release, which empties just the name and the
// research list.
void HumanSnapshot::clear() { *this = HumanSnapshot{}; }

void HumanSnapshot::init(std::int16_t type_of_person, char gender_letter, std::int16_t model_record,
                         std::int16_t variant_2) {
  // Sets these four fields and leaves the others as they were.
  person_type = type_of_person;
  gender = gender_letter;
  model = model_record;
  variant2 = variant_2;
}

void HumanSnapshot::set_name(const char* text) { name.assign(text ? text : ""); }

void HumanSnapshot::release() {
  research.clear();
  research.shrink_to_fit();
  name.clear();
}

void HumanSnapshot::recapture(UnitStaff& person) {
  // Must be emptied first: the name is filled again only for a person with a custom name, and an
  // old one would otherwise stay and be applied later.
  name.clear();
  person_type = person.human_type();
  model = person.look.model;
  variant2 = person.look.variant2;
  gender = person.gender;
  first_name = person.first_name;
  last_name = person.last_name;
  country = person.country;
  diligence = person.diligence;
  target_morale = person.target_morale;
  morale = person.morale;
  salary = person.salary;
  if (person.custom_name && person.custom_name[0]) set_name(person.display_name());
  // -1 has all bits set, so apply_to_unit can mask it with the flag to get the flag itself, and 0
  // to get nothing.
  low_morale = (person.staff_flags & UnitStaff::FLAG_LOW_MORALE) ? -1 : 0;
  // Only the fields of the person's own job are taken. The skills of other jobs, and the research
  // list for anyone but a manager, keep what the record held before.
  if (UnitManager* m = person.as_manager()) {
    management = m->management;
    knowledge = m->knowledge;
    research = m->projects;
  }
  if (UnitZooKeeper* k = person.as_zoo_keeper()) {
    subdue = k->subdue;
    care = k->care;
    feeding = k->feeding;
    curing = k->curing;
  }
  if (UnitTourGuide* g = person.as_tour_guide()) communication = g->communication;
  if (UnitMaintenance* w = person.as_maintenance()) technical = w->technical;
  if (UnitGroundsKeeper* w = person.as_grounds_keeper()) cleaning = w->cleaning;
}

void HumanSnapshot::apply_to_unit(UnitStaff& person) const {
  // A record without a model leaves the person's look alone, just as a gender other than M or F
  // leaves theirs.
  if (model > 0) person.look.model = model;
  if (model > 0) person.look.variant2 = variant2;
  if (gender == 'M' || gender == 'F') person.gender = gender;
  person.first_name = first_name;
  person.last_name = last_name;
  person.country = country;
  apply_values(person);
  // Clears the low-morale bit and then sets it from the record; the person's other staff flags
  // pass through unchanged.
  person.staff_flags = static_cast<std::uint8_t>((person.staff_flags & ~UnitStaff::FLAG_LOW_MORALE) |
                                                 (low_morale & UnitStaff::FLAG_LOW_MORALE));
  if (UnitManager* m = person.as_manager())
    if (!research.empty()) m->projects = research;
}

void HumanSnapshot::apply_values(UnitStaff& person) const {
  // An empty name leaves the person's own in place, while the figures below are always
  // overwritten.
  if (!name.empty()) person.set_name(name.c_str());
  person.diligence = diligence;
  person.target_morale = target_morale;
  person.morale = morale;
  person.salary = salary;
  if (UnitManager* m = person.as_manager()) {
    m->management = management;
    m->knowledge = knowledge;
  }
  if (UnitZooKeeper* k = person.as_zoo_keeper()) {
    k->subdue = subdue;
    k->care = care;
    k->feeding = feeding;
    k->curing = curing;
  }
  if (UnitTourGuide* g = person.as_tour_guide()) g->communication = communication;
  if (UnitMaintenance* w = person.as_maintenance()) w->technical = technical;
  if (UnitGroundsKeeper* w = person.as_grounds_keeper()) w->cleaning = cleaning;
}

// The order of the reads is the order in the file: four general values, then the nine skills.
// Salary is only made finite, so unlike the rest it has no range. The stored feeding is kept here,
// whereas read_body replaces it.
void HumanSnapshot::read_values(ZooFileIn& in) {
  diligence = percent(in.f32());
  target_morale = percent(in.f32());
  morale = percent(in.f32());
  salary = finite(in.f32());
  for (float* v : {&management, &knowledge, &subdue, &care, &feeding, &curing, &communication, &technical,
                   &cleaning})
    *v = percent(in.f32());
}

// Field order and widths must match read_body with names, since the record carries no field marks.
void HumanSnapshot::write(ZooFileOut& out) const {
  out.name(name.c_str(), NAME_SIZE);
  out.i16(first_name);
  out.i16(last_name);
  out.i16(country);
  for (float v : {diligence, target_morale, morale, salary}) out.f32(v);
  // read_body takes this byte as a signed one, so 0xFF comes back as -1.
  out.u8(low_morale ? 0xFF : 0);
  for (float v : {management, knowledge, subdue, care, feeding, curing, communication, technical, cleaning})
    out.f32(v);
  // Only the kinds the record has a letter for; the count says how many.
  std::int16_t n = 0;
  for (const ResearchProject& p : research) n += p.subject_kind < SUBJECT_KINDS ? 1 : 0;
  out.i16(n);
  for (const ResearchProject& p : research) {
    // Must be the same test as in the count above: kinds 0, 2 and 7 are counted as 2, and writing
    // the third would put the reader out of step. It also keeps the index within the letters.
    if (p.subject_kind >= SUBJECT_KINDS) continue;
    out.u8(static_cast<std::uint8_t>(SUBJECT_LETTERS[p.subject_kind]));
    out.name(subject_name(p.subject_kind, p.subject_id), SUBJECT_NAME_SIZE);
    out.f32(p.progress);
    out.f32(p.funding);
    out.u8(p.active ? 1 : 0);
  }
}

void HumanSnapshot::read(ZooFileIn& in) { read_body(in, true); }
// The form without the two name numbers and the country; on reading it those three fields keep
// what they held.
void HumanSnapshot::read_old(ZooFileIn& in) { read_body(in, false); }

void HumanSnapshot::read_body(ZooFileIn& in, bool with_names) {
  char text[NAME_SIZE];
  in.name(text, NAME_SIZE);
  // A record without a custom name leaves the present name standing, so a reused object has to be
  // cleared beforehand.
  if (text[0]) set_name(text);
  if (with_names) {
    first_name = name_record(in.i16());
    last_name = name_record(in.i16());
    country = static_cast<std::int16_t>(std::clamp<int>(in.i16(), 0, country_res.count()));
  }
  diligence = percent(in.f32());
  target_morale = percent(in.f32());
  morale = percent(in.f32());
  salary = finite(in.f32());
  low_morale = static_cast<std::int8_t>(in.u8());
  for (float* v : {&management, &knowledge, &subdue, &care, &feeding, &curing, &communication, &technical,
                   &cleaning})
    *v = percent(in.f32());
  // The stored value had to be read above all the same, to keep the place in the stream.
  feeding = STORED_FEEDING;
  read_research(in);
  if (!in.damaged()) complete_research();
}

void HumanSnapshot::read_research(ZooFileIn& in) {
  research.clear();
  const std::int16_t n = in.i16();
  if (n < 0) return in.fail("a negative research count");
  // Checks the space for all entries before the loop, so a count too large for the data stops here
  // and not halfway through.
  if (!in.need(static_cast<std::uint64_t>(n), PROJECT_SIZE)) return;
  for (std::int16_t i = 0; i < n && !in.damaged(); ++i) {
    const char letter = static_cast<char>(in.u8());
    char subject[SUBJECT_NAME_SIZE];
    in.name(subject, SUBJECT_NAME_SIZE);
    ResearchProject p;
    p.progress = percent(in.f32());
    p.funding = finite(in.f32());
    p.active = in.u8() ? 1 : 0;
    const char* at = std::find(std::begin(SUBJECT_LETTERS), std::end(SUBJECT_LETTERS), letter);
    // Tested only after the whole entry has been read: an unknown letter drops this project, and
    // the next one still starts at the right byte.
    if (at == std::end(SUBJECT_LETTERS)) continue;
    p.subject_kind = static_cast<std::uint8_t>(at - std::begin(SUBJECT_LETTERS));
    // A subject not found becomes id 0 and stays in the list; complete_research then asks the firm
    // about it like any other.
    p.subject_id = static_cast<std::int16_t>(std::max<std::int32_t>(subject_id(p.subject_kind, subject), 0));
    // The record holds no update time, so the project counts from the present minute.
    p.last_update = calendar.minutes;
    research.push_back(p);
  }
}

// Stored subjects gone from this game or needing no research are dropped;
// every subject a new hire of the kind would bring is added. The player's
// company (group 1) and its first firm decide, whichever zoo is read.
void HumanSnapshot::complete_research() {
  Group* group = group_array.is_free(1) ? nullptr : group_array.get(1);
  Firm* firm = group ? group->firm(1) : nullptr;
  // Without a firm there is nothing to compare with, and the list stays as it was read.
  if (!firm) return;
  // Runs backwards so that an erase moves only entries already checked: of three, erasing index 1
  // shifts the old index 2 down, and index 0 comes next. The signed index lets an empty list start
  // at -1 and skip the loop.
  for (auto i = static_cast<std::ptrdiff_t>(research.size()) - 1; i >= 0; --i) {
    const ResearchProject& p = research[static_cast<std::size_t>(i)];
    const float state = firm->research_progress(p.subject_kind, p.subject_id);
    if (state == NOT_IN_GAME || state == NO_RESEARCH_NEEDED) research.erase(research.begin() + i);
  }
  // The player character gets its subjects from the zoo keepers' pool.
  JobApplicants* pool = firm->applicant_pool(person_type == PLAYER_CHARACTER ? static_cast<decltype(person_type)>(PERSON_ZOO_KEEPER) : person_type);
  const JobApplicant* first = pool ? pool->get(1) : nullptr;
  if (!first) return;
  for (const ResearchEntry& e : first->research) {
    const auto kind = static_cast<std::uint8_t>(e.kind);
    const auto id = static_cast<std::int16_t>(e.number);
    // A subject already in the list keeps its stored progress and funding; a missing one is added
    // with the defaults of a new project.
    if (has_subject(research, kind, id)) continue;
    ResearchProject p;
    p.subject_kind = kind;
    p.subject_id = id;
    research.push_back(p);
  }
}
