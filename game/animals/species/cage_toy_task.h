#pragma once
// Playing with a toy of the animal's cage, as the big cats and the rhino do:
// the toys of the kind in the cage, from the last collected to the first,
// each standing with its top-left cell in the cage and offering a free
// place; one at random, its place reserved, the order at its top-left cell.
// No cage or no toy: the step fails.
//
// A one-step toy finishes with the order's result, so a failed search
// finishes it with failure; a three-step toy (a first and a last around the
// search) ends with success even when no toy was found.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/animals/species/species_steps.h"
#include "game/animals/species/species_task.h"
#include "game/units/task_type.h"

struct CageToy {
  const char* task;
  std::int32_t first, last;  // one step, or a first and a last around the search
  std::int16_t kind;
  const char* use_point;
  const char* order;
  bool argument_as_count;  // the order's count: the task argument, else 0
};

template <class Species, Species* (Unit::*Query)()>
class CageToyTask : public SpeciesTask<Species, Query> {
  using Base = SpeciesTask<Species, Query>;

 public:
  explicit CageToyTask(const CageToy& toy) : Base(toy.task, toy.first, toy.last), toy_(toy) {}
  void on_update(Species& animal) override {
    if (animal.task.step == (one_step() ? this->first() : this->first() + 1)) {
      const std::int16_t count = toy_.argument_as_count ? static_cast<std::int16_t>(animal.task.argument) : 0;
      species_step::use_random_cage_toy(animal, toy_.kind, toy_.use_point, toy_.order, count);
    }
  }
  void on_step_done(Species& animal, std::int16_t result) override {
    if (one_step())
      animal.finish_task(result ? 1 : 0);
    else
      Base::on_step_done(animal, result);
  }
  void on_end(Species& animal) override { animal.release_use_points(); }

 private:
  bool one_step() const { return this->first() == this->last(); }
  CageToy toy_;
};

// The toys' tasks in the registry, one code after the other from `code`.
template <class Species, Species* (Unit::*Query)(), std::size_t N>
void register_cage_toy_tasks(std::int32_t code, const CageToy (&toys)[N]) {
  for (const CageToy& toy : toys)
    task_types.replace(code++, std::make_unique<CageToyTask<Species, Query>>(toy));
}
