/*
 * Works out which listed subspecies a photo shows, as one bit for each place in the list, and
 * keeps those bits in a small file. Animals visible in the zoo view are gathered first and then
 * turned into bits, with a minimum count for two of the subspecies.
 */
#include <cstring>
#include <vector>

#include "engine/core/file.h"
#include "engine/model/actor.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"
#include "game/animals/unit_animal.h"
#include "game/screens/photo/photo_collection.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr std::int16_t HIPPO_SUBSPECIES = 16, PENGUIN_SUBSPECIES = 28;
constexpr int HIPPOS_NEEDED = 2, PENGUINS_NEEDED = 6;

bool in_view(UnitAnimal& animal, View3D& view) {
  Actor* actor = animal.GameObject::actor;
  return actor && actor->is_visible(view, 0) && actor->sector &&
         view.classify_box(actor->sector->box) != View3D::OUTSIDE;
}

}  // namespace

const std::int16_t PHOTO_SUBJECT_SUBSPECIES[PHOTO_SUBJECT_COUNT] = {12, 14, 16, 18, 15, 22, 24, 25, 28, 31, 6, 4};

std::uint32_t subject_bits_of(const std::int16_t* subspecies, int count) {
  int hippos = 0, penguins = 0;
  for (int i = 0; i < count; ++i) {
    hippos += subspecies[i] == HIPPO_SUBSPECIES;
    penguins += subspecies[i] == PENGUIN_SUBSPECIES;
  }
  std::uint32_t bits = 0;
  // The counts are complete before this pass, so the order of animals does not matter. {16, 4}
  // sets just bit 11, since one 16 is too few; {16, 16, 4} sets bits 2 and 11.
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < PHOTO_SUBJECT_COUNT; ++k) {
      if (PHOTO_SUBJECT_SUBSPECIES[k] != subspecies[i]) continue;
      if (subspecies[i] == HIPPO_SUBSPECIES && hippos < HIPPOS_NEEDED) continue;
      if (subspecies[i] == PENGUIN_SUBSPECIES && penguins < PENGUINS_NEEDED) continue;
      bits |= 1u << k;
    }
  }
  return bits;
}

// Zeroes the whole object by bytes, which holds only while the members are plain data.
Photo::Photo() { std::memset(static_cast<void*>(this), 0, sizeof(Photo)); }

void Photo::find_subjects() {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo || !zoo_view.view) return;
  std::vector<std::int16_t> seen;
  for (std::int32_t n = zoo->animal_count(); n >= 1; --n) {
    UnitAnimal* animal = zoo->animal(n);
    if (animal && in_view(*animal, *zoo_view.view)) seen.push_back(animal->subspecies());
  }
  add_subject(subject_bits_of(seen.data(), static_cast<int>(seen.size())));
}

void Photo::read_subjects() {
  subjects = 0;
  File file;
  if (!file.open_read(subject_path, false, false, FileUse::quiet)) return;
  const std::int64_t size = file.size();
  std::uint8_t bytes[4] = {};
  // At most 4 bytes are read. A shorter file leaves the upper bytes 0: bytes 5 and 1 give 0x105. A
  // failed read leaves subjects at 0.
  const auto n = static_cast<std::uint32_t>(size < 0 ? 0 : size > 4 ? 4 : size);
  if (n > 0 && !file.read(bytes, n)) return;
  subjects = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
             std::uint32_t{bytes[3]} << 24;
}

bool Photo::write_subjects() const {
  File file;
  if (!file.create_replacing(subject_path, false, false, FileUse::quiet)) return false;
  return file.write_u32(subjects) && file.commit();
}
