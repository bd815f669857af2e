#pragma once
// Runs the whole program and returns its exit code.
int game_entry();
