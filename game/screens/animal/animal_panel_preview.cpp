// The animal view's 3-D picture: the shown animal's model in its skin,
// walking on the spot, seen from a distance that fits its size.
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/kit/animal_preview.h"

void AnimalPanel::release_preview() {
  remove_preview_object(preview_object);
  preview.clear_models();
}

void AnimalPanel::render_preview() {
  if (view == ANIMAL_VIEW) preview.render(is_open(), slide_state != 0, false);
}

void AnimalPanel::draw_preview_frame() {
  if (view != ANIMAL_VIEW || !is_open() || slide_state != 0) return;
  view_2d.draw_part(x1 + PREVIEW_X1, y1 + PREVIEW_Y1, "GFrame", layout_animalin, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1,
                    -1, -1, -1, 0, x1 + PREVIEW_X2, y1 + PREVIEW_Y2);
}

void AnimalPanel::refresh_preview() {
  release_preview();
  if (!is_open() || view != ANIMAL_VIEW || current_animal == 0) return;
  UnitAnimal* animal = shown_animal();
  if (!animal) return;
  float d = 0.0f;
  preview_object = add_walking_animal(preview.scene, *animal, d);
  if (!preview_object) return;
  CameraState camera = preview.saved_camera;
  camera.distance = d;
  camera.focus.z = ANIMAL_LOOK_HEIGHT * d;
  preview.set_camera(camera);
}
