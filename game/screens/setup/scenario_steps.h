#pragma once
// How the result forms and the carry-over questions hand the scenario screen
// its next page once they are answered: the page that follows in the screen's
// sequence, or the same page again (one unlock notice after the other). The
// screen's page sequence decides which page that is.
#include <cstdint>

// The scenario screen shows the page that follows its current one.
void show_next_scenario_page();
// The scenario screen shows `page` again.
void show_scenario_page(std::uint8_t page);
// Whether the scenario screen has its page sequence to hand the steps to.
bool scenario_steps_connected();
