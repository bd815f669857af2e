/*
 * Feeds particle scripts to ParticleEmitter::compile and checks the result message, the sequences
 * and events built from them, and the models loaded and freed along the way. Script text passes
 * through ParticleLexer, whose words sort into token classes, and the emitter then holds sequences
 * that own timed, linked events. A fake set of resource hooks stands in for textures and models,
 * so most tests need neither files nor a renderer; the last one compiles the scripts of a real
 * archive. The hooks are global, so they must be in place before an emitter compiles and stay
 * until it is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/res_archive.h"
#include "engine/effects/particle_emitter.h"
#include "engine/effects/particle_event_kinds.h"
#include "engine/effects/particle_lexer.h"
#include "engine/effects/particle_script_error.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// Models are numbered in load order; the log shows loads and frees.
class FakeResources : public ParticleResourceHooks {
 public:
  // The hook is one global pointer and the destructor clears it instead of restoring an earlier
  // one, so only one of these objects may be alive at a time.
  FakeResources() { set_particle_resource_hooks(this); }
  ~FakeResources() override { set_particle_resource_hooks(nullptr); }
  // Textures get handle 0 and leave no trace in the log, so the log can be compared for models
  // alone.
  ParticleTextureHandle find_texture(const char*) override { return 0; }
  void release_texture(ParticleTextureHandle) override {}
  ParticleModelHandle load_model(const char* name) override {
    log.push_back(std::string("load ") + name);
    // Counting up before returning makes the first handle 1, which leaves 0 free to mean no model.
    return ++loaded;
  }
  // The handle is logged instead of the name, so a test can tell which of two loads of the same
  // model was freed.
  void free_model(ParticleModelHandle model) override { log.push_back("free " + std::to_string(model)); }

  std::vector<std::string> log;
  ParticleModelHandle loaded = 0;
};

// A script of one sequence with the given lines.
std::string with_sequence(const std::string& lines) {
  // The line break before the closing brace keeps the last word of the lines a token of its own.
  // An unfinished line thus meets the brace next: after "Random(1, 2" the compiler finds a brace
  // where it wants the closing paren.
  return "ParticleSystem \"Test\" 1.00 {\n EventSequence \"'Seq'\" {\n" + lines + "\n }\n}\n";
}

// A script and the text that compiling it must leave. For a script that compiles, the message has
// to be GOOD itself, because the loop compares the pointers.
struct Case {
  std::string script;
  const char* message;
};

const char* const GOOD = "0 error(s), you're good to go!";

// Keeps one emitter for a whole test, so scripts compiled in a row also show what a recompile does
// to the sequences of the one before.
class ParticleCompiler : public ::testing::Test {
 protected:
  ParticleCompiler() { emitter.init(); }

  bool compile(const std::string& script) { return emitter.compile(script.c_str()); }
  // Sequences are numbered from 1. The check is EXPECT because gtest's fatal asserts cannot be
  // used in a function that returns a value. Fetch the reference again after each compile, since a
  // compile replaces the sequences.
  ParticleSequence& only_sequence() {
    EXPECT_EQ(emitter.sequence_count(), 1);
    return *emitter.sequence(1);
  }

  // Declared before the emitter on purpose: members are built in order and destroyed in reverse,
  // so the hooks are set before the emitter exists and still there when its destructor frees
  // models.
  FakeResources resources;
  ParticleEmitter emitter;
};

// Each row but the last breaks a script at one point and expects the message of that point. The
// rows share one emitter, so they also show that a failed script does not spoil the next compile.
TEST_F(ParticleCompiler, MessagesOfScripts) {
  const Case cases[] = {
      {"", "This script is too small to be valid."},
      {"PARTICLESYSTEM", "This script is too small to be valid."},
      {"\"Name\" ParticleSystem 1.00 { }", "First word must be ParticleSystem."},
      {"ParticleSystem Name 1.00 { }", "Must name particle system."},
      {"ParticleSystem \"N\" one { }", "Must have version number."},
      {"ParticleSystem \"N\" 1.0 { }",
       "Version number mismatched.  The program currently supports version 1.00."},
      {"ParticleSystem \"N\" 1 { }",
       "Version number mismatched.  The program currently supports version 1.00."},
      {"ParticleSystem \"N\" 1.00 ( }", "Missing opening brace for ParticleSystem block."},
      {"ParticleSystem \"N\" 1.00", "Unexpected end-of-file."},
      {"ParticleSystem \"N\" 1.00 {", "Unexpected end-of-file."},
      {with_sequence("LIFETIME=2"), "Unexpected \"LIFETIME=2\" in Sequence Block!"},
      {with_sequence("SIZE = 2"), "Unexpected \"SIZE\" in Sequence Block!"},
      {"ParticleSystem \"N\" 1.00 { EventSequence \"'S'\" { } POSITION = XYZ(0, 0, 0) }",
       "Cannot specify any particle system properties after specifying sequences."},
      // The last sequence's brace is the last token: the system's brace is missing.
      {"ParticleSystem \"N\" 1.00 { EventSequence \"'S'\" { LIFETIME = 1 }", "Unexpected end-of-file."},
      {"ParticleSystem \"N\" 1.00 { SOURCEBLENDING 5 }", "Expected equals sign!"},
      {"ParticleSystem \"N\" 1.00 { LIFETIME = 5 }", "Unknown particle system property!"},
      {"ParticleSystem \"N\" 1.00 { LIFETIME = XYZ(1, 2, 3) }",
       "Expecting either Random(...) or a number value."},
      {"ParticleSystem \"N\" 1.00 { Smoke }", "Unexpected \"Smoke\" in Particle System Block!"},
      {"ParticleSystem \"N\" 1.00 { EventSequence Spray { } }", "Must name particle sequence block!"},
      {"ParticleSystem \"N\" 1.00 { EventSequence \"'S'\" LIFETIME }",
       "Expected opening brace for particle sequence block!"},
      {with_sequence("INITIAL SIZE = 1\nLIFETIME = 2"),
       "Cannot specify any sequence properties after specifying events."},
      {with_sequence("SOURCEBLENDING = 5"), "Unknown sequence numeric property!"},
      {with_sequence("TEXTURE = SMOKE"), "Expected filename after texture sequence property."},
      {with_sequence("MODEL = 5"), "Expected filename after texture sequence property."},
      {with_sequence("COLOROP = MODULATE"),
       "Expecting color op mode (COLOR_MODULATE, COLOR_VERTEX or COLOR_TEXTURE)."},
      {with_sequence("COLOROP = COLOR_ADD"), "Invalid color op mode!"},
      {with_sequence("ALPHAOP = COLOR_VERTEX"),
       "Expecting alpha op mode (ALPHA_MODULATE, ALPHA_VERTEX or ALPHA_TEXTURE)."},
      {with_sequence("ALPHAOP = alpha_none"), "Invalid alpha op mode!"},
      {with_sequence("FADE AT 1 SIZE = 2"), "Expecting \"so\" after \"fade\"."},
      {with_sequence("FADE SO INITIAL SIZE = 2"), "Cannot use \"fade so\" modifier on \"initial\" times."},
      {with_sequence("FADE SO SIZE = 2"),
       "Expected time specifier: \"[fade so] at\", \"initial\", or \"[fade so] final\""},
      {with_sequence("AT 1 LIFETIME = 2"), "Expecting particle property after time specifier!"},
      {with_sequence("FADE SO AT 1 EVENTTIMER = 0"), "Fading is not supported on this event."},
      {with_sequence("INITIAL SIZE 2"), "Expecting = after Size."},
      {with_sequence("INITIAL COLOR RGBA(1, 1, 1, 1)"), "Expecting = after Color."},
      {with_sequence("INITIAL ColorAlpha 1"), "Expecting = after ColorAlpha."},
      {with_sequence("INITIAL VelocityZ 1"), "Expecting = after VelocityZ."},
      {with_sequence("AT 1 EventTimer 0"), "Expecting = after EventTimer."},
      {with_sequence("LIFETIME = Random 1, 2)"), "Expecting opening paren after Random keyword."},
      {with_sequence("LIFETIME = Random(x, 2)"), "Expecting first number within Random(...)."},
      {with_sequence("LIFETIME = Random(1 2)"), "Expecting comma within Random(...)."},
      {with_sequence("LIFETIME = Random(1, Random(1, 2))"), "Expecting second number within Random(...)."},
      {with_sequence("LIFETIME = Random(1, 2"), "Missing close paren on Random(...)."},
      {with_sequence("GRAVITY = 5"), "Expecting XYZ(...)!"},
      {with_sequence("GRAVITY = XYZ 1, 2, 3)"), "Expecting ( after XYZ!"},
      {with_sequence("GRAVITY = XYZ(1, 2 3)"), "Vector components must be seperated by a comma."},
      {with_sequence("GRAVITY = XYZ(1, 2, 3, 4)"), "Expecting ) to close vector."},
      {with_sequence("INITIAL COLOR = XYZ(1, 2, 3)"), "Expecting RGBA(...)!"},
      {with_sequence("INITIAL COLOR = RGBA 1"), "Expecting ( after RGBA!"},
      {with_sequence("INITIAL COLOR = RGBA(1, 2, 3 4)"), "Color components must be seperated by a comma."},
      {with_sequence("INITIAL COLOR = RGBA(1, 2, 3, 4, 5)"), "Expecting ) to close vector."},
      {with_sequence("MODEL = \"'..\\OTHER\\LEAF'\""), "Filename must stay inside its folder."},
      {with_sequence("TEXTURE = \"'\\SECRET'\""), "Filename must stay inside its folder."},
      {with_sequence("LIFETIME = 2\nINITIAL SIZE = 1\nFADE SO FINAL SIZE = 10"), GOOD},
  };
  for (const Case& c : cases) {
    const bool ok = compile(c.script);
    // The text is fetched without an object, so it belongs to the latest compile of any emitter
    // and is read before the next one runs.
    EXPECT_STREQ(ParticleEmitter::result_text(), c.message) << c.script;
    // This compares addresses, not characters. It holds for the last row because that row stores
    // GOOD; the same text typed out again could have another address and fail here.
    EXPECT_EQ(ok, c.message == GOOD) << c.script;
    if (!ok) {
      // Some rows fail only after a sequence was read, such as POSITION following a finished
      // EventSequence, and even that sequence must be gone.
      EXPECT_EQ(emitter.sequence_count(), 0) << c.script;
    }
  }
}

TEST_F(ParticleCompiler, EventLineNamesItsKeyword) {
  // The compiler hands a time-specified property to its event's own reader,
  // which checks the word again; reached directly here.
  const struct {
    const char* event;
    const char* word;
    const char* message;
  } cases[] = {{"SIZE", "COLOR", "Expecting Size!"},
               {"COLOR", "SIZE", "Expecting Color!"},
               {"COLORRED", "SIZE", "Expecting ColorRed!"},
               {"VELOCITY", "SIZE", "Expecting Velocity!"},
               {"EVENTTIMER", "SIZE", "Expecting EventTimer!"}};
  for (const auto& c : cases) {
    ParticleLexer lexer;
    // The lexer starts at the wrong property word, for example COLOR for a SIZE event, so read has
    // to throw on its first token; the rest of the line is valid.
    lexer.read((std::string(c.word) + " = 1").c_str());
    auto event = ParticleEmitter::create_event(c.event);
    ASSERT_NE(event, nullptr);
    try {
      event->read(lexer);
      // Reached only when read accepts the wrong word; without it, a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << c.event;
    } catch (const ParticleScriptError& e) {
      EXPECT_STREQ(e.text(), c.message);
    }
  }
  // LIFETIME is a property of the sequence and has no event, so the factory answers null.
  EXPECT_EQ(ParticleEmitter::create_event("LIFETIME"), nullptr);
}

TEST_F(ParticleCompiler, ColourChannelsKeepTheirLowEightBits) {
  // A plain number fills both ends of the range: 300 is 256 + 44, so red is 44 in first and second
  // alike. In Random(-1, 2.9) each end is converted on its own, giving 255 and, with the fraction
  // cut off, 2.
  ASSERT_TRUE(compile(with_sequence("INITIAL COLOR = RGBA(300, Random(-1, 2.9), 0, 255)")));
  // The cast is unchecked and relies on the script having a single event, a COLOR.
  const auto& color = static_cast<const ColorEvent&>(*only_sequence().event(1));
  EXPECT_EQ(color.value.first.r, 44);
  EXPECT_EQ(color.value.second.r, 44);
  EXPECT_EQ(color.value.first.g, 255);  // -1 in 8 bits
  EXPECT_EQ(color.value.second.g, 2);
  EXPECT_EQ(color.value.first.a, 255);
}

TEST_F(ParticleCompiler, FailingRecompileLeavesNoSequences) {
  // The words come after the system's closing brace, where the compiler has stopped reading.
  ASSERT_TRUE(compile(with_sequence("LIFETIME = 1") + "trailing words are ignored"));
  EXPECT_EQ(emitter.sequence_count(), 1);
  // The sequence is already begun when the paren turns out to be missing, so both the old sequence
  // and the half-read one have to go.
  EXPECT_FALSE(compile(with_sequence("LIFETIME = Random(1, 2")));
  EXPECT_EQ(emitter.sequence_count(), 0);
  EXPECT_STREQ(ParticleEmitter::result_text(), "Missing close paren on Random(...).");
}

TEST_F(ParticleCompiler, SystemProperties) {
  ASSERT_TRUE(
      compile("particlesystem \"Fountain\" 1.00 { Position = XYZ(Random(1, 3), 2, Random(5, 5)) "
              "SourceBlending = 65541 DestBlending = Random(2.9, 9) }"));
  // The system's name keeps its quotation marks, unlike the names of sequences, which lose both
  // kinds of quotes.
  EXPECT_STREQ(emitter.name, "\"Fountain\"");
  // Only the low bits are kept: 65541 is 65536 + 5. For the other blend mode, the first number of
  // the range is taken and 2.9 is cut to 2.
  EXPECT_EQ(emitter.source_blend, 5);
  EXPECT_EQ(emitter.dest_blend, 2);
  EXPECT_EQ(emitter.sequence_count(), 0);
  // The position is rolled while compiling, one number per axis. This test sets no seed, so x can
  // only be held to its range, while Random(5, 5) leaves z exactly 5.
  EXPECT_GE(emitter.position.x, 1.0f);
  EXPECT_LE(emitter.position.x, 3.0f);
  EXPECT_EQ(emitter.position.y, 2.0f);
  EXPECT_EQ(emitter.position.z, 5.0f);
}

TEST_F(ParticleCompiler, SequenceProperties) {
  // Values are chosen so that the conversions show: ranges in descending order, fractions for
  // whole-number fields, and numbers too large for a byte.
  ASSERT_TRUE(compile(with_sequence(
      "LIFETIME = Random(8, 2) EMITRATE = 0.5 NUMPARTICLES = Random(10, 40) LOOP = Random(0, 1) "
      "TIMEDELAY = 1.5 TEXTURENUMBER = 4.9 TEXTUREPERIOD = 0.25 RCHANGE = 257 FOLLOWCAMERA = 3 "
      "ORIR = 45 SELFROTATION = 1 SELFROTSPEED = Random(1, 2) HAS_ROTATION = 1 ROTATION_SPEED = 3 ISSMO = 1 "
      "SPAWNDIR = XYZ(Random(-1, 1), 0, 2) ORIENTATION = XYZ(Random(0, 9), 1, 0) OFFSET = XYZ(0, 0, 4) "
      "SELFROTAXIS = XYZ(1, 0, 0) ROTATION_CENTER = XYZ(1, 2, 3) ROTATION_AXIS = XYZ(0, 0, 1) "
      "EMITRADIUS = XYZ(1, 1, 1) GRAVITY = XYZ(0, 0, -9) COLOROP = color_texture ALPHAOP = ALPHA_VERTEX "
      "TEXTURE = \"'SMOKEPUFF'\"")));
  const ParticleSequence& s = only_sequence();
  EXPECT_STREQ(s.name, "Seq");
  // The two numbers stay in script order and are not sorted, so a may be greater than b.
  EXPECT_EQ(s.lifetime.a, 8.0f);
  EXPECT_EQ(s.lifetime.b, 2.0f);
  EXPECT_EQ(s.emit_rate.a, 0.5f);
  // The limit comes from the second number of Random(10, 40), whereas LOOP below takes the first
  // of Random(0, 1), which is 0.
  EXPECT_EQ(s.particle_limit, 40);
  EXPECT_EQ(s.burst, 0);
  // Scripts give the delay in seconds and the field holds milliseconds, so 1.5 becomes 1500.
  EXPECT_EQ(s.time_delay, 1500.0f);
  EXPECT_EQ(s.frame_count, 4);
  EXPECT_EQ(s.frame_period, 0.25f);
  // RCHANGE = 257 keeps its low eight bits: 257 - 256 = 1.
  EXPECT_EQ(s.random_frame, 1);
  EXPECT_EQ(s.follow_camera, 3);
  EXPECT_EQ(s.roll, 45.0f);
  EXPECT_EQ(s.self_rotation, 1);
  EXPECT_EQ(s.self_rot_speed.b, 2.0f);
  EXPECT_EQ(s.has_rotation, 1);
  EXPECT_EQ(s.rotation_speed.a, 3.0f);
  EXPECT_EQ(s.model_particles, 1);
  EXPECT_EQ(s.spawn_dir.min.x, -1.0f);
  EXPECT_EQ(s.spawn_dir.max.x, 1.0f);
  EXPECT_EQ(s.orientation.x, 0.0f);  // the first numbers only
  EXPECT_EQ(s.offset.z, 4.0f);
  EXPECT_EQ(s.self_rot_axis.x, 1.0f);
  EXPECT_EQ(s.rotation_center.z, 3.0f);
  EXPECT_EQ(s.rotation_axis.z, 1.0f);
  EXPECT_EQ(s.emit_radius.max.y, 1.0f);
  EXPECT_EQ(s.gravity.min.z, -9.0f);
  EXPECT_EQ(s.color_op, COLOR_TEXTURE);
  EXPECT_EQ(s.alpha_op, ALPHA_VERTEX);
  EXPECT_STREQ(s.texture_name, "SMOKEPUFF");
}

TEST_F(ParticleCompiler, NamesAndCountsStayInBounds) {
  // Sixty characters are more than any of the name fields takes, so each must cut the name and
  // still end it.
  const std::string long_name(60, 'N');
  ASSERT_TRUE(compile("ParticleSystem \"" + long_name + "\" 1.00 { EventSequence \"x\" { TEXTURE = \"ab\" " +
                      "MODEL = \"'" + long_name + "'\" NUMPARTICLES = 1e12 TEXTURENUMBER = -5 } }"));
  // The opening quote counts as one of the 32 characters kept, which leaves room for 31 letters
  // and none for the closing quote.
  EXPECT_EQ(std::string(emitter.name), "\"" + std::string(31, 'N'));
  const ParticleSequence& s = only_sequence();
  EXPECT_STREQ(s.name, "");  // a quoted token under four characters
  // The token "ab" has four characters with its quotes. Two are dropped at each end, for the
  // double and single quotes expected there, and nothing remains.
  EXPECT_STREQ(s.texture_name, "");
  EXPECT_EQ(std::string(s.model_name), std::string(32, 'N'));
  // 1e12 is held to the upper limit, and the negative frame count becomes 0.
  EXPECT_EQ(s.particle_limit, MAX_PARTICLE_LIMIT);
  EXPECT_EQ(s.frame_count, 0);

  // A leading minus is enough to make a token a number, so -nan gets through to the parser and
  // counts as 0. In 3abc the digits are used and the letters ignored: 3 seconds, 3000 ms.
  ASSERT_TRUE(compile(with_sequence("NUMPARTICLES = -1e30 LOOP = -nan TIMEDELAY = 3abc")));
  EXPECT_EQ(only_sequence().particle_limit, 0);
  EXPECT_EQ(only_sequence().burst, 0);
  EXPECT_EQ(only_sequence().time_delay, 3000.0f);
}

TEST_F(ParticleCompiler, ModelsLoadThroughTheHooksAndAreFreed) {
  // Each MODEL line replaces the one before: LEAF is handle 1, PALM is 2 after 1 is freed, and the
  // empty name frees 2 and loads nothing, leaving 0.
  ASSERT_TRUE(compile(with_sequence("MODEL = \"'LEAF'\" MODEL = \"'TREES\\PALM'\" MODEL = \"''\"")));
  EXPECT_EQ(only_sequence().model, 0u);
  ASSERT_TRUE(compile(with_sequence("MODEL = \"'LEAF'\"")));
  EXPECT_EQ(only_sequence().model, 3u);
  // The compile first frees model 3 of the previous script, then loads 4, and frees that too when
  // GRAVITY fails.
  EXPECT_FALSE(compile(with_sequence("MODEL = \"'LEAF'\" GRAVITY = 1")));
  const std::vector<std::string> expected = {"load LEAF", "free 1", "load TREES\\PALM", "free 2",
                                             "load LEAF", "free 3", "load LEAF",        "free 4"};
  EXPECT_EQ(resources.log, expected);
}

TEST_F(ParticleCompiler, EventsAreTimedSortedAndLinked) {
  // The lines are out of time order on purpose. LIFETIME is no event, so six events remain of the
  // seven lines.
  ASSERT_TRUE(
      compile(with_sequence("LIFETIME = Random(1, 4)\n"
                            "FADE SO FINAL SIZE = 10\n"
                            "AT 2 COLORRED = 5\n"
                            "INITIAL SIZE = 1\n"
                            "AT Random(1, 3) VELOCITYX = 2\n"
                            "FADE SO AT 3 SIZE = 20\n"
                            "AT 1 EVENTTIMER = 0")));
  const ParticleSequence& s = only_sequence();
  ASSERT_EQ(s.event_count(), 6);
  // VELOCITYX gets a random time from 1 to 3, so its place in the list varies. Only the order is
  // checked here, and the fades are found through their links instead of by number.
  for (int i = 1; i < 6; ++i) EXPECT_LE(s.event(i)->time, s.event(i + 1)->time);
  const ParticleEvent& initial = *s.event(1);
  EXPECT_EQ(initial.kind, EVENT_SIZE);
  EXPECT_EQ(initial.time, 0.0f);
  EXPECT_EQ(initial.sequence, &s);
  // Sizes: initial at 0, fade at 3, fade at FINAL = 4 (the lifetime's second number).
  ASSERT_NE(initial.fade_target, 0);
  const ParticleEvent& first_fade = *s.event(initial.fade_target);
  EXPECT_EQ(first_fade.time, 3.0f);
  ASSERT_NE(first_fade.fade_target, 0);
  const ParticleEvent& final = *s.event(first_fade.fade_target);
  EXPECT_EQ(final.time, 4.0f);
  EXPECT_EQ(final.fade, 1);
  EXPECT_EQ(final.fade_target, 0);
  for (int i = 1; i <= 6; ++i)
    if (s.event(i)->kind != EVENT_SIZE) {
      EXPECT_EQ(s.event(i)->fade_target, 0);
    }
}

TEST_F(ParticleCompiler, FinalBeforeLifetimeIsZero) {
  // FINAL takes the lifetime known when its line is read. Sequence properties may not follow
  // events, so a LIFETIME has to come before it or the time stays 0.
  ASSERT_TRUE(compile(with_sequence("FINAL SIZE = 2")));
  EXPECT_EQ(only_sequence().event(1)->time, 0.0f);
}

// Classes depend on little of the word: a digit or a minus at the start makes a number, and the
// prefixes COLOR_ and ALPHA_ make an op mode whatever follows. Letter case does not matter. SIZE=1
// stays one unknown word, which is why scripts need spaces around the equals sign.
TEST(ParticleTokens, Classes) {
  const struct {
    const char* text;
    ParticleScriptToken kind;
  } cases[] = {
      {"-", PST_NUMBER},
      {"3abc", PST_NUMBER},
      {".5", PST_UNRECOGNISED},
      {"+5", PST_UNRECOGNISED},
      {"\"x\"", PST_QUOTED},
      {"color_whatever", PST_COLOR_OP},
      {"Alpha_", PST_ALPHA_OP},
      {"ColorOp", PST_COLOROP},
      {"particlesystem", PST_PARTICLESYSTEM},
      {"=", PST_EQUALS},
      {"{", PST_OPEN_BRACE},
      {"Rotation_Speed", PST_NUMERIC_PROPERTY},
      {"offset", PST_VECTOR_PROPERTY},
      {"COLORALPHA", PST_EVENT_PROPERTY},
      {"velocity", PST_VELOCITY},
      {"Color", PST_COLOR},
      {"SIZE=1", PST_UNRECOGNISED},
      {"/", PST_UNRECOGNISED},
  };
  for (const auto& c : cases) EXPECT_EQ(classify_particle_token(c.text), c.kind) << c.text;
  // Parsing stops at the first character that does not fit, so 0x10 is 0. Infinity is turned into
  // 0 so that no endless value reaches a property.
  EXPECT_EQ(parse_script_number("1e3"), 1000.0f);
  EXPECT_EQ(parse_script_number("-0.25x"), -0.25f);
  EXPECT_EQ(parse_script_number("-inf"), 0.0f);
  EXPECT_EQ(parse_script_number("0x10"), 0.0f);
}

TEST(ParticleScripts, TheDataKitScriptsCompile) {
  // Declared first so that it outlives the archive and the emitters that work under it.
  TempRoot root;
  copy_game_data_tree(root.path());
  FakeResources resources;
  ResFile scripts("RESOURCE\\PSCRIPT.RES", true);
  ASSERT_TRUE(scripts.opened());
  ASSERT_NE(scripts.find("SPRINKLERSYSTEM"), 0);
  // Entry names are matched with their case, unlike the words inside a script; 0 means not found.
  EXPECT_EQ(scripts.find("sprinklersystem"), 0);
  for (int i = 1; i <= scripts.entry_count(); ++i) {
    // A new emitter for each script is destroyed at the end of the round, which frees its models
    // before the log is compared.
    ParticleEmitter emitter;
    emitter.init();
    EXPECT_TRUE(emitter.compile(reinterpret_cast<const char*>(scripts.get_at(i))))
        << scripts.directory_row(i)->name << ": " << ParticleEmitter::result_text();
    EXPECT_GE(emitter.sequence_count(), 1);
  }
  // Across the whole archive one model is loaded, and its emitter frees it again.
  EXPECT_EQ(resources.log, (std::vector<std::string>{"load LEAF", "free 1"}));
}

}  // namespace
