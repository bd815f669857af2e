// What the player sees of a sleep order: a lion under "UNIT_ORDER_SLEEP"
// reaches the action whose animation its group plays as SLEEPING, and the
// model drawn in that pose on the OpenGL device is not its IDLE frame.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/app.h"
#include "engine/core/resource_sets.h"
#include "game/animals/animal_species.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/flow/game_resources.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_test_window.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/preview/model_preview.h"

namespace {

// Side of the square tile in pixels. The crop, the row count and the pixel comparison all use it,
// so both tiles hold 96 x 96 = 9216 pixels.
constexpr std::uint32_t TILE = 96;

class SleepPose : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    // Held through both drawings, so the GL library stays loaded between one preview device and
    // the next.
    window = open_gl_test_window("hold", 64, 64);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // The pin comes before the window goes, since destroying the last GL window can unload the
    // library. TearDown also runs when SetUp failed, hence the null check.
    pin_gl_driver_libraries();
    if (window) SDL_DestroyWindow(window);
  }
  // The model drawn at the start of the animation `action`, as one tile.
  std::vector<std::uint32_t> draw(const std::string& model, const std::string& action, std::uint32_t* covered) {
    datakit::PreviewOptions options;
    options.tile = TILE;
    options.models = {model};
    options.action = action;
    options.time_ms = 600.0f;
    std::vector<datakit::PreviewTile> tiles;
    const datakit::ContactSheet sheet = datakit::render_preview(options, &tiles);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. The empty checks below keep a failed drawing from indexing past the end.
    EXPECT_EQ(tiles.size(), 1u);
    // A note is left when the model lacks the action and falls back to its bind pose, so an empty
    // one shows that the pose asked for was drawn.
    EXPECT_EQ(tiles.empty() ? std::string("none") : tiles[0].note, "") << action;
    *covered = tiles.empty() ? 0 : tiles[0].covered;
    std::uint32_t x0 = 0, y0 = 0;
    sheet.tile_origin(0, x0, y0);
    std::vector<std::uint32_t> tile;
    for (std::uint32_t y = 0; y < TILE; ++y)
      for (std::uint32_t x = 0; x < TILE; ++x) tile.push_back(sheet.pixels()[(y0 + y) * sheet.width() + x0 + x]);
    return tile;
  }

  TempRoot root;
  BoxRecorder boxes;
  SDL_Window* window = nullptr;
};

TEST_F(SleepPose, ALionUnderTheSleepOrderIsDrawnAsleepNotIdle) {
  resource_sets.load();
  load_game_resources();
  // An adult male lion's model record and the model it draws.
  std::int16_t record = 0;
  // Records count from 1, which leaves 0 to mean none found, and the first match ends the loop.
  // The range checks stand first in the condition so that model_res and the animation groups are
  // indexed only with valid numbers.
  for (int i = 1; i <= model_species_res.count() && record == 0; ++i) {
    const ModelSpeciesRecord& r = model_species_res.record(static_cast<std::int16_t>(i));
    if (r.model_number >= 1 && r.model_number <= model_res.count() && r.age_group == 'A' &&
        model_res[r.model_number].animation_group >= 1 && std::string(animation_res.group(model_res[r.model_number].animation_group)->name) == "LION")
      record = static_cast<std::int16_t>(i);
  }
  ASSERT_NE(record, 0);
  const std::string model = model_res[model_species_res.record(record).model_number].name;

  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, 16, 16, false);
  ASSERT_NE(zoo, nullptr);
  UnitLion lion;
  lion.model_id = record;
  lion.is_adult = 1;
  lion.id = unit_array.add(&lion);
  lion.init(zoo->id, 4, 4, 1);
  lion.sleepy_level = 50.0f;
  ASSERT_EQ(lion.issue_order("UNIT_ORDER_SLEEP"), 1);
  const std::int16_t sleeping = static_cast<std::int16_t>(action_code("SLEEPING"));
  // At most 200 steps of 100 ms, or 20 seconds of game time. The clock moves before each step, and
  // the assertion after the loop catches a lion that never got there.
  for (int i = 0; i < 200 && lion.action.code != sleeping; ++i) {
    app.game_elapsed_ms = 100;
    app.game_time_ms += 100;
    lion.process_action();
  }
  ASSERT_EQ(lion.action.code, sleeping);
  ASSERT_NE(lion.action_entry, nullptr) << "the lion's group plays SLEEPING";
  // Copied into a string because the lion and the game resources are released before the drawing
  // starts.
  const std::string pose = static_cast<const AnimationEntry*>(lion.action_entry)->anim_name;
  unit_array.remove(lion.id);
  lion.release();
  zoo_array.release_all();
  release_game_resources();
  resource_sets.release();

  std::uint32_t asleep_covered = 0, idle_covered = 0;
  const auto asleep = draw(model, pose, &asleep_covered);
  const auto idle = draw(model, "IDLE", &idle_covered);
  // An empty tile would reach 0 rows and pass the height comparison below, so both must show
  // something first.
  ASSERT_GT(asleep_covered, 0u);
  ASSERT_GT(idle_covered, 0u);
  // Lying down, the lion covers less of the picture's height: count the
  // rows it reaches.
  const auto rows = [](const std::vector<std::uint32_t>& t) {
    int n = 0;
    for (std::uint32_t y = 0; y < TILE; ++y)
      for (std::uint32_t x = 0; x < TILE; ++x)
        if (t[y * TILE + x] != datakit::PREVIEW_BACKGROUND) {
          // One covered pixel is enough for a row, so the rest of it is skipped and the count
          // stays within 0 to 96.
          ++n;
          break;
        }
    return n;
  };
  EXPECT_LT(rows(asleep), rows(idle)) << pose;
  int differing = 0;
  for (std::uint32_t i = 0; i < TILE * TILE; ++i) differing += asleep[i] != idle[i];
  // 9216 / 50 gives 184, so at least 185 pixels must differ.
  EXPECT_GT(differing, static_cast<int>(TILE * TILE / 50));
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
}

}  // namespace
