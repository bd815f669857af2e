/*
 * Holds the award tables as plain records joined by 1-based numbers instead of pointers. An award
 * leads to its type and class, and the class leads to its group. Callers turn a code into a number
 * with a find method and then read the record with the matching accessor.
 */
#pragma once
// The awards scenarios grant: award groups, classes within groups, types and
// the awards. Tables AWARGROU, AWARCLAS, AWARTYPE and AWARD of the game-data set.
#include <cstdint>

#include "game/data/data_table.h"

struct AwardGroup {
  std::int16_t number;
  char code[9];
  char name[33];
};

// The group is stored as a number found from the group code while loading; 0 means that no group
// matched.
struct AwardClass {
  std::int16_t group;
  std::int16_t number;
  char code[9];
  char name[33];
};

struct AwardType {
  std::int16_t number;
  char code[9];
  char name[49];
};

// The group has no field of its own in the table: it is copied from the award's class, so the two
// agree after loading.
struct Award {
  std::int16_t group;
  std::int16_t award_class;
  std::int16_t type;
  std::int16_t number;
  char code[9];
  char name[49];
  float value;
};

class AwardRes {
 public:
  // Each length is the sum of the field widths read: 8 + 32 for a group, 8 + 8 + 32 for a class.
  static constexpr int GROUP_LENGTH = 40;
  static constexpr int CLASS_LENGTH = 48;
  static constexpr int TYPE_LENGTH = 56;
  static constexpr int AWARD_LENGTH = 82;

  AwardRes() = default;
  ~AwardRes() { release(); }

  void init();
  void release();
  void load_groups(DbfTable& table);
  void load_classes(DbfTable& table);
  void load_types(DbfTable& table);
  void load_awards(DbfTable& table);

  int group_count() const { return groups_.count(); }
  int class_count() const { return classes_.count(); }
  int type_count() const { return types_.count(); }
  int award_count() const { return awards_.count(); }
  // A find result of 0 names no record, so test it before passing it to these accessors.
  const AwardGroup& award_group(std::int16_t i) const { return groups_.record(i); }
  const AwardClass& award_class(std::int16_t i) const { return classes_.record(i); }
  const AwardType& award_type(std::int16_t i) const { return types_.record(i); }
  const Award& award(std::int16_t i) const { return awards_.record(i); }
  std::int16_t find_group(const char* code) const {
    return static_cast<std::int16_t>(groups_.find(&AwardGroup::code, code));
  }
  std::int16_t find_class(const char* code) const {
    return static_cast<std::int16_t>(classes_.find(&AwardClass::code, code));
  }
  std::int16_t find_type(const char* code) const {
    return static_cast<std::int16_t>(types_.find(&AwardType::code, code));
  }
  std::int16_t find_award(const char* code) const {
    return static_cast<std::int16_t>(awards_.find(&Award::code, code));
  }

 private:
  DataTable<AwardGroup> groups_;
  DataTable<AwardClass> classes_;
  DataTable<AwardType> types_;
  DataTable<Award> awards_;
};

extern AwardRes award_res;
