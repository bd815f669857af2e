#pragma once
// The species classes of the animals, one per species kind. Each answers
// its own type query, so only its own tasks apply to it; the four that
// carry their young share the riding links (animal_riding.h). A species
// adds its own fields after the animal's and saves them in its own block
// (own_block_size); one without own fields saves exactly the animal's
// state. Species tasks not yet built run through the placeholders of the
// task registry until the species behaviour fills its class.
#include "game/animals/UAnimal.h"
#include "game/animals/animal_riding.h"

class UnitAnteater : public UnitRidingAnimal {
 public:
  UnitAnteater() : UnitRidingAnimal(RIDER_ANTEATER) {}
  UnitAnteater* as_anteater() override { return this; }
};

class UnitBear : public UnitAnimal {
 public:
  UnitBear* as_bear() override { return this; }
};

class UnitCamel : public UnitAnimal {
 public:
  UnitCamel* as_camel() override { return this; }
};

class UnitCheetah : public UnitAnimal {
 public:
  UnitCheetah* as_cheetah() override { return this; }
};

class UnitCrocodile : public UnitAnimal {
 public:
  UnitCrocodile* as_crocodile() override { return this; }
};

class UnitDeer : public UnitAnimal {
 public:
  UnitDeer* as_deer() override { return this; }
};

class UnitElephant : public UnitAnimal {
 public:
  UnitElephant* as_elephant() override { return this; }
};

class UnitGiraffe : public UnitAnimal {
 public:
  UnitGiraffe* as_giraffe() override { return this; }
};

class UnitGorilla : public UnitRidingAnimal {
 public:
  UnitGorilla() : UnitRidingAnimal(RIDER_GORILLA) {}
  UnitGorilla* as_gorilla() override { return this; }
};

class UnitHippo : public UnitRidingAnimal {
 public:
  UnitHippo() : UnitRidingAnimal(RIDER_HIPPO) {}
  // Its block: last_walk_minute (f32), then the riding links.
  static constexpr int HIPPO_BLOCK_SIZE = 4 + RIDING_BLOCK_SIZE;
  int own_block_size() const override { return HIPPO_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;
  UnitHippo* as_hippo() override { return this; }

  // Calendar minute of the month when its last walk to the water ended.
  float last_walk_minute = 0.0f;
};

class UnitKangaroo : public UnitAnimal {
 public:
  UnitKangaroo* as_kangaroo() override { return this; }
};

class UnitKoala : public UnitRidingAnimal {
 public:
  UnitKoala() : UnitRidingAnimal(RIDER_KOALA) {}
  // Its block (the tree and climbing fields before the links) comes with
  // the koala's own behaviour; until then it saves the animal's state only.
  int own_block_size() const override { return 0; }
  UnitKoala* as_koala() override { return this; }
};

class UnitLeopard : public UnitAnimal {
 public:
  UnitLeopard* as_leopard() override { return this; }
};

class UnitLion : public UnitAnimal {
 public:
  UnitLion* as_lion() override { return this; }
};

class UnitKomodoDragon : public UnitAnimal {
 public:
  UnitKomodoDragon* as_komodo_dragon() override { return this; }
};

class UnitMandrill : public UnitAnimal {
 public:
  UnitMandrill* as_mandrill() override { return this; }
};

class UnitOstrich : public UnitAnimal {
 public:
  UnitOstrich* as_ostrich() override { return this; }
};

class UnitPanda : public UnitAnimal {
 public:
  UnitPanda* as_panda() override { return this; }
};

class UnitPanther : public UnitAnimal {
 public:
  UnitPanther* as_panther() override { return this; }
};

class UnitPenguin : public UnitAnimal {
 public:
  UnitPenguin* as_penguin() override { return this; }
};

class UnitPuma : public UnitAnimal {
 public:
  UnitPuma* as_puma() override { return this; }
};

class UnitRhino : public UnitAnimal {
 public:
  UnitRhino* as_rhino() override { return this; }
};

class UnitTiger : public UnitAnimal {
 public:
  UnitTiger* as_tiger() override { return this; }
};

class UnitTortoise : public UnitAnimal {
 public:
  UnitTortoise* as_tortoise() override { return this; }
};

class UnitZebra : public UnitAnimal {
 public:
  UnitZebra* as_zebra() override { return this; }
};

// A new animal of the class of species 1 to 26 (the species table's order;
// the jaguar, 11, is a panther); the plain animal base for any other.
UnitAnimal* new_species_unit(std::int16_t species);
