// The person's part of a saved unit record, after the unit's: 23 bytes from
// the human type to the last road tile. Reading checks the type against the
// class the factory made and the name records against their tables, and
// fits the look's variants to its model record.
#include <algorithm>

#include "engine/core/file.h"
#include "engine/core/saved_rules.h"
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

// A person as read, and the type the factory made it for.
struct StoredHuman {
  UnitHuman& h;
  std::int16_t made_as;
};

// What a stored person holds, and why (its floats are finite already).
const SavedRule<StoredHuman> HUMAN_RULES[] = {
    {"human type",
     [](const StoredHuman& s) {
       return (s.made_as == 0 || s.h.type == s.made_as) && type_fits_class(s.h, s.h.type);
     },
     "the class's own parts follow by it"},
    {"name",
     [](const StoredHuman& s) {
       return record_or_none(s.h.first_name, unit_name_res.count()) &&
              record_or_none(s.h.last_name, unit_name_res.count()) &&
              record_or_none(s.h.country, country_res.count());
     },
     "the name and country tables are indexed by it"},
    {"gender", [](const StoredHuman& s) { return s.h.gender == 'M' || s.h.gender == 'F'; },
     "models and names are chosen by it"},
    {"size", [](const StoredHuman& s) { return saved_range::within(s.h.scale, 0.0f, 16.0f); },
     "the person is drawn and walks at a pace by it"},
};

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
  const bool sound = floats_finite(image) && !broken_rule(StoredHuman{*this, made_as}, HUMAN_RULES);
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
