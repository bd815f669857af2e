#pragma once
// The skins of the screens' list scroll bars: draw callbacks handed to
// create_list that draw the track and the thumb from pieces of the bar's
// layout, the thumb's pictures chosen by the bar's state. Each returns true,
// so the bar counts as drawn this frame and takes the mouse.
class HScrollBar;

// The standard vertical skin: track "VSBarBg0-2", thumb "vsbarT/C/B" with
// "d" dragged, "o" under the mouse, "u" otherwise (layout COMMONIN when the
// bar names none). A thumb of 15 pixels or less is its two ends around its
// middle, kept 8 pixels inside the track.
bool draw_vscroll_skin(HScrollBar& bar);
// The horizontal skin: track "HSBarBg0-2", thumb "HSBarL/C/R" one pixel above
// the bar (layout COMMONIN when the bar names none). The report list tab's
// layout REPOLIST carries its pieces, but no screen makes a horizontal list
// bar yet, so nothing calls it.
bool draw_hscroll_skin(HScrollBar& bar);
// The research screens' vertical skin: thumb "VSBar0/1/2" with "Di" for a
// disabled bar, then "D", "O", "U" (layout RESECENT when the bar names none).
bool draw_research_vscroll_skin(HScrollBar& bar);
