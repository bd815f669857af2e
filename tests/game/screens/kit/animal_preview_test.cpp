// The walking-animal previews' camera distance over the data kit's models:
// small animals keep the nearest distance, tall ones (elephants, giraffes)
// move back until the top of their bounds is in the view, whether the
// camera looks down by 30 degrees or straight ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/resource_sets.h"
#include "engine/model/model.h"
#include "engine/model/smo_model.h"
#include "engine/render/camera_state.h"
#include "engine/render/sphere.h"
#include "game/data/model_species_res.h"
#include "game/flow/game_resources.h"
#include "game/screens/kit/animal_preview.h"
#include "game/screens/kit/panel_preview.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// Height of the view's upper edge above the animal's feet, camera at
// distance d looking down by `pitch` at the previews' look height.
float upper_edge(float d, float pitch) {
  const float half_view = std::atan(CameraState{}.lens) / 2.0f;
  const float eye = ANIMAL_LOOK_HEIGHT * d + d * std::sin(pitch);
  return eye - d * std::cos(pitch) * std::tan(pitch - half_view);
}

TEST(AnimalPreviewDistance, EveryKitAnimalShowsItsTopAndSmallOnesStayNear) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  int checked = 0;
  for (int i = 1; i <= model_species_res.count(); ++i) {
    const ModelSpeciesRecord& r = model_species_res.record(i);
    const Model* model = r.model();
    if (!model || !model->content) continue;
    const Sphere& s = model->content->bounds;
    for (float pitch : {PanelPreview::PITCH, 0.0f}) {
      const float d = fitted_animal_distance(r, model, pitch);
      EXPECT_GE(upper_edge(d, pitch), s.center.z + s.radius) << r.model_name << " at pitch " << pitch;
      EXPECT_GE(d, 75.0f) << r.model_name;
    }
    ++checked;
  }
  EXPECT_GT(checked, 40);
  // A koala is small: the nearest distance frames it.
  const std::int16_t koala = model_species_res.find_by_name("koala", 'M');
  ASSERT_GE(koala, 1);
  EXPECT_FLOAT_EQ(fitted_animal_distance(model_species_res.record(koala), model_species_res.record(koala).model(),
                                         PanelPreview::PITCH),
                  75.0f);
  release_game_resources();
}

}  // namespace
