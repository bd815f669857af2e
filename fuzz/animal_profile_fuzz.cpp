// The career's animal profile as the saved game's section (sized blocks)
// from arbitrary bytes, over the data kit's tables (the tree the build made):
// the count, the records and their names are read whole or refused with a
// reason; every accepted record names a subspecies and a model of the
// tables, and writes again.
#include <cstddef>
#include <cstdint>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/firm_constants.h"

namespace {

void set_up_tables() {
  fuzz::load_game_tables();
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
  for (std::int32_t i = 1; i <= animal_profile.count(); ++i) {
    const AnimalRecord* r = animal_profile.get(i);
    if (!r || r->subspecies < 1 || r->subspecies > species_res.subspecies_count() || r->model < 1 ||
        r->model > model_species_res.count())
      __builtin_trap();
  }
  File out;
  if (!out.create("AGAIN.BIN", false, true) || !animal_profile.write(out)) __builtin_trap();
  out.close();
  animal_profile.clear();
  return 0;
}
