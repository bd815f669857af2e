/*
 * Plays a clip in a blocking loop: play opens the reader and calls pass until that returns false.
 * Each pass polls the input, advances the reader to the elapsed time, draws the picture if a new
 * one is ready and presents the screen. The music player is updated from the same loop, since play
 * does not return before the clip is over.
 */
#include "game/flow/intro_video.h"

#include "engine/app/engine_startup.h"
#include "engine/app/cursor.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/sound/media_reader.h"
#include "engine/sound/music_player.h"
#include "engine/sound/sound_device.h"
#include "engine/sound/sound_source.h"
#include "engine/ui/view2d.h"
#include "platform/clock/clock.h"

namespace {

constexpr std::uint32_t OPAQUE_WHITE = 0xFFFFFFFFu;
constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;

}  // namespace

IntroVideo::IntroVideo()
    : poll_input([] {
        input.poll();
        input.next_event();
      }) {}

bool IntroVideo::stop_asked() { return input.pressed(1) || input.current.key == ESCAPE; }

bool IntroVideo::play(const char* name) {
  passes = 0;
  // Leaving here keeps the cursor and the sound sources untouched. A file that exists but does not
  // open still ends in a black screen and true.
  if (!Util::file_exists(name)) return false;
  // The video shows the cursor even where the game keeps it hidden.
  const bool was_hidden = cursor.hidden != 0;
  if (was_hidden) input.show_cursor();

  SoundSource* source = sound_device.get_source();
  MediaReader reader;
  if (reader.open(name, &source) && reader.has_audio_output()) {
    source->set_relative(1);
    source->set_position(platform::Vector{0, 0, 0});
  }
  if (reader.is_open()) {
    const std::uint32_t start = platform::time_ms();
    // The reader gets the total time since the start, not the step: with start at 1000, passes at
    // 1040 and 1080 get 40 and 80. Only passes that return true are counted.
    for (bool first = true; pass(reader, first ? 0 : platform::time_ms() - start); first = false) ++passes;
  }
  reader.close();

  view_2d.draw_rect(0, 0, view_2d.screen_width() - 1, view_2d.screen_height() - 1, Color::from_argb(OPAQUE_BLACK));
  draw_cursor_and_present();
  if (source) sound_device.release_source(source);
  if (was_hidden) input.hide_cursor();
  return true;
}

bool IntroVideo::pass(MediaReader& reader, std::uint32_t elapsed) {
  poll_input();
  const int result = reader.update(elapsed);
  if ((result == MediaReader::FRAME_READY || result == MediaReader::ENDED_WITH_FRAME) &&
      reader.video_texture())
    view_2d.draw_texture(0, 0, reader.video_texture(), Color::from_argb(OPAQUE_WHITE), 0, 0, 0, 0, 0,
                         reader.video_width() - 1, reader.video_height() - 1, 0, view_2d.screen_width() - 1,
                         view_2d.screen_height() - 1);
  if (result == MediaReader::ENDED || result == MediaReader::ENDED_WITH_FRAME) return false;
  if (result == MediaReader::NOTHING) return false;  // neither picture nor sound to wait for
  // Relies on the input state that poll_input refreshed at the top of this pass.
  if (stop_asked()) return false;
  draw_cursor_and_present();
  music_player.update();
  return true;
}
