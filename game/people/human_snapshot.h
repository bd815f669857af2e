#pragma once
// The stored record of a person in its zoo-file form: name (33 bytes), three
// i16, four values, one byte, nine values, then an i16 count and that many
// 42-byte research-project entries. The version-17 form lacks the three i16.
// Until the people fill it from a unit and apply it to one, it keeps the
// bytes it read so a map writes them back.
#include <cstdint>
#include <vector>

class ZooFileIn;
class ZooFileOut;

class HumanSnapshot {
 public:
  static constexpr int FIXED_SIZE = 33 + 3 * 2 + 4 * 4 + 1 + 9 * 4;
  static constexpr int OLD_FIXED_SIZE = FIXED_SIZE - 3 * 2;
  static constexpr int PROJECT_SIZE = 42;

  // Versions 18 to 24; a negative project count marks the file damaged.
  void read(ZooFileIn& in);
  // Version 17: the three i16 read as zero.
  void read_old(ZooFileIn& in);
  void write(ZooFileOut& out) const;

  std::uint8_t fixed[FIXED_SIZE] = {};
  std::vector<std::uint8_t> projects;  // count x PROJECT_SIZE bytes

 private:
  void read_projects(ZooFileIn& in);
};
