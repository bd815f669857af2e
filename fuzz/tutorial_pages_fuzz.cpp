// Tutorial page files from arbitrary bytes: every page's text stays within
// its 1,499 characters and a file never gives more than 127 pages.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/text_reader.h"
#include "game/flow/tutorial_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TextReader reader;
  reader.open_memory(data, size);
  std::vector<TutorialPage> pages;
  const char* error = nullptr;
  const bool read = TutorialState::read_pages(reader, pages, &error);
  if (pages.size() > TutorialState::MAX_PAGES || (!read && !error)) __builtin_trap();
  for (const TutorialPage& page : pages)
    if (page.text.size() > TutorialPage::TEXT_MAX) __builtin_trap();
  return 0;
}
