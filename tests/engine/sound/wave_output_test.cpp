// Plays through the real OpenAL output, switched to its wave-file writer, and
// checks that what was written is not silence. Runs in a child process so the
// library starts with this configuration.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/sound/music_player.h"
#include "engine/sound/music_res.h"
#include "engine/sound/sound_env.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_res.h"
#include "platform/clock/clock.h"
#include "platform/files/path_resolver.h"
#include "tests/support/game_data_tree.h"

namespace {

// Number of 100 ms stretches of the 16-bit stereo output whose peak is loud.
int loud_stretches(const std::string& wav) {
  const std::size_t data = wav.find("data");
  if (data == std::string::npos) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(wav.data()) + data + 8;
  const std::size_t frames = (wav.size() - data - 8) / 4;
  int loud = 0;
  for (std::size_t start = 0; start < frames; start += 4410) {
    int peak = 0;
    for (std::size_t i = start; i < std::min(frames, start + 4410); ++i)
      peak = std::max(peak, std::abs(static_cast<std::int16_t>(p[4 * i] | (p[4 * i + 1] << 8))));
    loud += peak > 1000;
  }
  return loud;
}

void wait_ms(std::uint32_t ms, bool stream) {
  const std::uint32_t end = platform::time_ms() + ms;
  while (static_cast<std::int32_t>(end - platform::time_ms()) > 0) {
    app.real_time_ms = platform::time_ms();
    if (stream) music_player.is_playing(nullptr);
    platform::sleep_ms(10);
  }
}

// Child: opens the output on the wave writer, plays a sound of the sample
// banks or a background piece of the sample music, closes cleanly.
void play_to_wave_file(const std::string& root_dir, const std::string& out, bool music) {
  const std::string conf = root_dir + "/alsoft.conf";
  std::ofstream(conf) << "[general]\nsample-type = int16\nchannels = stereo\nfrequency = 44100\n"
                      << "[wave]\nfile = " << out << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  platform::set_game_root(root_dir);
  config.stream_volume = config.music_volume = config.sound_volume = 100;
  app.media_runtime_available = 1;
  music_player.open();
  sound_device.open();
  if (!sound_device.is_open()) std::exit(3);
  resource_sets.load();
  if (!resource_sets.select(resource_sets.find_set("STD"))) std::exit(5);
  sound_res.init();
  sound_man.init();
  music_res.init();
  if (music) {
    app.real_time_ms = platform::time_ms();
    const std::int16_t piece = music_res.pick(MUSIC_USE_BACKGROUND, 0, 0);
    if (piece == 0 || !music_player.play(music_res[piece].path.c_str(), STREAM_PLAY_ONCE)) std::exit(4);
    wait_ms(1500, true);
  } else {
    if (sound_man.play("SPLASH", nullptr) != 1) std::exit(6);
    wait_ms(700, false);
  }
  sound_man.release();
  sound_res.release();
  sound_device.close();
  music_player.close();
  resource_sets.release();
  std::exit(0);
}

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SoundWaveOutput, BankSoundAndMusicAreAudible) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each child runs this body again from the start: it finds the folder the
  // parent made through the environment.
  const char* inherited = std::getenv("VANTARRA_WAVE_TEST_DIR");
  const std::filesystem::path dir =
      inherited ? std::filesystem::path(inherited)
                : std::filesystem::temp_directory_path() / ("vantarra_wave_" + std::to_string(getpid()));
  if (!inherited) {
    std::filesystem::remove_all(dir);
    copy_game_data_tree(dir);
    setenv("VANTARRA_WAVE_TEST_DIR", dir.c_str(), 1);
  }
  EXPECT_EXIT(play_to_wave_file(dir.string(), (dir / "sound.wav").string(), false),
              testing::ExitedWithCode(0), "");
  EXPECT_EXIT(play_to_wave_file(dir.string(), (dir / "music.wav").string(), true), testing::ExitedWithCode(0),
              "");
  unsetenv("VANTARRA_WAVE_TEST_DIR");
  const std::string sound = read_all(dir / "sound.wav");
  const std::string music = read_all(dir / "music.wav");
  std::filesystem::remove_all(dir);
  EXPECT_GE(loud_stretches(sound), 3);   // the splash, 450 ms
  EXPECT_GE(loud_stretches(music), 10);  // at least a second of music
}

}  // namespace
