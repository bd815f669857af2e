#pragma once
// The game on the OpenGL device in an off-screen 1024 x 768 window with the
// data kit's whole tree loaded once for the suite: the fixture's 3-D view
// clears the screen to DATA_TREE_CLEAR, the tables and panels are started,
// and each test has a 32 x 32 zoo of a new company on show. The screen
// tests draw their panels over it.
// Models take their skeletons from their groups' sets through the game's
// model hooks, as at start-up, so people and animals pose as in the game.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/model/model_hooks.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/view3d.h"
#include "engine/ui/text_tables.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/game_start.h"
#include "game/flow/group_array.h"
#include "game/objects/item_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/restart_screens.h"
#include "tests/support/temp_root.h"

inline constexpr std::uint32_t DATA_TREE_CLEAR = 0x102030u;

class DataTreeGlFixture : public ::testing::Test {
 protected:
  static constexpr int W = 1024, H = 768;

  // The window, the device, the model hooks, the data tree and the loaded
  // game serve the whole suite: loading the tables, models and textures
  // was most of these tests' time.
  static void SetUpTestSuite() {
    BoxRecorder loading_boxes;
    root = new TempRoot;
    copy_game_data_tree(root->path());
    suite_layout = screen_layout;
    suite_config = config;
    config = Config{};  // the settings a fresh start has, whatever an earlier suite left
    ASSERT_TRUE(gl.open("data tree", W, H)) << SDL_GetError();
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    set_display_mode(1);
    install_model_scene_hooks();
    saved_model_hooks = model_hooks();
    register_model_hooks();
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    saved_view = zoo_view.view;
    resource_sets.load();
    load_text_tables();  // before the screens, as at start-up: their layouts measure their labels
    load_game_resources();
    loaded = true;
  }
  static void TearDownTestSuite() {
    BoxRecorder releasing_boxes;
    loaded = false;
    release_game_resources();
    free_text_tables();
    zoo_view.view = saved_view;
    clear_ambient_lights();
    set_scene_model_hooks(nullptr);
    set_model_hooks(saved_model_hooks);
    depth_surface.release();
    back_buffer_surface.release();
    gl.close();
    config = suite_config;
    screen_layout = suite_layout;
    delete root;
    root = nullptr;
  }

  // Each test has its own company and zoo, and the screens, the zoo view
  // and the player's profiles as the start-up left them; the config and
  // the screen's layout are put back after it.
  void SetUp() override {
    ASSERT_TRUE(loaded) << "the suite's window, device or game did not start";
    saved_layout = screen_layout;
    saved_config = config;
    main.init();
    main.set_viewport(&back_buffer_surface, &depth_surface, 0, 0, W - 1, H - 1);
    main.set_clear(true, true, 0xFF000000u | DATA_TREE_CLEAR);
    main.set_scene(&empty);
    group = group_array.get(group_array.create_group(0.0f));
    zoo = zoo_array.add_zoo(nullptr, group->id(), 32, 32, false);
    ASSERT_NE(zoo, nullptr);
    zoo_view.zoo_id = zoo->id;
  }
  void TearDown() override {
    if (loaded) release_screens();
    zoo_view.zoo_id = 0;
    zoo_array.release_all();
    item_array.clear();
    firm_array.release();
    group_array.release();
    main.set_scene(nullptr);
    main.release();
    empty.release();
    clear_ambient_lights();
    config = saved_config;
    screen_layout = saved_layout;
    if (!loaded) return;
    load_text_tables();  // a test may have freed them
    start_screens();
  }

  static inline TempRoot* root = nullptr;
  static inline GlTestRenderer gl;
  static inline View3D* saved_view = nullptr;
  static inline Config suite_config;
  static inline ScreenLayout suite_layout;
  static inline ModelHooks saved_model_hooks;
  static inline bool loaded = false;

  BoxRecorder boxes;
  View3D main;
  Scene empty;
  Group* group = nullptr;
  Zoo* zoo = nullptr;
  Config saved_config;
  ScreenLayout saved_layout;
};
