#pragma once
// The unit records of a zoo map file as read or about to be written: the
// fields of the file, names as stored. The readers check them; the zoo's
// unit pieces create the units from them and capture them from units.
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/animal_record.h"
#include "game/people/human_snapshot.h"

class ZooFileIn;
class ZooFileOut;

struct AnimalEntry {
  std::int16_t x = 0, y = 0;
  char subspecies[9] = {};
  std::uint8_t gender = 'M';
  std::uint8_t adult = 1;
  std::int32_t age = 0;  // days
  std::int16_t skin = 0;
  std::uint8_t direction = 0;
  std::int16_t item_x = -1, item_y = -1;
  AnimalRecord life;     // the tail's fields, when the version has a tail
  bool has_tail = true;  // versions 1 to 6 have none
  char model_name[33] = {};  // versions 1 to 8 name the model; none after
  // Versions 1 to 6: the values, health state name and disease code stored
  // in place of the tail (AnimalRecord::take_early_values).
  float early_values[AnimalRecord::VALUE_COUNT] = {};
  char early_health[AnimalRecord::HEALTH_FIELD + 1] = {};
  char early_disease[AnimalRecord::DISEASE_FIELD + 1] = {};

  bool inside_item() const { return item_x >= 0 && item_y >= 0; }
  // The record as the file's version stores it; the fields it lacks keep
  // their defaults.
  void read(ZooFileIn& in, int version = 24);
  // The least bytes a record of the version takes.
  static std::uint64_t file_size(int version);
  void write(ZooFileOut& out) const;
};

struct StaffEntry {
  std::int16_t x = 0, y = 0;
  char human_type[9] = {};
  std::uint8_t gender = 'M';
  char model[33] = {};
  std::int16_t variant1 = 0, variant2 = 0;
  std::uint8_t direction = 0;
  std::int16_t item_x = -1, item_y = -1;
  HumanSnapshot snapshot;
  // What the record says of the person beyond its look: nothing (versions 1
  // to 14), its name and thirteen values (15 and 16), the whole record.
  enum Stored : std::uint8_t { STORED_NOTHING, STORED_VALUES, STORED_RECORD };
  Stored stored = STORED_RECORD;

  void read(ZooFileIn& in, int version = 24);
  // Gives the made person what the record says of it.
  void apply_to(UnitStaff& person) const;
  static std::uint64_t file_size(int version);
  void write(ZooFileOut& out) const;
};

// A task name in the file: an i16 length (name and terminator, 0 none).
struct StoredTaskName {
  static constexpr int MAX_LENGTH = 64;  // lengths must stay below it
  std::string name;
  void read(ZooFileIn& in);
  void write(ZooFileOut& out) const;
};

struct ActivityChoiceEntry {
  StoredTaskName task;
  float score = 0.0f;
  char subspecies[9] = {};
  char text[33] = {};
  StoredTaskName second_task;
};

struct VisitEntry {
  StoredTaskName task;
  char subspecies[9] = {};
  char item_type[33] = {};
  std::uint8_t value[4] = {};
};

struct VisitorEntry {
  static constexpr int STATE_VALUES = 7;
  std::uint16_t marker = 1;  // 1 leads a new party, 2 joins the one before
  std::int16_t x = 0, y = 0;
  std::uint8_t gender = 'M';
  char model[33] = {};
  std::int16_t variant1 = 0, variant2 = 0;
  char name[33] = {};
  std::int16_t first_name = 0, second_name = 0;
  std::uint8_t direction = 0;
  float state[STATE_VALUES] = {};
  std::uint8_t stop = 0;
  std::int16_t item_x = -1, item_y = -1;
  std::vector<ActivityChoiceEntry> choices;
  std::vector<VisitEntry> visits;

  // After the marker.
  void read(ZooFileIn& in, int version = 24);
  void write(ZooFileOut& out) const;
};
