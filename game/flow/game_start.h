#pragma once
// Connects the game's modules to the application shell before it starts.
void register_game_hooks();
// The part of it models need: animation groups' sets and the model table's
// shadows and entries (also used by tools that load models without the game).
void register_model_hooks();
