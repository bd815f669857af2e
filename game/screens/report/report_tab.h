#pragma once
// What every tab of the report screen shares with the container: its place
// (631 x 407, centred, like the container) and how it opens and closes. With
// the container open a tab appears and vanishes at once; with the container
// closed it slides in or out from the bottom together with it.
#include <string>

class Panel;

inline constexpr short REPORT_WIDTH = 631, REPORT_HEIGHT = 407;

// The container's rectangle on the current screen, as origin and home.
void place_report_tab(Panel& tab);
// Opens the tab when it is closed; an open tab stays as it is.
void show_report_tab(Panel& tab);
// Closes an open tab; a closed one is left alone.
void hide_report_tab(Panel& tab);

// A money figure of the report screens: truncated toward zero, held to
// what the formatter takes, with negatives in parentheses.
std::string report_money_text(float value);
