/*
 * Runs the recording window as a small state machine over two flags. A click on record raises
 * recording_active and start_requested together; a later input pass clears the request and opens
 * the writer. While both are set nothing has been written yet, which is how stop_recording knows
 * to skip the thumbnails. Drawing derives the button states from recording_active on each call, so
 * input code only changes the flags.
 */
#include "game/screens/photo/video_capture_panel.h"

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/error_reporter.h"
#include "engine/media/video_capture.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/screens/photo/video_list.h"
#include "game/view/zoo_view.h"

VideoCapturePanel video_capture_panel;

namespace {

// Places inside the window.
struct Place {
  std::int16_t x, y;
};
// Offsets from the panel's upper left corner. Both option buttons share one place, since one is
// shown at a time.
constexpr Place CLOSE_AT{131, 3}, RECORD_AT{16, 19}, STOP_AT{52, 19}, OPTION_AT{104, 19};
constexpr int RIGHT_BUTTON = 2;

void place(Button& button, const Panel& panel, Place at) {
  button.move(static_cast<std::int16_t>(panel.x1 + at.x), static_cast<std::int16_t>(panel.y1 + at.y), -1, -1, false);
}

void set_enabled(Button& button, bool on) { on ? button.enable() : button.disable(); }

}  // namespace

int VideoCapturePanel::init_derived() {
  // On a screen 1024 wide x1 is 1024 - 163 = 861. The far corners are inclusive, so x2 is 861 +
  // 153 - 1 = 1013.
  x1 = home_x = rest_x = static_cast<std::int16_t>(screen_layout.width() - RIGHT_MARGIN);
  y1 = home_y = rest_y = TOP;
  width = WIDTH;
  height = HEIGHT;
  x2 = static_cast<std::int16_t>(x1 + WIDTH - 1);
  y2 = static_cast<std::int16_t>(y1 + HEIGHT - 1);
  slide_mode = 3;
  layout = &layout_videocap;
  const auto make = [this](Button& b, Place at, const char* up, const char* down, const char* over,
                           const char* disabled, int on_release, int visible) {
    b.create(static_cast<std::int16_t>(x1 + at.x), static_cast<std::int16_t>(y1 + at.y), &layout_videocap, up, down,
             over, disabled, on_release, 0, 0, 1, visible);
  };
  make(close_button, CLOSE_AT, "CloseU", "CloseD", "CloseO", "CloseDi", 1, 1);
  make(record_button, RECORD_AT, "recout", "recdown", "recover", "recdis", 0, 1);
  make(stop_button, STOP_AT, "stopout", "stopdown", "stopover", "stopdis", 1, 1);
  // The on button starts hidden and the off button visible, so the option begins switched off.
  make(option_on_button, OPTION_AT, "yintout", "yintdown", "yintover", "yintdis", 1, 0);
  make(option_off_button, OPTION_AT, "nintout", "nintdown", "nintover", "nintdis", 1, 1);
  return 1;
}

int VideoCapturePanel::deinit_derived() {
  option_off_button.release();
  option_on_button.release();
  stop_button.release();
  record_button.release();
  close_button.release();
  return 1;
}

// Uses the panel's present x1 and y1, so the buttons follow it after a move.
void VideoCapturePanel::relayout() {
  place(close_button, *this, CLOSE_AT);
  place(record_button, *this, RECORD_AT);
  place(stop_button, *this, STOP_AT);
  place(option_on_button, *this, OPTION_AT);
  place(option_off_button, *this, OPTION_AT);
}

void VideoCapturePanel::open() {
  zoo_view.close_panels(false, false);
  // The Panel:: prefix matters: this class's own show() calls open(), so a plain show() would
  // recurse without end. The same holds for hide() in close().
  Panel::show();
  start_requested = 0;
}

void VideoCapturePanel::close() {
  Panel::hide();
  if (recording_active) stop_recording();
}

// True from the click on record, before the writer has been opened.
bool VideoCapturePanel::hides_interface() const { return recording_active != 0 && interface_option_on(); }

void VideoCapturePanel::stop_recording() {
  // Read before start_requested is cleared below; afterwards the two cases could not be told
  // apart.
  const bool started = start_requested == 0;
  // The capture ends before make_thumbnails opens the same file for reading.
  stop_video_capture();
  recording_active = 0;
  start_requested = 0;
  if (!started) return;
  if (VideoEntry* video = video_array.entry(video_number)) video->make_thumbnails();
}

// The recording asked for last pass begins: the first free name, the writer
// opened on it, and only then the entry in the list.
void VideoCapturePanel::start_requested_recording() {
  // Cleared first, so a failed start is not tried again on the next pass.
  start_requested = 0;
  char name[VIDEO_PATH_SIZE];
  if (!video_array.next_free_name(VIDEO_BASE_NAME, name)) {
    recording_active = 0;
    error_reporter.warning("No video can be recorded: all the names %s00 to %s99 are taken. Delete a video first.",
                           VIDEO_BASE_NAME, VIDEO_BASE_NAME);
    return;
  }
  VideoEntry* video = video_array.add(name);
  // The entry joins the list before the writer opens, because start_recording works on the entry's
  // path. If it fails, the number that add's sort gave the entry serves to remove it again.
  if (!video || !video->start_recording()) {
    if (video) video_array.remove(video->number);
    recording_active = 0;
    return;
  }
  video_number = static_cast<std::int16_t>(video->number);
}

int VideoCapturePanel::process_input_derived(bool handled) {
  // Input already handled elsewhere also puts off a requested start; the flags stay set for a
  // later pass.
  if (!is_open() || handled) return 0;
  if (close_button.process_input() != 0) {
    // The click is used up even during a recording, but the window then stays open.
    if (!recording_active) close();
    return 1;
  }
  if (record_button.process_input() != 0) {
    if (!recording_active) recording_active = 1, start_requested = 1;
    return 1;
  }
  if (stop_button.process_input() != 0) {
    if (recording_active) stop_recording();
    return 1;
  }
  if (option_on_button.process_input() != 0) {
    // The visible button shows the present setting, so a click swaps it for the other one.
    option_off_button.show(), option_on_button.hide();
    return 1;
  }
  if (option_off_button.process_input() != 0) {
    option_on_button.show(), option_off_button.hide();
    return 1;
  }
  if (hides_interface() && input.clicked(RIGHT_BUTTON)) {
    stop_recording();
    return 1;
  }
  // Comes last, so a stop or right click in the same pass cancels the request before a file is
  // opened.
  if (recording_active && start_requested) {
    start_requested_recording();
    return 1;
  }
  return 0;
}

int VideoCapturePanel::draw_derived() {
  // The texture is loaded at the first draw and kept in the panel for later ones.
  if (!texture) texture = texture_manager.load("VIDEOCAP", TextureManager::LOAD_2D);
  view_2d.draw_part(x1, y1, "frame", layout_videocap);
  close_button.draw();
  const bool recording = recording_active != 0;
  set_enabled(stop_button, recording);
  record_button.set_pressed(recording ? 1 : 0);
  set_enabled(option_on_button, !recording);
  set_enabled(option_off_button, !recording);
  record_button.draw();
  stop_button.draw();
  option_on_button.draw();
  option_off_button.draw();
  return 1;
}
