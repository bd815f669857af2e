// The firm's periodic work: the hour (advertising, opinions, the visitors'
// satisfaction), the month end and the year end.
#include <algorithm>

#include "engine/core/dates.h"
#include "game/data/economy_constants.h"
#include "game/data/media_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/group.h"
#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinions.h"
#include "game/zoo/zoo.h"

void Firm::hourly_update() {
  float budgets = 0.0f, daily_costs = 0.0f;
  for (const float b : advertising_) budgets += b;
  for (int m = 1; m <= media_res.count(); ++m)
    daily_costs += media_res.record(static_cast<std::uint8_t>(m)).daily_cost;
  // Media costing nothing give no gain and no cap (nothing to divide by).
  const float share = daily_costs > 0.0f ? budgets / daily_costs : 0.0f;
  const float hours_a_day = static_cast<float>(info_constants.gm_gd) * 24.0f;
  const float hourly_cost = hours_a_day > 0.0f ? budgets / hours_a_day : 0.0f;
  book_advertising(share * firm_constants.advertising_gain, share * 100.0f, hourly_cost);
  decay_opinion_level();
  expire_opinions();
  smooth_visitor_satisfaction();
}

// Awareness rises by the gain only in an hour the group can pay for; it
// decays every hour and never exceeds the cap.
void Firm::book_advertising(float gain, float cap, float cost) {
  const Group* g = group();
  const bool paying = g && g->cash() >= cost;
  if (paying) raw_awareness_ += gain;
  raw_awareness_ -= firm_constants.awareness_decay;
  if (raw_awareness_ > cap) raw_awareness_ = cap;
  if (raw_awareness_ < 0.0f) raw_awareness_ = 0.0f;
  if (paying) advertising_cost_ += cost;
}

// A voiced opinion lives 24 game hours (a game month); one no visitor holds
// goes at once. An undated one (formed before any calendar ran) stays.
void Firm::expire_opinions() {
  for (int i = opinion_count(); i >= 1; --i) {
    const std::int16_t number = opinions_[static_cast<std::size_t>(i - 1)];
    VisitorOpinion* o = opinion_array.get(number);
    bool expired = !o || o->visitor == 0;
    if (!expired && o->date > 0) {
      const std::int32_t year = dates.day_number_to_date(o->date, 'Y');
      const std::int32_t month = dates.day_number_to_date(o->date, 'M');
      const float hours =
          static_cast<float>((calendar.year - year) * 12 * 24 + (calendar.month - month) * 24) +
          (calendar.minutes - o->time) / 60.0f;
      expired = hours >= 24.0f;
    }
    if (!expired) continue;
    remove_opinion(number);
    if (!o) continue;
    o->firm = 0;  // off this list already
    visitor_opinions.destroy(o);
  }
}

void Firm::smooth_visitor_satisfaction() {
  const Zoo* z = zoo();
  const std::int32_t present = z ? z->visitor_count() : 0;
  float sum = 0.0f;
  for (std::int32_t n = 1; n <= present; ++n)
    if (UnitVisitor* v = z->visitor(n)) sum += v->satisfaction();
  const float weight = firm_constants.leaving_weight;
  const float leavers = static_cast<float>(satisfaction_leavers_);
  const float people = static_cast<float>(present) + leavers * weight;
  float target = present + satisfaction_leavers_ > 0 && people != 0.0f
                     ? (leavers * leaving_satisfaction_ * weight + sum) / people
                     : 0.0f;
  target = std::clamp(target, 0.0f, 100.0f);
  visitor_satisfaction_ += (target - visitor_satisfaction_) * firm_constants.satisfaction_tendency;
  store_rating(FIRM_SERIES_VISITOR_SATISFACTION, visitor_satisfaction_);
}

void Firm::end_of_month() {
  if (Zoo* z = zoo()) z->new_month();
  const float upkeep = item_upkeep();
  add_expense(MONEY_UPKEEP, upkeep);
  if (Group* g = group()) g->add_expense(MONEY_UPKEEP, upkeep);
  applicant_refresh_time = 0.0f;
  zoo_rating();  // the closing month's series keep the fresh ratings
  std::copy(std::begin(month_), std::end(month_), std::begin(last_month_));
  std::fill(std::begin(month_), std::end(month_), 0.0f);
  roll_month();
  // Booked after the roll: the firm's new month, the group's closing one.
  if (advertising_cost_ > 0.0f) {
    add_expense(MONEY_ADVERTISING, advertising_cost_);
    if (Group* g = group()) g->add_expense(MONEY_ADVERTISING, advertising_cost_);
  }
  advertising_cost_ = 0.0f;
}

// Ratings and net worth (series 0 to 12) carry on; the rest starts at 0.
void Firm::roll_month() {
  for (int s = 0; s < FIRM_SERIES_COUNT; ++s) roll_series(series_[s], s <= FIRM_SERIES_NET_WORTH);
  counts.roll_month();
  roll_series(income_, false);
  roll_series(expense_, false);
}

void Firm::end_of_year() {
  std::copy(std::begin(year_), std::end(year_), std::begin(last_year_));
  std::fill(std::begin(year_), std::end(year_), 0.0f);
}

// Upkeep is owed for types with the upkeep flag (bit 0) at their own upkeep
// value (the type's price); trains and boats cost by the vehicle.
float Firm::item_upkeep() const {
  const Zoo* z = zoo();
  if (!z) return 0.0f;
  float sum = 0.0f;
  for (std::int32_t n = 1; n <= z->item_count(true); ++n) {
    Item* item = z->item(n, true);
    if (!item) continue;
    const ItemType& type = item->item_type();
    if ((type.flags & ITEM_TYPE_PLAYER_ADD) && type.price != 0.0f) sum += type.price * economy.item_upkeep;
    if (const ItemTrainStation* station = item->as_train_station(); station && station->system)
      sum += economy.train_upkeep;
    if (const ItemBoatRide* ride = item->as_boat_ride())
      sum += static_cast<float>(ride->small_boats) * economy.small_boat_upkeep +
             static_cast<float>(ride->big_boats) * economy.large_boat_upkeep;
  }
  return sum;
}

float Firm::expected_month_costs() const {
  return month_[MONEY_GOODS_COST] + staff_salaries() + month_[MONEY_TRAINING] + advertising_cost_ +
         item_upkeep() + month_[MONEY_BUILDING] + month_[MONEY_WRITE_OFF] + month_[MONEY_OTHER];
}
