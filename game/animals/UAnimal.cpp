#include "game/animals/UAnimal.h"

void UnitAnimal::show_mood_icon() {
  const float now = comfort();
  if (now > comfort_reference)
    add_particle_effect("ICON_HAPPY");
  else if (now < comfort_reference)
    add_particle_effect("ICON_UNHAPPY");
}
