#pragma once
// The operating record of one zoo. So far it holds what the zoo map keeps in
// it: the zoo's name and the items listed with the entrance (the entrance item
// and the automatic doors), its two accounts with the expense book and the
// marks that ask for ratings to be worked out again. Ratings, staff and
// messages join it with the economy.
#include <cstdint>

#include "game/flow/books.h"
#include "game/flow/visitor_tally.h"

class Group;
class UnitStaff;
class Zoo;

// Ratings a change in the zoo asks the firm to work out again.
enum : std::uint8_t {
  FIRM_DIRTY_DECOR = 0x1,
  FIRM_DIRTY_FACILITY_VARIETY = 0x2,
  FIRM_DIRTY_VARIETY = 0x4,
  FIRM_DIRTY_HYGIENE = 0x8,
  FIRM_DIRTY_HAPPINESS = 0x10,
  FIRM_DIRTY_REPUTATION = 0x20,
};

class Firm {
 public:
  static constexpr int NAME_LENGTH = 64;
  static constexpr int MAX_AUTO_DOORS = 4;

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

  void mark_decor_dirty() { dirty_ |= FIRM_DIRTY_DECOR; }
  void mark_facility_variety_dirty() { dirty_ |= FIRM_DIRTY_FACILITY_VARIETY; }
  void mark_variety_dirty() { dirty_ |= FIRM_DIRTY_VARIETY; }
  void mark_hygiene_dirty() { dirty_ |= FIRM_DIRTY_HYGIENE; }
  void mark_happiness_dirty() { dirty_ |= FIRM_DIRTY_HAPPINESS; }
  void mark_reputation_dirty() { dirty_ |= FIRM_DIRTY_REPUTATION; }
  std::uint8_t dirty_marks() const { return dirty_; }
  void clear_dirty_marks(std::uint8_t marks) { dirty_ &= static_cast<std::uint8_t>(~marks); }

  // Departed visitors and sold animals (the group keeps the same figures).
  VisitorTally visitor_tally;
  AnimalSaleTally animal_sales;
  // A visitor went home: counted, and its satisfaction folded into the
  // mean satisfaction of departed visitors.
  void add_leaving_visitor(float satisfaction);
  std::int32_t departed_visitors = 0;
  float visitor_satisfaction = 0.0f;
  // Dismisses the staff member, which leaves the zoo at once. The notice to
  // the player comes with the message store.
  void fire(UnitStaff& staff, bool with_message);

 private:
  friend class FirmArray;

  std::int16_t id_ = 0;
  std::int16_t zoo_id_ = 0;
  std::int16_t group_id_ = 0;
  char name_[NAME_LENGTH + 1] = {};
  std::int32_t entrance_id_ = 0;
  std::int32_t auto_doors_[MAX_AUTO_DOORS] = {};
  std::uint8_t auto_door_count_ = 0;
  std::uint8_t dirty_ = 0;
};
