#pragma once
// The shared scratch list (`temp_unit_list`) that searches fill with
// pointers for the length of one operation, and the guard that lends it to
// one user at a time: binding it while another user holds it is a fault of
// the program and is fatal, naming both users.
#include <cstdint>

#include "engine/core/dyn_array.h"

// Pointer-sized elements; empty whenever no guard holds it.
extern DynArray temp_unit_list;

class ScopedTempList {
 public:
  ScopedTempList() = default;
  // Binds at once (the usual form: the list is released at the end of the scope).
  ScopedTempList(DynArray& list, const char* source, int line) { bind(list, source, line); }
  ~ScopedTempList() { release(); }
  ScopedTempList(const ScopedTempList&) = delete;
  ScopedTempList& operator=(const ScopedTempList&) = delete;

  // Keeps the list for this user.
  void bind(DynArray& list, const char* source, int line);
  // Clears the list (count and cursor 0) and lets it go; nothing when unbound.
  void release();
  DynArray* list() const { return list_; }

 private:
  DynArray* list_ = nullptr;
};
