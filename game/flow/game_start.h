#pragma once
// Connects the game's modules to the application shell before it starts.
void register_game_hooks();
