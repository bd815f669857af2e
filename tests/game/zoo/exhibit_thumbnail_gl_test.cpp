// The exhibit design thumbnail on the OpenGL device: the view drawn into a
// 128 x 128 target, read back and saved as a JPEG beside the design file.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/zoo/exhibit_file.h"
#include "platform/image/jpeg_reader.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"

namespace {

TEST(ExhibitThumbnailGl, TheViewIsSavedAsA128PixelJpegItsTop96RowsDrawn) {
  TempRoot root;
  GlTestRenderer gl;
  ASSERT_TRUE(gl.open("thumbnail", 320, 240)) << SDL_GetError();
  ASSERT_TRUE(gl.start());
  {
    Scene scene;
    View3D view;
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 319, 239);
    view.set_clear(true, true, 0xFFD02010u);  // an empty scene shows the clear colour
    view.set_scene(&scene);

    ExhibitFile file;
    file.set_path("EXHIBIT\\EXHI0000.XBT");
    EXPECT_TRUE(file.save_thumbnail(view));
    // The view keeps its own rectangle and target.
    EXPECT_EQ(view.x1, 319);
    EXPECT_EQ(view.y1, 239);
    EXPECT_EQ(view.target, nullptr);

    const std::string bytes = root.read("EXHIBIT/EXHI0000.JPG");
    platform::image::Image picture;
    std::string error;
    ASSERT_TRUE(platform::image::read_jpeg(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, picture, &error))
        << error;
    EXPECT_EQ(picture.width, 128u);
    EXPECT_EQ(picture.height, 128u);
    const auto at = [&](int x, int y) {
      std::uint32_t p = 0;  // X8R8G8B8
      std::memcpy(&p, picture.plane(0, 0).data() + std::size_t(y * 128 + x) * 4, 4);
      return p & 0xFFFFFF;
    };
    const std::uint32_t drawn = at(64, 40), below = at(64, 120);
    EXPECT_GT(int(drawn >> 16 & 255), 180) << std::hex << drawn;  // the red of the clear colour
    EXPECT_LT(int(drawn & 255), 60) << std::hex << drawn;
    EXPECT_LT(int(below >> 16 & 255), 100) << std::hex << below;  // rows the view never drew
    view.set_scene(nullptr);
    view.release();
  }
  gl.close();
}

}  // namespace
