// Every species' task kinds, one registration each.
#include "game/animals/species/species_tasks.h"

#include "game/animals/animal_species.h"

// Hands control to one registration function per species; nothing is passed or returned, so the
// shared registry task_types carries the result, as when the tiger's function replaces the kinds
// at its codes.
void register_species_tasks() {
  // From here to the gorilla the task codes follow the call order in adjoining blocks: 33 to 40
  // here, 41 to 67 for the bear, up to 126 to 145.
  register_anteater_tasks();
  register_bear_tasks();
  register_camel_tasks();
  register_cheetah_tasks();
  register_crocodile_tasks();
  register_deer_tasks();
  register_elephant_tasks();
  register_giraffe_tasks();
  register_gorilla_tasks();
  register_hippo_tasks();
  register_kangaroo_tasks();
  register_koala_tasks();
  register_komodo_dragon_tasks();
  register_leopard_tasks();
  register_lion_tasks();
  register_mandrill_tasks();
  register_ostrich_tasks();
  register_panda_tasks();
  register_panther_tasks();
  register_penguin_tasks();
  register_puma_tasks();
  register_rhino_tasks();
  register_tiger_tasks();
  register_tortoise_tasks();
  register_zebra_tasks();
}
