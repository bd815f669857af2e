// The photo album over albums of real files on a fake device: the grid
// page that shows the current photo, previous and next wrapping, deleting
// and sending with the current photo kept in range, the counter, the lazy
// decoding of one thumbnail a frame (none while sliding), a grid press and
// the double click back, and the tab buttons that follow the shown tab.
#include "game/screens/photo/photo_album.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/media/video_writer.h"
#include "engine/sound/media_reader.h"
#include "engine/ui/interface_layouts.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/photo/video_list.h"
#include "game/view/zoo_view.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/picture_files.h"

namespace {

// A picture of one colour as real JPEG bytes, in a string because that is what the temporary root
// writes. The width is widened before the multiplication so that the pixel count cannot overflow
// 32 bits.
std::string jpeg_bytes(std::uint32_t w, std::uint32_t h) {
  const std::vector<std::uint8_t> bytes = datakit::jpeg_picture(w, h, std::vector<std::uint32_t>(std::size_t(w) * h, 0x3080C0));
  return std::string(bytes.begin(), bytes.end());
}

// Runs the global album over real files in a temporary root. The album object and the photo and
// video collections outlive the test, so SetUp sets the starting state and TearDown empties them
// again.
class AlbumOverFiles : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    load_kit_layout(layout_photoalb, "photoalb");
    ASSERT_EQ(photo_album.init(), 1);
    // The starting state is the first photo of the game's own album, in photo mode, shown large;
    // the thumbnail button is what switches to the grid.
    photo_album.current_photo = 1;
    photo_album.show_collection = 0;
    photo_album.photo_mode = 1;
    photo_album.thumbnail_button.set_pressed(0);
  }
  void TearDown() override {
    // The album is closed and taken down before the collections it shows are emptied and its
    // layout is freed.
    photo_album.close();
    photo_album.slide_state = 0;
    photo_album.deinit();
    photo_album.photo_mode = 1;
    photo_album.show_collection = 0;
    current_photo_collection.clear();
    photo_collection.clear();
    video_array.clear();
    layout_photoalb.free();
    CatalogueFixture::TearDown();
  }
  // `n` photos of the game with their thumbnails, loaded.
  void game_photos(int n) {
    // The same small picture serves as photo and as thumbnail, which is enough because no test
    // looks at the pixels. File numbers start at 000 while the album counts from 1, so photo 1 is
    // PHOTO000.JPG.
    const std::string thumb = jpeg_bytes(76, 56);
    for (int i = 0; i < n; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "PHOTO/CURRENT/PHOTO%03d.JPG", i);
      root.write(name, thumb);
      std::snprintf(name, sizeof name, "PHOTO/CURRENT/XHOTO%03d.JPG", i);
      root.write(name, thumb);
    }
    // Writing an empty file makes the collection's folder. Its name is not a photo's, so the
    // collection still loads with no entries.
    root.write("PHOTO/COLLECT/keep", "");
    current_photo_collection.load(CURRENT_PHOTO_FOLDER);
    photo_collection.load(COLLECT_PHOTO_FOLDER);
  }
  // Switches to the grid by hand instead of by a click. The thumbnails are filled last, once the
  // current photo and the pressed button are set, since they decide which page is shown.
  void open_grid() {
    photo_album.open();
    photo_album.slide_state = 0;
    photo_album.thumbnail_button.set_pressed(1);
    photo_album.scroll_bar.show();
    photo_album.fill_thumbnails();
  }
  // As a member it is made before SetUp runs and removed after TearDown, so the files are there
  // for the whole life of the album's state.
  TempRoot root;
};

TEST_F(AlbumOverFiles, TheGridPageShowsTheCurrentPhoto) {
  game_photos(20);
  photo_album.current_photo = 20;
  open_grid();
  // The grid holds 16 photos and the bar moves it by four. Photo 20 does not fit on the page from
  // 1 to 16; one step on, the page runs from 5 to 20.
  EXPECT_EQ(photo_album.first_shown, 5);
  EXPECT_EQ(photo_album.scroll_bar.value, 1);
  EXPECT_EQ(photo_album.selected_item, 20);
  EXPECT_TRUE(photo_album.item(20)->button.pressed);
  EXPECT_FALSE(photo_album.item(19)->button.pressed);
}

TEST_F(AlbumOverFiles, PreviousAndNextWrapAroundAndTheCounterFollows) {
  game_photos(5);
  photo_album.current_photo = 5;
  photo_album.open();
  // The position is pushed one past the end, and below one past the start, and select_photo brings
  // it back: 6 of 5 becomes 1, and 0 becomes 5.
  photo_album.current_photo = 6;
  photo_album.select_photo();
  EXPECT_EQ(photo_album.current_photo, 1);
  photo_album.current_photo = 0;
  photo_album.select_photo();
  EXPECT_EQ(photo_album.current_photo, 5);
  EXPECT_STREQ(photo_album.counter_text(), "5 / 5");
}

TEST_F(AlbumOverFiles, DeletingAndSendingKeepTheCurrentPhotoInRange) {
  game_photos(3);
  photo_album.current_photo = 3;
  photo_album.open();
  photo_album.slide_state = 0;
  photo_album.draw();
  // No device marks the button as drawn, so the test does it, or the click would not be taken. The
  // empty callback means nothing is redrawn during the click.
  photo_album.delete_photo_button.drawn = 1;
  click_panel_button(photo_album, photo_album.delete_photo_button, [] {});
  EXPECT_EQ(current_photo_collection.count(), 2);
  // With two photos left, position 3 is past the end and wraps to the first rather than stopping
  // at the new last one.
  EXPECT_EQ(photo_album.current_photo, 1);
  // Sending 2 of 2 copies it and goes back to the first.
  photo_album.current_photo = 2;
  photo_album.send_button.drawn = 1;
  click_panel_button(photo_album, photo_album.send_button, [] {});
  // Sending copies into the collection and leaves the game's album as it was, so two photos are
  // still there for the next step.
  EXPECT_EQ(photo_collection.count(), 1);
  EXPECT_EQ(photo_album.current_photo, 1);
  // The last photo deleted leaves nothing current.
  current_photo_collection.delete_photo(2);
  photo_album.current_photo = 1;
  photo_album.delete_photo_button.drawn = 1;
  click_panel_button(photo_album, photo_album.delete_photo_button, [] {});
  EXPECT_EQ(current_photo_collection.count(), 0);
  EXPECT_STREQ(photo_album.counter_text(), "0 / 0");
}

TEST_F(AlbumOverFiles, ThumbnailsDecodeOneAFrameAndNoneWhileSliding) {
  // Thumbnail pictures need a device to be made on. This one is local and goes before TearDown, so
  // the pictures must be cleared within the test.
  FakeRenderDevice device;
  game_photos(60);
  open_grid();
  photo_album.slide_state = 1;
  photo_album.draw_thumbnails();
  EXPECT_EQ(photo_album.decoded_last_frame, 0);
  photo_album.slide_state = 0;
  // Counts the grid items that have their picture, which shows what has been decoded in total;
  // decoded_last_frame covers a single frame.
  const auto pictures = [] {
    int n = 0;
    for (std::int32_t i = 1; i <= photo_album.item_count(); ++i) n += photo_album.item(i)->picture != nullptr;
    return n;
  };
  // Each draw adds exactly one picture, so the 16 on the page take 16 frames, although the album
  // has 60 photos. Those outside the page are not decoded.
  for (int frame = 1; frame <= 16; ++frame) {
    photo_album.draw_thumbnails();
    EXPECT_EQ(pictures(), frame);
  }
  // With the page complete, a further frame finds nothing to do.
  photo_album.draw_thumbnails();
  EXPECT_EQ(photo_album.decoded_last_frame, 0);
  EXPECT_EQ(pictures(), 16);
  photo_album.clear_thumbnails();  // before the device goes
}

TEST_F(AlbumOverFiles, AGridPressShowsThePictureLargeAndADoubleClickGoesBack) {
  game_photos(6);
  open_grid();
  photo_album.draw();
  // The draw above has placed the buttons, so the hit box can be read here; its middle is where
  // the mouse presses.
  const Button& third = photo_album.item(3)->button;
  photo_album.item(3)->button.drawn = 1;
  scripted::press((third.hit_x1 + third.hit_x2) / 2, (third.hit_y1 + third.hit_y2) / 2);
  // The press alone opens the picture; the grid does not wait for the release.
  EXPECT_EQ(photo_album.process_input(false), 1);
  EXPECT_EQ(photo_album.current_photo, 3);
  EXPECT_FALSE(photo_album.is_grid_view());
  // The release has to be processed too, or the button would still be held when the next press
  // comes.
  scripted::release((third.hit_x1 + third.hit_x2) / 2, (third.hit_y1 + third.hit_y2) / 2);
  photo_album.process_input(false);
  const std::int16_t* area = photo_album.picture_area;
  // The first two values of picture_area are its left and top edge, and the last argument makes
  // this press a double click.
  scripted::press(area[0] + 100, area[1] + 100, 1, 2);
  EXPECT_EQ(photo_album.process_input(false), 1);
  EXPECT_TRUE(photo_album.is_grid_view());
  EXPECT_EQ(photo_album.selected_item, 3);
}

TEST_F(AlbumOverFiles, TheTabsFollowTheShownAlbumAndTheVideoTabNeedsTheRuntime) {
  game_photos(1);
  photo_album.open();
  photo_album.show_collection_tab();
  // The show functions only change which album is shown; process_derived then sets the pressed,
  // visible and enabled states from that. It has to run after each switch before the buttons are
  // checked.
  photo_album.process_derived();
  EXPECT_TRUE(photo_album.collection_tab_button.pressed);
  EXPECT_FALSE(photo_album.game_tab_button.pressed);
  EXPECT_TRUE(photo_album.web_button.visible);
  EXPECT_FALSE(photo_album.send_button.visible);
  photo_album.show_video_tab();
  photo_album.process_derived();
  EXPECT_TRUE(photo_album.video_tab_button.pressed);
  EXPECT_STREQ(photo_album.previous_button.tooltip_topic, "PLastV");
  EXPECT_TRUE(photo_album.play_button.visible);
  EXPECT_STREQ(photo_album.counter_text(), "0 / 0");
  // The tab can be pressed and disabled at once: the test switched to it by a call, which the
  // missing runtime does not stop.
  EXPECT_FALSE(photo_album.video_tab_button.enabled);  // no media runtime in the tests
  EXPECT_STREQ(photo_album.video_tab_button.disabled_tooltip_topic, "PVideoD");
  photo_album.show_game_tab();
}

TEST_F(AlbumOverFiles, AVideoThatEndsIsClosedAndItsThumbnailShowsAgain) {
  FakeRenderDevice device;
  // A global flag, off in the other tests; it is cleared again at the end so that they still see
  // no runtime.
  app.media_runtime_available = 1;
  root.write("VIDEO/keep", "");
  {
    // The writer has its own block, so the file is finished and closed before the video list looks
    // in the folder.
    VideoWriter writer;
    ASSERT_TRUE(writer.open(("VIDEO\\QV00" + std::string(VIDEO_EXTENSION)).c_str(), 30, 11, 320, 240));
    // Three frames at 0, 33 and 66, by integer division, make a video far shorter than the ten
    // seconds skipped below.
    for (int i = 0; i < 3; ++i) writer.write_frame(nullptr, static_cast<std::uint32_t>(i * 100 / 3));
    ASSERT_TRUE(writer.close());
  }
  video_array.init();
  ASSERT_EQ(video_array.count(), 1);
  photo_album.open();
  photo_album.slide_state = 0;
  photo_album.show_video_tab();
  EXPECT_EQ(photo_album.current_video, 1);
  photo_album.draw();
  photo_album.play_button.drawn = 1;
  click_panel_button(photo_album, photo_album.play_button, [] {});
  ASSERT_TRUE(video_player.is_open());
  photo_album.play_video_frame();  // the first frame starts the clock
  EXPECT_NE(video_play_start, 0u);
  // Moving the start back stands in for waiting, so the test does not depend on real time.
  video_play_start -= 10000;  // ten seconds on: long past its end
  photo_album.play_video_frame();
  EXPECT_FALSE(video_player.is_open());
  EXPECT_EQ(video_play_start, 0u);
  // Done here rather than left to TearDown, because the local device no longer exists by then.
  photo_album.close();
  video_array.clear();
  app.media_runtime_available = 0;
}

}  // namespace
