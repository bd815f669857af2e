// The picture's place in its window and the pointer's way between window
// points and picture pixels.
#include "platform/window/shown_picture.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownPicture, FitKeepsTheAspectWithBarsAndConvertsBothWays) {
  const struct {
    int ww, wh, pw, ph;
    platform::PictureFit fit;
  } cases[] = {{1024, 768, 1024, 768, {0, 0, 1024, 768}},
               {1024, 768, 800, 600, {0, 0, 1024, 768}},
               {1280, 768, 1024, 768, {128, 0, 1024, 768}},
               {1024, 1024, 800, 600, {0, 128, 1024, 768}}};
  for (const auto& c : cases) {
    const platform::PictureFit fit = platform::fit_picture(c.ww, c.wh, c.pw, c.ph);
    EXPECT_EQ(fit.x, c.fit.x);
    EXPECT_EQ(fit.y, c.fit.y);
    EXPECT_EQ(fit.width, c.fit.width);
    EXPECT_EQ(fit.height, c.fit.height);
  }

  platform::set_shown_picture_size(800, 600);
  const platform::PictureMap map(1024, 1024);  // bars of 128 above and below
  std::int32_t px = 0, py = 0, wx = 0, wy = 0;
  map.to_picture(640, 128 + 384, px, py);
  EXPECT_EQ(px, 500);
  EXPECT_EQ(py, 300);
  map.to_picture(0, 100, px, py);  // on the upper bar: above the picture
  EXPECT_EQ(px, 0);
  EXPECT_LT(py, 0);
  // Every pixel's window point leads back to the same pixel.
  for (std::int32_t p = 0; p < 800; ++p) {
    map.to_window(p, p % 600, wx, wy);
    map.to_picture(wx, wy, px, py);
    ASSERT_EQ(px, p);
    ASSERT_EQ(py, p % 600);
  }

  // No device: the picture is the window.
  platform::set_shown_picture_size(0, 0);
  platform::PictureMap(1024, 768).to_picture(1000, 700, px, py);
  EXPECT_EQ(px, 1000);
  EXPECT_EQ(py, 700);
}

}  // namespace
