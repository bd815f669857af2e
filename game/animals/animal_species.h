#pragma once
// The species classes of the animals, one per species kind. Each answers
// its own type query, so only its own tasks apply to it; the four that
// carry their young share the riding links (animal_riding.h). A species
// adds its own fields after the animal's and saves them in its own block
// (own_block_size); one without own fields saves exactly the animal's
// state. Species tasks not yet built run through the placeholders of the
// task registry until the species behaviour fills its class.
#include "game/animals/species/unit_anteater.h"
#include "game/animals/species/unit_bear.h"
#include "game/animals/species/unit_camel.h"
#include "game/animals/species/unit_cheetah.h"
#include "game/animals/species/unit_crocodile.h"
#include "game/animals/species/unit_deer.h"
#include "game/animals/species/unit_elephant.h"
#include "game/animals/species/unit_giraffe.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/animals/species/unit_hippo.h"
#include "game/animals/species/unit_kangaroo.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/species/unit_leopard.h"
#include "game/animals/species/unit_lion.h"
#include "game/animals/species/unit_komodo_dragon.h"
#include "game/animals/species/unit_mandrill.h"
#include "game/animals/species/unit_ostrich.h"
#include "game/animals/species/unit_panda.h"
#include "game/animals/species/unit_panther.h"
#include "game/animals/species/unit_penguin.h"
#include "game/animals/species/unit_puma.h"
#include "game/animals/species/unit_rhino.h"
#include "game/animals/species/unit_tiger.h"
#include "game/animals/species/unit_tortoise.h"
#include "game/animals/species/unit_zebra.h"

// A new animal of the class of species 1 to 26 (the species table's order;
// the jaguar, 11, is a panther); the plain animal base for any other.
UnitAnimal* new_species_unit(std::int16_t species);
