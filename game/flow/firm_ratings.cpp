// The firm's ratings: the cached components, each worked out again when a
// change in the zoo marked it dirty, the zoo rating that mixes them, and the
// means the owning group keeps of each over its firms.
#include <algorithm>
#include <cassert>
#include <vector>

#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/group.h"
#include "game/flow/research.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/item_list_watch.h"
#include "game/zoo/zoo.h"

namespace {

// Item kinds the ratings read: the kind flag of rated items (facilities and
// decorations), rubbish and droppings.
constexpr std::uint8_t KIND_RATED = 0x02;
constexpr std::int16_t KIND_DROPPINGS = 62, KIND_RUBBISH = 63;
// The ninth developer override stands for the visitors' criticism.
constexpr int OVERRIDE_CRITICISM = 8;

float clamp_rating(float value) { return std::clamp(value, 0.0f, 100.0f); }

// The kinds-available quotient; with nothing available it is 1.
float kinds_quotient(std::int32_t shown, std::int32_t available) {
  if (available <= 0) return 1.0f;
  // Capped because the kinds shown can outnumber those on offer. Showing 3 of 12 gives 0.25.
  return std::min(1.0f, static_cast<float>(shown) / static_cast<float>(available));
}

// An animal performing in an animal theater is not counted for happiness
// and reputation.
bool in_theater(const UnitAnimal& animal) {
  if (animal.inside_item == 0) return false;
  const Item* item = item_array.get(animal.inside_item);
  return item && item->item_type().kind == ItemAnimalTheater::KIND;
}

bool rated(const Item& item) { return (item.kind_info().flags & KIND_RATED) != 0; }

// Sorts the caller's vector and leaves its tail unspecified, so the vector is good for nothing but
// this count afterwards. The values 4, 2, 4 give 2.
std::int32_t count_distinct(std::vector<std::int16_t>& values) {
  std::sort(values.begin(), values.end());
  return static_cast<std::int32_t>(std::unique(values.begin(), values.end()) - values.begin());
}

// Rubbish and droppings among the items of both of the zoo's lists, in one pass.
struct Dirt {
  std::int32_t rubbish = 0, droppings = 0;
};
Dirt count_dirt_afresh(const Zoo& zoo) {
  Dirt dirt;
  for (const bool list : {true, false})
    for (std::int32_t n = 1; n <= zoo.item_count(list); ++n) {
      const Item* item = zoo.item(n, list);
      if (!item) continue;
      const std::int16_t kind = item->item_type().kind;
      dirt.rubbish += kind == KIND_RUBBISH;
      dirt.droppings += kind == KIND_DROPPINGS;
    }
  return dirt;
}

// The last count, for one zoo at a time, kept while the zoo's item lists
// stand still (game/zoo/item_list_watch.h): the visitors' rules ask for it
// many times a tick.
Dirt count_dirt(const Zoo& zoo) {
  // One cache serves all callers, so asking about two zoos in turn counts each time. The null
  // address matches no zoo, which makes the first call count.
  static const Zoo* counted_zoo = nullptr;
  static std::uint32_t counted_epoch = 0;
  static Dirt counted;
  // Whatever adds or removes an item has to move the epoch, or the old count would be returned
  // here.
  if (counted_zoo == &zoo && counted_epoch == item_list_watch_epoch) {
#ifndef NDEBUG
    // A change the watch missed would show here in the checked builds.
    const Dirt fresh = count_dirt_afresh(zoo);
    assert(fresh.rubbish == counted.rubbish && fresh.droppings == counted.droppings);
#endif
    return counted;
  }
  counted = count_dirt_afresh(zoo);
  counted_zoo = &zoo;
  counted_epoch = item_list_watch_epoch;
  return counted;
}

// The rated items of the zoo's main list and their distinct kinds.
struct RatedItems {
  std::int32_t items = 0, kinds = 0;
};
RatedItems count_rated_items(const Zoo& zoo) {
  RatedItems out;
  // The extra byte lets kind numbers up to and including kind_count() serve as indexes directly.
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(item_res.kind_count()) + 1, 0);
  std::vector<std::int16_t> others;  // kinds outside the table, if any
  for (std::int32_t n = 1; n <= zoo.item_count(true); ++n) {
    const Item* item = zoo.item(n, true);
    if (!item || !rated(*item)) continue;
    ++out.items;
    const std::int16_t kind = item->item_type().kind;
    // A kind without a flag in the table is collected instead and counted once after the loop.
    if (kind < 0 || static_cast<std::size_t>(kind) >= seen.size()) {
      others.push_back(kind);
    } else if (!seen[static_cast<std::size_t>(kind)]) {
      seen[static_cast<std::size_t>(kind)] = 1;
      ++out.kinds;
    }
  }
  out.kinds += count_distinct(others);
  return out;
}

}  // namespace

void Firm::init_ratings() {
  zoo_rating_ = happiness_ = reputation_ = variety_ = 0.0f;
  facility_variety_ = decor_ = hygiene_ = fee_rating_ = 0.0f;
  leaving_satisfaction_ = opinion_level_ = raw_awareness_ = visitor_satisfaction_ = 0.0f;
  satisfaction_leavers_ = 0;
  // With every bit set, the zeros above are not taken for worked-out ratings: the first request
  // for each works it out.
  dirty_ = DIRTY_ALL;
  admission_fee_ = firm_constants.standard_fee;
}

// Maps a series to the member holding its latest value, or null for a series that has none here. A
// new rating kept in a member needs a case of its own, otherwise store_rating would fill its
// series and leave the member as it was.
float* Firm::rating_field(int series) {
  switch (series) {
    case FIRM_SERIES_ZOO_RATING: return &zoo_rating_;
    case FIRM_SERIES_HAPPINESS: return &happiness_;
    case FIRM_SERIES_REPUTATION: return &reputation_;
    case FIRM_SERIES_VARIETY: return &variety_;
    case FIRM_SERIES_FACILITY_VARIETY: return &facility_variety_;
    case FIRM_SERIES_DECOR: return &decor_;
    case FIRM_SERIES_HYGIENE: return &hygiene_;
    case FIRM_SERIES_FEE_RATING: return &fee_rating_;
    case FIRM_SERIES_VISITOR_SATISFACTION: return &visitor_satisfaction_;
    case FIRM_SERIES_OPINION: return &opinion_level_;
    default: return nullptr;
  }
}

// Keeps three places in step: the member, the current month of the series and the group's mean.
// The group comes last, when this firm's new value is already in place. The series is used as an
// index unchecked, so it must be a real one even where it has no member.
void Firm::store_rating(FirmSeries series, float value) {
  if (float* field = rating_field(series)) *field = value;
  series_[series][CURRENT_MONTH] = value;
  if (Group* g = group()) g->average_firm_series(series);
}

float Firm::animal_happiness() {
  // An override is returned as it stands, leaving the member, the series and the dirty bit alone,
  // so the real rating comes back once it is switched off. The ratings below treat theirs the same
  // way.
  if (zoo_view.rating_override_on(0)) return zoo_view.rating_overrides[0];
  const Zoo* z = zoo();
  // This 0 is not stored either, so happiness_ and the series keep their last figure. Past this
  // point the mean is taken at each call, whatever the dirty bit says, unlike in the other
  // component ratings.
  if (!z || z->animal_count() == 0) return 0.0f;  // the bit stays set
  float sum = 0.0f;
  std::int32_t counted = 0;
  for (std::int32_t n = 1; n <= z->animal_count(); ++n) {
    UnitAnimal* a = z->animal(n);
    if (!a || in_theater(*a)) continue;
    sum += a->happiness();
    ++counted;
  }
  // Animals at 80 and 60 with a third one in a theater give 70. If all of them are performing,
  // nothing is counted and 0 is stored.
  store_rating(FIRM_SERIES_HAPPINESS, counted > 0 ? clamp_rating(sum / float(counted)) : 0.0f);
  dirty_ &= static_cast<std::uint8_t>(~DIRTY_HAPPINESS);
  return happiness_;
}

float Firm::animal_reputation() {
  if (zoo_view.rating_override_on(1)) return zoo_view.rating_overrides[1];
  // A change in an animal's reputation shows only after something has set this bit.
  if (!(dirty_ & DIRTY_REPUTATION)) return reputation_;
  float sum = 0.0f;
  std::int32_t counted = 0;
  if (const Zoo* z = zoo())
    for (std::int32_t n = 1; n <= z->animal_count(); ++n) {
      UnitAnimal* a = z->animal(n);
      if (!a || in_theater(*a)) continue;
      sum += a->reputation();
      ++counted;
    }
  // A zoo without animals gets this far, unlike in animal_happiness, so its 0 is stored and the
  // bit cleared.
  store_rating(FIRM_SERIES_REPUTATION, counted > 0 ? clamp_rating(sum / float(counted)) : 0.0f);
  dirty_ &= static_cast<std::uint8_t>(~DIRTY_REPUTATION);
  return reputation_;
}

// Counts subspecies however far their research has got. Only a progress of -2, which marks one not
// offered, leaves it out.
std::int32_t Firm::species_available() const {
  std::int32_t count = 0;
  for (int s = 1; s <= species_res.subspecies_count(); ++s)
    if (research_progress(RESEARCH_SUBSPECIES, s) != -2.0f) ++count;  // offered in this game
  return count;
}

// Animals in a theater count here, though happiness and reputation pass them over.
std::int32_t Firm::count_kinds_shown() const {
  const Zoo* z = zoo();
  if (!z) return 0;
  std::vector<std::int16_t> kinds;
  kinds.reserve(static_cast<std::size_t>(z->animal_count()));
  for (std::int32_t n = 1; n <= z->animal_count(); ++n)
    if (const UnitAnimal* a = z->animal(n)) kinds.push_back(a->subspecies());
  return count_distinct(kinds);
}

float Firm::variety_rating() {
  if (zoo_view.rating_override_on(2)) return zoo_view.rating_overrides[2];
  if (!(dirty_ & DIRTY_VARIETY)) return variety_;
  const FirmConstants& c = firm_constants;
  const Zoo* z = zoo();
  const float animals = z ? static_cast<float>(z->animal_count()) : 0.0f;
  // Two parts are added, one for kinds and one for numbers. With 5 of 20 kinds, a kinds weight of
  // 60, 30 animals, a factor of 2 and a cap of 40, the value is 0.25 * 60 + min(60, 40) = 55.
  const float value = kinds_quotient(count_kinds_shown(), species_available()) * c.variety_kinds +
                      std::min(animals * c.variety_number_factor, c.variety_number_cap);
  store_rating(FIRM_SERIES_VARIETY, clamp_rating(value));
  dirty_ &= static_cast<std::uint8_t>(~DIRTY_VARIETY);
  return variety_;
}

// Several item types may share a kind, so the kinds of the offered types are gathered first and
// each is counted once.
std::int32_t Firm::facility_kinds_available() const {
  std::vector<std::int16_t> kinds;
  for (int t = item_res.count(); t >= 1; --t) {
    const std::int16_t kind = item_res[t].kind;
    const bool offered = research_progress(RESEARCH_ITEM, t) != -2.0f;  // in this game
    if ((item_res.kind_info(kind).flags & KIND_RATED) && offered) kinds.push_back(kind);
  }
  return count_distinct(kinds);
}

std::int32_t Firm::count_facility_kinds() const {
  const Zoo* z = zoo();
  return z ? count_rated_items(*z).kinds : 0;
}

float Firm::facility_variety_rating() {
  if (zoo_view.rating_override_on(3)) return zoo_view.rating_overrides[3];
  if (!(dirty_ & DIRTY_FACILITY_VARIETY)) return facility_variety_;
  const FirmConstants& c = firm_constants;
  const Zoo* z = zoo();
  const RatedItems rated_items = z ? count_rated_items(*z) : RatedItems{};
  // Copies of a kind raise the number part alone: ten items of one kind count as 10 items and 1
  // kind.
  const float value = kinds_quotient(rated_items.kinds, facility_kinds_available()) * c.facility_kinds +
                      std::min(static_cast<float>(rated_items.items) * c.facility_number_factor,
                               c.facility_number_cap);
  store_rating(FIRM_SERIES_FACILITY_VARIETY, clamp_rating(value));
  dirty_ &= static_cast<std::uint8_t>(~DIRTY_FACILITY_VARIETY);
  return facility_variety_;
}

// Returns the number of rated items standing in area 0 and hands back their decor total through
// decor_sum. The total is reset first, so it is 0 even without a zoo.
std::int32_t Firm::count_rating_items(std::int32_t& decor_sum) const {
  decor_sum = 0;
  const Zoo* z = zoo();
  if (!z) return 0;
  std::int32_t count = 0;
  for (std::int32_t n = 1; n <= z->item_count(true); ++n) {
    const Item* item = z->item(n, true);
    // The order matters: in_map has to accept the position before cell is asked for it.
    if (!item || !rated(*item) || !z->in_map(item->x1, item->z1) || z->cell(item->x1, item->z1)->area_id() != 0)
      continue;
    ++count;
    // The decor value is a signed byte: ugly things count against.
    decor_sum += static_cast<std::int8_t>(item->item_type().decoration);
  }
  return count;
}

float Firm::decor_rating() {
  if (zoo_view.rating_override_on(4)) return zoo_view.rating_overrides[4];
  if (!(dirty_ & DIRTY_DECOR)) return decor_;
  const Zoo* z = zoo();
  std::int32_t sum = 0;
  const std::int32_t n = count_rating_items(sum);
  // The count divides the sum below, so 0 has to leave here. The stored rating and the series keep
  // their last figure.
  if (!z || n == 0) return 0.0f;  // the bit stays set
  const FirmConstants& c = firm_constants;
  const float s = static_cast<float>(sum);
  const float area = static_cast<float>(z->width) * static_cast<float>(z->height) * c.decor_area_factor;
  // Capped from above only. A negative sum can pull the whole value below 0, which clamp_rating
  // then lifts to 0.
  const float density = area != 0.0f ? std::min(100.0f, s / area) : 0.0f;
  // A zoo of 50 by 40 cells with an area factor of 0.01 has an area of 20. Ten items adding up to
  // 60 then have a mean of 6 and a density of 3, and weights of 5 and 10 give 30 + 30 = 60.
  const float value = s / static_cast<float>(n) * c.decor_mean_weight + density * c.decor_density_weight;
  store_rating(FIRM_SERIES_DECOR, clamp_rating(value));
  dirty_ &= static_cast<std::uint8_t>(~DIRTY_DECOR);
  return decor_;
}

std::int32_t Firm::rubbish_count() const {
  const Zoo* z = zoo();
  return z ? count_dirt(*z).rubbish : 0;
}

std::int32_t Firm::droppings_count() const {
  const Zoo* z = zoo();
  return z ? count_dirt(*z).droppings : 0;
}

// Not cached like the item counts: each call walks all road pieces.
std::int32_t Firm::dirty_path_count() const {
  const Zoo* z = zoo();
  if (!z) return 0;
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= z->road_piece_array.size(); ++i)
    if (const RoadPiece* p = z->road_piece_array.get(i); p && p->dirty()) ++count;
  return count;
}

float Firm::hygiene_level() {
  if (zoo_view.rating_override_on(5)) return zoo_view.rating_overrides[5];
  if (!(dirty_ & DIRTY_HYGIENE)) return hygiene_;
  const FirmConstants& c = firm_constants;
  const Zoo* z = zoo();
  const float cells = z ? static_cast<float>(z->width) * static_cast<float>(z->height) : 0.0f;
  const Dirt dirt_items = z ? count_dirt(*z) : Dirt{};
  const float weighted = static_cast<float>(dirt_items.rubbish) * c.rubbish_weight +
                         static_cast<float>(dirty_path_count()) * c.dirty_path_weight +
                         static_cast<float>(dirt_items.droppings) * c.droppings_weight;
  // HyLvStSZ is refused at 0; a zoo without cells has no dirt.
  const float per = c.hygiene_area != 0.0f ? cells / c.hygiene_area : 0.0f;
  // Dirt is measured against the zoo's size, so a larger zoo bears more of it. With 60 by 50 cells
  // and a hygiene_area of 100, per is 30; weighted dirt of 600 makes 20, and a maximum of 100
  // leaves a rating of 80.
  const float dirt = per != 0.0f ? weighted / per : 0.0f;
  store_rating(FIRM_SERIES_HYGIENE, clamp_rating(c.max_hygiene - std::min(c.max_hygiene, dirt)));
  dirty_ &= static_cast<std::uint8_t>(~DIRTY_HYGIENE);
  return hygiene_;
}

float Firm::fee_rating() {
  if (zoo_view.rating_override_on(6)) return zoo_view.rating_overrides[6];
  if (!(dirty_ & DIRTY_FEE_RATING)) return fee_rating_;
  const FirmConstants& c = firm_constants;
  const float span = c.max_fee - c.standard_fee;  // refused at 0 by the loader
  // With a standard fee of 10 and a maximum of 60, a fee of 35 gives 25 / 50 * 100 = 50. Fees
  // below 10 or above 60 end at 0 or 100 through the clamp.
  const float value = span != 0.0f ? (admission_fee_ - c.standard_fee) / span * 100.0f : 0.0f;
  store_rating(FIRM_SERIES_FEE_RATING, clamp_rating(value));
  dirty_ &= static_cast<std::uint8_t>(~DIRTY_FEE_RATING);
  return fee_rating_;
}

float Firm::awareness() const { return raw_awareness_ * firm_constants.awareness_factor; }

void Firm::add_leaving_visitor(float satisfaction) {
  const float share = firm_constants.leaving_visitor_share;
  // A moving average that starts at 0. With a share of 0.25, an average of 60 and a leaver at 20
  // give 45 + 5 = 50; with a share of 1 the last leaver alone decides.
  leaving_satisfaction_ = clamp_rating((1.0f - share) * leaving_satisfaction_ + share * satisfaction);
  ++satisfaction_leavers_;
}

float Firm::opinion_level() const { return zoo_view.rating_or_override(OVERRIDE_CRITICISM, opinion_level_); }

void Firm::add_opinion_level(float value) {
  // Adds to the stored level rather than to opinion_level(), so an override does not find its way
  // into it. The lower bound is kept by decay_opinion_level.
  store_rating(FIRM_SERIES_OPINION, std::min(100.0f, opinion_level_ + value));
}

void Firm::decay_opinion_level() {
  // Writes the member alone; neither the month's series nor the group's mean is brought up to date
  // here.
  opinion_level_ = std::max(0.0f, opinion_level_ - firm_constants.opinion_decay);
}

float Firm::zoo_rating() {
  const FirmConstants& c = firm_constants;
  // These calls also refresh and store the components, so end_of_month needs just this one method
  // to bring the closing month's ratings up to date.
  const float happiness = animal_happiness();
  const float reputation = animal_reputation();
  const float variety = variety_rating();
  const float facilities = facility_variety_rating();
  const float decor = decor_rating();
  const float hygiene = hygiene_level();
  fee_rating();  // refreshed, though the fee takes no part
  const float divisor = c.rating_divisor();  // refused at 0 by the loader
  // With all seven weights and RatinTWF at 1 this is a plain mean: values adding up to 490 give
  // 70. A factor of 0.5 halves the divisor to 3.5 and gives 140, which is clamped to 100.
  // Overridden components are mixed in like real ones, so they do reach the stored zoo rating.
  const float sum = happiness * c.happiness_weight + reputation * c.reputation_weight +
                    variety * c.variety_weight + facilities * c.facility_variety_weight + decor * c.decor_weight +
                    hygiene * c.hygiene_weight + zoo_view.rating_or_override(7, visitor_satisfaction_) * c.satisfaction_weight;
  store_rating(FIRM_SERIES_ZOO_RATING, divisor != 0.0f ? clamp_rating(sum / divisor) : 0.0f);
  return zoo_rating_;
}
