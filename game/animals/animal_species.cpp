#include "game/animals/animal_species.h"

#include <cmath>

#include "engine/core/byte_order.h"

UnitAnimal* new_species_unit(std::int16_t species) {
  switch (species) {
    case 1: return new UnitAnteater;
    case 2: return new UnitBear;
    case 3: return new UnitCamel;
    case 4: return new UnitCheetah;
    case 5: return new UnitCrocodile;
    case 6: return new UnitDeer;
    case 7: return new UnitElephant;
    case 8: return new UnitGiraffe;
    case 9: return new UnitGorilla;
    case 10: return new UnitHippo;
    case 11: return new UnitPanther;
    case 12: return new UnitKangaroo;
    case 13: return new UnitKoala;
    case 14: return new UnitLeopard;
    case 15: return new UnitLion;
    case 16: return new UnitKomodoDragon;
    case 17: return new UnitMandrill;
    case 18: return new UnitOstrich;
    case 19: return new UnitPanda;
    case 20: return new UnitPanther;
    case 21: return new UnitPenguin;
    case 22: return new UnitPuma;
    case 23: return new UnitRhino;
    case 24: return new UnitTiger;
    case 25: return new UnitTortoise;
    case 26: return new UnitZebra;
    default: return new UnitAnimal;
  }
}

void UnitHippo::write_own_block(std::uint8_t* out) const {
  byte_order::put_f32(out, last_walk_minute);
  write_riding_block(out + 4);
}

bool UnitHippo::read_own_block(const std::uint8_t* in) {
  const float minute = byte_order::get_f32(in);
  if (!std::isfinite(minute) || !UnitRidingAnimal::read_own_block(in + 4)) return false;
  last_walk_minute = minute;
  return true;
}
