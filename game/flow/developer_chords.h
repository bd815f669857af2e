#pragma once
// What the developer chords (Alt+Shift with a letter) do to the running game
// beyond a single call.

// R: every unfinished project of the shown zoo's managers is done; the open
// research screens rebuild their lists.
void complete_all_research();
