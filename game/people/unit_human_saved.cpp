// The person's part of a saved unit record, after the unit's: 23 bytes from
// the human type to the last road tile. Reading checks the type against the
// class the factory made and the name records against their tables, and
// fits the look's variants to its model record.
#include <algorithm>

#include "engine/core/file.h"
#include "game/data/country_res.h"
#include "game/data/model_human_res.h"
#include "game/people/person_image.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_human.h"
#include "game/units/unit_name_res.h"

namespace {

constexpr std::size_t HUMAN_IMAGE_SIZE = 23;

// The saved fields in declaration order; the human type is the unit's own
// `type`, the first field after the unit's image.
struct HumanImage {
  UnitHuman& h;
  template <class Io>
  void image_fields(Io& io) {
    io.i16(h.type).i16(h.first_name).i16(h.last_name).i16(h.country);
    io.i16(h.look.model).i16(h.look.variant1).i16(h.look.variant2);
    io.f32(h.scale).bytes(&h.gender, 1).i16(h.last_road_x).i16(h.last_road_z);
  }
};

// The factory's class for the human type is the class of `h`.
bool type_fits_class(UnitHuman& h, std::int16_t type) {
  switch (type) {
    case 1:
      return h.as_visitor() != nullptr;
    case 2:
      return h.as_zoo_keeper() != nullptr && h.as_player_character() == nullptr;
    case 3:
      return h.as_grounds_keeper() != nullptr;
    case 4:
      return h.as_maintenance() != nullptr;
    case 8:
      return h.as_tour_guide() != nullptr;
    case 11:
      return h.as_player_character() != nullptr;
    default:
      return h.as_manager() != nullptr && h.as_manager()->person_type() == type;
  }
}

std::int16_t fit_variant(std::int16_t v, std::int16_t count) {
  return count <= 0 ? std::int16_t{0} : std::clamp<std::int16_t>(v, 1, count);
}

}  // namespace

bool UnitHuman::write(File& file) {
  if (!Unit::write(file)) return false;
  HumanImage image{*this};
  return ::write_image(file, image, HUMAN_IMAGE_SIZE);
}

bool UnitHuman::read(File& file) {
  if (!Unit::read(file)) return false;
  const std::int16_t made_as = type;
  HumanImage image{*this};
  StoredImage stored;
  if (!stored.read(file, image, HUMAN_IMAGE_SIZE)) return false;
  const bool sound = (made_as == 0 || type == made_as) && type_fits_class(*this, type) &&
                     record_or_none(first_name, unit_name_res.count()) &&
                     record_or_none(last_name, unit_name_res.count()) &&
                     record_or_none(country, country_res.count()) && (gender == 'M' || gender == 'F') &&
                     floats_finite(image);
  if (!sound) {
    // Refused: nothing read may index a table later.
    type = made_as;
    first_name = last_name = country = 0;
    look.clear();
    return false;
  }
  if (look.model >= 1 && look.model <= model_human_res.count()) {
    const HumanModelRecord& r = model_human_res.record(look.model);
    look.variant1 = fit_variant(look.variant1, r.head_count());
    look.variant2 = fit_variant(look.variant2, r.body_count());
  } else {
    look.variant1 = look.variant2 = 0;
  }
  return true;
}
