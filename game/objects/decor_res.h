#pragma once
// The decoration kinds of RESOURCE\DECOR.RES, one text script per archive
// entry: the kind's name is the entry's, and the script gives its class and
// whether it shows the animated or the static model of that name.
#include <cstdint>
#include <vector>

class ResArchive;
class TextReader;

enum DecorClass : std::int16_t {
  DECOR_CLASS_OTHER = 0,
  DECOR_CLASS_WATER_WAVE = 1,
  DECOR_CLASS_PE = 2,
  DECOR_CLASS_OUTSIDE_WALL = 3,
  DECOR_CLASS_ROAD = 4,
};

struct DecorRecord {
  static constexpr int NAME_LENGTH = 32;

  std::int16_t id = 0;  // 1-based position in the table
  char name[NAME_LENGTH + 1] = {};
  std::int16_t model = 0;  // model_res index, 0 none
  std::int16_t decor_class = DECOR_CLASS_OTHER;
};

class DecorRes {
 public:
  static constexpr const char* ARCHIVE = "RESOURCE\\DECOR.RES";

  ~DecorRes() { release(); }

  void init();
  void release();
  // Fills the table from an open archive, entry i becoming kind i.
  void load(ResArchive& archive);
  bool is_loaded() const { return loaded != 0; }

  // Kind i from 1; the caller keeps to 1 .. count (see valid).
  DecorRecord& operator[](int i) { return records[static_cast<std::size_t>(i - 1)]; }
  const DecorRecord& operator[](int i) const { return records[static_cast<std::size_t>(i - 1)]; }
  bool valid(int i) const { return i >= 1 && i <= count; }
  // The kind's class; 0 for a number outside the table.
  std::int16_t class_of(int i) const { return valid(i) ? (*this)[i].decor_class : std::int16_t{0}; }
  // 1-based index of the first kind of that name, without regard to case; 0 when none.
  int find(const char* name) const;

  // The name of an archive entry: its last path part up to the first dot,
  // cut to NAME_LENGTH characters.
  static void entry_name(const char* entry, char (&out)[DecorRecord::NAME_LENGTH + 1]);
  // Reads one script into the record (whose name is already set).
  static void read_script(TextReader& reader, DecorRecord& record);

  std::int16_t count = 0;
  std::vector<DecorRecord> records;
  std::uint8_t loaded = 0;
};

extern DecorRes decor_res;
