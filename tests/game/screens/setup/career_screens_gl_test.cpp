// The career screens as the player sees them, on the OpenGL device in an
// off-screen window from the data kit's whole tree: the career panel in
// scenario 6 on its status view with the player's head above the shoulders
// inside the portrait; the animals page with the chosen animal walking in
// its preview; the new career's screen with two points left to spend, and
// its page of the scenario screen with the close-up figure's face above its
// shoulders, in its colours; the path page's figure casting its shadow on
// the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/matrix_math.h"
#include "engine/render/rotation_math.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/sector.h"
#include "engine/render/sphere.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/screens/kit/person_preview.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/setup/career_panel.h"
#include "game/screens/setup/character_creation_panel.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/career_profile_fixture.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/portrait_pixels.h"
#include "tests/support/restart_screens.h"

namespace {

// The kit's pips: a gold diamond for a point, a grey one for none.
constexpr std::uint32_t PIP_SET = 0xE0B040u, PIP_EMPTY = 0x707070u;
// The player's clothes: the jacket in its two sets, the trousers.
constexpr std::uint32_t JACKET = 0xC8A870u, JACKET_2 = 0x6A8A9Au, TROUSERS = 0x5A4A30u;
// The kit's people's eyes.
constexpr std::uint32_t EYES = 0x2A2A2Au;

bool near_colour(std::uint32_t got, std::uint32_t want, int tolerance = 16) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class CareerScreensGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    saved_real_time = app.real_time_ms;
    saved_scenario = game.scenario_number;
    app.real_time_ms = 10000;  // portraits are posed by the real clock
    scripted::reset();
    scripted::move(1000, 700);
    view_2d.init();
    init_fonts();
    load_text_tables();
    fill_career_fixture();
  }
  void TearDown() override {
    scenario_panel.hide();
    career_panel.hide();
    character_creation_panel.hide();
    clear_career_fixture();
    free_text_tables();
    release_fonts();
    view_2d.release();
    game.scenario_number = saved_scenario;
    app.real_time_ms = saved_real_time;
    scripted::reset();
    DataTreeGlFixture::TearDown();
  }
  // The screen cleared, then the panel drawn over it, twice (the textures
  // are in from the second frame).
  void frames(Panel& panel) {
    for (int i = 0; i < 2; ++i) {
      texture_manager.finish_loads();
      main.render();
      panel.draw();
      view_2d.render();
      view_2d.clear_batch();
    }
  }
  // The pixels of a screen rectangle.
  static std::vector<std::uint32_t> grab(int x1, int y1, int x2, int y2) {
    std::vector<std::uint32_t> out;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) out.push_back(back_buffer_rgb(x, y));
    return out;
  }
  static int changed(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  }
  // The portrait's figure in the player's skin and clothes, not a white shape.
  static void expect_skin_and_clothes(const PlayerPortraitPanel& p) {
    const PortraitPixels with(p.x1, p.y1, p.width, p.height);
    int skin = 0, clothes = 0;
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x) {
        const std::uint32_t c = with.at(x, y);
        for (const std::uint32_t s : PortraitPixels::SKINS) skin += rgb_close(c, s, 24) ? 1 : 0;
        clothes += rgb_close(c, JACKET, 40) || rgb_close(c, JACKET_2, 40) || rgb_close(c, TROUSERS, 30) ? 1 : 0;
      }
    EXPECT_GT(skin, 200) << "the face and hands";
    EXPECT_GT(clothes, 2000) << "the shirt and trousers";
  }
  std::uint32_t saved_real_time = 0;
  std::int16_t saved_scenario = 0;
};

TEST_F(CareerScreensGlTest, TheStatusViewInScenarioSixShowsTheHeadInsideThePortrait) {
  game.scenario_number = 6;
  career_panel.status_view = 1;
  career_panel.show();
  career_panel.slide_state = 0;
  frames(career_panel);
  // The panel's own pictures: its frame is drawn over the cleared screen.
  EXPECT_NE(back_buffer_rgb(career_panel.x1 + 10, career_panel.y1 + 150), DATA_TREE_CLEAR);
  EXPECT_NE(back_buffer_rgb(career_panel.x1 + 10, career_panel.y1 + 400), DATA_TREE_CLEAR);
  const PortraitPixels without(54, 80, 160, 194);
  const std::vector<std::uint32_t> beside = grab(220, 300, 260, 340);
  ASSERT_EQ(career_panel.render_preview(), 1);
  const PortraitPixels with(54, 80, 160, 194);
  expect_head_above_shoulders(with, without);
  EXPECT_EQ(changed(beside, grab(220, 300, 260, 340)), 0) << "nothing outside the portrait";
}

TEST_F(CareerScreensGlTest, TheAnimalsPageShowsTheChosenAnimalInItsPreview) {
  game.scenario_number = 6;
  career_panel.show();
  career_panel.slide_state = 0;
  career_panel.animals_button.set_pressed();
  CareerAnimalPanel& page = career_panel.animal_page;
  page.show();
  page.slide_state = 0;
  frames(career_panel);
  ASSERT_NE(page.selected_record, 0);
  const int vx1 = page.x1 + 302, vy1 = page.y1 + 56, vx2 = page.x1 + 473, vy2 = page.y1 + 160;
  const std::vector<std::uint32_t> without = grab(vx1, vy1, vx2, vy2);
  career_panel.render_preview();
  EXPECT_GT(changed(without, grab(vx1, vy1, vx2, vy2)), 200) << "the animal stands in the preview";
  // The rows: three records, each row drawn over the list's frame.
  for (int row = 0; row < 3; ++row)
    EXPECT_NE(back_buffer_rgb(page.x1 + 200, page.y1 + 106 + 20 * row + 10), DATA_TREE_CLEAR) << row;
}

TEST_F(CareerScreensGlTest, APagesTitleShowsWholeWhereThePageLiesOverThePanel) {
  career_panel.show();
  career_panel.slide_state = 0;
  CareerAnimalPanel& page = career_panel.animal_page;
  page.show();
  page.slide_state = 0;
  ASSERT_LT(page.x1, career_panel.x2) << "the page reaches over the panel";
  // The title's letters: light pixels where its first word stands.
  const auto letters = [&] {
    int n = 0;
    for (const std::uint32_t p : grab(page.x1 + 18, page.y1 + 5, page.x1 + 60, page.y1 + 24))
      n += (p >> 16 & 255) > 200 && (p >> 8 & 255) > 180 ? 1 : 0;
    return n;
  };
  frames(page);
  const int alone = letters();
  ASSERT_GT(alone, 20);
  frames(career_panel);
  EXPECT_EQ(letters(), alone) << "the title as the page alone draws it";
}

TEST_F(CareerScreensGlTest, TheCreationScreenWithTwoPointsLeftShowsTwoGoldPips) {
  CharacterCreationPanel& panel = character_creation_panel;
  panel.reset_profile();
  panel.set_skill(0, 4);
  ASSERT_EQ(panel.skill_points, 2);
  panel.show();
  panel.slide_state = 0;
  frames(panel);
  for (int i = 0; i < 5; ++i) {
    const std::uint32_t got = back_buffer_rgb(panel.x1 + 140 + 24 * i + 11, panel.y1 + 128 + 11);
    EXPECT_TRUE(near_colour(got, i < 2 ? PIP_SET : PIP_EMPTY)) << "pip " << i << ": " << std::hex << got;
  }
  // Skill 0's row: four gold pips, then a grey one.
  for (int j = 0; j < 5; ++j) {
    const std::uint32_t got = back_buffer_rgb(panel.x1 + 78 + 24 * j + 11, panel.y1 + 166 + 11);
    EXPECT_TRUE(near_colour(got, j < 4 ? PIP_SET : PIP_EMPTY)) << "skill pip " << j << ": " << std::hex << got;
  }
}

// The creation page shows the player character's head above its shoulders
// and turned to the player, its eyes showing, for either gender at both
// screen sizes: its head panel showed the kit's taller figure from the neck
// down (the male a neck stump, the female her hair cut at the panel's top),
// and the kit's figures face a quarter turn from the heading it was given.
TEST_F(CareerScreensGlTest, TheCreationPageShowsTheFaceAboveTheShouldersAtBothSizes) {
  for (const int mode : {1, 0}) {
    release_screens();
    set_display_mode(mode);
    view_2d.release();
    view_2d.init();
    start_screens();
    for (const char gender : {'M', 'F'}) {
      SCOPED_TRACE(std::string("mode ") + std::to_string(mode) + ", gender " + gender);
      character_creation_panel.reset_profile();
      player_profile.gender = gender;
      scenario_panel.show(ScenarioPanel::CREATION);
      scenario_panel.slide_state = 0;
      frames(scenario_panel);
      const PlayerPortraitPanel& p = character_creation_panel.portrait;
      ASSERT_TRUE(p.is_open());
      const PortraitPixels without(p.x1, p.y1, p.width, p.height);
      for (int i = 0; i < 2; ++i) {
        texture_manager.finish_loads();
        scenario_panel.render_preview();
      }
      const PortraitPixels with(p.x1, p.y1, p.width, p.height);
      expect_head_above_shoulders(with, without);
      int eyes = 0;
      for (int y = 0; y < with.height() * 6 / 10; ++y)
        for (int x = 0; x < with.width(); ++x) eyes += rgb_close(with.at(x, y), EYES, 24) ? 1 : 0;
      EXPECT_GE(eyes, 6) << "the eyes, not the back of the head";
      scenario_panel.hide();
    }
  }
}

// The creation page of the scenario screen shows the close-up figure on its
// shadow floor: skin and clothes in their colours, not a white shape (its
// textures once bore names cut short by the model's records).
TEST_F(CareerScreensGlTest, TheCreationPagesFigureShowsItsSkinAndClothes) {
  character_creation_panel.reset_profile();
  scenario_panel.show(ScenarioPanel::CREATION);
  scenario_panel.slide_state = 0;
  frames(scenario_panel);
  character_creation_panel.portrait.build();  // as a gender click does: the close-up model
  const PlayerPortraitPanel& p = character_creation_panel.portrait;
  ASSERT_TRUE(p.is_open());
  ASSERT_TRUE(p.has_shadow_floor());
  for (int i = 0; i < 2; ++i) {
    texture_manager.finish_loads();
    scenario_panel.render_preview();
  }
  expect_skin_and_clothes(p);
}

// The shadow floor's figure is one the shadow pass takes: it stands in the
// portrait's sector, whose actors the pass walks (it stood in the scene's
// own list), and, drawn in a batch with its bones posed on the device, it
// counts as posed this frame (such a pose was never marked, so no skinned
// figure cast a shadow).
TEST_F(CareerScreensGlTest, TheShadowFloorsFigureIsOneTheShadowPassCasts) {
  const std::uint8_t saved_level = config.shadow_level;
  config.shadow_level = 3;
  character_creation_panel.reset_profile();
  scenario_panel.show(ScenarioPanel::CREATION);
  scenario_panel.slide_state = 0;
  frames(scenario_panel);
  const PlayerPortraitPanel& p = character_creation_panel.portrait;
  ASSERT_TRUE(p.has_shadow_floor());
  ASSERT_NE(p.sector, nullptr);
  ASSERT_NE(p.preview.model, nullptr);
  Actor* figure = p.preview.model->actor;
  ASSERT_NE(figure, nullptr);
  bool in_sector = false;
  for (Actor* a = p.sector->first_actor(); a; a = a->next_in_sector()) in_sector |= a == figure;
  EXPECT_TRUE(in_sector);
  for (int i = 0; i < 2; ++i) {  // the first frame readies the model's batches
    texture_manager.finish_loads();
    scenario_panel.render_preview();
  }
  EXPECT_TRUE(scene_model_hooks().actor_may_cast_shadow(*figure)) << "the pose drawn this frame";
  config.shadow_level = saved_level;
}

// The figure on the path page's floor casts a shadow (the creation page
// shows the head, above its floor): the floor beside its feet, on the side
// away from the key light, is darker than the same floor with the figure
// casting none and than the open floor (the kit gave no model a shadow model,
// so the floor stayed an even white), and the figure keeps its colours in the
// shadow pass.
TEST_F(CareerScreensGlTest, ThePathPagesFigureCastsItsShadowOnTheFloor) {
  struct KeptLevel {
    std::uint8_t saved = config.shadow_level;
    ~KeptLevel() { config.shadow_level = saved; }
  } kept_level;
  config.shadow_level = 3;
  scenario_panel.show(ScenarioPanel::PATH);
  scenario_panel.slide_state = 0;
  scenario_path_panel.legend.hide();  // the figure is drawn once the first visit's legend is gone
  frames(scenario_panel);
  PlayerPortraitPanel& p = scenario_path_panel.portrait;
  ASSERT_TRUE(p.has_shadow_floor());
  ASSERT_NE(p.preview.model, nullptr);
  Actor* figure = p.preview.model->actor;
  ASSERT_NE(figure, nullptr);
  ASSERT_NE(figure->plane, nullptr);
  EXPECT_NE(figure->plane->get_shadow_mesh(), nullptr) << "the figure's model has a shadow model";
  ASSERT_NE(p.preview.view, nullptr);
  View3D& view = *p.preview.view;
  // Floor points beside the feet: away from the key light, and across it.
  const Light* key = p.preview.scene.main_light();
  ASSERT_NE(key, nullptr);
  Matrix turn;
  matrix_view_from_angles(turn, key->heading, key->pitch, 0.0f, 0.0f);
  Vector away;
  matrix_get_z_axis(away, turn);
  const float flat = std::sqrt(away.x * away.x + away.y * away.y);
  ASSERT_GT(flat, 0.1f);
  const Sphere sphere = person_model_sphere(figure->model);
  // The figure stands on the floor at the origin.
  const float floor_z = -sphere.center.z, reach = 0.8f * sphere.radius;
  const auto pixel_at = [&](float along, float across) {
    const Vector at{(away.x * along - away.y * across) / flat, (away.y * along + away.x * across) / flat, floor_z};
    std::int32_t x = 0, y = 0;
    EXPECT_TRUE(view.project(at, x, y, nullptr)) << along << ", " << across;
    return std::pair{view.x0 + x, view.y0 + y};
  };
  const auto [sx, sy] = pixel_at(reach, 0.0f);
  const auto [ox, oy] = pixel_at(0.0f, reach);
  const auto draw = [&] {
    for (int i = 0; i < 2; ++i) {
      texture_manager.finish_loads();
      scenario_panel.render_preview();
    }
  };
  const auto luma = [](std::uint32_t c) { return int(c >> 16 & 255) + int(c >> 8 & 255) + int(c & 255); };
  draw();
  const std::uint32_t shadowed = back_buffer_rgb(sx, sy), open = back_buffer_rgb(ox, oy);
  expect_skin_and_clothes(p);
  figure->set_casts_shadow(false);
  draw();
  const std::uint32_t unshadowed = back_buffer_rgb(sx, sy);
  EXPECT_TRUE(rgb_close(unshadowed, open, 24)) << "open floor at both points without the shadow: " << std::hex
                                               << unshadowed << " " << open;
  EXPECT_LT(luma(shadowed), luma(open) - 60) << std::hex << shadowed << " against the open floor " << open;
}

}  // namespace
