// The recording window with scripted clicks over a fake device and the
// real writer: record, the start at the next pass under the first free
// name, frames from the frame loop's capture, stop with both thumbnails,
// the refused close, the disabled options, the right click with the
// interface hidden, and the recordings that cannot start.
#include "game/screens/photo/video_capture_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/engine_hooks.h"
#include "engine/app/engine_services.h"
#include "engine/media/video_capture.h"
#include "engine/media/video_writer.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/ui/interface_layouts.h"
#include "game/screens/photo/video_list.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"

namespace {

// Drives the recording panel frame by frame with a scripted mouse and checks its buttons, the
// global recording state and the files in a temporary VIDEO folder. Pressing record only raises a
// request; a later input pass opens the writer, each following frame hands it a picture, and
// stopping closes it and leaves the video with its two thumbnails. SetUp puts two recordings in
// place, so the next free name is QV02. The panel, the video list and the recording flag are
// globals, which TearDown must reset for the next test.
const std::string EXT = VIDEO_EXTENSION;
constexpr int RIGHT = 2;

class RecordingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);
    register_engine_services();
    scripted::reset();
    load_kit_layout(layout_videocap, "videocap");
    ASSERT_EQ(video_capture_panel.init(), 1);
    app.media_runtime_available = 1;
    // Only the names matter, so the content need not be a video. The files must exist before
    // video_array.init() reads the folder.
    root.write("VIDEO/QV00" + EXT, "old");
    root.write("VIDEO/QV01" + EXT, "old");
    video_array.init();
    video_capture_panel.open();
    video_capture_panel.slide_state = 0;
    // Marks the buttons as drawn once before any input, since the first click is handled before
    // its own frame is drawn.
    draw();
  }
  void TearDown() override {
    // Closing comes first because it also ends a request or recording that a failed test left
    // running.
    video_capture_panel.close();
    video_capture_panel.slide_state = 0;
    // The panel outlives the test, so the option goes back to its starting state, with the off
    // button shown and the on button hidden.
    video_capture_panel.option_off_button.show();
    video_capture_panel.option_on_button.hide();
    video_capture_panel.deinit();
    video_array.clear();
    layout_videocap.free();
    scripted::reset();
    recording_active = 0;
    app.media_runtime_available = 0;
    set_engine_hooks(nullptr);
    set_config_hooks(nullptr);
    screen_layout = saved_layout;
  }
  // Drawn as the frame draws it before input; the fake device draws
  // nothing, so the shown buttons are marked drawn by hand.
  void draw() {
    video_capture_panel.draw();
    for (Button* b : {&video_capture_panel.close_button, &video_capture_panel.record_button,
                      &video_capture_panel.stop_button, &video_capture_panel.option_on_button,
                      &video_capture_panel.option_off_button})
      b->drawn = b->visible;
  }
  // One frame: the input pass, the drawing, and while recording the
  // presented picture handed to the writer (a plain colour here).
  void frame() {
    video_capture_panel.process_input(false);
    draw();
    // The flag is raised by the click, before the writer is open, so it alone does not mean there
    // is a surface to fill.
    if (recording_active && video_capture_surface.has_surface()) {
      video_capture_surface.push_lock();
      video_capture_surface.fill_rect(0, 0, 1023, 767, 0xFF3060C0u);
      video_capture_surface.pop_lock();
      app.capture_video_frame();
    }
  }
  void press(const Button& b, int button = 1) {
    scripted::press((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, button);
    frame();
  }
  void release(const Button& b, int button = 1) {
    scripted::release((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, button);
    frame();
  }
  // A click takes two frames, one for the press and one for the release. On the record button the
  // first makes the request and the second starts the recording.
  void click(const Button& b) {
    press(b);
    release(b);
    scripted::idle();
  }
  void right_click() {
    // The point lies well left of the panel, which begins at x = 861, so no button of the panel is
    // hit.
    scripted::press(300, 300, RIGHT);
    frame();
    scripted::release(300, 300, RIGHT);
    frame();
    scripted::idle();
  }

  TempRoot root;
  FakeRenderDevice device;
  ScreenLayout saved_layout;
  // Collects the message boxes raised during a test, so that a test can check their number and
  // text.
  BoxRecorder boxes;
};

TEST_F(RecordingWindow, RecordStartsAtTheNextPassAndStopWritesBothThumbnails) {
  // The panel sits at the right edge of the 1024 pixel screen: 1024 - 163 = 861, which puts the
  // record button at 877, 46.
  EXPECT_EQ(video_capture_panel.x1, 1024 - 163);
  EXPECT_EQ(video_capture_panel.record_button.x1, 1024 - 163 + 16);
  EXPECT_EQ(video_capture_panel.record_button.y1, 27 + 19);
  press(video_capture_panel.record_button);
  EXPECT_EQ(recording_active, 1) << "the clock is fixed from the click on";
  EXPECT_EQ(video_capture_panel.start_requested, 1);
  EXPECT_FALSE(video_writer.is_open());
  // Released away from the button on purpose: the press alone has made the request, and the next
  // pass starts the recording all the same.
  scripted::release(0, 0);
  frame();
  ASSERT_TRUE(video_writer.is_open());
  // The list keeps paths with a backslash, while the checks on the temporary root use a forward
  // slash for the same file.
  const VideoEntry* video = video_array.find(("VIDEO\\QV02" + EXT).c_str());
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video_capture_panel.video_number, video->number);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_GE(video_frame_count, 3u);

  // While recording: close refused, options disabled, record shown pressed.
  click(video_capture_panel.close_button);
  EXPECT_TRUE(video_capture_panel.is_open());
  EXPECT_EQ(recording_active, 1);
  EXPECT_EQ(video_capture_panel.option_off_button.enabled, 0);
  EXPECT_EQ(video_capture_panel.option_on_button.enabled, 0);
  EXPECT_EQ(video_capture_panel.record_button.pressed, 1);
  right_click();
  EXPECT_EQ(recording_active, 1) << "with the interface shown a right click does nothing";

  click(video_capture_panel.stop_button);
  EXPECT_EQ(recording_active, 0);
  EXPECT_FALSE(video_writer.is_open());
  EXPECT_FALSE(video_capture_surface.has_surface());
  EXPECT_TRUE(root.exists("VIDEO/QV02" + EXT));
  EXPECT_TRUE(root.exists("VIDEO/QV02.JPG"));
  EXPECT_TRUE(root.exists("VIDEO/QV02s.JPG"));
  EXPECT_EQ(video_capture_panel.option_off_button.enabled, 1);

  click(video_capture_panel.close_button);
  EXPECT_FALSE(video_capture_panel.is_open());
}

TEST_F(RecordingWindow, RecordThenStopOnTheNextFrameStillMakesAVideo) {
  click(video_capture_panel.record_button);  // the release pass starts it
  // So far only the release pass has handed over a picture, so this covers the shortest recording,
  // which must still leave the video and both thumbnails.
  press(video_capture_panel.stop_button);
  release(video_capture_panel.stop_button);
  EXPECT_EQ(recording_active, 0);
  EXPECT_TRUE(root.exists("VIDEO/QV02" + EXT));
  EXPECT_TRUE(root.exists("VIDEO/QV02.JPG"));
  EXPECT_TRUE(root.exists("VIDEO/QV02s.JPG"));
}

TEST_F(RecordingWindow, WithTheInterfaceHiddenARightClickStops) {
  // The button shown stands for the current state, so clicking "off" turns the option on and
  // brings up the other button, which the end of this test clicks to turn it off again.
  click(video_capture_panel.option_off_button);
  EXPECT_TRUE(video_capture_panel.interface_option_on());
  EXPECT_FALSE(video_capture_panel.hides_interface()) << "not while idle";
  click(video_capture_panel.record_button);
  // Hiding needs both the option and a running recording; the same option had no effect while
  // idle.
  EXPECT_TRUE(video_capture_panel.hides_interface());
  right_click();
  EXPECT_EQ(recording_active, 0);
  EXPECT_TRUE(root.exists("VIDEO/QV02.JPG"));
  click(video_capture_panel.option_on_button);
  EXPECT_FALSE(video_capture_panel.interface_option_on());
}

TEST_F(RecordingWindow, ClosingFromElsewhereStopsARequestWithoutAVideo) {
  // Pressed but not released, so the panel is closed while the start is still only requested and
  // no writer is open.
  press(video_capture_panel.record_button);
  video_capture_panel.close();
  EXPECT_EQ(recording_active, 0);
  // Still the two recordings from SetUp: a request that never started leaves no entry in the list.
  EXPECT_EQ(video_array.count(), 2);
  EXPECT_FALSE(root.exists("VIDEO/QV02.JPG"));
}

TEST_F(RecordingWindow, AWriterThatCannotOpenLeavesNoEntry) {
  // Without the media runtime the writer cannot open. The click must then leave the flag down, the
  // list at its two entries and no file, and it raises no message box.
  app.media_runtime_available = 0;
  click(video_capture_panel.record_button);
  EXPECT_EQ(recording_active, 0);
  EXPECT_EQ(video_array.count(), 2);
  EXPECT_FALSE(root.exists("VIDEO/QV02" + EXT));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(RecordingWindow, AllNamesTakenRecordNothingAndSaySo) {
  // Numbers 0 and 1 come from SetUp, and the loop fills the rest up to 99. These names are only
  // added to the list, with no files behind them, so it is the list that decides whether a name is
  // free.
  for (int n = 2; n < VideoList::MAX_NUMBER; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "QV%02d", n);
    video_array.add(("VIDEO\\" + std::string(name) + EXT).c_str());
  }
  click(video_capture_panel.record_button);
  EXPECT_EQ(recording_active, 0);
  EXPECT_FALSE(video_writer.is_open());
  // Unlike a writer that fails to open, running out of names is reported, in exactly one box that
  // mentions the last name, QV99.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("QV99"), std::string::npos);
}

}  // namespace
