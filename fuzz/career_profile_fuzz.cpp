// The career profile file SAVE\CURRENT.PRF from arbitrary bytes: the
// animal part, then the player profile; a profile read keeps a name of at
// most 32 characters, a gender letter and counts that fit its lists. The
// same bytes are then read as the saved game's player profile section.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/flow/animal_profile.h"
#include "game/flow/player_profile.h"
#include "game/flow/profile_bytes.h"

namespace {

void check(const PlayerProfile& profile) {
  if (profile.name.size() > PlayerProfile::NAME_LENGTH) __builtin_trap();
  if (profile.gender != 'M' && profile.gender != 'F') __builtin_trap();
  if (profile.finished_count < 0) __builtin_trap();
  for (const ScenarioResult& r : profile.results)
    if (r.result > RESULT_WON) __builtin_trap();
}

// The saved game's section: what was read is written back and read again alike.
void read_saved_section(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("PROFILE.BIN", data, size);
  PlayerProfile profile;
  {
    File file;
    if (!file.open_read("PROFILE.BIN", false, true)) return;
    if (!profile.read(file)) {
      if (profile.result_count() != 0 || profile.reward_count() != 0) __builtin_trap();
      return;
    }
  }
  check(profile);
  {
    File out;
    if (!out.create("AGAIN.BIN", false, true) || !profile.write(out)) __builtin_trap();
  }
  File again;
  PlayerProfile copy;
  if (!again.open_read("AGAIN.BIN", false, true) || !copy.read(again)) __builtin_trap();
  if (copy.result_count() != profile.result_count() || copy.reward_count() != profile.reward_count() ||
      copy.name != profile.name)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  read_saved_section(data, size);
  ProfileReader in(std::span<const std::uint8_t>(data, size));
  PlayerProfile profile;
  AnimalProfile animals;
  if (!animals.read(in) || !profile.read(in)) {
    if (profile.result_count() != 0 || profile.reward_count() != 0 || profile.finished_count != 0)
      __builtin_trap();
    return 0;
  }
  check(profile);
  // What was read is written back to the same bytes.
  ProfileWriter out;
  profile.write(out);
  ProfileReader again(out.out);
  PlayerProfile copy;
  if (!copy.read(again) || copy.result_count() != profile.result_count() || copy.name != profile.name)
    __builtin_trap();
  return 0;
}
