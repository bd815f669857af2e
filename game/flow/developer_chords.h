#pragma once
// What the developer chords (Alt+Shift with a letter) do to the running game
// beyond a single call.

// E: every scenario's ready-made exhibits are unlocked; the design list is
// read again and the exhibit screen, when open, rebuilds its rows.
void unlock_all_scenario_exhibits();

// S: every staff member of the shown zoo but the player's own character has
// the skills a hired applicant brings at 100.
void max_staff_skills();

// V: the shown zoo's visitor bonus grows by the step, kept within 0 to 100.
void raise_visitor_bonus(int step);

// R: every unfinished project of the shown zoo's managers is done; the open
// research screens rebuild their lists.
void complete_all_research();
