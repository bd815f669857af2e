// The program's entry. Until the application shell is in place the program
// checks that it can find its data tree and ends cleanly.
#include "game/flow/game_entry.h"

int main() { return game_entry(); }
