#pragma once
// An animal's life record in its zoo-file form: eleven trait values, two
// bytes, two values, five values, a name index and one more i16, the health
// state name (50 bytes), the disease code (9) and the animal's own name (33),
// 170 bytes in all. Until the animal behaviours fill it from a unit and
// apply it to one, it keeps the bytes it read so a map writes them back.
#include <array>
#include <cstdint>

class ZooFileIn;
class ZooFileOut;

class AnimalRecord {
 public:
  static constexpr int FILE_SIZE = 170;

  void clear() { bytes.fill(0); }
  void read(ZooFileIn& in);
  void write(ZooFileOut& out) const;

  std::array<std::uint8_t, FILE_SIZE> bytes{};
};
