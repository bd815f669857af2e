// The top bar over a zoo with its firm: the cash figure cut toward zero and
// placed by the screen mode, the toggles that follow their panels, the video
// button that stays pressed while recording, the camera, and the double
// click taken without effect.
#include "game/screens/control/top_menu_bar.h"

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/ui/interface_layouts.h"
#include "game/flow/group.h"
#include "game/screens/control/mini_map.h"
#include "game/screens/photo/photo_album.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/photo/video_capture_panel.h"
#include "game/view/zoo_view.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/temp_root.h"

namespace {

// Runs the global top bar against the album, video and mini map panels, so that each button's
// pressed state can be checked against the panel behind it. SetUp loads the layouts before the
// init calls that follow, and TearDown goes back in reverse order. A click hands frame() to the
// click helper, and frame() ticks the bar, draws it and marks its buttons as drawn. The bar, the
// panels and the recording flag are globals, so whatever a test changes in them has to be put
// back.
class TopBarOverZoo : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    load_kit_layout(layout_topbar, "topbar");
    load_kit_layout(layout_photoalb, "photoalb");
    load_kit_layout(layout_videocap, "videocap");
    ASSERT_EQ(top_menu_bar.init(), 1);
    ASSERT_EQ(photo_album.init(), 1);
    ASSERT_EQ(video_capture_panel.init(), 1);
    ASSERT_EQ(mini_map.init(), 1);
    frame();
  }
  void TearDown() override {
    zoo_view.close_panels(false, false);
    for (Panel* p : {static_cast<Panel*>(&photo_album), static_cast<Panel*>(&video_capture_panel),
                     static_cast<Panel*>(&mini_map)})
      p->slide_state = 0;
    recording_active = 0;
    mini_map.deinit();
    video_capture_panel.deinit();
    photo_album.deinit();
    top_menu_bar.deinit();
    layout_videocap.free();
    layout_photoalb.free();
    layout_topbar.free();
    CatalogueFixture::TearDown();
  }
  void frame() {
    top_menu_bar.process_derived();
    top_menu_bar.draw();
    TopMenuBar& b = top_menu_bar;
    // The drawn marks are set by hand, since without a device no picture shows. A test that clicks
    // another button of the bar needs it added to this list.
    for (Button* button : {&b.camera_button, &b.album_button, &b.map_button, &b.video_button}) button->drawn = 1;
  }
  void click(const Button& b) {
    click_panel_button(top_menu_bar, b, [this] { frame(); });
  }
};

TEST_F(TopBarOverZoo, CashIsCutTowardZeroAndStartsAtItsPlaceInBothModes) {
  // Adding the target minus the present cash lands on -1234.7 whatever the firm started with.
  // Rounding or flooring would then give -1235, so -1234 proves the cut toward zero.
  group->add_to_balance(0, -1234.7f - group->cash());
  EXPECT_EQ(TopMenuBar::statistic_value(TopMenuBar::CASH), -1234);
  EXPECT_STREQ(Util::format_int(TopMenuBar::statistic_value(TopMenuBar::CASH), 2), Util::format_int(-1234, 2));
  EXPECT_EQ(top_menu_bar.text_x(TopMenuBar::CASH), 277);
  EXPECT_EQ(top_menu_bar.x2, 1023);
  // The mode changes between deinit and init so that the bar is set up afresh for it: the right
  // edge goes from 1023 to 799. The second init also leaves TearDown a bar to deinit.
  top_menu_bar.deinit();
  set_display_mode(0);
  ASSERT_EQ(top_menu_bar.init(), 1);
  EXPECT_EQ(top_menu_bar.text_x(TopMenuBar::CASH), 232);
  EXPECT_EQ(top_menu_bar.x2, 799);
  EXPECT_EQ(top_menu_bar.y2, 23);
}

TEST_F(TopBarOverZoo, TheToggleButtonsOpenTheirPanelsAndFollowThemEachTick) {
  click(top_menu_bar.album_button);
  EXPECT_TRUE(photo_album.is_open());
  photo_album.close();  // as its own close button does
  // Closing the album does not touch the bar, so the button stays pressed until the next
  // process_derived() brings it back in step.
  EXPECT_TRUE(top_menu_bar.album_button.pressed);
  top_menu_bar.process_derived();
  EXPECT_FALSE(top_menu_bar.album_button.pressed);
  click(top_menu_bar.map_button);
  EXPECT_TRUE(mini_map.is_open());
  click(top_menu_bar.map_button);
  EXPECT_FALSE(mini_map.is_open());
}

TEST_F(TopBarOverZoo, TheVideoButtonStaysPressedWhileTheRecordingRuns) {
  app.media_runtime_available = 1;
  top_menu_bar.video_button.enable();
  click(top_menu_bar.video_button);
  ASSERT_TRUE(video_capture_panel.is_open());
  recording_active = 1;
  // The same click that would close the panel leaves both panel and button alone while
  // recording_active is set; once it is 0 again, the click below closes the panel.
  click(top_menu_bar.video_button);
  EXPECT_TRUE(top_menu_bar.video_button.pressed);
  EXPECT_TRUE(video_capture_panel.is_open());
  recording_active = 0;
  click(top_menu_bar.video_button);
  EXPECT_FALSE(video_capture_panel.is_open());
  app.media_runtime_available = 0;
}

TEST_F(TopBarOverZoo, TheCameraReservesAPhotoAndADoubleClickDoesNothing) {
  TempRoot root;
  current_photo_collection.load(CURRENT_PHOTO_FOLDER);
  click(top_menu_bar.camera_button);
  EXPECT_EQ(current_photo_collection.pending_capture, 1);
  // The collection is global, so the reservation is zeroed as well as the photos cleared.
  current_photo_collection.clear();
  current_photo_collection.pending_capture = 0;
  // Pressed, released and pressed again: the second press is a double click.
  const Button& album = top_menu_bar.album_button;
  const int x = (album.x1 + album.x2) / 2, y = (album.y1 + album.y2) / 2;
  scripted::press(x, y);
  EXPECT_EQ(top_menu_bar.process_input(false), 1);
  scripted::release(x, y);
  EXPECT_EQ(top_menu_bar.process_input(false), 1);
  ASSERT_TRUE(photo_album.is_open());
  scripted::press(x, y, 1, 2);
  // The press is still consumed, as the 1 shows, but a toggle acting on it would have closed the
  // album the first click opened.
  EXPECT_EQ(top_menu_bar.process_input(false), 1);
  EXPECT_TRUE(photo_album.is_open());
  EXPECT_TRUE(top_menu_bar.album_button.pressed);
}

}  // namespace
