#pragma once
// A species whose own saved fields come with its behaviour later: its
// species part already has the saved game's size, and its bytes are kept
// as stored, so saves made now load unchanged once the fields have names.
#include <cstdint>
#include <cstring>

#include "game/animals/unit_animal.h"

template <int N>
class UnitReservedBlockAnimal : public UnitAnimal {
 public:
  int own_block_size() const override { return N; }
  void write_own_block(std::uint8_t* out) const override { std::memcpy(out, reserved_block, N); }
  bool read_own_block(const std::uint8_t* in) override {
    std::memcpy(reserved_block, in, N);
    return true;
  }

  std::uint8_t reserved_block[N] = {};
};
