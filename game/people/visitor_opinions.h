#pragma once
// How visitors form, voice and drop opinions (visitor_opinion.h holds them).
#include "game/people/visitor_opinion.h"

class VisitorOpinions {
 public:
  // Forms opinion `code` for the visitor about the subject (may be null);
  // the opinion held afterwards, or null when no level holds (and in
  // scenario 1, where visitors form none).
  VisitorOpinion* update(int code, UnitVisitor& visitor, GameObject* subject);
  // A weighted draw among twelve missing facilities and no wish: the
  // opinion about the drawn facility when the firm may build one; null
  // otherwise.
  VisitorOpinion* consider_facility(UnitVisitor& visitor);
  // Destroys the visitor's opinion of the code in that list (the last one
  // found); nothing when it holds none.
  void remove(int code, UnitVisitor& visitor, int list);
  // The same in the first list that holds one, pending first.
  void remove(int code, UnitVisitor& visitor);
  // Takes the opinion off its firm's list and its visitor's list and frees it.
  void destroy(VisitorOpinion* opinion);

  // The visitor's opinion of the code, its list in `list`: the pending list
  // then the complaints, each from its last entry; null when none.
  static VisitorOpinion* held(UnitVisitor& visitor, int code, int* list = nullptr);
};

extern VisitorOpinions visitor_opinions;
