#pragma once
// The operating record of one zoo: its money by category and period, its
// monthly histories, its cached ratings, admission fee, advertising and the
// visitors' awareness, the messages and opinions addressed to it, and the
// research results waiting to be announced. The zoo's group books the same
// money one level up; the code that moves money books it in both.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/monthly_series.h"
#include "game/flow/saved_parts.h"
#include "game/flow/zoo_counts.h"

class File;
class Group;
template <class T>
struct SavedRule;
class JobApplicants;
class Unit;
class UnitStaff;
class Zoo;

// A finished research project waiting to be shown: the manager, the project's
// place in the manager's list (from 1) and whether the project also added an
// adult animal to the animal profile.
struct ResearchNoticeEntry {
  std::int16_t unit_id = 0;
  std::int16_t project = 0;
  std::uint8_t added_animal = 0;
};

// The firm's 26 monthly series.
enum FirmSeries : int {
  FIRM_SERIES_ZOO_RATING = 0,
  FIRM_SERIES_HAPPINESS = 1,
  FIRM_SERIES_REPUTATION = 2,
  FIRM_SERIES_VARIETY = 3,
  FIRM_SERIES_FACILITY_VARIETY = 4,
  FIRM_SERIES_DECOR = 5,
  FIRM_SERIES_HYGIENE = 6,
  FIRM_SERIES_FEE_RATING = 7,
  FIRM_SERIES_VISITOR_SATISFACTION = 9,
  FIRM_SERIES_OPINION = 10,
  FIRM_SERIES_NET_WORTH = 12,
  FIRM_SERIES_PROFIT_RATIO = 13,
  FIRM_SERIES_SPENDING = 14,
  FIRM_SERIES_LEAVERS = 15,
  FIRM_SERIES_MONEY = 16,  // + category
  FIRM_SERIES_COUNT = 26,
};

class Firm {
 public:
  static constexpr int NAME_LENGTH = 64;
  static constexpr int MAX_AUTO_DOORS = 4;
  static constexpr int MAX_RESEARCH_NOTICES = 20;
  static constexpr int RECORD_SIZE = 16118;
  // Ratings a change in the zoo asks the firm to work out again (the byte at
  // offset 163 of the saved record).
  static constexpr std::uint8_t DIRTY_HAPPINESS = 0x01, DIRTY_REPUTATION = 0x02, DIRTY_VARIETY = 0x04,
                                DIRTY_FACILITY_VARIETY = 0x08, DIRTY_DECOR = 0x10, DIRTY_HYGIENE = 0x20,
                                DIRTY_FEE_RATING = 0x40, DIRTY_ALL = 0x7F;

  // The applicant pools live with the firm (firm_staff.cpp).
  Firm();
  ~Firm();
  Firm(const Firm&) = delete;
  Firm& operator=(const Firm&) = delete;

  // A fresh firm: today's start date, the standard fee, every rating dirty,
  // zeroed advertising budgets and per-goods and per-species tables.
  void init(std::int16_t zoo_id, const char* name);

  std::int16_t id() const { return id_; }
  std::int16_t zoo_id() const { return zoo_id_; }
  std::int16_t group_id() const { return group_id_; }
  Zoo* zoo() const;
  // The group owning the firm's zoo; null when it has none.
  Group* group() const;
  const char* name() const { return name_; }
  // Cut to NAME_LENGTH bytes, between two UTF-8 characters.
  void set_name(const char* text);
  std::int32_t start_date() const { return start_date_; }

  std::int32_t entrance_id() const { return entrance_id_; }
  void set_entrance_id(std::int32_t item_id) { entrance_id_ = item_id; }
  std::uint8_t auto_door_count() const { return auto_door_count_; }
  // Door n from 1; 0 outside 1 to the count.
  std::int32_t auto_door(int n) const;
  // False, changing nothing, when the list is full.
  bool add_auto_door(std::int32_t item_id);
  // The last entry equal to the id goes, the ones behind it move up; false
  // when the id is not listed.
  bool remove_auto_door(std::int32_t item_id);

  // Bookings (category 0..9). Nothing happens for an amount of exactly 0;
  // category 7 never enters this month's values. They leave the accounts
  // alone: the cash they move is the group's, which the caller books too.
  void add_income(int category, float amount);
  void add_expense(int category, float amount);
  // Accounts 0 cash and 1 asset value; the loan (2) is the group's, so the
  // firm ignores it.
  void add_to_balance(int account, float amount);
  void move_balance(int to, int from, float amount);
  float balance(int account) const { return account == 0 || account == 1 ? balance_[account] : 0.0f; }

  // Admissions, rides, goods, leaving visitors and animals counted.
  ZooCounts counts;
  void count_admissions(float fee, std::int32_t visitors) { counts.count_admissions(fee, visitors); }
  void count_ride(int vehicle_kind, float fare) { counts.count_ride(vehicle_kind, fare); }
  void count_goods_sale(std::int16_t goods, float price, float margin) {
    counts.count_goods_sale(goods, price, margin);
  }
  // A visitor left having spent `spent` with that satisfaction: the month's
  // average spending and leavers, and the running satisfaction sum.
  void count_leaving_spending(float spent, float satisfaction);

  // Advertising budget of medium i from 1; null outside the media.
  float* advertising_budget(int medium);
  float advertising_cost() const { return advertising_cost_; }
  float raw_awareness() const { return raw_awareness_; }

  // --- The ratings block (firm_ratings.cpp): the cached ratings, each worked
  // out again when a change in the zoo marked it dirty, the zoo rating that
  // mixes them, the leaving visitors' satisfaction and the opinion level.
  // Their values live in the record's rating fields and series 0 to 10. ---
  // A new firm's ratings: every value 0, every bit set, the fee the standard one.
  void init_ratings();
  // The getters; the cached ones work their value out again first when their
  // bit is set. Happiness and the zoo rating are worked out on every call.
  float zoo_rating();
  float animal_happiness();
  float animal_reputation();
  float variety_rating();
  float facility_variety_rating();
  float decor_rating();
  float hygiene_level();
  float fee_rating();
  float visitor_satisfaction() const { return visitor_satisfaction_; }
  float leaving_satisfaction() const { return leaving_satisfaction_; }
  // Leaving visitors folded into that satisfaction since the firm began.
  std::int32_t leaving_visitors_counted() const { return satisfaction_leavers_; }
  // The visitors' criticism; the developer's override while it is on.
  float opinion_level() const;
  // The shown awareness: raw awareness x FIRM "VisAwarA".
  float awareness() const;
  float admission_fee() const { return admission_fee_; }
  // The fee rating follows only once the fee is marked dirty (the report does).
  void set_admission_fee(float fee) { admission_fee_ = fee; }
  // A visitor went home: its satisfaction is folded into the satisfaction of
  // leaving visitors (weight GAMEPLAY "FVS_Para") and counted.
  void add_leaving_visitor(float satisfaction);
  // Visitors' opinions raise the level, at most to 100.
  void add_opinion_level(float value);
  // The hourly fall by [FIRMRATI] VICRIDEC, down to 0; the series keeps the
  // value of the last raise.
  void decay_opinion_level();
  void mark_happiness_dirty() { dirty_ |= DIRTY_HAPPINESS; }
  void mark_reputation_dirty() { dirty_ |= DIRTY_REPUTATION; }
  void mark_variety_dirty() { dirty_ |= DIRTY_VARIETY; }
  void mark_facility_variety_dirty() { dirty_ |= DIRTY_FACILITY_VARIETY; }
  void mark_decor_dirty() { dirty_ |= DIRTY_DECOR; }
  void mark_hygiene_dirty() { dirty_ |= DIRTY_HYGIENE; }
  void mark_fee_rating_dirty() { dirty_ |= DIRTY_FEE_RATING; }
  std::uint8_t dirty_marks() const { return dirty_; }
  void clear_dirty_marks(std::uint8_t marks) { dirty_ &= static_cast<std::uint8_t>(~marks); }
  // The zoo's counts the ratings weigh: distinct species among its animals,
  // distinct item kinds among its rating items, the rating items outside
  // every enclosure with the sum of their decor values, rubbish items, dirty
  // road pieces and droppings.
  std::int32_t count_kinds_shown() const;
  std::int32_t count_facility_kinds() const;
  std::int32_t count_rating_items(std::int32_t& decor_sum) const;
  std::int32_t rubbish_count() const;
  std::int32_t dirty_path_count() const;
  std::int32_t droppings_count() const;
  // Stores a recomputed rating series (0 to 10): its record field, this
  // month's value of the series and the group's mean of it over its firms.
  void store_rating(FirmSeries series, float value);
  // --- end of the ratings block ---

  // Every 60 game minutes: advertising and awareness, the opinion level,
  // expired opinions and the visitors' satisfaction.
  void hourly_update();
  void end_of_month();
  void end_of_year();
  // Minutes into the month of the last applicant refresh; 0 after a month end.
  float applicant_refresh_time = 0.0f;

  float item_upkeep() const;
  float staff_salaries() const;
  float expected_month_costs() const;

  // The pool of applicants of person type 2 to 10; null for other types.
  JobApplicants* applicant_pool(int person_type) const;
  // What the hire-staff screen calls each time it shows its list: when more
  // than FIRM "RSTAFINT" minutes passed since the last refresh, every pool
  // is refreshed (kept while the screen is open) and the time noted.
  void refresh_applicants();

  // Hiring takes applicant n of the kind's pool and makes it a staff member
  // at (x, y), the others meeting it; null when no staff member was made.
  Unit* hire(int staff_kind, int x, int y, int applicant);
  // Dismisses the staff member, which leaves the zoo at once; with announce
  // message 37 tells the player.
  void fire(UnitStaff& staff, bool announce);

  // Messages, oldest first; a firm keeps FIRM "MAXMESS" of them.
  std::int16_t post_message(std::int16_t kind, std::int16_t unit_id, const char* text);
  void delete_message(int i);
  std::int16_t message(int i) const;
  int message_count() const { return static_cast<int>(messages_.size()); }
  int unread_message_count() const;
  // A message arrived while the message screen was closed.
  bool has_new_message() const { return new_message_ != 0; }
  void clear_new_message() { new_message_ = 0; }

  // Visitor opinions, by their numbers.
  std::int16_t opinion(int i) const;
  int opinion_count() const { return static_cast<int>(opinions_.size()); }
  void add_opinion(std::int16_t number) { opinions_.push_back(number); }
  void remove_opinion(std::int16_t number);

  // Research state of a subject (kind 0 species, 1 disease, 2 education,
  // 3 goods, 4 item type): 101 needs no research, -2 not available in this
  // game, -1 nobody started, 100 researched, else the progress in percent.
  float research_progress(int kind, std::int32_t id) const;
  int species_research_count(bool at_least) const;
  int disease_research_count(bool at_least) const;
  int education_research_count(bool at_least) const;
  int goods_research_count(bool at_least, int goods_kind) const;

  // The queue of research results waiting to be announced: a 21st entry and
  // entries naming no complete project of a manager are refused.
  bool queue_research_done(std::int16_t unit_id, std::int16_t project, std::uint8_t value);
  // The head after dropping invalid heads; null when none is left.
  const ResearchNoticeEntry* next_research_done();
  // Removes entry i (from 1), moving the later ones forward.
  void drop_research_done(int i);
  std::int32_t research_done_count() const { return research_count_; }

  // Money and histories.
  float month_value(int category) const { return category_ok(category) ? month_[category] : 0.0f; }
  float year_value(int category) const { return category_ok(category) ? year_[category] : 0.0f; }
  float last_month_value(int category) const { return category_ok(category) ? last_month_[category] : 0.0f; }
  float last_year_value(int category) const { return category_ok(category) ? last_year_[category] : 0.0f; }
  float month_income() const { return month_[MONEY_INCOME]; }
  float last_month_income() const { return last_month_[MONEY_INCOME]; }
  float month_expense_total() const { return expense_total(month_); }
  float last_month_expense_total() const { return expense_total(last_month_); }
  float year_expense_total() const { return expense_total(year_); }
  float last_year_expense_total() const { return expense_total(last_year_); }
  float blended_month_income() const;
  float blended_month_expense() const;
  float income_value(int k) const { return series_at(income_, k); }
  float expense_value(int k) const { return series_at(expense_, k); }
  float profit_value(int k) const { return income_value(k) - expense_value(k); }
  float series_sum(int category, int n) const;
  float expense_series_sum(int n) const;
  // Element 119 + k of series s.
  float series_value(int s, int k) const {
    return s >= 0 && s < FIRM_SERIES_COUNT ? series_at(series_[s], k) : 0.0f;
  }
  std::int32_t leavers_this_month() const;

  // Saved games: the 16,118-byte image from the id to the research queue,
  // then the owned parts its pointer fields announce (advertising budgets,
  // applicant pools, the counts' goods and species tables), then the message
  // and opinion lists.
  template <class Io>
  void image_fields(Io& io) {
    io.i16(id_).i16(zoo_id_).i16(group_id_).text(name_).i32(start_date_).i32(entrance_id_);
    for (std::int32_t& door : auto_doors_) io.i32(door);
    io.u8(auto_door_count_).u8(spare96_).u8(new_message_).bytes(reserved98_, sizeof reserved98_);
    io.f32(zoo_rating_).f32(happiness_).f32(reputation_).f32(variety_).f32(facility_variety_).f32(decor_);
    io.f32(hygiene_).f32(admission_fee_).f32(fee_rating_).f32(leaving_satisfaction_);
    io.u8(reserved142_).f32(opinion_level_).f32(applicant_refresh_time);
    derived(io, advertising_.empty() ? 0 : 1, stored_.advertising);
    io.f32(advertising_cost_).f32(raw_awareness_).u8(dirty_).bytes(reserved164_, sizeof reserved164_);
    for (auto& s : series_) f32s(io, s);
    counts.image_fields(io);
    for (auto* months : {&income_, &expense_}) f32s(io, *months);
    for (auto* totals : {&month_, &year_, &last_month_, &last_year_}) f32s(io, *totals);
    io.f32(balance_[0]).f32(balance_[1]);
    derived(io, has_applicant_pools() ? 1 : 0, stored_.pools);
    io.f32(visitor_satisfaction_).i32(satisfaction_leavers_);
    for (ResearchNoticeEntry& e : research_) io.i16(e.unit_id).i16(e.project).u8(e.added_animal);
    io.i16(research_count_);
  }
  bool write(File& file);
  // Into a fresh firm; false at the first block that fails or a part that
  // does not fit. Counts beyond their arrays are cut to them, applicant
  // looks to their models, and pool 0 is never taken from the file.
  bool read(File& file);

 private:
  friend class FirmArray;

  static bool category_ok(int c) { return c >= 0 && c < MONEY_CATEGORIES; }
  void init_applicant_pools();
  void book(int category, float amount, float (&total)[SERIES_MONTHS]);
  void update_profit_ratio();
  void roll_month();
  void book_advertising(float gain, float cap, float cost);
  void expire_opinions();
  void smooth_visitor_satisfaction();
  bool has_applicant_pools() const;
  bool write_advertising(File& file) const;
  bool write_applicant_pools(File& file) const;
  bool read_applicant_pools(File& file);
  float research_by_managers(int kind, std::int32_t id) const;
  float research_gate(int kind, std::int32_t id) const;
  float item_research(std::int32_t type) const;
  bool research_notice_valid(const ResearchNoticeEntry& entry) const;
  // The record field behind rating series `series`; null for the reserved one.
  float* rating_field(int series);
  // Species and rating item kinds the firm may have: the quotients' divisors.
  std::int32_t species_available() const;
  std::int32_t facility_kinds_available() const;

  std::int16_t id_ = 0;
  std::int16_t zoo_id_ = 0;
  std::int16_t group_id_ = 0;
  char name_[NAME_LENGTH + 1] = {};
  std::int32_t start_date_ = 0;
  std::int32_t entrance_id_ = 0;
  std::int32_t auto_doors_[MAX_AUTO_DOORS] = {};
  std::uint8_t auto_door_count_ = 0;
  std::uint8_t spare96_ = 0;
  std::uint8_t new_message_ = 0;
  std::uint8_t reserved98_[4] = {};
  // Cached ratings (firm_ratings.cpp).
  float zoo_rating_ = 0.0f;
  float happiness_ = 0.0f;
  float reputation_ = 0.0f;
  float variety_ = 0.0f;
  float facility_variety_ = 0.0f;
  float decor_ = 0.0f;
  float hygiene_ = 0.0f;
  float admission_fee_ = 0.0f;
  float fee_rating_ = 0.0f;
  float leaving_satisfaction_ = 0.0f;
  std::uint8_t reserved142_ = 0;
  float opinion_level_ = 0.0f;
  std::vector<float> advertising_;  // one budget per medium
  float advertising_cost_ = 0.0f;
  float raw_awareness_ = 0.0f;
  std::uint8_t dirty_ = 0;
  std::uint8_t reserved164_[4] = {};
  float series_[FIRM_SERIES_COUNT][SERIES_MONTHS] = {};
  float income_[SERIES_MONTHS] = {};
  float expense_[SERIES_MONTHS] = {};
  float month_[MONEY_CATEGORIES] = {};
  float year_[MONEY_CATEGORIES] = {};
  float last_month_[MONEY_CATEGORIES] = {};
  float last_year_[MONEY_CATEGORIES] = {};
  float balance_[2] = {};
  float visitor_satisfaction_ = 0.0f;
  std::int32_t satisfaction_leavers_ = 0;
  ResearchNoticeEntry research_[MAX_RESEARCH_NOTICES] = {};
  std::int16_t research_count_ = 0;
  std::vector<std::int16_t> messages_;
  std::vector<std::int16_t> opinions_;
  static constexpr int POOL_SLOTS = 12;  // by person type; 2 to 10 are made
  std::unique_ptr<JobApplicants> pools_[POOL_SLOTS];
  // The presence words of the owned parts as the last image read held
  // them, and its largest figure.
  struct Stored {
    std::uint32_t advertising = 0, pools = 0;
    float largest_figure = 0.0f;
  } stored_;
  // What a stored firm must hold (firm_record.cpp).
  static const SavedRule<Firm> SAVED_RULES[];
};
