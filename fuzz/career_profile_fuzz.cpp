// The career profile file SAVE\CURRENT.PRF from arbitrary bytes: the
// animal part, then the player profile; a profile read keeps a name of at
// most 32 characters, a gender letter and counts that fit its lists.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/flow/animal_profile.h"
#include "game/flow/player_profile.h"
#include "game/flow/profile_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ProfileReader in(std::span<const std::uint8_t>(data, size));
  PlayerProfile profile;
  AnimalProfile animals;
  if (!animals.read(in) || !profile.read(in)) {
    if (profile.result_count() != 0 || profile.reward_count() != 0 || profile.finished_count != 0)
      __builtin_trap();
    return 0;
  }
  if (profile.name.size() > PlayerProfile::NAME_LENGTH) __builtin_trap();
  if (profile.gender != 'M' && profile.gender != 'F') __builtin_trap();
  if (profile.finished_count < 0) __builtin_trap();
  for (const ScenarioResult& r : profile.results)
    if (r.result > RESULT_WON) __builtin_trap();
  // What was read is written back to the same bytes.
  ProfileWriter out;
  profile.write(out);
  ProfileReader again(out.out);
  PlayerProfile copy;
  if (!copy.read(again) || copy.result_count() != profile.result_count() || copy.name != profile.name)
    __builtin_trap();
  return 0;
}
