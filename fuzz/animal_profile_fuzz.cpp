// The career's animal profile as the saved game's section (sized blocks)
// from arbitrary bytes: the count, the records and their names are read
// whole or refused with a reason. With no species tables loaded, no record
// can name a subspecies, so only an empty profile is accepted.
#include <cstddef>
#include <cstdint>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/flow/animal_profile.h"
#include "game/flow/firm_constants.h"

namespace {

void set_up_tables() {
  (void)fuzz::game_root();
  firm_constants.profile_capacity = 100;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (set_up_tables(), true);
  (void)ready;
  fuzz::put_file("PROFILE.BIN", data, size);
  File file;
  if (!file.open_read("PROFILE.BIN", false, true)) return 0;
  const char* error = nullptr;
  if (!animal_profile.read(file, &error)) {
    if (!error) __builtin_trap();
    return 0;
  }
  if (animal_profile.count() != 0) __builtin_trap();
  animal_profile.clear();
  return 0;
}
