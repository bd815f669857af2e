#pragma once
// The hint a refusing check left in the zoo view, read back as the id of
// its interface text (0 for none). Without the tables loaded a text reads
// as "#id"; with them, the entry holding that text names it.
#include <cstdlib>
#include <cstring>

#include "engine/ui/text_tables.h"
#include "game/view/zoo_view.h"

inline int shown_hint() {
  const char* h = zoo_view.hint;
  if (h[0] == '\0') return 0;
  for (const TextEntry& e : t_inter.entries())
    if (e.text && std::strcmp(e.text, h) == 0) return e.id;
  return h[0] == '#' ? std::atoi(h + 1) : -1;
}

inline void clear_hint() { zoo_view.hint[0] = '\0'; }

// For a fixture's life the checks run as they do from a mode's handler,
// where the view takes hints.
struct TakeHints {
  TakeHints() { zoo_view.in_handler = 1; }
  ~TakeHints() { zoo_view.in_handler = 0; }
};
