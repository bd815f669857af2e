#pragma once
// The optional introduction video played once at start-up, before the
// interface loads: the clip stretched over the whole screen, its sound from
// a source beside the listener, ended early by mouse button 1 or Escape.
#include <cstdint>
#include <functional>

class IntroVideo {
 public:
  static constexpr const char* FILE_NAME = "INTRO.WMV";
  static constexpr std::int32_t ESCAPE = 27;

  // How each pass reads the player: by default the input is polled and its
  // next event taken. Tests put their own events in instead (and drive the
  // time through the platform clock's source).
  std::function<void()> poll_input;

  IntroVideo();

  // Plays `name` when the file exists; false (nothing drawn) when it does not.
  bool play(const char* name = FILE_NAME);

  // Passes of the last play (frames presented).
  int passes = 0;

 private:
  // One pass with `elapsed` ms since the first; false when the loop ends.
  bool pass(class MediaReader& reader, std::uint32_t elapsed);
  static bool stop_asked();
};
