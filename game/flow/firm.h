#pragma once
// The operating record of one zoo. So far it holds what the zoo map keeps in
// it: the zoo's name and the items listed with the entrance (the entrance item
// and the automatic doors), its two accounts with the expense book and the
// marks that ask for ratings to be worked out again. Ratings, staff and
// messages join it with the economy.
#include <cstdint>
#include <vector>

#include "game/flow/books.h"
#include "game/flow/visitor_tally.h"

class Group;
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

class Firm {
 public:
  static constexpr int NAME_LENGTH = 64;
  static constexpr int MAX_AUTO_DOORS = 4;
  static constexpr int MAX_RESEARCH_NOTICES = 20;

  void init(std::int16_t zoo_id, const char* name);

  std::int16_t id() const { return id_; }
  std::int16_t zoo_id() const { return zoo_id_; }
  std::int16_t group_id() const { return group_id_; }
  Zoo* zoo() const;
  // The group owning the firm's zoo; null when it has none.
  Group* group() const;
  const char* name() const { return name_; }
  // Cut to NAME_LENGTH characters.
  void set_name(const char* text);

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

  // Accounts 0 cash and 1 asset value; the loan (2) is the group's, so a
  // move naming it does nothing here.
  Books books{2};

  // --- The ratings block: cached ratings, their dirty bits, the leaving
  // visitors' satisfaction and the message list (firm_ratings.cpp,
  // firm_messages.cpp). ---
  // Dirty bits of the cached ratings (offset 163 of the firm image).
  static constexpr std::uint8_t DIRTY_HAPPINESS = 0x01, DIRTY_REPUTATION = 0x02, DIRTY_VARIETY = 0x04,
                                DIRTY_FACILITY_VARIETY = 0x08, DIRTY_DECOR = 0x10, DIRTY_HYGIENE = 0x20,
                                DIRTY_FEE_RATING = 0x40, DIRTY_ALL = 0x7F;
  // The monthly series of the ratings (firm series 0 to 10; element 119 is
  // this month) and their numbers.
  static constexpr int RATING_SERIES = 11, SERIES_MONTHS = 120;
  enum RatingSeries : std::uint8_t {
    SERIES_ZOO_RATING, SERIES_HAPPINESS, SERIES_REPUTATION, SERIES_VARIETY, SERIES_FACILITY_VARIETY,
    SERIES_DECOR, SERIES_HYGIENE, SERIES_FEE_RATING, SERIES_RESERVED_8, SERIES_VISITOR_SATISFACTION,
    SERIES_OPINION_LEVEL
  };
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
  std::int32_t leaving_visitor_count() const { return leaving_visitor_count_; }
  float opinion_level() const { return opinion_level_; }
  // Raw awareness times [FIRM] VisAwarA: the shown percentage.
  float awareness() const;
  float admission_fee() const { return admission_fee_; }
  // The fee rating follows only once the fee is marked dirty (the report does).
  void set_admission_fee(float fee) { admission_fee_ = fee; }
  // A visitor left the zoo with that satisfaction (0 to 100).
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
  // This month's value of a rating series.
  float rating_series_value(int series) const { return rating_series_[series][SERIES_MONTHS - 1]; }
  // Messages: posting stores the message and lists it here, the oldest going
  // past [FIRM] MAXMESS; the number, 0 when nothing was stored.
  std::int16_t post_message(std::int16_t kind, std::int16_t unit, const char* text);
  // Entry i (from 1, the oldest first) leaves the list and the store.
  void delete_message(std::int32_t i);
  // The message number of entry i; 0 outside the list.
  std::int16_t message(std::int32_t i) const;
  std::int32_t message_count() const { return static_cast<std::int32_t>(messages_.size()); }
  std::int32_t unread_message_count() const;
  // A message arrived while the message screen was closed.
  std::uint8_t new_message_flag = 0;

 private:
  // Stores a recomputed rating: the value, this month's series and the
  // group's mean of it over its firms.
  void store_rating(float& field, int series, float value);
  // The stored value behind rating series `series`; 0 for the reserved one.
  float rating_field(int series) const;
  // Species and rating item kinds the firm may have: the quotients' divisors.
  std::int32_t species_available() const;
  std::int32_t facility_kinds_available() const;

  float zoo_rating_ = 0.0f;
  float animal_happiness_ = 0.0f;
  float animal_reputation_ = 0.0f;
  float variety_rating_ = 0.0f;
  float facility_variety_rating_ = 0.0f;
  float decor_rating_ = 0.0f;
  float hygiene_level_ = 0.0f;
  float admission_fee_ = 0.0f;
  float fee_rating_ = 0.0f;
  float leaving_satisfaction_ = 0.0f;  // satisfaction of the visitors who left, moving average
  float opinion_level_ = 0.0f;
  float raw_awareness_ = 0.0f;
  std::uint8_t dirty_ = 0;
  float rating_series_[RATING_SERIES][SERIES_MONTHS] = {};
  float visitor_satisfaction_ = 0.0f;  // smoothed every hour
  std::int32_t leaving_visitor_count_ = 0;
  std::vector<std::int16_t> messages_;  // message numbers, the oldest first
  // --- end of the ratings block ---

 public:

  // Departed visitors and sold animals (the group keeps the same figures).
  VisitorTally visitor_tally;
  AnimalSaleTally animal_sales;
  // Dismisses the staff member, which leaves the zoo at once. The notice to
  // the player comes with the message store.
  void fire(UnitStaff& staff, bool with_message);
  // The research notice queue. Adding fails (false) when it is full.
  bool add_research_notice(std::int16_t unit_id, std::int16_t project, std::uint8_t added_animal);
  // The head of the queue after dropping heads whose unit is gone or not a
  // manager, whose project index is outside the manager's list or whose
  // project is not complete; null when none is left.
  const ResearchNoticeEntry* next_research_notice();
  // Removes the first n notices.
  void drop_research_done(int n);
  std::int32_t research_notice_count() const { return research_notice_count_; }

 private:
  friend class FirmArray;

  bool research_notice_valid(const ResearchNoticeEntry& entry) const;

  std::int16_t id_ = 0;
  std::int16_t zoo_id_ = 0;
  std::int16_t group_id_ = 0;
  char name_[NAME_LENGTH + 1] = {};
  std::int32_t entrance_id_ = 0;
  std::int32_t auto_doors_[MAX_AUTO_DOORS] = {};
  std::uint8_t auto_door_count_ = 0;
  ResearchNoticeEntry research_notices_[MAX_RESEARCH_NOTICES] = {};
  std::int32_t research_notice_count_ = 0;
};
