/*
 * Lends a scratch list to one guard at a time, with a registry that records who holds which list.
 * Binding first gives back the list the guard held before, then registers the new one. Releasing
 * clears the list and drops its entry.
 */
#include "engine/core/scoped_temp_list.h"

#include <algorithm>
#include <vector>

#include "engine/core/error_reporter.h"

DynArray temp_unit_list(sizeof(void*), 100);

namespace {

// The lists guards hold now and who holds each (for the report).
struct Holder {
  const DynArray* list;
  // Just the pointer is kept, so the text must outlive the hold.
  const char* source;
  int line;
};
std::vector<Holder> holders;

std::vector<Holder>::iterator holder_of(const DynArray* list) {
  return std::find_if(holders.begin(), holders.end(), [list](const Holder& h) { return h.list == list; });
}

}  // namespace

void ScopedTempList::bind(DynArray& list, const char* source, int line) {
  // Binding the list already held returns before release(), which would clear its contents.
  if (list_ == &list) return;
  release();
  if (auto h = holder_of(&list); h != holders.end())
    error_reporter.fatal("Scratch list bound by %s line %d while %s line %d holds it", source ? source : "?",
                         line, h->source, h->line);
  holders.push_back({&list, source ? source : "?", line});
  list_ = &list;
}

void ScopedTempList::release() {
  if (list_ == nullptr) return;
  list_->clear();
  if (auto h = holder_of(list_); h != holders.end()) holders.erase(h);
  list_ = nullptr;
}
