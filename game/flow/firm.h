#pragma once
// The operating record of one zoo. So far it holds what the zoo map keeps in
// it: the zoo's name and the items listed with the entrance (the entrance item
// and the automatic doors). Accounts, ratings, staff and messages join it with
// the economy.
#include <cstdint>

class Zoo;

class Firm {
 public:
  static constexpr int NAME_LENGTH = 64;
  static constexpr int MAX_AUTO_DOORS = 4;

  void init(std::int16_t zoo_id, const char* name);

  std::int16_t id() const { return id_; }
  std::int16_t zoo_id() const { return zoo_id_; }
  std::int16_t group_id() const { return group_id_; }
  Zoo* zoo() const;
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

 private:
  friend class FirmArray;

  std::int16_t id_ = 0;
  std::int16_t zoo_id_ = 0;
  std::int16_t group_id_ = 0;
  char name_[NAME_LENGTH + 1] = {};
  std::int32_t entrance_id_ = 0;
  std::int32_t auto_doors_[MAX_AUTO_DOORS] = {};
  std::uint8_t auto_door_count_ = 0;
};
