#pragma once
// The recording window: record, stop, close and the option that hides the
// interface while recording (then a right click anywhere stops). A click on
// record fixes the clocks at once; the recording itself starts at the next
// input pass under the first free name VIDEO\QV00 .. QV99.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class VideoCapturePanel : public ScreenPanel {
 public:
  static constexpr std::int16_t RIGHT_MARGIN = 163, TOP = 27, WIDTH = 153, HEIGHT = 65;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}
  void relayout() override;

  // Closes the other panels and shows this one.
  void open();
  // Hides the panel; a running recording is stopped.
  void close();
  void show() { open(); }
  void hide() { close(); }

  // The option that hides the interface while recording.
  bool interface_option_on() const { return option_on_button.visible != 0; }
  // Recording with the option on: the zoo view draws no 2-D interface.
  bool hides_interface() const;
  // The recording ends: the writer closed, the surface released, the
  // thumbnails made (none when it had only been requested).
  void stop_recording();

  Button close_button;
  Button record_button;
  Button stop_button;
  Button option_on_button;
  Button option_off_button;
  std::int16_t video_number = 0;
  std::uint8_t start_requested = 0;

 private:
  void start_requested_recording();
};

extern VideoCapturePanel video_capture_panel;
