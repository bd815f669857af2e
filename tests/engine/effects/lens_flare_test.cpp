// Lens flare: placement of the elements, fading off screen, skipping and
// the shared texture's count.
#include "engine/effects/lens_flare.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingOverlay : public LensFlareOverlay {
 public:
  RecordingOverlay() { set_lens_flare_overlay(this); }
  ~RecordingOverlay() override { set_lens_flare_overlay(nullptr); }
  void draw_part(const FlarePart& part) override { parts.push_back(part); }
  void screen_size(std::int32_t& w, std::int32_t& h) override { w = 640, h = 480; }
  std::vector<FlarePart> parts;
};

class LensFlareTest : public ::testing::Test {
 protected:
  LensFlareTest() {
    flare.init(100, 0.0f, 1.0f, 320, 240);  // the sun's settings
    flare.add_element(0xC8FF8040u, 20, 1.0f, "Ring");
    flare.add_element(0x64FFFFFFu, 10, -0.2f, "Dot");
  }
  ~LensFlareTest() override { flare.release(); }
  std::uint32_t alpha(int i) const { return overlay.parts[std::size_t(i)].colour >> 24; }

  RecordingOverlay overlay;
  LensFlare flare;
};

// The dot near the centre is always on the screen and shows the fade.
TEST_F(LensFlareTest, FadesWithTheDistanceBeyondTheScreen) {
  struct Case {
    std::int32_t x, y;
    std::uint32_t dot_alpha;  // of 100
  } cases[] = {{400, 300, 100}, {-50, 240, 50}, {320, 530, 50}, {690, 240, 50},
               {-25, 505, 75},  {320, -100, 0}, {900, 900, 0}};
  for (const Case& c : cases) {
    overlay.parts.clear();
    flare.draw(c.x, c.y, 1.0f);
    ASSERT_FALSE(overlay.parts.empty());
    const FlarePart& dot = overlay.parts.back();
    EXPECT_STREQ(dot.part_name, "Dot");
    EXPECT_EQ(dot.colour >> 24, c.dot_alpha) << c.x << "," << c.y;
    EXPECT_EQ(dot.colour & 0xFFFFFFu, 0xFFFFFFu);
  }
  overlay.parts.clear();
  flare.draw(400, 300, 0.5f);
  EXPECT_EQ(alpha(0), 100u);  // the ring's 200 times the intensity
}

TEST_F(LensFlareTest, ElementsLieOnTheLineThroughTheCentre) {
  flare.draw(420, 340, 1.0f);
  ASSERT_EQ(overlay.parts.size(), 2u);
  const FlarePart& ring = overlay.parts[0];
  EXPECT_EQ(ring.left, 410);  // centred on the light
  EXPECT_EQ(ring.top, 330);
  EXPECT_EQ(ring.right, 429);
  EXPECT_EQ(ring.bottom, 349);
  EXPECT_STREQ(ring.layout, "LFLARE");
  const FlarePart& dot = overlay.parts[1];
  EXPECT_EQ(dot.left, 320 - 20 - 5);  // a fifth of the way beyond the centre
  EXPECT_EQ(dot.top, 240 - 20 - 5);
  EXPECT_EQ(dot.colour_mode, 3);
  EXPECT_EQ(dot.sampling_mode, 1);
}

TEST_F(LensFlareTest, ElementsOffTheScreenAreSkippedAndPartlyVisibleOnesDrawn) {
  flare.draw(-8, 240, 1.0f);  // the ring reaches 2 pixels onto the screen
  ASSERT_EQ(overlay.parts.size(), 2u);
  overlay.parts.clear();
  flare.draw(-30, 240, 1.0f);
  ASSERT_EQ(overlay.parts.size(), 1u);
  EXPECT_STREQ(overlay.parts[0].part_name, "Dot");
}

TEST_F(LensFlareTest, AFadeDistanceOfZeroMeansNoFade) {
  LensFlare still;
  still.init(0, 0.25f, 1.0f, 320, 240);
  still.add_element(0xFF000000u, 10, 0.0f, "Dot");
  still.draw(-500, 240, 1.0f);
  ASSERT_EQ(overlay.parts.size(), 1u);
  EXPECT_EQ(overlay.parts[0].colour >> 24, 191u);
  still.release();
}

TEST_F(LensFlareTest, TheSharedTextureIsHeldWhileAnyFlareIs) {
  EXPECT_EQ(lens_flare_users(), 1);
  LensFlare second;
  second.init(100, 0, 1, 0, 0);
  second.init(100, 0, 1, 0, 0);  // a second init takes no second reference
  EXPECT_EQ(lens_flare_users(), 2);
  second.release();
  EXPECT_EQ(lens_flare_users(), 1);
  flare.release();
  EXPECT_EQ(lens_flare_users(), 0);
  EXPECT_EQ(flare.element_count, 0);
}

}  // namespace
