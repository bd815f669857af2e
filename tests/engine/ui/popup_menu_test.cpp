// The cascading popup menu with scripted clicks: where a holder lays its
// root's children, what a press released elsewhere does, and how choosing an
// entry closes its siblings' branches.
#include "engine/ui/popup_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/model_scene_hooks.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/view2d.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/engine/ui/scripted_input.h"

namespace {

std::vector<std::int32_t> chosen;
void note(PopupMenu& entry) { chosen.push_back(entry.id); }

PopupMenu* entry(std::int32_t id, std::initializer_list<PopupMenu*> children = {}) {
  return new PopupMenu("Entry", "Title", "Text", id, nullptr, note, children);
}

class PopupMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(0);
    install_model_scene_hooks();
    view_2d.init();
    scripted::reset();
    chosen.clear();
    // Three entries; the first opens two more, the first of which opens one more.
    holder.set_root(entry(0, {entry(1, {entry(11, {entry(111)}), entry(12)}), entry(2), entry(3)}));
  }
  void TearDown() override {
    holder.clear();
    view_2d.release();
    set_scene_model_hooks(nullptr);
    screen_layout = saved_layout;
    scripted::reset();
  }
  PopupMenu& child(PopupMenu& parent, int i) { return *parent.children[static_cast<std::size_t>(i)]; }
  void click(std::int32_t x, std::int32_t y) {
    holder.draw();
    scripted::press(x, y);
    holder.process_input();
    scripted::release(x, y);
    holder.process_input();
  }

  FakeRenderDevice fake;
  ScreenLayout saved_layout;
  PopupMenuHolder holder;
};

TEST_F(PopupMenuTest, TheHiddenRootsChildrenStandInAColumnFrom20And40) {
  holder.draw();
  PopupMenu& root = *holder.root;
  EXPECT_FALSE(root.visible);
  EXPECT_EQ(root.expanded, 1);
  const std::int16_t want[3][4] = {{20, 40, 104, 66}, {20, 67, 104, 93}, {20, 94, 104, 120}};
  for (int i = 0; i < 3; ++i) {
    const PopupMenu& c = child(root, i);
    EXPECT_EQ(c.x1, want[i][0]) << i;
    EXPECT_EQ(c.y1, want[i][1]) << i;
    EXPECT_EQ(c.x2, want[i][2]) << i;
    EXPECT_EQ(c.y2, want[i][3]) << i;
    EXPECT_EQ(c.parent, &root);
  }
  EXPECT_EQ(root.child_count, 3);
}

TEST_F(PopupMenuTest, APressReleasedOnAnotherEntryChoosesNothing) {
  holder.draw();
  scripted::press(30, 50);  // the first entry
  EXPECT_EQ(holder.process_input(), 1);
  scripted::release(30, 80);  // the second
  EXPECT_EQ(holder.process_input(), 1);
  EXPECT_TRUE(chosen.empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(child(*holder.root, i).pressed, 0) << i;
  // Nowhere near a menu: the mouse is not the menu's.
  scripted::press(400, 400);
  EXPECT_EQ(holder.process_input(), 0);
}

TEST_F(PopupMenuTest, ChoosingAnEntryClosesTheBranchOfASiblingWithAllBelowIt) {
  PopupMenu& first = child(*holder.root, 0);
  click(30, 50);  // the first entry opens its column at x 105
  EXPECT_EQ(chosen, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(first.expanded, 1);
  EXPECT_EQ(first.pressed, 1);
  click(110, 50);  // its first child opens the third level
  EXPECT_EQ(child(first, 0).expanded, 1);
  holder.draw();
  EXPECT_EQ(child(child(first, 0), 0).x1, 190);

  click(30, 80);  // the second entry: the first one's whole branch closes
  EXPECT_EQ(chosen, (std::vector<std::int32_t>{1, 11, 2}));
  EXPECT_EQ(first.expanded, 0);
  EXPECT_EQ(first.pressed, 0);
  EXPECT_EQ(child(*holder.root, 1).pressed, 1);
  // Nothing below the closed entry answers the mouse any more.
  scripted::press(110, 50);
  EXPECT_EQ(holder.process_input(), 0);
  // Opened again, its children come back collapsed.
  click(30, 50);
  EXPECT_EQ(first.expanded, 1);
  EXPECT_EQ(child(first, 0).expanded, 0);
}

TEST_F(PopupMenuTest, ACopyIsAnEmptyEntry) {
  const PopupMenu& first = child(*holder.root, 0);
  PopupMenu copy(first);
  EXPECT_EQ(copy.child_count, 0);
  EXPECT_EQ(copy.caption[0], 0);
  copy = first;
  EXPECT_TRUE(copy.children.empty());
}

}  // namespace
