#pragma once
// A species table of one species with one subspecies, so the unit factory
// has a class for subspecies 1 (what a zoo map's unknown subspecies becomes).
#include <string>

#include "game/data/species_res.h"
#include "tests/support/table_image.h"

inline void load_one_species(const std::string& subspecies_code) {
  TableImage types("CODE:C:8,NAME:C:32\nANIMAL,Animals\n");
  species_res.load_types(types.table);
  TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nANIMAL,SPECIES,Species\n");
  species_res.load_species(species.table);
  TableImage subspecies("SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\nSPECIES," +
                        subspecies_code + ",,,,,\n");
  species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
}
