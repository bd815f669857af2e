/*
 * Builds the unit object for a species number, one class per case, and hands the caller a raw
 * pointer from new that it then holds. The number is not passed on to the object.
 */
#include "game/animals/animal_species.h"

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
    // Species 11 and 20 both give a UnitPanther, so the class alone cannot tell those two apart.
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
