// Research projects (research_project.h): the subject's table values, the
// hourly step and the stored record.
#include "game/people/research_project.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/byte_order.h"
#include "game/data/disease_res.h"
#include "game/data/education_res.h"
#include "game/data/goods_res.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/booking.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/research.h"
#include "game/objects/item_res.h"
#include "game/screens/animal/add_item_visitor_panel.h"
#include "game/messages/post_message.h"
#include "game/people/unit_manager.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

using namespace byte_order;

namespace {

constexpr int CATEGORY_RESEARCH = 4;
// Finishing a subspecies in scenario 5 adds no animal; from 6 on finish() tries to.
constexpr int SPECIES_RESEARCH_ADDS_ANIMAL_FROM = 6;  // scenario number

// The research values of a subject's record: speed, lowest and highest cost.
struct SubjectValues {
  float speed = 0.0f, cost_min = 0.0f, cost_max = 0.0f;
  float multiplier = 0.0f;  // the kind's [UMANAGER] factor
};

// An unknown kind or an id outside its table gives all zeros. Callers lean on that instead of
// checking ranges: speed 0 makes researchable() false, and a highest cost of 0 makes hourly_gain
// return 0. Each id is compared with its table's count before it is narrowed.
SubjectValues values_of(std::int32_t kind, std::int32_t id) {
  const ManagerSettings& m = unit_constants.manager;
  if (id < 1) return {};
  switch (kind) {
    case RESEARCH_SUBSPECIES: {
      if (id > species_res.subspecies_count()) return {};
      const Subspecies& s = species_res.subspecies(static_cast<std::int16_t>(id));
      return {s.research_speed, s.research_cost_min, s.research_cost_max, m.rsrchspa};
    }
    case RESEARCH_DISEASE: {
      // The record number is a byte, so 256 would wrap to 0 without the second test.
      if (id > disease_res.count() || id > 255) return {};
      const auto& d = disease_res.record(static_cast<std::uint8_t>(id));
      return {d.research_speed, d.research_cost_min, d.research_cost_max, m.rsrchspc};
    }
    case RESEARCH_EDUCATION: {
      if (id > education_res.count()) return {};
      const auto& e = education_res.record(static_cast<std::int16_t>(id));
      return {e.research_speed, e.research_cost_min, e.research_cost_max, m.rsrchspe};
    }
    case RESEARCH_GOODS: {
      if (id > goods_res.count()) return {};
      const auto& g = goods_res.record(static_cast<std::int16_t>(id));
      return {g.research_speed, g.research_cost_min, g.research_cost_max, m.rsrchspg};
    }
    case RESEARCH_ITEM: {
      if (id > item_res.count()) return {};
      const ItemType& t = item_res[id];
      return {t.research_speed, t.research_min, t.research_max, m.rsrchspi};
    }
    default:
      return {};
  }
}

// The hourly gain of a full hour: weight x factor x funding / speed.
float hourly_gain(const ResearchSubject& subject, const UnitManager& manager, float money) {
  // Funding counts as a share of the subject's highest cost. With weight 1, factor 10, funding 500
  // and a highest cost of 1000 the gain is 5 points of progress an hour. A zero cost is caught
  // before the division.
  const float divisor = subject.max_funding();
  if (divisor <= 0.0f) return 0.0f;
  return manager.research_weight() * subject.research_factor() * money / divisor;
}

}  // namespace

const char* ResearchSubject::name_key() const {
  // The lookup takes a 16-bit id, so a larger one is refused before the cast can wrap it.
  if (id < 1 || id > 0x7FFF || kind < RESEARCH_SUBSPECIES || kind > RESEARCH_ITEM) return "";
  return research_subject_name(static_cast<std::uint8_t>(kind), static_cast<std::int16_t>(id));
}

// Diseases share one picture. An item of class 5 uses its own name and other items the name of
// their kind, so several items can show the same picture; the remaining kinds go to the shared
// lookup.
const char* ResearchSubject::picture_name() const {
  if (kind == RESEARCH_DISEASE) return id >= 1 && id <= disease_res.count() ? "disease" : "";
  if (kind == RESEARCH_ITEM) {
    if (id < 1 || id > item_res.count()) return "";
    const ItemType& t = item_res[id];
    if (t.item_class == 5) return t.name;
    return t.kind >= 0 && t.kind < static_cast<int>(item_res.kinds.size()) ? item_res.kinds[std::size_t(t.kind)].name
                                                                          : "";
  }
  if (id < 1 || id > 0x7FFF || kind < RESEARCH_SUBSPECIES || kind > RESEARCH_ITEM) return "";
  return research_subject_picture(static_cast<std::uint8_t>(kind), static_cast<std::int16_t>(id));
}

// A missing record and an empty text both give null, unlike name_key and picture_name, which give
// "". The text belongs to its table, not to the caller.
const char* ResearchSubject::description() const {
  const char* text = nullptr;
  if (id >= 1) {
    switch (kind) {
      case RESEARCH_SUBSPECIES:
        if (id <= species_res.subspecies_count()) text = species_res.subspecies(static_cast<std::int16_t>(id)).description;
        break;
      case RESEARCH_DISEASE:
        if (id <= disease_res.count() && id <= 255) text = disease_res.record(static_cast<std::uint8_t>(id)).text.c_str();
        break;
      case RESEARCH_EDUCATION:
        if (id <= education_res.count()) text = education_res.record(static_cast<std::int16_t>(id)).description;
        break;
      case RESEARCH_GOODS:
        if (id <= goods_res.count()) text = goods_res.record(static_cast<std::int16_t>(id)).description;
        break;
      case RESEARCH_ITEM:
        if (id <= item_res.count()) text = item_res[id].description.c_str();
        break;
      default:
        break;
    }
  }
  return text && text[0] ? text : nullptr;
}

float ResearchSubject::research_factor() const {
  const SubjectValues v = values_of(kind, id);
  return v.multiplier * v.speed;
}
float ResearchSubject::max_funding() const { return values_of(kind, id).cost_max; }
float ResearchSubject::min_funding() const { return values_of(kind, id).cost_min; }
bool ResearchSubject::researchable() const { return values_of(kind, id).speed > 0.0f; }

// Progress is left alone, so a project stopped at 40 goes on from 40; clear() is what resets it.
// Setting last_update to now keeps the time before the start from counting.
void ResearchProject::start(float money) {
  active = 1;
  funding = money;
  last_update = calendar.minutes;
}

void ResearchProject::clear() {
  active = 0;
  progress = 0.0f;
  funding = 0.0f;
  last_update = calendar.minutes;
}

float ResearchProject::minutes_to_complete(const UnitManager& manager, float money) const {
  const float gain = hourly_gain(subject(), manager, money);
  // This is the time for all 100 points, whatever progress has been made: a gain of 4 an hour
  // gives 1500 minutes. A result of 0 means it would never finish, not that it is done.
  return gain > 0.0f ? 100.0f / gain * 60.0f : 0.0f;
}

// Charges for the progress actually made. With funding 1000, a gain of 5 costs 50; at progress 98
// the same gain is cut to the 2 points left and costs 20.
void ResearchProject::advance(UnitManager& manager) {
  Zoo* zoo = manager.zoo();
  Group* group = zoo ? zoo->group() : nullptr;
  // A second call in the same minute does nothing. A null group also stands for a null zoo, which
  // the booking and finish() rely on.
  if (!active || is_complete() || last_update == calendar.minutes || !group) return;
  // Half an hour counts as 0.5, but a gap of three hours still counts as 1, so longer gaps between
  // calls lose progress.
  const float hours = std::min(calendar.minutes_since(last_update) / 60.0f, 1.0f);
  const float gain = hourly_gain(subject(), manager, funding) * hours;
  const float before = progress;
  float cost = 0.0f;
  if (progress + gain <= 100.0f) {
    cost = gain / 100.0f * funding;
    progress += gain;
  } else {
    cost = (100.0f - progress) / 100.0f * funding;
    progress = 100.0f;
  }
  // Without the cash the whole step is undone and nothing is booked. last_update stays as it was,
  // so the unpaid time counts again at the next call, up to the one-hour cap.
  if (group->cash() < cost) {
    progress = before;
    return;
  }
  if (cost > 0.0f)
    book_in_firm_and_group(zoo->firm(), group, [cost](auto& books) { books.add_expense(CATEGORY_RESEARCH, cost); });
  // Later calls stop at the is_complete() test above, so the finishing is not repeated unless
  // progress is reset.
  if (is_complete()) finish(manager);
  last_update = calendar.minutes;
}

// The manager must be in a zoo with a group, as advance() has checked; the firm may be null, and
// then no message or queue entry is made.
void ResearchProject::finish(UnitManager& manager) {
  Zoo* zoo = manager.zoo();
  Firm* firm = zoo->firm();
  bool animal_added = false;
  if (subject_kind == RESEARCH_SUBSPECIES && game.scenario_number >= SPECIES_RESEARCH_ADDS_ANIMAL_FROM &&
      subject_id >= 1 && subject_id <= species_res.subspecies_count()) {
    const auto species = static_cast<std::int16_t>(subject_id);
    // The career's animal profile gets a new adult of the subspecies.
    animal_added = animal_profile.add_adult(species, animal_profile.choose_sex(species)) != 0;
    if (animal_added)
      zoo->group()->add_to_balance(ACCOUNT_ASSETS, species_res.subspecies(species).price);
  }
  const std::int16_t type = manager.person_type();
  const char* kind_name = type >= 1 && type <= human_res.count() ? human_res.record(type).name : "";
  if (firm) {
    post_message_to(animal_added ? MESSAGE_RESEARCH_ANIMAL : MESSAGE_RESEARCH_DONE, manager.id, firm->id(),
                    {subject().name_key(), kind_name, manager.display_name()});
    // The 1-based index comes from this object's address, so it must be an element of
    // manager.projects and not a copy: the third project gives 3.
    const auto index = static_cast<std::int16_t>(this - manager.projects.data() + 1);
    firm->queue_research_done(manager.id, index, animal_added ? 1 : 0);
  }
  // The open catalogue lists the new item at once.
  if (subject_kind == RESEARCH_ITEM && add_item_visitor_panel.is_open()) add_item_visitor_panel.fill_list(0);
}

// The record takes 21 bytes, the last being active at offset 20. The offsets must stay the same as
// in read().
void ResearchProject::write(std::uint8_t* out) const {
  put_i32(out, subject_kind);
  put_i32(out + 4, subject_id);
  put_f32(out + 8, progress);
  put_f32(out + 12, funding);
  put_f32(out + 16, last_update);
  out[20] = active;
}

// The fields are overwritten even when the result is false, so a refused record must not be used.
bool ResearchProject::read(const std::uint8_t* in) {
  subject_kind = get_i32(in);
  subject_id = get_i32(in + 4);
  progress = get_f32(in + 8);
  funding = get_f32(in + 12);
  last_update = get_f32(in + 16);
  active = in[20];
  // Not-a-number would fail the comparisons in advance(), the cash test included, so such a record
  // is refused here.
  return std::isfinite(progress) && std::isfinite(funding) && std::isfinite(last_update);
}
