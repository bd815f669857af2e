// The scenario screen's result forms as the player sees them, on the OpenGL
// device in an off-screen window from the data kit's whole tree: the
// career-level form of a level-3 career with its three stars at x 373, 418
// and 463; the awards form with a missed award's icon dimmed beside a won
// one and the shadow picture for a row with nothing won; the goals form
// around the embedded scenario result window, which it hands back on Next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/award_res.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/win_lose_screen.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/career_profile_fixture.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"

namespace {

// The colours are 0xRRGGBB values looked for in the back buffer. Gold and shadow are matched
// through near_form_colour, so that filtering and blending at a picture's edge do not decide a
// test.
constexpr std::uint32_t FORM_STAR_GOLD = 0xE0B040u, AWARD_SHADOW = 0x303834u, QUESTION_CARD = 0xD8CCA8u;

// Compares the three colour bytes one by one and ignores the bits above 24. With the default
// tolerance, a red of 224 (the gold's 0xE0) accepts 208 to 240; one channel outside its range is
// enough to refuse the pixel.
bool near_form_colour(std::uint32_t got, std::uint32_t want, int tolerance = 16) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

// The plain sum of the three channels, 0 to 765. The award shadow gives 48 + 56 + 52 = 156 and the
// question card 216 + 204 + 168 = 588, so a limit of 200 parts dark words from the card.
int scenario_forms_brightness(std::uint32_t rgb) {
  return int(rgb >> 16 & 255) + int(rgb >> 8 & 255) + int(rgb & 255);
}

class ScenarioFormsGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    saved_real_time = app.real_time_ms;
    saved_scenario = game.scenario_number;
    // The clock stands still for the whole test, so both passes of frames() draw the same moment.
    app.real_time_ms = 10000;
    scripted::reset();
    scripted::move(1000, 700);
    view_2d.init();
    init_fonts();
    load_text_tables();
    player_profile.release();
    game.scenario_number = 8;
    // The table is indexed from 1 by position, and the scenario's number is a field of its own, so
    // 8 has to be searched for. The pointer stays null if no row carries it.
    for (int i = 1; i <= scenario_res.count(); ++i)
      if (scenario_res.scenario(i).number == 8) scenario = &scenario_res.scenario(i);
    ASSERT_NE(scenario, nullptr);
    // The real awards are parked so that each test adds its own through award(). The clear() is
    // needed because a moved-from vector has no guaranteed content.
    saved_awards = std::move(scenario->awards);
    scenario->awards.clear();
  }
  void TearDown() override {
    // A test that stops at an ASSERT leaves its form open. Hiding comes first, while texts, fonts
    // and the view still exist, and makes the goals form give back the shared result window.
    for (ScenarioResultForm& f : scenario_panel.result_forms) f.hide();
    // With no scenario found in SetUp nothing was parked, so there is nothing to put back.
    if (scenario) scenario->awards = std::move(saved_awards);
    clear_career_fixture();
    free_text_tables();
    release_fonts();
    view_2d.release();
    game.scenario_number = saved_scenario;
    app.real_time_ms = saved_real_time;
    scripted::reset();
    DataTreeGlFixture::TearDown();
  }
  // The screen cleared and the form drawn over it, twice (the textures are in from the second frame).
  void frames(Panel& panel) {
    for (int i = 0; i < 2; ++i) {
      texture_manager.finish_loads();
      main.render();
      panel.draw();
      view_2d.render();
      // The batch is emptied after it is rendered; otherwise the second pass would draw the first
      // pass's rectangles again.
      view_2d.clear_batch();
    }
  }
  // A career whose reputation level is `level`: finished scenarios and rewards enough.
  static void career_of_level(int level) {
    // Tries every pair of finished scenarios and reward count, from none upwards, and leaves the
    // profile at the first pair that gives the level. No threshold is written down here, so the
    // tests hold when the reputation rules change. It replaces the profile's rewards, so it has to
    // run before win().
    for (std::int16_t finished = 0; finished <= scenario_res.scenario_count(); ++finished)
      for (int rewards = 0; rewards <= scenario_res.total_award_count(); ++rewards) {
        player_profile.finished_count = finished;
        player_profile.rewards.assign(static_cast<std::size_t>(rewards), ProfileReward{});
        if (player_profile.reputation_level() == level) return;
      }
    FAIL() << "no career of level " << level;
  }
  // The order of the calls matters: the first award added gets the first icon of its row.
  void award(const char* code) {
    ScenarioAward& a = scenario->awards.emplace_back();
    a.award = award_res.find_award(code);
    ASSERT_NE(a.award, 0) << code;
  }
  // The reward carries scenario 8, the number SetUp made current, because only awards won in the
  // running scenario count as won on the form.
  void win(const char* code) {
    ProfileReward r;
    r.scenario = 8;
    r.award = award_res.find_award(code);
    player_profile.rewards.push_back(r);
  }

  Scenario* scenario = nullptr;
  std::vector<ScenarioAward> saved_awards;
  std::uint32_t saved_real_time = 0;
  std::int16_t saved_scenario = 0;
};

TEST_F(ScenarioFormsGlTest, ACareerOfLevelThreeShowsThreeStarsAt373418And463) {
  // Level 3 goes first, so the pass for level 1 also shows that the outer stars of the earlier
  // career do not stay in the profile's picture.
  for (const int level : {3, 1}) {
    career_of_level(level);
    ScenarioResultForm& form = scenario_panel.result_forms[2];
    form.show(ScenarioResultForm::KIND_CAREER_LEVEL);
    frames(form);
    // The frame over the cleared screen.
    EXPECT_NE(back_buffer_rgb(form.x1 + 5, form.y1 + 5), DATA_TREE_CLEAR);
    // An odd number of stars has one in the middle at 418; the others stand 45 to each side, 418 -
    // 45 = 373 and 418 + 45 = 463.
    const std::vector<int> stars = level == 3 ? std::vector<int>{373, 418, 463} : std::vector<int>{418};
    // The pixel read lies 12 right of and 12 below the star's corner, inside the picture: for the
    // first of three stars at form x 385 and y 349.
    for (const int x : stars)
      EXPECT_TRUE(near_form_colour(back_buffer_rgb(form.x1 + x + 12, form.y1 + 337 + 12), FORM_STAR_GOLD))
          << "level " << level << ", star at " << x << ": " << std::hex << back_buffer_rgb(form.x1 + x + 12, form.y1 + 349);
    // These are the next places in the same spacing, 373 - 45 = 328 and 463 + 45 = 508, where a
    // fourth or fifth star would show.
    for (const int x : {328, 508})
      EXPECT_FALSE(near_form_colour(back_buffer_rgb(form.x1 + x + 12, form.y1 + 349), FORM_STAR_GOLD))
          << "level " << level << ", no star at " << x;
    form.hide();
  }
}

TEST_F(ScenarioFormsGlTest, AMissedAwardIsDimmedAndARowWithNothingWonShowsItsShadow) {
  // Both awards are of one type and share a row. The icon measured is the first, HAPPYZOO's;
  // BREEDER is never won in this test.
  award("HAPPYZOO");
  award("BREEDER");
  ScenarioResultForm& form = scenario_panel.result_forms[1];
  // The icons' lower left, away from their letters; the picture frame's middle.
  const int icon_x = form.x1 + 168 + 4, first_icon_y = form.y1 + 114 + 18, picture_x = form.x1 + 35 + 52,
            picture_y = form.y1 + 109 + 120;
  form.show(ScenarioResultForm::KIND_AWARDS);
  frames(form);
  // Kept for the comparison below: the same pixel is read again once the award is won, so only the
  // dimming can differ.
  const std::uint32_t missed = back_buffer_rgb(icon_x, first_icon_y);
  EXPECT_TRUE(near_form_colour(back_buffer_rgb(picture_x, picture_y), AWARD_SHADOW)) << "nothing won: the shadow";
  form.hide();
  win("HAPPYZOO");
  // The form is shown anew after the reward is added, so that icon and class picture are drawn
  // from the changed profile.
  form.show(ScenarioResultForm::KIND_AWARDS);
  frames(form);
  const std::uint32_t won = back_buffer_rgb(icon_x, first_icon_y);
  // A margin of 60 in the sum is 20 per channel on average, more than the small differences
  // near_form_colour lets pass.
  EXPECT_GT(scenario_forms_brightness(won), scenario_forms_brightness(missed) + 60)
      << std::hex << won << " " << missed;
  EXPECT_FALSE(near_form_colour(back_buffer_rgb(picture_x, picture_y), AWARD_SHADOW)) << "the class picture";
}

TEST_F(ScenarioFormsGlTest, TheGoalsFormEmbedsTheResultWindowAndHandsItBack) {
  ScenarioResultForm& form = scenario_panel.result_forms[0];
  // TearDown does not put this value back, so the test itself returns it to 0 at its end.
  game.result = 1;
  form.show(ScenarioResultForm::KIND_GOALS);
  frames(form);
  EXPECT_NE(back_buffer_rgb(form.x1 + 5, form.y1 + 5), DATA_TREE_CLEAR);
  EXPECT_NE(back_buffer_rgb(form.x1 + 10, form.y1 + 420), DATA_TREE_CLEAR) << "the foot of the frame";
  // The result window is one shared object. The form takes its sliding away while it is embedded
  // and has to restore it in hide(), or the window would no longer slide when used by itself.
  EXPECT_EQ(win_lose_screen.slide_mode, 0u) << "embedded, it does not slide";
  form.hide();
  EXPECT_EQ(win_lose_screen.slide_mode, 1u);
  EXPECT_FALSE(win_lose_screen.is_open());
  game.result = 0;
}

TEST_F(ScenarioFormsGlTest, AQuestionShowsItsTextInDarkWordsOnItsCardWithItsThreeButtons) {
  CarryOverPanel& q = scenario_panel.questions[1];
  q.show(CarryOverPanel::PAGE_ANIMALS);
  frames(q);
  // No pixel can count as both. A card pixel is at most 16 off per channel, so its sum is at least
  // 588 - 48 = 540, far above the limit of 200 for a dark one.
  int dark = 0, card = 0;
  for (int y = q.y1 + 35; y <= q.y1 + 90; ++y)
    for (int x = q.x1 + 28; x <= q.x2 - 28; ++x) {
      const std::uint32_t rgb = back_buffer_rgb(x, y);
      dark += scenario_forms_brightness(rgb) < 200 ? 1 : 0;
      card += near_form_colour(rgb, QUESTION_CARD) ? 1 : 0;
    }
  EXPECT_GT(dark, 100) << "the question's words";
  EXPECT_GT(card, 2000) << "the card behind them";
  // Read at the middle of each button's width, 2 below its top edge. The comparison is exact: any
  // other colour than the card's means something was drawn there.
  for (const Button* b : {&q.all_yes_button, &q.yes_button, &q.no_button})
    EXPECT_NE(back_buffer_rgb((b->x1 + b->x2) / 2, b->y1 + 2), QUESTION_CARD) << "a button over the card";
  q.hide();
}

}  // namespace
