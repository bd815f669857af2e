#include "game/screens/setup/scenario_steps.h"

#include "game/screens/scenario_panel.h"

namespace {

// The screen's sequence (show with a page, next_page) is asked for by name,
// so these steps build whether or not the screen has it yet.
template <class Screen>
constexpr bool has_page_sequence(Screen& screen) {
  return requires { screen.show(std::uint8_t{1}); screen.next_page(); };
}

template <class Screen>
void show_page_of(Screen& screen, int page) {
  if constexpr (requires { screen.show(std::uint8_t{1}); screen.next_page(); })
    screen.show(static_cast<std::uint8_t>(page < 0 ? screen.next_page() : page));
}

}  // namespace

void show_next_scenario_page() { show_page_of(scenario_panel, -1); }

void show_scenario_page(std::uint8_t page) { show_page_of(scenario_panel, page); }

bool scenario_steps_connected() { return has_page_sequence(scenario_panel); }
