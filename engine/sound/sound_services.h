#pragma once
// Connects the sound modules to the application shell: the players and the
// device at resource loading and release, the cache trim and the music
// choice of the update tick.
void register_sound_services();
