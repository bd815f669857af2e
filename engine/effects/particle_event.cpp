/*
 * Turns an event keyword into an object of the matching class and reads the event's line into it.
 * make_particle_event searches a name table whose row number is the event kind; read then steps
 * the lexer over keyword and equals sign and leaves the value to the class's own read_value. Error
 * messages take their spelling from the same table.
 */
#include "engine/effects/particle_event.h"

#include <strings.h>

#include <cstdio>

#include "engine/effects/particle_event_kinds.h"
#include "engine/effects/particle_lexer.h"
#include "engine/effects/particle_script_error.h"

namespace {

struct EventName {
  const char* keyword;
  const char* title;
};

// Rows must stay in the order of ParticleEventKind, since the index is cast to a kind and back:
// row 6 is VELOCITY and EVENT_VELOCITY is 6.
constexpr EventName EVENT_NAMES[PARTICLE_EVENT_KINDS] = {
    {"SIZE", "Size"},
    {"COLOR", "Color"},
    {"COLORRED", "ColorRed"},
    {"COLORGREEN", "ColorGreen"},
    {"COLORBLUE", "ColorBlue"},
    {"COLORALPHA", "ColorAlpha"},
    {"VELOCITY", "Velocity"},
    {"VELOCITYX", "VelocityX"},
    {"VELOCITYY", "VelocityY"},
    {"VELOCITYZ", "VelocityZ"},
    {"EVENTTIMER", "EventTimer"},
};

std::unique_ptr<ParticleEvent> make_kind(ParticleEventKind kind) {
  switch (kind) {
    case EVENT_SIZE:
      return std::make_unique<SizeEvent>();
    case EVENT_COLOR:
      return std::make_unique<ColorEvent>();
    case EVENT_COLOR_RED:
      return std::make_unique<ColorRedEvent>();
    case EVENT_COLOR_GREEN:
      return std::make_unique<ColorGreenEvent>();
    case EVENT_COLOR_BLUE:
      return std::make_unique<ColorBlueEvent>();
    case EVENT_COLOR_ALPHA:
      return std::make_unique<ColorAlphaEvent>();
    case EVENT_VELOCITY:
      return std::make_unique<VelocityEvent>();
    case EVENT_VELOCITY_X:
      return std::make_unique<VelocityXEvent>();
    case EVENT_VELOCITY_Y:
      return std::make_unique<VelocityYEvent>();
    case EVENT_VELOCITY_Z:
      return std::make_unique<VelocityZEvent>();
    case EVENT_EVENT_TIMER:
      return std::make_unique<EventTimerEvent>();
  }
  return nullptr;
}

}  // namespace

const char* particle_event_keyword(ParticleEventKind kind) { return EVENT_NAMES[kind].keyword; }

const char* particle_event_title(ParticleEventKind kind) { return EVENT_NAMES[kind].title; }

std::unique_ptr<ParticleEvent> make_particle_event(const char* word) {
  // Whole words are compared without regard to case, so "colorred" gives kind 2 and is not taken
  // for COLOR.
  for (int k = 0; k < PARTICLE_EVENT_KINDS; ++k)
    if (strcasecmp(word, EVENT_NAMES[k].keyword) == 0) return make_kind(static_cast<ParticleEventKind>(k));
  return nullptr;
}

void ParticleEvent::read(ParticleLexer& lexer) {
  // The longest text, "Expecting = after EventTimer.", has 29 characters and fits with its
  // terminator.
  char message[64];
  if (strcasecmp(lexer.current().text, particle_event_keyword(kind)) != 0) {
    std::snprintf(message, sizeof message, "Expecting %s!", particle_event_title(kind));
    throw_script_error(message);
  }
  if (lexer.advance().kind != PST_EQUALS) {
    std::snprintf(message, sizeof message, "Expecting = after %s.", particle_event_title(kind));
    throw_script_error(message);
  }
  // Puts the cursor on the value's first token, where read_value starts.
  lexer.advance();
  read_value(lexer);
}

// Serves the eight single-field kinds and EVENTTIMER, which all hold one number range.
void PairEvent::read_value(ParticleLexer& lexer) { value = read_range(lexer); }

void ColorEvent::read_value(ParticleLexer& lexer) { value = read_color(lexer); }

void VelocityEvent::read_value(ParticleLexer& lexer) { value = read_vector(lexer); }
