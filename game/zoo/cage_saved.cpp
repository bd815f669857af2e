// The saved form of a cage, in saved games: the 46-byte head, the census
// counters as one block when the head says they follow, the four id lists.
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/zoo/cage.h"

namespace {

// The head as one field list: the cage's own fields and the census marks.
struct CageImage {
  Cage& cage;
  const void* census = nullptr;
  std::int32_t census_size = 0;
  template <class Io>
  void image_fields(Io& io) {
    cage.image_fields(io, census, census_size);
  }
};

}  // namespace

bool Cage::write(File& file) const {
  // The writer only reads the fields the list names.
  CageImage image{const_cast<Cage&>(*this), census_.empty() ? nullptr : census_.data(), census_size()};
  if (!write_image(file, image, HEAD_SIZE)) return false;
  if (!census_.empty()) {
    std::vector<std::uint8_t> bytes(census_.size() * 4);
    for (std::size_t i = 0; i < census_.size(); ++i) byte_order::put_i32(bytes.data() + 4 * i, census_[i]);
    if (!file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) return false;
  }
  return animals_.write(file) && view_roads_.write(file) && near_roads_.write(file) && items_.write(file);
}

bool Cage::read(File& file) {
  // Read whole into a new cage first, so a damaged record changes nothing.
  Cage loaded;
  CageImage image{loaded};
  StoredImage stored;
  if (!stored.read(file, image, HEAD_SIZE)) return false;
  if (stored.had(&image.census)) {
    // The census is as long as the record says, within reason.
    if (image.census_size < 0 || image.census_size > MAX_SAVED_CENSUS) return false;
    std::vector<std::uint8_t> bytes(std::size_t(image.census_size) * 4);
    if (!file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) || file.ended_early()) return false;
    loaded.census_.resize(std::size_t(image.census_size));
    for (std::size_t i = 0; i < loaded.census_.size(); ++i)
      loaded.census_[i] = byte_order::get_i32(bytes.data() + 4 * i);
  }
  if (!loaded.animals_.read(file) || !loaded.view_roads_.read(file) || !loaded.near_roads_.read(file) ||
      !loaded.items_.read(file))
    return false;
  *this = std::move(loaded);
  return true;
}
