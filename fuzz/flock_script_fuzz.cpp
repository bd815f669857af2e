// Flock scripts from arbitrary text: kinds outside the two known ones,
// settings sections that do not exist and numbers of any size leave a flock
// that can be released.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/text_reader.h"
#include "fuzz/fuzz_files.h"
#include "game/data/game_play_res.h"
#include "game/zoo/flock.h"

namespace {

constexpr const char* SETTINGS =
    "{FLOCK}\r\n[MAXFLOCK]3\r\n"
    "{BUTTERFL}\r\n[MAXSPEED]2.0\r\n[MAXURGEN]0.5\r\n[KEEPAWAY]10\r\n[SEPARATE]50\r\n[DEFRANGE]100\r\n"
    "[USETRUTH]n\r\n[REACTENE]Y\r\n"
    "{BIRD}\r\n[MAXSPEED]4.0\r\n[MAXURGEN]0.2\r\n[KEEPAWAY]30\r\n[SEPARATE]40\r\n[DEFRANGE]200\r\n"
    "[USETRUTH]N\r\n[REACTENE]N\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::game_root();  // message boxes answered at once
  static const bool settings = game_play_res.parse(SETTINGS, std::strlen(SETTINGS));
  if (!settings) __builtin_trap();
  TextReader reader;
  reader.open_memory(data, size);
  Flock flock;
  flock.parse_script(reader);
  if (flock.kind != Flock::BUTTERFLIES && flock.kind != Flock::BIRDS) __builtin_trap();
  flock.release();
  return 0;
}
