// The flock scripts of RESOURCE\FLOCK.RES and the steering settings of each
// flock kind.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/error_reporter.h"
#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "game/data/game_play_res.h"
#include "game/zoo/flock.h"

namespace {

constexpr int KIND_TEXT_LENGTH = 1023;
constexpr int SECTION_LENGTH = 8;

bool is(const char* word, const char* key) { return Util::equals_ignore_case(word, key); }

// A missing word or one that is no number gives 0, and the value is cut to 16 bits.
std::int16_t next_int(TextReader& reader) {
  const char* w = reader.next_word();
  return static_cast<std::int16_t>(w ? std::atoi(w) : 0);
}

// USETRUTH and REACTENE: "n" or "N" first is off, anything else on.
std::uint8_t yes_unless_n(const char* text) { return text[0] == 'n' || text[0] == 'N' ? 0 : 1; }

}  // namespace

// Takes the first entry, numbered from 1, whose name matches regardless of case. An archive that
// doesn't open and a name that isn't found end in the same fatal error.
void Flock::load_script(const char* script_name) {
  ResFile archive;
  if (archive.open(ARCHIVE, false)) {
    for (int i = 1; i <= archive.entry_count(); ++i) {
      if (!is(archive.directory_row(i)->name, script_name)) continue;
      TextReader reader;
      reader.open_memory(archive.get_at(i), archive.entry_size_at(i));
      parse_script(reader);
      return;
    }
  }
  error_reporter.fatal("Missing flock system script:\n\n%s", script_name);
}

// Reads word by word until none is left. A known key consumes its value; an unknown word is
// skipped alone, so the word after it is tested as a key too.
void Flock::parse_script(TextReader& reader) {
  for (const char* w = reader.next_word(); w && *w; w = reader.next_word()) {
    if (std::strncmp(w, "//", 2) == 0 || w[0] == '#') {
      reader.next_line();
    } else if (is(w, "TYPE")) {
      char text[KIND_TEXT_LENGTH + 1];
      reader.read_line_text(text, KIND_TEXT_LENGTH);
      // Blanks after the kind name are no part of it.
      for (std::size_t n = std::strlen(text); n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t');) text[--n] = 0;
      // A text that matches neither name leaves kind unchanged, yet still goes on to choose the
      // settings section.
      if (is(text, "BUTTERFLY")) kind = BUTTERFLIES;
      if (is(text, "BIRD")) kind = BIRDS;
      read_kind_settings(text);
    } else if (is(w, "WIDTH")) {
      width = next_int(reader);
    } else if (is(w, "HEIGHT")) {
      height = next_int(reader);
    } else if (is(w, "NUMFLOCK")) {
      group_number = next_int(reader);
    } else if (is(w, "NUMENTITY")) {
      group_size = next_int(reader);
    }
  }
}

void Flock::read_kind_settings(const char* kind_text) {
  char section[SECTION_LENGTH + 1];
  // Section names hold at most 8 characters, so the text is cut to fit: "BUTTERFLY" looks for the
  // section "BUTTERFL", while "BIRD" stays whole.
  std::snprintf(section, sizeof section, "%s", kind_text);
  // A kind without its own section would end the game at the first key.
  if (game_play_res.section(section) == nullptr) {
    error_reporter.warning("Flock kind %s has no settings section {%s}", kind_text, section);
    // Leaves every steering setting at the value it had before.
    return;
  }
  max_speed = game_play_res.get_float(section, "MAXSPEED");
  min_urgency = max_urgency = game_play_res.get_float(section, "MAXURGEN");
  keep_away_distance = game_play_res.get_float(section, "KEEPAWAY");
  separation = game_play_res.get_float(section, "SEPARATE");
  perception_range = game_play_res.get_float(section, "DEFRANGE");
  use_truth = yes_unless_n(game_play_res.text(section, "USETRUTH"));
  react_to_enemies = yes_unless_n(game_play_res.text(section, "REACTENE"));
  // Both values derive from the settings above and must follow them: a speed of 4 and an urgency
  // of 0.5 give a largest change of 2 and a desired speed of 2.
  max_change = max_speed * max_urgency;
  desired_speed = max_speed / 2.0f;
}
