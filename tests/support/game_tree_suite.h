#pragma once
// A suite over the data kit's whole tree in a folder of its own: the game
// starts its tables and panels once, as at start-up, and releases them
// after the suite's last test.
#include <gtest/gtest.h>

#include "engine/core/resource_sets.h"
#include "game/flow/game.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

class GameTreeSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = new TempRoot;
    copy_game_data_tree(root->path());
    resource_sets.load();
    game.init();
    game.load_resources();
  }
  static void TearDownTestSuite() {
    game.end_game();
    game.release_resources();
    game.deinit();
    resource_sets.release();
    delete root;
    root = nullptr;
  }

  static inline TempRoot* root = nullptr;
};
