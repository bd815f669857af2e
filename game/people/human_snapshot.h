#pragma once
// A stored copy of one staff member: identity, look, the staff values, the
// job skills of its kind and a manager's research projects, so that the
// person can be removed and made again as it was. The zoo map file stores
// every staff member as a staff entry followed by this record; the staff
// removal command keeps one to undo a dismissal.
//
// The record in a zoo map file, little-endian, no padding: the custom name
// (33 bytes, zero-padded; all zero without one), first name, last name and
// country (i16 each), diligence, target morale, morale, salary (f32), the
// low-morale flag (0 or 0xFF), management, knowledge, subdue, care, feeding,
// curing, communication, technical, cleaning (f32), then an i16 count and
// that many 42-byte research entries: a subject letter ('A' species, 'C'
// disease, 'E' education, 'G' goods, 'I' item type), the subject's name (32
// bytes), progress, funding (f32) and active (1 byte). Version 17 lacks the
// three i16 after the name.
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/research.h"

class UnitStaff;
class ZooFileIn;
class ZooFileOut;

class HumanSnapshot {
 public:
  static constexpr int NAME_SIZE = 33;
  static constexpr int SUBJECT_NAME_SIZE = 32;
  static constexpr int FIXED_SIZE = NAME_SIZE + 3 * 2 + 4 * 4 + 1 + 9 * 4;
  static constexpr int OLD_FIXED_SIZE = FIXED_SIZE - 3 * 2;
  static constexpr int PROJECT_SIZE = 1 + SUBJECT_NAME_SIZE + 4 + 4 + 1;

  // Every field zero, no name, no research.
  void clear();
  // What the staff entry in front of the record carries.
  void init(std::int16_t type_of_person, char gender_letter, std::int16_t model_record, std::int16_t variant_2);
  // Takes the person's values (callers clear first).
  void recapture(UnitStaff& person);
  // Puts them back on a person.
  void apply_to_unit(UnitStaff& person) const;
  // Only the name (when there is one) and the thirteen values, each group
  // on a person of its kind: what maps of versions 15 and 16 hold.
  void apply_values(UnitStaff& person) const;
  // The thirteen f32 values in record order, from diligence to cleaning.
  void read_values(ZooFileIn& in);
  // Versions 18 to 24, and version 17 without the three i16. Both complete
  // the research list from the player's firm. A negative or too large
  // research count marks the file damaged.
  void read(ZooFileIn& in);
  void read_old(ZooFileIn& in);
  void write(ZooFileOut& out) const;
  void release();
  void set_name(const char* text);

  std::int16_t person_type = 0;
  std::int16_t model = 0, variant2 = 0;
  char gender = 0;
  std::string name;  // empty: no custom name
  std::int16_t first_name = 0, last_name = 0, country = 0;
  float diligence = 0.0f, target_morale = 0.0f, morale = 0.0f, salary = 0.0f;
  std::int8_t low_morale = 0;  // 0, or -1 while the staff flag is set
  float management = 0.0f, knowledge = 0.0f;
  float subdue = 0.0f, care = 0.0f, feeding = 0.0f, curing = 0.0f;
  float communication = 0.0f, technical = 0.0f, cleaning = 0.0f;
  std::vector<ResearchProject> research;

 private:
  void read_body(ZooFileIn& in, bool with_names);
  void read_research(ZooFileIn& in);
  void complete_research();
};
