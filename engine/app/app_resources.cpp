// The application-wide resources: loaded by App::start, freed at shut-down.
#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/sound_hooks.h"
#include "engine/core/code_page_file.h"
#include "engine/core/resource_sets.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/text_tables.h"

// The result is true on every path, so a caller cannot learn from it whether a single load worked.
bool App::load_resources() {
  SoundHooks& sound = sound_hooks();
  sound.open_music_player();
  sound.open_ambient_player();
  sound.open_sound_device();
  apply_code_page_file();  // without the file the default encoding stays
  load_text_tables();
  init_fonts();
  help_text.load("HELP.RES");
  resource_sets.load();
  return true;
}

void App::free_resources() {
  // Sound closes in the reverse of its opening order, device first. The resource sets, help text,
  // fonts and text tables then go in the reverse of their loading.
  SoundHooks& sound = sound_hooks();
  sound.close_sound_device();
  sound.close_ambient_player();
  sound.close_music_player();
  resource_sets.release();
  help_text.free();
  release_fonts();
  free_text_tables();
  // Runs on each shut-down, whether or not an option changed.
  save_options();
}

void App::save_options() { config.save_default(); }
