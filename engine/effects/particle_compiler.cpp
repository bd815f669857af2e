// ParticleEmitter::compile: a script's text into the emitter's sequences.
// Every error is a thrown ParticleScriptError; the first one ends the run.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/core/text_buf.h"
#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/effects/particle_event.h"
#include "engine/effects/particle_lexer.h"
#include "engine/effects/particle_script_error.h"
#include "platform/files/path_resolver.h"

// One buffer serves the whole class, so a compile in one emitter replaces the result text left by
// another.
char ParticleEmitter::result_text_[RESULT_TEXT_SIZE] = {};

namespace {

// Compared as text in read_header, so "1.0" is refused although the number is the same.
constexpr const char* SCRIPT_VERSION = "1.00";

// Clips the text to PARTICLE_NAME_SIZE - 1 characters and adds the terminator itself. The text
// needs none at the given length, which lets copy_quoted_name pass the middle of a token.
void copy_name(char (&dest)[PARTICLE_NAME_SIZE], const char* text, std::size_t length) {
  if (length > PARTICLE_NAME_SIZE - 1) length = PARTICLE_NAME_SIZE - 1;
  std::memcpy(dest, text, length);
  dest[length] = 0;
}

// A quoted token loses two characters at each end; too short gives "".
void copy_quoted_name(char (&dest)[PARTICLE_NAME_SIZE], const char* token) {
  const std::size_t length = std::strlen(token);
  if (length < 4) {
    dest[0] = 0;
    return;
  }
  // A token of 10 characters gives the 6 at indexes 2 to 7.
  copy_name(dest, token + 2, length - 4);
}

// snprintf clips a long token to the message buffer, so script text of any length fits.
[[noreturn]] void unexpected(const char* token, const char* block) {
  char message[ParticleScriptError::TEXT_SIZE];
  std::snprintf(message, sizeof message, "Unexpected \"%s\" in %s Block!", token, block);
  throw_script_error(message);
}

// Expects the lexer on the keyword and leaves it on the first token of the value, which is where
// read_file_name, for one, picks it up.
void expect_equals(ParticleLexer& lexer) {
  if (lexer.advance().kind != PST_EQUALS) throw_script_error("Expected equals sign!");
  lexer.advance();
}

bool is(const char* keyword, const char* word) { return Util::equals_ignore_case(keyword, word); }

// Each coordinate is drawn on its own, so points fall anywhere in the box between min and max.
Vector draw_point(const VectorRange& r) {
  return {util.random_float_range(r.min.x, r.max.x), util.random_float_range(r.min.y, r.max.y),
          util.random_float_range(r.min.z, r.max.z)};
}

// Checks the opening tokens one by one and leaves the lexer on the system's opening brace, which
// compile_system_block then steps over.
void read_header(ParticleLexer& lexer, char (&name)[PARTICLE_NAME_SIZE]) {
  if (lexer.count() < 2) throw_script_error("This script is too small to be valid.");
  if (lexer.current().kind != PST_PARTICLESYSTEM) throw_script_error("First word must be ParticleSystem.");
  const ParticleToken& system_name = lexer.advance();
  if (system_name.kind != PST_QUOTED) throw_script_error("Must name particle system.");
  copy_name(name, system_name.text, std::strlen(system_name.text));
  const ParticleToken& version = lexer.advance();
  if (version.kind != PST_NUMBER) throw_script_error("Must have version number.");
  if (std::strcmp(version.text, SCRIPT_VERSION) != 0) {
    TextBuf message =
        TextBuf::from_text("Version number mismatched.  The program currently supports version ");
    message.append(SCRIPT_VERSION);
    message.append(".");
    throw_script_error(message.c_str());
  }
  if (lexer.advance().kind != PST_OPEN_BRACE)
    throw_script_error("Missing opening brace for ParticleSystem block.");
}

}  // namespace

// The text goes in as an argument and not as the format, since messages quote script words that
// may hold a percent sign.
void ParticleEmitter::set_result(const char* text) {
  std::snprintf(result_text_, RESULT_TEXT_SIZE, "%s", text);
}

// Returns true with the sequences built, or false with the reason in the result text. The old
// sequences go before the new text is read, so a failed compile doesn't bring them back. Fields
// such as the name and the blend values may by then already hold what the failed script set.
bool ParticleEmitter::compile(const char* text) {
  if (created == 0) init();
  free_sequences();
  set_result("0 error(s), you're good to go!");
  try {
    ParticleLexer lexer;
    lexer.read(text != nullptr ? text : "");
    read_header(lexer, name);
    compile_system_block(lexer);
    // Drawn once per compile, and only after the block has been read, because a POSITION line may
    // set the range.
    position = draw_point(position_range);
    return true;
  } catch (const ParticleScriptError& e) {
    set_result(e.text());
  } catch (...) {
    set_result("Unhandled exception in ParticleEmitter::compile.");
  }
  free_sequences();
  return false;
}

// Starts on the opening brace, then works on the current token. Each branch must leave the lexer
// just past what it consumed, or the loop would meet the same token again. The closing brace ends
// the block without being stepped over.
void ParticleEmitter::compile_system_block(ParticleLexer& lexer) {
  bool sequence_seen = false;
  lexer.advance();
  for (;;) {
    const ParticleToken& token = lexer.current();
    switch (token.kind) {
      case PST_CLOSE_BRACE:
        return;
      case PST_EVENTSEQUENCE: {
        sequence_seen = true;
        auto* sequence = new ParticleSequence;
        // Listed before its block is compiled, so that free_sequences at the end of compile can
        // reach it if the block throws.
        sequences.add(&sequence);
        compile_sequence_block(lexer, *sequence);
        break;
      }
      case PST_POSITION:
      case PST_NUMERIC_PROPERTY:
        if (sequence_seen)
          throw_script_error("Cannot specify any particle system properties after specifying sequences.");
        set_system_property(token.text, lexer);
        break;
      default:
        unexpected(token.text, "Particle System");
    }
  }
}

// The value is read before the keyword is judged.
void ParticleEmitter::set_system_property(const char* keyword, ParticleLexer& lexer) {
  // The keyword points at the text of a token the lexer now leaves, so this relies on token text
  // staying valid across advance.
  expect_equals(lexer);
  if (is(keyword, "POSITION")) {
    position_range = read_vector(lexer);
    return;
  }
  const ValueRange v = read_range(lexer);
  if (is(keyword, "SOURCEBLENDING"))
    source_blend = low_word(v.a);
  else if (is(keyword, "DESTBLENDING"))
    dest_blend = low_word(v.a);
  else
    throw_script_error("Unknown particle system property!");
}

// Reads the name, then properties, then events, and leaves the lexer past the closing brace. The
// order is enforced because event times are read against the sequence's lifetime: a LIFETIME line
// after an event would come too late for it.
void ParticleEmitter::compile_sequence_block(ParticleLexer& lexer, ParticleSequence& sequence) {
  const ParticleToken& sequence_name = lexer.advance();
  if (sequence_name.kind != PST_QUOTED) throw_script_error("Must name particle sequence block!");
  copy_quoted_name(sequence.name, sequence_name.text);
  if (lexer.advance().kind != PST_OPEN_BRACE)
    throw_script_error("Expected opening brace for particle sequence block!");
  lexer.advance();
  bool event_seen = false;
  for (;;) {
    const ParticleToken& token = lexer.current();
    const ParticleScriptToken kind = token.kind;
    if (kind == PST_CLOSE_BRACE) {
      // Reached only when the whole block has been read without an error.
      sequence.finish();
      lexer.advance();
      return;
    }
    if (kind == PST_FADE || kind == PST_AT || kind == PST_INITIAL || kind == PST_FINAL) {
      event_seen = true;
      read_event(lexer, sequence);
      continue;
    }
    const bool property = kind == PST_TEXTURE || kind == PST_MODEL || kind == PST_NUMERIC_PROPERTY ||
                          kind == PST_VECTOR_PROPERTY || kind == PST_COLOROP || kind == PST_ALPHAOP;
    if (!property) unexpected(token.text, "Sequence");
    if (event_seen) throw_script_error("Cannot specify any sequence properties after specifying events.");
    const char* keyword = token.text;
    expect_equals(lexer);
    if (kind == PST_TEXTURE || kind == PST_MODEL)
      read_file_name(lexer, sequence, kind == PST_MODEL);
    else if (kind == PST_NUMERIC_PROPERTY)
      set_numeric_property(keyword, read_range(lexer), sequence);
    else if (kind == PST_VECTOR_PROPERTY)
      set_vector_property(keyword, read_vector(lexer), sequence);
    else if (kind == PST_COLOROP)
      sequence.color_op = read_color_op(lexer);
    else
      sequence.alpha_op = read_alpha_op(lexer);
  }
}

// Reads a time specifier, the property word and then that property's own values. The unique_ptr
// holds the event until it is complete, so a throw from read frees it; from add_event on, the
// sequence has it.
void ParticleEmitter::read_event(ParticleLexer& lexer, ParticleSequence& sequence) {
  const TimeSpec time = read_time_spec(lexer, sequence.lifetime.b);
  const ParticleToken& token = lexer.current();
  if (token.kind != PST_EVENT_PROPERTY && token.kind != PST_VELOCITY && token.kind != PST_COLOR)
    throw_script_error("Expecting particle property after time specifier!");
  if (sequence.event_count() >= MAX_SEQUENCE_EVENTS)
    throw_script_error("Too many events in particle sequence block!");
  try {
    std::unique_ptr<ParticleEvent> event = create_event(token.text);
    if (event == nullptr) throw_script_error("Expecting particle property after time specifier!");
    if (time.fade && !event->supports_fade()) throw_script_error("Fading is not supported on this event.");
    event->read(lexer);
    event->sequence = &sequence;
    event->time_range = time.range;
    event->fade = time.fade ? 1 : 0;
    sequence.add_event(event.release());
  } catch (const ParticleScriptError&) {
    // Passed on as it is, since the catch below would replace its precise message with the general
    // one.
    throw;
  } catch (...) {
    throw_script_error("Unhandled exception creating event!");
  }
}

// TEXTURE or MODEL = quoted name. Names from scripts must stay inside the
// folders they are looked up in.
void ParticleEmitter::read_file_name(ParticleLexer& lexer, ParticleSequence& sequence, bool model) {
  const ParticleToken& token = lexer.current();
  if (token.kind != PST_QUOTED) throw_script_error("Expected filename after texture sequence property.");
  char file_name[PARTICLE_NAME_SIZE];
  copy_quoted_name(file_name, token.text);
  // Tested after stripping and clipping, so the check sees exactly the name that is stored and
  // given to load_model.
  if (!platform::is_contained_name(file_name)) throw_script_error("Filename must stay inside its folder.");
  if (!model) {
    std::memcpy(sequence.texture_name, file_name, sizeof file_name);
  } else {
    std::memcpy(sequence.model_name, file_name, sizeof file_name);
    // A second MODEL line replaces the first, so the earlier model is freed before the pointer is
    // set again. With an empty name or no hooks registered nothing is loaded.
    sequence.free_model();
    ParticleResourceHooks* hooks = particle_resource_hooks();
    if (file_name[0] != 0 && hooks != nullptr) sequence.model = hooks->load_model(file_name);
  }
  lexer.advance();
}

// The property decides which end of the range counts: LIFETIME, EMITRATE and the two rotation
// speeds keep both, NUMPARTICLES takes b and the others take a. The particle and frame counts are
// clamped, so NUMPARTICLES = -5 becomes 0. TIMEDELAY is stored times 1000, so 1.5 becomes 1500.
void ParticleEmitter::set_numeric_property(const char* keyword, const ValueRange& v, ParticleSequence& s) {
  if (is(keyword, "LIFETIME"))
    s.lifetime = v;
  else if (is(keyword, "EMITRATE"))
    s.emit_rate = v;
  else if (is(keyword, "NUMPARTICLES"))
    s.particle_limit = Util::clamp(whole_number(v.b), 0, MAX_PARTICLE_LIMIT);
  else if (is(keyword, "LOOP"))
    s.burst = whole_number(v.a);
  else if (is(keyword, "TEXTURENUMBER"))
    s.frame_count = Util::clamp(whole_number(v.a), 0, MAX_TEXTURE_FRAMES);
  else if (is(keyword, "FOLLOWCAMERA"))
    s.follow_camera = low_byte(v.a);
  else if (is(keyword, "SELFROTATION"))
    s.self_rotation = low_byte(v.a);
  else if (is(keyword, "HAS_ROTATION"))
    s.has_rotation = low_byte(v.a);
  else if (is(keyword, "ISSMO"))
    s.model_particles = low_byte(v.a);
  else if (is(keyword, "RCHANGE"))
    s.random_frame = low_byte(v.a);
  else if (is(keyword, "TEXTUREPERIOD"))
    s.frame_period = v.a;
  else if (is(keyword, "ORIR"))
    s.roll = v.a;
  else if (is(keyword, "TIMEDELAY"))
    s.time_delay = v.a * 1000.0f;
  else if (is(keyword, "SELFROTSPEED"))
    s.self_rot_speed = v;
  else if (is(keyword, "ROTATION_SPEED"))
    s.rotation_speed = v;
  else
    throw_script_error("Unknown sequence numeric property!");
}

// SPAWNDIR, EMITRADIUS and GRAVITY keep the whole range; the others keep only its min corner.
// There is no error branch as there is for numeric properties: a keyword that matches none of the
// names sets the offset, so a new vector keyword needs its own test before the last else.
void ParticleEmitter::set_vector_property(const char* keyword, const VectorRange& v, ParticleSequence& s) {
  if (is(keyword, "SPAWNDIR"))
    s.spawn_dir = v;
  else if (is(keyword, "EMITRADIUS"))
    s.emit_radius = v;
  else if (is(keyword, "GRAVITY"))
    s.gravity = v;
  else if (is(keyword, "ORIENTATION"))
    s.orientation = v.min;
  else if (is(keyword, "SELFROTAXIS"))
    s.self_rot_axis = v.min;
  else if (is(keyword, "ROTATION_CENTER"))
    s.rotation_center = v.min;
  else if (is(keyword, "ROTATION_AXIS"))
    s.rotation_axis = v.min;
  else
    s.offset = v.min;
}
