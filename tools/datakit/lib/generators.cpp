/*
 * Turns a generator's name and its text arguments into the bytes of one asset: a picture, a model,
 * an animation or a sound. Thin wrappers give the arguments their defaults, refuse bad ones with a
 * KitError and pass the rest to the function that builds the asset, while the two sound generators
 * compute their samples right here. run_generator finds the wrapper in a constant table by name. A
 * second list, filled at run time, holds the tree generators; these also need a TreeContext, so
 * run_generator only recognises them and callers fetch them with find_tree_generator. They have to
 * be registered before anyone looks them up.
 */
#include "tools/datakit/lib/generators.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/media/ogg_vorbis_writer.h"
#include "tools/datakit/lib/animation_files.h"
#include "tools/datakit/lib/body_outputs.h"
#include "tools/datakit/lib/body_shadow.h"
#include "tools/datakit/lib/cursor_art.h"
#include "tools/datakit/lib/ending_pictures.h"
#include "tools/datakit/lib/exhibit_designs.h"
#include "tools/datakit/lib/font_pictures.h"
#include "tools/datakit/lib/ground_atlases.h"
#include "tools/datakit/lib/item_models.h"
#include "tools/datakit/lib/item_textures.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/model_files.h"
#include "tools/datakit/lib/panel_atlas.h"
#include "tools/datakit/lib/picture_files.h"
#include "tools/datakit/lib/plane_pictures.h"
#include "tools/datakit/lib/report_list_atlas.h"
#include "tools/datakit/lib/tutorial_atlas.h"
#include "tools/datakit/lib/scenario_path_atlas.h"
#include "tools/datakit/lib/screen_atlases.h"
#include "tools/datakit/lib/web_pictures.h"
#include "tools/datakit/lib/sky_pictures.h"
#include "tools/datakit/lib/static_models.h"
#include "tools/datakit/lib/water_pictures.h"

namespace datakit {

namespace {

using Generator = std::vector<std::uint8_t> (*)(const std::vector<std::string>& args);

// The unnamed parameter only fits the Generator signature; arguments given to a wrapper of this
// shape are dropped without an error.
std::vector<std::uint8_t> palette(const std::vector<std::string>&) { return standard_palette(); }

// Reads the decimal argument at position i. A list that ends before i gives the fallback, so only
// trailing arguments can be left out; text without a number is an error, not the fallback.
std::uint32_t count_arg(const std::vector<std::string>& args, std::size_t i, std::uint32_t fallback) {
  if (i >= args.size()) return fallback;
  try {
    // stoul throws invalid_argument for text without digits and out_of_range for a value too big;
    // both derive from std::exception, so the one handler turns either into a KitError that quotes
    // the argument.
    return static_cast<std::uint32_t>(std::stoul(args[i]));
  } catch (const std::exception&) {
    throw KitError("generator argument \"" + args[i] + "\" is not a number");
  }
}

// test_picture KIND WIDTH HEIGHT [LEVELS]
std::vector<std::uint8_t> picture(const std::vector<std::string>& args) {
  // Only the kind has no default. With the kind alone the picture is 16 by 16 with a LEVELS value
  // of 1.
  if (args.empty()) throw KitError("test_picture needs a kind");
  return test_picture(args[0], count_arg(args, 1, 16), count_arg(args, 2, 16), count_arg(args, 3, 1));
}

// water_frame WIDTH HEIGHT FRAME FRAMES
std::vector<std::uint8_t> water(const std::vector<std::string>& args) {
  // Every argument has a default: with none at all this asks for a 64 by 64 picture of frame 0 out
  // of 1.
  return water_frame(count_arg(args, 0, 64), count_arg(args, 1, 64), count_arg(args, 2, 0), count_arg(args, 3, 1));
}

// One full turn in radians; a wave of hz cycles a second has the phase TWO_PI * hz * t after t
// seconds.
constexpr double TWO_PI = 6.283185307179586;

// The counterpart of count_arg for fractions. The whole text must be a number: "2.5" passes, while
// "2.5s" leaves end on the "s" and is refused.
double number_arg(const std::vector<std::string>& args, std::size_t i, double fallback) {
  if (i >= args.size()) return fallback;
  char* end = nullptr;
  const double v = std::strtod(args[i].c_str(), &end);
  // strtod returns 0 when it finds no number, which looks like a real zero; only end still
  // standing at the start tells the two apart.
  if (end == args[i].c_str() || *end)
    throw KitError("generator argument \"" + args[i] + "\" is not a number");
  return v;
}

// Appends the low `bytes` bytes of v, lowest first, whatever the host's byte order: 22050 is
// 0x5622, so two bytes give 22 then 56. The shift limits `bytes` to 4.
void put_le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A mono 16-bit RIFF WAVE image.
std::vector<std::uint8_t> wave_image(const std::vector<std::int16_t>& samples, std::uint32_t rate) {
  std::vector<std::uint8_t> out;
  // Two bytes a sample. This size goes into two header fields and has to match what the last loop
  // appends.
  const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
  for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
  // The RIFF size counts what follows this field: the 44-byte header less its first 8 bytes, plus
  // the data. 4410 samples make 8820 data bytes, so 8856 is written.
  put_le(out, 36 + data_size, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  // The length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes. Adding a field
  // here means changing this and the 36 above.
  put_le(out, 16, 4);
  put_le(out, 1, 2);  // PCM
  put_le(out, 1, 2);  // mono
  put_le(out, rate, 4);
  // Bytes a second, then bytes a sample frame, then bits a sample. All three follow from one
  // channel of 16 bits and must change together with it.
  put_le(out, rate * 2, 4);
  put_le(out, 2, 2);
  put_le(out, 16, 2);
  for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
  put_le(out, data_size, 4);
  // The cast keeps the two's complement bits, so -2 is stored as FE FF.
  for (std::int16_t s : samples) put_le(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

// A synthesised sound effect: wave_tone HZ MS [tone|chirp|noise|pop]. Tones
// and chirps fade in and out; noise is filtered white noise (rain, splashes).
std::vector<std::uint8_t> wave_tone(const std::vector<std::string>& args) {
  // Without arguments the result is a 440 Hz tone of 200 ms.
  const double hz = number_arg(args, 0, 440);
  const double ms = number_arg(args, 1, 200);
  const std::string kind = args.size() > 2 ? args[2] : "tone";
  // The length limit also bounds the memory: 10000 ms make 220500 samples.
  if (hz <= 0 || hz > 10000 || ms <= 0 || ms > 10000)
    throw KitError("wave_tone: frequency or length out of range");
  constexpr std::uint32_t rate = 22050;
  // 200 ms give 200 * 22050 / 1000 = 4410 samples; a fraction is cut off.
  const auto n = static_cast<std::size_t>(ms * rate / 1000);
  std::vector<std::int16_t> samples(n);
  // The noise starts from the arguments, not from a clock, so the same call gives the same bytes
  // on each run. 440 Hz and 200 ms start at 440 * 977 + 200 = 430080.
  std::uint32_t seed = static_cast<std::uint32_t>(hz * 977 + ms);
  // Both carry over from one sample to the next: noise is the filter's last output, phase the
  // angle the chirp has reached.
  double noise = 0, phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The position within the sound, from 0 up to just under 1; the fades and the chirp's rise
    // scale with the length through it.
    const double at = static_cast<double>(i) / static_cast<double>(n);
    // The volume rises over the first twentieth and falls over the last tenth, so the wave doesn't
    // start or stop with a click. At 0.025 it is 0.5, in the middle 1, at 0.95 again 0.5.
    double env = std::min({1.0, at * 20.0, (1.0 - at) * 10.0});
    double v = 0;
    if (kind == "noise") {
      // A linear congruential step; the unsigned product wraps modulo 2^32 by design.
      seed = seed * 1664525u + 1013904223u;
      // The upper 24 bits run from 0 to 2^24 - 1; dividing by 2^23 and taking 1 away spreads them
      // over -1 up to just under 1.
      const double white = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
      // A one-pole low-pass: the output moves part of the way to each new white value. At 440 Hz
      // that part is about 0.125, which sounds dull; from about 3510 Hz on it is capped at 1 and
      // the noise stays white.
      noise += (white - noise) * std::min(1.0, hz / rate * TWO_PI);
      // Smoothing lowers the level, so it is raised again here; the clamp below cuts peaks that
      // then go beyond 1.
      v = noise * 2.5;
    } else if (kind == "chirp") {
      // The pitch climbs from hz to nearly twice that. The phase has to be summed step by step:
      // the sine of the current pitch times t would end near three times hz, because the growing
      // pitch would also act on the time already past.
      phase += TWO_PI * hz * (1.0 + at) / rate;
      v = std::sin(phase);
    } else if (kind == "pop") {
      // Replaces the fades: full volume at once, then a decay to about 0.37 after 25 ms. The hard
      // start is what makes it a pop.
      env = std::exp(-t * 40.0);
      v = std::sin(TWO_PI * hz * t) * 0.8 + std::sin(TWO_PI * hz * 1.5 * t) * 0.2;
    } else if (kind == "tone") {
      // The shares of the base tone and its octave add up to 1, so the sum stays within the range
      // before the fade.
      v = std::sin(TWO_PI * hz * t) * 0.7 + std::sin(TWO_PI * hz * 2 * t) * 0.3;
    } else {
      throw KitError("wave_tone: unknown kind \"" + kind + "\"");
    }
    // The clamp comes before the conversion because a value beyond 16 bits would not fit. Full
    // volume is 12000, a little over a third of the largest sample.
    samples[i] = static_cast<std::int16_t>(std::clamp(v * env, -1.0, 1.0) * 12000);
  }
  return wave_image(samples, rate);
}

// A synthesised piece of music, Ogg Vorbis: ogg_piece SECONDS ROOT_HZ SEED.
// Notes of a pentatonic scale over a soft fifth drone, chosen by the seed.
std::vector<std::uint8_t> ogg_piece(const std::vector<std::string>& args) {
  const double seconds = number_arg(args, 0, 8);
  const double root = number_arg(args, 1, 220);
  auto seed = static_cast<std::uint32_t>(number_arg(args, 2, 1));
  // 120 seconds make 2646000 frames, all of them held in memory twice over as left and right
  // samples.
  if (seconds <= 0 || seconds > 120 || root < 50 || root > 2000)
    throw KitError("ogg_piece: length or root out of range");
  constexpr int rate = 22050;
  // Frequency ratios to the root: five notes of the scale and the octave. The 6 in the draw below
  // is the length of this list.
  constexpr double steps[] = {1.0, 9.0 / 8, 5.0 / 4, 3.0 / 2, 5.0 / 3, 2.0};
  const auto frames = static_cast<std::size_t>(seconds * rate);
  // A quarter of a second, rounded down to 5512 frames.
  const std::size_t note_len = rate / 4;
  std::vector<std::int16_t> pcm;
  pcm.reserve(frames * 2);
  double note_hz = root;
  for (std::size_t i = 0; i < frames; ++i) {
    // Also true for frame 0, so the first note is drawn like the later ones.
    if (i % note_len == 0) {
      seed = seed * 1103515245u + 12345u;
      // The low bits of such a generator repeat after short cycles, so the draw uses the upper
      // half. Seed 1 becomes 1103527590; shifted that is 16838, modulo 6 it is 2, and a root of
      // 220 gives 275 Hz.
      note_hz = root * steps[(seed >> 16) % 6];
    }
    const double t = static_cast<double>(i) / rate;
    const double in_note = static_cast<double>(i % note_len) / note_len;
    // Like a plucked string, each note starts at full strength and falls to about 0.05 by its end,
    // which hides most of the jump to the next pitch.
    const double melody = std::sin(TWO_PI * note_hz * t) * std::exp(-in_note * 3.0);
    // The octave below the root and the fifth above that: 110 and 165 Hz for a root of 220.
    // Together they reach at most 0.6.
    const double drone = 0.3 * (std::sin(TWO_PI * root / 2 * t) + std::sin(TWO_PI * root * 3 / 4 * t));
    // Half a second of fade at each end; a piece shorter than one second never gets to full
    // volume.
    const double fade = std::min({1.0, t * 2.0, (seconds - t) * 2.0});
    // At most 0.6 + 0.4 * 0.6 = 0.84, so both channels stay below 10000 and need no clamp before
    // the conversion.
    const double v = (melody * 0.6 + drone * 0.4) * fade;
    pcm.push_back(static_cast<std::int16_t>(v * 11000));
    // The right channel has less drone (3600 against 4400) and slightly more melody (6900 against
    // 6600), which gives the piece some width. Left must be pushed first, as the samples are
    // interleaved.
    pcm.push_back(static_cast<std::int16_t>(v * 9000 + melody * 1500 * fade));
  }
  // The encoder writes a file; the kit wants the bytes.
  const auto file =
      std::filesystem::temp_directory_path() / ("datakit_piece_" + std::to_string(getpid()) + ".ogg");
  // The process id in the file name keeps kits running side by side apart. Calls within one
  // process share the name, so they have to run one after another.
  std::string why;
  if (!platform::write_ogg_vorbis(file.string(), pcm, 2, rate, &why)) throw KitError("ogg_piece: " + why);
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator make this a variable; without them it would be
  // parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The bytes are in memory by now, so the temporary file can go.
  std::filesystem::remove(file);
  return bytes;
}
// ground_texture RRGGBB SEED SIZE
std::vector<std::uint8_t> ground_texture(const std::vector<std::string>& args) {
  if (args.empty()) throw KitError("ground_texture needs a colour");
  char* end = nullptr;
  const unsigned long rgb = std::strtoul(args[0].c_str(), &end, 16);
  // Refuses text without hex digits, text with something left over, and values above six digits:
  // 5A4530 passes, FF5A4530 with an alpha byte in front does not.
  if (end == args[0].c_str() || *end || rgb > 0xFFFFFF)
    throw KitError("ground_texture colour \"" + args[0] + "\" is not RRGGBB");
  return ground_picture(static_cast<std::uint32_t>(rgb), count_arg(args, 1, 1), count_arg(args, 2, 64));
}
// bubble_picture RRGGBB FRAME SIZE
std::vector<std::uint8_t> bubble(const std::vector<std::string>& args) {
  if (args.empty()) throw KitError("bubble_picture needs a colour");
  char* end = nullptr;
  const unsigned long rgb = std::strtoul(args[0].c_str(), &end, 16);
  // The same three checks as for the ground colour; FRAME then defaults to 1 and SIZE to 64.
  if (end == args[0].c_str() || *end || rgb > 0xFFFFFF)
    throw KitError("bubble_picture colour \"" + args[0] + "\" is not RRGGBB");
  return bubble_picture(static_cast<std::uint32_t>(rgb), count_arg(args, 1, 1), count_arg(args, 2, 64));
}
std::vector<std::uint8_t> cursor_table(const std::vector<std::string>&) { return cursor_table_file(); }
std::vector<std::uint8_t> cursor_pictures(const std::vector<std::string>&) { return cursor_picture_file(); }

// The test rig's animation files: animation_rig am2|am3|amt.
std::vector<std::uint8_t> animation_rig(const std::vector<std::string>& args) {
  const std::string kind = args.empty() ? "" : args[0];
  // am2 and am3 are built as structures first and then written out as bytes; the cache for amt
  // already comes as bytes.
  if (kind == "am2") return am2_bytes(rig_animation());
  if (kind == "am3") return am3_bytes(rig_skeleton());
  if (kind == "amt") return rig_cache();
  throw KitError("animation_rig: kind must be am2, am3 or amt");
}

// A textured quad model: model_quad 0|50|100|500 static|skinned.
std::vector<std::uint8_t> model_quad(const std::vector<std::string>& args) {
  // Both arguments are required, and the count is tested first so that args[1] exists when it is
  // compared.
  if (args.size() != 2 || (args[1] != "static" && args[1] != "skinned"))
    throw KitError("model_quad: give a version and static or skinned");
  const std::string& v = args[0];
  // With the version held to these four texts, the stoul below cannot fail.
  if (v != "0" && v != "50" && v != "100" && v != "500") throw KitError("model_quad: version must be 0, 50, 100 or 500");
  return model_bytes(quad_model(static_cast<std::uint32_t>(std::stoul(v)), args[1] == "skinned"));
}

// A static model the game asks for by name: static_model KIND.
std::vector<std::uint8_t> static_model_file(const std::vector<std::string>& args) {
  if (args.size() != 1) throw KitError("static_model: give a kind");
  return model_bytes(static_model(args[0]));
}

// A texture of the static models: static_texture KIND VARIANT.
std::vector<std::uint8_t> static_texture(const std::vector<std::string>& args) {
  // The kind is required; a missing VARIANT counts as 1.
  if (args.empty()) throw KitError("static_texture: give a kind");
  return static_model_texture(args[0], count_arg(args, 1, 1));
}

// Reads a required colour: unlike count_arg it has no fallback, and the generator's name is there
// only for the error text.
std::uint32_t colour_arg(const std::vector<std::string>& args, std::size_t i, const char* generator) {
  char* end = nullptr;
  // A missing argument gets 0x1000000, one more than the largest colour. The test below asks for
  // the missing argument first, so neither args[i] nor the null end is touched in that case.
  const unsigned long rgb = i < args.size() ? std::strtoul(args[i].c_str(), &end, 16) : 0x1000000;
  if (i >= args.size() || end == args[i].c_str() || *end || rgb > 0xFFFFFF)
    throw KitError(std::string(generator) + ": give the colour as RRGGBB");
  return static_cast<std::uint32_t>(rgb);
}

// A building's or an item's model: item_model DESIGN WIDTH DEPTH HEIGHT
// TEXTURE... [lod=N] (see item_models.h).
std::vector<std::uint8_t> item_model_file(const std::vector<std::string>& args) {
  // Five is the design, three sizes and one more, so positions 1 to 3 exist and the size defaults
  // further down are not used.
  if (args.size() < 5) throw KitError("item_model: give a design, width, depth, height and textures");
  std::vector<std::string> textures(args.begin() + 4, args.end());
  int lod = 0;
  // rfind from position 0 can match only at the start, so this is a prefix test. Just the last
  // argument is examined; "lod=" earlier in the list would be taken as a texture.
  if (textures.back().rfind("lod=", 0) == 0) {
    // The text after "lod=" goes through count_arg as a list of one, so "lod=2" gives 2 and
    // "lod=x" gives the usual error.
    lod = static_cast<int>(count_arg({textures.back().substr(4)}, 0, 0));
    // The option must leave the list before the call, or it would be used as a texture.
    textures.pop_back();
  }
  return model_bytes(item_model(args[0], static_cast<float>(number_arg(args, 1, 1)),
                                static_cast<float>(number_arg(args, 2, 1)), static_cast<float>(number_arg(args, 3, 32)),
                                textures, lod));
}

// A texture of the building and item models: item_texture KIND RRGGBB [RRGGBB].
std::vector<std::uint8_t> item_texture_file(const std::vector<std::string>& args) {
  if (args.empty()) throw KitError("item_texture: give a kind and a colour");
  // The first colour is required, as colour_arg refuses a missing one; without a second colour, 0
  // is passed.
  return item_texture(args[0], colour_arg(args, 1, "item_texture"),
                      args.size() > 2 ? colour_arg(args, 2, "item_texture") : 0);
}

// face_picture MOOD RRGGBB SIZE
std::vector<std::uint8_t> face(const std::vector<std::string>& args) {
  if (args.empty()) throw KitError("face_picture needs a mood");
  // The colour has to be given even though the size after it may be left out.
  return face_picture(args[0], colour_arg(args, 1, "face_picture"), count_arg(args, 2, 64));
}

// road_atlas RRGGBB ...: one road tile per colour; dirt_atlas; mask_atlas.
std::vector<std::uint8_t> roads(const std::vector<std::string>& args) {
  // Colours keep their order: the first one fills atlas slot 0, the next slot 1. The number of
  // colours is checked in road_atlas, which takes 1 to 16 and so also refuses an empty list.
  std::vector<std::uint32_t> colours;
  for (const std::string& a : args) {
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(a.c_str(), &end, 16);
    if (end == a.c_str() || *end || rgb > 0xFFFFFF) throw KitError("road_atlas colour \"" + a + "\" is not RRGGBB");
    colours.push_back(static_cast<std::uint32_t>(rgb));
  }
  return road_atlas(colours);
}
std::vector<std::uint8_t> dirt(const std::vector<std::string>&) { return dirt_atlas(); }
std::vector<std::uint8_t> masks(const std::vector<std::string>&) { return mask_atlas(); }
// mask_picture ROW ROW ...: each row of 0 (free) and 1 (occupied) cells.
std::vector<std::uint8_t> mask(const std::vector<std::string>& args) { return mask_picture(args); }

// sky_picture KIND VARIANT SIZE (see sky_pictures.h).
std::vector<std::uint8_t> sky(const std::vector<std::string>& args) {
  if (args.empty()) throw KitError("sky_picture: give a kind");
  return sky_picture(args[0], count_arg(args, 1, 1), count_arg(args, 2, 64));
}

// plane_picture KIND SIZE (see plane_pictures.h).
std::vector<std::uint8_t> plane(const std::vector<std::string>& args) {
  if (args.empty()) throw KitError("plane_picture: give a kind");
  return plane_picture(args[0], count_arg(args, 1, 64));
}

// water_picture KIND FRAME FRAMES SIZE (see water_pictures.h).
std::vector<std::uint8_t> water_texture(const std::vector<std::string>& args) {
  if (args.empty()) throw KitError("water_picture: give a kind");
  // The order differs from water_frame: the frame and the number of frames come before the single
  // size.
  return water_picture(args[0], count_arg(args, 1, 0), count_arg(args, 2, 1), count_arg(args, 3, 64));
}

// research_centre_atlas; picture_tiles COLS ROWS TILE_W TILE_H (see panel_atlas.h).
std::vector<std::uint8_t> research_centre(const std::vector<std::string>&) { return research_centre_atlas(); }
// popup_box_atlas; common_interface_atlas (see panel_atlas.h).
std::vector<std::uint8_t> popup_box(const std::vector<std::string>&) { return popup_box_atlas(); }
std::vector<std::uint8_t> common_interface(const std::vector<std::string>&) { return common_interface_atlas(); }
std::vector<std::uint8_t> tiles(const std::vector<std::string>& args) {
  // Without arguments this is one tile of 64 by 64.
  return picture_tiles(count_arg(args, 0, 1), count_arg(args, 1, 1), count_arg(args, 2, 64), count_arg(args, 3, 64));
}

// The first playable screens' pictures (see screen_atlases.h).
std::vector<std::uint8_t> main_menu(const std::vector<std::string>&) { return main_menu_atlas(); }
std::vector<std::uint8_t> progress(const std::vector<std::string>&) { return progress_atlas(); }
// loading_background STEM WIDTH HEIGHT.
std::vector<std::uint8_t> loading_picture(const std::vector<std::string>& args) {
  if (args.empty()) throw KitError("loading_background: give a stem");
  // The size defaults to 512 by 384, a 4:3 screen.
  return loading_background(args[0], count_arg(args, 1, 512), count_arg(args, 2, 384));
}
std::vector<std::uint8_t> zoo_open(const std::vector<std::string>&) { return zoo_open_atlas(); }
std::vector<std::uint8_t> bot_bar(const std::vector<std::string>&) { return bot_bar_atlas(); }
std::vector<std::uint8_t> add_item(const std::vector<std::string>&) { return add_item_atlas(); }
std::vector<std::uint8_t> animal_info(const std::vector<std::string>&) { return animal_info_atlas(); }
// The ending's pictures (see ending_pictures.h): ending_atlas, and
// ending_picture ROLE VALUE WIDTH HEIGHT ("-" for a role without a value).
std::vector<std::uint8_t> ending_texts(const std::vector<std::string>&) { return ending_atlas(); }
std::vector<std::uint8_t> ending_named_picture(const std::vector<std::string>& args) {
  // All four are demanded, so the "-" can't be left out and the size defaults below are not used.
  if (args.size() != 4) throw KitError("ending_picture: give ROLE VALUE WIDTH HEIGHT");
  return ending_picture(args[0], args[1], count_arg(args, 2, 1024), count_arg(args, 3, 768));
}
std::vector<std::uint8_t> consult(const std::vector<std::string>&) { return consult_atlas(); }
std::vector<std::uint8_t> rename_box(const std::vector<std::string>&) { return rename_atlas(); }
std::vector<std::uint8_t> staff_panel(const std::vector<std::string>&) { return staff_panel_atlas(); }
std::vector<std::uint8_t> staff_info(const std::vector<std::string>&) { return staff_info_atlas(); }
std::vector<std::uint8_t> hire(const std::vector<std::string>&) { return hire_atlas(); }
// The wrapper's name is free to differ from the manifest's; the table lists this one as
// visitor_panel_atlas.
std::vector<std::uint8_t> visitor_info(const std::vector<std::string>&) { return visitor_panel_atlas(); }
std::vector<std::uint8_t> note(const std::vector<std::string>&) { return note_atlas(); }
std::vector<std::uint8_t> report_goal(const std::vector<std::string>&) { return report_goal_atlas(); }
std::vector<std::uint8_t> adoption(const std::vector<std::string>&) { return adoption_atlas(); }
// distribution_atlas WIDTH HEIGHT RANGE...: one map per range text, in order.
std::vector<std::uint8_t> distribution(const std::vector<std::string>& args) {
  // Three arguments leave at least one range after the two sizes, so the list built from position
  // 2 on is never empty.
  if (args.size() < 3) throw KitError("distribution_atlas: give the size and at least one range");
  return distribution_atlas(count_arg(args, 0, 1024), count_arg(args, 1, 1024),
                            std::vector<std::string>(args.begin() + 2, args.end()));
}
std::vector<std::uint8_t> report(const std::vector<std::string>&) { return report_atlas(); }
std::vector<std::uint8_t> month_report(const std::vector<std::string>&) { return month_report_atlas(); }
std::vector<std::uint8_t> report_repo(const std::vector<std::string>&) { return report_repo_atlas(); }
std::vector<std::uint8_t> report_mana(const std::vector<std::string>&) { return report_mana_atlas(); }
std::vector<std::uint8_t> report_list(const std::vector<std::string>&) { return report_list_atlas(); }
std::vector<std::uint8_t> system_menu(const std::vector<std::string>&) { return system_menu_atlas(); }
std::vector<std::uint8_t> tutorial_window(const std::vector<std::string>&) { return tutorial_window_atlas(); }
std::vector<std::uint8_t> save_load(const std::vector<std::string>&) { return save_load_atlas(); }
std::vector<std::uint8_t> save_load_exhibit(const std::vector<std::string>&) { return save_load_exhibit_atlas(); }
std::vector<std::uint8_t> video_capture(const std::vector<std::string>&) { return video_capture_atlas(); }
std::vector<std::uint8_t> top_bar(const std::vector<std::string>&) { return top_bar_atlas(); }
std::vector<std::uint8_t> photo_album(const std::vector<std::string>&) { return photo_album_atlas(); }
// The arguments go on as they came; there is no check or default at this level.
std::vector<std::uint8_t> web_picture(const std::vector<std::string>& args) { return web_album_picture(args); }
std::vector<std::uint8_t> game_options(const std::vector<std::string>&) { return game_options_atlas(); }
std::vector<std::uint8_t> control_panel(const std::vector<std::string>&) { return control_panel_atlas(); }
std::vector<std::uint8_t> item_detail(const std::vector<std::string>&) { return item_detail_atlas(); }
std::vector<std::uint8_t> touring(const std::vector<std::string>&) { return touring_atlas(); }
std::vector<std::uint8_t> animal_show(const std::vector<std::string>&) { return animal_show_atlas(); }
std::vector<std::uint8_t> goods_list(const std::vector<std::string>&) { return goods_list_atlas(); }
std::vector<std::uint8_t> career(const std::vector<std::string>&) { return career_atlas(); }
std::vector<std::uint8_t> create(const std::vector<std::string>&) { return create_atlas(); }
std::vector<std::uint8_t> award_pictures(const std::vector<std::string>&) { return award_pictures_atlas(); }
std::vector<std::uint8_t> scenario_frame(const std::vector<std::string>&) { return scenario_frame_atlas(); }
std::vector<std::uint8_t> scenario_backdrop(const std::vector<std::string>&) { return scenario_backdrop_atlas(); }
std::vector<std::uint8_t> scenario_forms(const std::vector<std::string>&) { return scenario_forms_atlas(); }
std::vector<std::uint8_t> message_window(const std::vector<std::string>&) { return message_atlas(); }
// scenario_path_atlas PATH...: the campaign map with its paths, each "cx,cy/cx,cy/...".
std::vector<std::uint8_t> scenario_path(const std::vector<std::string>& args) { return scenario_path_atlas(args); }
std::vector<std::uint8_t> edu_centre(const std::vector<std::string>&) { return edu_centre_atlas(); }
// edu_pictures CODE...: the programmes' pictures, in the table's order.
std::vector<std::uint8_t> edu_pictures(const std::vector<std::string>& args) { return edu_pictures_atlas(args); }
std::vector<std::uint8_t> mini_map_picture(const std::vector<std::string>&) { return mini_map_atlas(); }
std::vector<std::uint8_t> terrain_editor_picture(const std::vector<std::string>&) { return terrain_editor_atlas(); }

// font_picture NAME: one of the ten interface fonts (see font_pictures.h).
std::vector<std::uint8_t> font(const std::vector<std::string>& args) {
  // Exactly one argument, so a font name split by a space is refused instead of being cut to its
  // first word.
  if (args.size() != 1) throw KitError("font_picture: give the font's name");
  return font_picture(args[0]);
}

// One row of the table. The name is a bare pointer that must outlive the table, which string
// literals do.
struct NamedGenerator {
  const char* name;
  Generator run;
};

// A wrapper can be reached only through its row here, under the exact name the manifest uses. The
// search takes the first match, so a repeated name would hide the later row. Some rows, such as
// the body and exhibit ones, point straight at functions from other headers; those must keep the
// Generator signature.
constexpr NamedGenerator GENERATORS[] = {
    {"standard_palette", palette},      {"test_picture", picture},      {"wave_tone", wave_tone},
    {"ogg_piece", ogg_piece},           {"cursor_table", cursor_table}, {"cursor_pictures", cursor_pictures},
    {"animation_rig", animation_rig},   {"ground_texture", ground_texture},
    {"model_quad", model_quad},         {"water_frame", water},
    {"static_model", static_model_file}, {"static_texture", static_texture},
    {"bubble_picture", bubble},
    {"item_model", item_model_file},    {"item_texture", item_texture_file},    {"face_picture", face},         {"mask_picture", mask},
    {"body_model", body_model_file},    {"body_texture", body_texture_file},
    {"body_animation", body_animation_file}, {"body_settings", body_settings_file},
    {"body_blob", body_blob_file},
    {"baby_group", baby_group_file},
    {"sky_picture", sky},
    {"plane_picture", plane},
    {"water_picture", water_texture},
    {"road_atlas", roads},              {"dirt_atlas", dirt},           {"mask_atlas", masks},
    {"exhibit_design", exhibit_design_file},
    {"research_centre_atlas", research_centre}, {"picture_tiles", tiles},
    {"popup_box_atlas", popup_box},     {"common_interface_atlas", common_interface},
    {"progress_atlas", progress},       {"loading_background", loading_picture}, {"zoo_open_atlas", zoo_open},
    {"font_picture", font},
    {"main_menu_atlas", main_menu},     {"bot_bar_atlas", bot_bar},     {"add_item_atlas", add_item},
    {"animal_info_atlas", animal_info},
    {"consult_atlas", consult},         {"rename_atlas", rename_box},     {"note_atlas", note},
    {"staff_panel_atlas", staff_panel}, {"staff_info_atlas", staff_info},
    {"hire_atlas", hire},
    {"visitor_panel_atlas", visitor_info},
    {"report_goal_atlas", report_goal}, {"adoption_atlas", adoption},   {"distribution_atlas", distribution},
    {"report_atlas", report},           {"month_report_atlas", month_report}, {"report_repo_atlas", report_repo},
    {"report_list_atlas", report_list},
    {"system_menu_atlas", system_menu}, {"save_load_atlas", save_load},
    {"tutorial_window_atlas", tutorial_window},
    {"save_load_exhibit_atlas", save_load_exhibit},
    {"video_capture_atlas", video_capture},
    {"top_bar_atlas", top_bar},
    {"photo_album_atlas", photo_album},
    {"web_picture", web_picture},
    {"game_options_atlas", game_options},
    {"control_panel_atlas", control_panel},
    {"item_detail_atlas", item_detail}, {"touring_atlas", touring}, {"animal_show_atlas", animal_show},
    {"report_mana_atlas", report_mana},
    {"goods_list_atlas", goods_list},
    {"career_atlas", career},           {"create_atlas", create},       {"award_pictures_atlas", award_pictures},
    {"ending_atlas", ending_texts},     {"ending_picture", ending_named_picture},
    {"message_atlas", message_window}, {"edu_centre_atlas", edu_centre}, {"edu_pictures", edu_pictures},
    {"mini_map_atlas", mini_map_picture}, {"terrain_editor_atlas", terrain_editor_picture},
    {"scenario_frame_atlas", scenario_frame}, {"scenario_backdrop_atlas", scenario_backdrop},
    {"scenario_forms_atlas", scenario_forms},
    {"scenario_path_atlas", scenario_path},
};

}  // namespace

// The built-in table comes first, so a tree generator registered under a built-in name is not
// noticed here. The comparison is of the text, not of pointers. Errors thrown by the generator
// pass through to the caller.
std::vector<std::uint8_t> run_generator(const std::string& name, const std::vector<std::string>& args) {
  for (const NamedGenerator& g : GENERATORS)
    if (name == g.name) return g.run(args);
  // A known tree generator is still an error here, since there is no TreeContext to run it with;
  // the separate message tells a misplaced call from a misspelt name.
  if (find_tree_generator(name)) throw KitError("generator \"" + name + "\" builds only with the whole tree");
  throw KitError("unknown generator \"" + name + "\"");
}

namespace {

// The list is made on the first call, so registering also works from another file's static
// initialiser, before main starts and in whatever order those run. Nothing locks the list itself.
std::vector<std::pair<std::string, TreeGenerator>>& tree_generators() {
  static std::vector<std::pair<std::string, TreeGenerator>> list;
  return list;
}

}  // namespace

// Keeps one entry a name: registering a name again replaces its function and leaves its place in
// the list.
void register_tree_generator(const std::string& name, TreeGenerator generator) {
  for (auto& [n, g] : tree_generators())
    if (n == name) {
      // g is a reference into the list, so this assignment changes the stored entry.
      g = generator;
      return;
    }
  tree_generators().emplace_back(name, generator);
}

// Compares names exactly, one by one. The caller must test the result for null before calling it.
TreeGenerator find_tree_generator(const std::string& name) {
  for (const auto& [n, g] : tree_generators())
    if (n == name) return g;
  return nullptr;
}

}  // namespace datakit
