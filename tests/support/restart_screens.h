#pragma once
// Starts afresh what the game's start-up (load_game_resources) made of the
// player's profiles, the zoo view and every screen, through the game's own
// steps, while the tables, models and textures stay loaded: for suites that
// load the game once and whose tests open, page and scroll the screens.

// Releases those objects in the game's release order.
void release_screens();
// Starts them again in the start-up order, with the game's data set open.
void start_screens();
