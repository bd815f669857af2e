#pragma once
// The opinions visitors hold. A visitor forms opinion n when a situation
// arises (VisitorOpinions::update): the most serious level of opinion n
// whose condition holds becomes, or refreshes, the opinion it holds. A held
// opinion stays pending (the visitor's remarks) until it has been formed
// the opinion's required number of times; then it is voiced: it moves to the
// visitor's complaints, the zoo's firm lists it and its opinion level rises
// by the level's criticism. Every held opinion lives in `opinion_array`, its
// id being its slot; visitors and firms keep the ids.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/pointer_slots.h"

class File;
class GameObject;
class UnitVisitor;
struct OpinionLevel;

// The visitor's two lists of held opinions.
enum OpinionList : int { OPINION_LIST_PENDING = 0, OPINION_LIST_COMPLAINTS = 1 };

struct VisitorOpinion {
  std::int16_t id = 0;     // its slot in opinion_array
  std::int16_t code = 0;   // opinion code
  std::uint8_t level = 0;  // level of its group from 1; 0 none
  std::int16_t visitor = 0;  // unit id of the visitor holding it; 0 once it is gone
  std::int16_t firm = 0;     // firm id listing it; 0 while not voiced
  std::int16_t count = 0;    // times formed
  std::optional<std::string> own_text;  // formatted text; none: the level's text
  std::int32_t date = 0;  // calendar day number when first formed
  float time = 0.0f;      // calendar minutes when first formed

  // The level of its group and level; null when the level is 0 or the
  // table has none such.
  const OpinionLevel* definition() const;
  const char* text() const;

  // The saved record: block(23) of these fields, `text` standing for the
  // own text's pointer; then, with an own text, block(2) its u16 length and
  // block(length) the characters without terminator.
  static constexpr std::size_t SAVED_SIZE = 23;
  template <class Io>
  void image_fields(Io& io, const void*& text) {
    io.i16(id).i16(code).u8(level).i16(visitor).i16(firm).i16(count).pointer(text).i32(date).f32(time);
  }
  bool write(File& file) const;
  // The fields as stored (every use checks the visitor, firm and level it
  // names); false on a short file.
  bool read(File& file);
};

// Every held opinion of the game, an opinion's id being its slot.
class VisitorOpinionList {
 public:
  static constexpr std::int32_t GROW_STEP = 50;

  VisitorOpinionList() : slots_(GROW_STEP) {}
  ~VisitorOpinionList() { free_all(); }
  VisitorOpinionList(const VisitorOpinionList&) = delete;
  VisitorOpinionList& operator=(const VisitorOpinionList&) = delete;

  // The game ends: destroys every held opinion, last slot first (their
  // visitors and firms forget them), and empties the array.
  void release();
  // Takes the opinion into a free slot, which becomes its id.
  VisitorOpinion* add(VisitorOpinion* opinion);
  // Null for 0, an id past the end or a free slot.
  VisitorOpinion* get(std::int32_t id) const { return slots_.get(id); }
  bool is_free(std::int32_t id) const { return slots_.is_free(id); }
  // Frees the opinion of the slot and empties it.
  void free_slot(std::int32_t id);
  std::int32_t size() const { return slots_.size(); }
  std::int32_t used_count() const;
  // The saved game's section: the slot list of every held opinion. A list
  // that fails to read is emptied.
  bool write_saved(File& file);
  bool read_saved(File& file);

 private:
  void free_all();
  PointerSlots<VisitorOpinion> slots_;
};

extern VisitorOpinionList opinion_array;
