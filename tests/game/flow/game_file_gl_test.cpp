// A saved game's thumbnail on the OpenGL device: the view drawn into a
// 128 x 128 target and saved beside the save as a JPEG, the scene in its top
// 96 rows; the view keeps its own rectangle.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/flow/game_file.h"
#include "platform/image/jpeg_reader.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"

namespace {

TEST(GameFileGl, TheThumbnailIsA128PixelJpegWithTheSceneInItsTopRows) {
  TempRoot root;
  GlTestRenderer gl;
  ASSERT_TRUE(gl.open("save thumbnail", 320, 240)) << SDL_GetError();
  ASSERT_TRUE(gl.start());
  {
    Scene scene;
    View3D view;
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 319, 239);
    view.set_clear(true, true, 0xFF20C040u);  // an empty scene shows the clear colour
    view.set_scene(&scene);
    root.write("SAVE/QUICKSAV.JPG", "the old thumbnail");

    GameFile file;
    ASSERT_TRUE(file.open_header("SAVE\\QUICKSAV.SAV", false));
    EXPECT_TRUE(file.save_picture(view));
    EXPECT_EQ(view.x1, 319);
    EXPECT_EQ(view.y1, 239);
    EXPECT_EQ(view.target, nullptr);

    const std::string bytes = root.read("SAVE/QUICKSAV.JPG");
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
    for (const int y : {2, 48, 93}) {
      const std::uint32_t drawn = at(64, y);
      EXPECT_GT(int(drawn >> 8 & 255), 160) << y << " " << std::hex << drawn;  // the clear colour's green
      EXPECT_LT(int(drawn >> 16 & 255), 90) << y << " " << std::hex << drawn;
    }
    EXPECT_LT(int(at(64, 122) >> 8 & 255), 100);  // rows the view never drew

    // A view that cannot draw leaves the old thumbnail alone and says so.
    View3D unready;  // no scene
    unready.init();
    EXPECT_FALSE(file.save_picture(unready));
    EXPECT_EQ(root.read("SAVE/QUICKSAV.JPG"), bytes);
    unready.release();
    view.set_scene(nullptr);
    view.release();
  }
  gl.close();
}

}  // namespace
