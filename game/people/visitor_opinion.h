#pragma once
// The opinions visitors hold. A visitor forms opinion n when a situation
// arises (VisitorOpinions::update): the most serious level of opinion n
// whose condition holds becomes, or refreshes, the opinion it holds. A held
// opinion stays pending (the visitor's remarks) until it has been formed
// the opinion's required number of times; then it is voiced: it moves to the
// visitor's complaints, the zoo's firm lists it and its opinion level rises
// by the level's criticism. Every held opinion lives in `opinion_array`, its
// id being its slot; visitors and firms keep the ids.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/pointer_slots.h"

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
  // Frees the opinion of the slot and empties it.
  void free_slot(std::int32_t id);
  std::int32_t size() const { return slots_.size(); }
  std::int32_t used_count() const;

 private:
  void free_all();
  PointerSlots<VisitorOpinion> slots_;
};

extern VisitorOpinionList opinion_array;
