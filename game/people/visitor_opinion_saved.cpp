// Held opinions in saved games: each record, and opinion_array's slot list.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_slots.h"
#include "game/flow/save_sections.h"
#include "game/people/opinion_res.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinion.h"
#include "game/units/unit_array.h"

namespace {

constexpr std::size_t MAX_TEXT = 0xFFFF;  // what the u16 length can say

// Whether the list's opinions are all voiced (or all pending). An id that
// names no opinion, or one whose group the table lacks, says nothing.
bool list_holds(const UnitVisitor& visitor, int list, bool voiced) {
  for (std::int32_t i = 1; i <= visitor.opinion_count(list); ++i) {
    const VisitorOpinion* o = visitor.opinion(i, list);
    const OpinionGroup* group = o ? opinion_res.group(o->code) : nullptr;
    if (group && (o->count >= group->required_frequency) != voiced) return false;
  }
  return true;
}

}  // namespace

bool visitor_opinion_lists_sound() {
  for (std::int32_t id = 1; id <= unit_array.size(); ++id) {
    Unit* unit = unit_array.get(id);
    const UnitVisitor* v = unit ? unit->as_visitor() : nullptr;
    if (v && (!list_holds(*v, OPINION_LIST_COMPLAINTS, true) || !list_holds(*v, OPINION_LIST_PENDING, false)))
      return false;
  }
  return true;
}

bool VisitorOpinion::write(File& file) const {
  const void* text_field = own_text ? own_text->c_str() : nullptr;
  std::uint8_t image[SAVED_SIZE];
  ImageWriter w(image, SAVED_SIZE);
  const_cast<VisitorOpinion&>(*this).image_fields(w, text_field);
  if (!w.complete() || !file.write(image, SAVED_SIZE)) return false;
  if (!own_text) return true;
  const auto length = static_cast<std::uint16_t>(std::min(own_text->size(), MAX_TEXT));
  std::uint8_t b[2];
  byte_order::put_u16(b, length);
  return file.write(b, 2) && file.write(own_text->data(), length);
}

bool VisitorOpinion::read(File& file) {
  std::uint8_t image[SAVED_SIZE];
  if (!file.read(image, SAVED_SIZE) || file.ended_early()) return false;
  const void* text_field = nullptr;
  ImageReader r(image, SAVED_SIZE);
  image_fields(r, text_field);
  own_text.reset();
  if (!r.complete()) return false;
  if (!r.had(&text_field)) return true;
  std::uint8_t b[2];
  if (!file.read(b, 2) || file.ended_early()) return false;
  std::string text(byte_order::get_u16(b), '\0');
  if (!file.read(text.data(), static_cast<std::uint32_t>(text.size())) || file.ended_early()) return false;
  // The text is read into zeroed bytes: a stored NUL ends it.
  text.resize(std::strlen(text.c_str()));
  own_text = std::move(text);
  return true;
}

bool VisitorOpinionList::write_saved(File& file) {
  return write_slot_list(file, slots_, [&file](VisitorOpinion& o) { return o.write(file); });
}

bool VisitorOpinionList::read_saved(File& file) {
  const bool ok = read_slot_list(
      file, slots_, [](std::int32_t) { return new VisitorOpinion; }, [&file](VisitorOpinion& o) { return o.read(file); },
      [](const VisitorOpinion& o) { return o.id; });
  // Nothing names an opinion yet, and one read in part may carry a foreign
  // id that release() would free by: a list read in part goes whole.
  if (!ok) free_all();
  return ok;
}
