/*
 * Parses the text scripts of two archives into light settings and environment settings. each_entry
 * opens an archive and gives every entry, up to a limit, its own reader; the parse methods then
 * take the script word by word and hand each block, closed by "~", to read_block with a callback
 * for its keys. Environment scripts name light settings, and those names become 1-based numbers
 * during parsing, so the light settings must be complete by then. The numbers are positions in
 * light_settings and lose their meaning if that list is rebuilt differently.
 */
#include "game/data/environment_sys_res.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/compare_text.h"
#include "engine/core/error_reporter.h"
#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "platform/math/vector_ops.h"

EnvironmentSysRes environment_sys_res;

namespace {

bool is(const std::string& word, const char* name) { return compare_ignore_case(word.c_str(), name) == 0; }

// The next word of a script; words opening a comment skip the rest of their
// line. Null at the end of the text or at an empty word.
const char* script_word(TextReader& reader) {
  for (;;) {
    const char* w = reader.next_word();
    if (w == nullptr || *w == '\0') return nullptr;
    // Only the start of a word is tested, so a comment mark further inside a word does not open a
    // comment.
    if (std::strncmp(w, "//", 2) != 0 && w[0] != '#') return w;
    if (reader.next_line() == nullptr) return nullptr;
  }
}

// The value word of a key; empty at the end of the text.
std::string value_word(TextReader& reader) {
  // Comments are not skipped here, so a value has to follow its key directly.
  const char* w = reader.next_word();
  return w != nullptr ? std::string(w) : std::string();
}

// Text that is not a number, or no text at all, reads as 0.
float real_value(TextReader& reader) { return static_cast<float>(std::atof(value_word(reader).c_str())); }
// Reads up to the first character that is not a digit, so "127.9" gives 127.
float whole_value(TextReader& reader) { return static_cast<float>(std::atoi(value_word(reader).c_str())); }

// Copies at most `size - 1` characters and terminates.
template <std::size_t N>
void copy_name(char (&out)[N], const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Hands every key word of a block to `key` until "~" or the end of the text.
template <class KeyFunction>
void read_block(TextReader& reader, KeyFunction&& key) {
  for (const char* w = script_word(reader); w != nullptr; w = script_word(reader)) {
    // The word is copied because the callback reads on from the same reader, and the pointer need
    // not stay valid past that.
    const std::string word = w;
    if (word == "~") return;
    // The callback consumes the value itself. For a key it does not know, nothing is consumed, so
    // the value comes round as the next key and is dropped unless it matches one.
    key(word);
  }
}

void zero_scattering(ScatteringConstants& s) {
  // Walks the struct as one run of floats. This holds only while terrain_reflectance is its first
  // member and it contains nothing but floats; a member of another type would be overwritten as
  // well.
  float* values = &s.terrain_reflectance[0];
  for (std::size_t i = 0; i < sizeof(ScatteringConstants) / sizeof(float); ++i) values[i] = 0.0f;
}

void read_light_block(TextReader& reader, StageLight& light) {
  read_block(reader, [&](const std::string& key) {
    if (is(key, "Type")) {
      const std::string v = value_word(reader);
      // Another word leaves the type as it was, which for a fresh light is 0, ambient.
      if (is(v, "DIRECTIONAL")) light.type = 1;
      if (is(v, "AMBIENT")) light.type = 0;
    } else if (is(key, "Red")) {
      light.red = whole_value(reader);
    } else if (is(key, "Green")) {
      light.green = whole_value(reader);
    } else if (is(key, "Blue")) {
      light.blue = whole_value(reader);
    } else if (is(key, "Alpha")) {
      light.alpha = whole_value(reader);
    } else if (is(key, "HDir")) {
      light.horizontal_direction = real_value(reader);
    } else if (is(key, "VDir")) {
      light.vertical_direction = real_value(reader);
    }
  });
}

void read_scattering_block(TextReader& reader, ScatteringConstants& s) {
  // Keys missing from the block keep these defaults, and a second block in the same script starts
  // from them again instead of adding to the first.
  s.set_defaults();
  struct Key {
    const char* name;
    float* value;
  };
  // Each name is tied to the field it fills, so a new key needs only a new row here.
  const Key keys[] = {{"Rayleigh", &s.rayleigh_multiplier},   {"Mie", &s.mie_multiplier},
                      {"Inscattering", &s.inscattering_multiplier}, {"G", &s.henyey_greenstein_g},
                      {"DistanceModifier", &s.extinction_scale}, {"Red", &s.sun_colour[0]},
                      {"Green", &s.sun_colour[1]},             {"Blue", &s.sun_colour[2]},
                      {"DirectionX", &s.sun_direction[0]},     {"DirectionY", &s.sun_direction[1]},
                      {"DirectionZ", &s.sun_direction[2]}};
  read_block(reader, [&](const std::string& key) {
    for (const Key& k : keys)
      if (is(key, k.name)) {
        *k.value = real_value(reader);
        return;
      }
  });
  // Scripts may give the direction at any length; 0, 3, 4 is stored as 0, 0.6, 0.8.
  platform::Vector d{s.sun_direction[0], s.sun_direction[1], s.sun_direction[2]};
  platform::vector_normalize(d);
  s.sun_direction[0] = d.x, s.sun_direction[1] = d.y, s.sun_direction[2] = d.z;
}

void read_fog_block(TextReader& reader, LightSetting& record) {
  // Set even when the block has no keys, so that a fog colour of all zeros can be told from a
  // setting without fog.
  record.has_fog_colour = 1;
  const char* names[] = {"Red", "Green", "Blue", "Alpha"};
  read_block(reader, [&](const std::string& key) {
    for (int i = 0; i < 4; ++i)
      if (is(key, names[i])) {
        record.fog_colour[i] = real_value(reader);
        return;
      }
  });
}

}  // namespace

// Starts from zeros and not from set_defaults, whose values come in only with a
// ScatteringConstants block.
LightSetting::LightSetting() { zero_scattering(scattering); }

void environment_record_name(char (&out)[LightSetting::NAME_LENGTH + 1], const char* entry_name) {
  std::string name = entry_name != nullptr ? entry_name : "";
  const std::size_t slash = name.rfind('\\');
  // The folders go first, so that a point in a folder name cannot cut the record name short.
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // The first point counts, not the last: "SKY\DAY.OLD.TXT" becomes "DAY".
  const std::size_t point = name.find('.');
  if (point != std::string::npos) name.erase(point);
  copy_name(out, name);
}

void EnvironmentSysRes::init() {
  release();
  // Against an empty list of light settings, every light name in an environment script would
  // resolve to 0.
  load_light_settings();
  load_environments();
  // Tells that init has run, not that there are records: a missing archive still ends up here.
  initialised_ = 1;
}

void EnvironmentSysRes::release() {
  // The environments' stage arrays go with their records.
  light_settings.clear();
  environments.clear();
  initialised_ = 0;
}

std::int16_t EnvironmentSysRes::find_light_setting(const char* name) const {
  if (name == nullptr) return 0;
  for (const LightSetting& s : light_settings)
    if (compare_ignore_case(s.name, name) == 0) return s.index;
  return 0;
}

std::int16_t EnvironmentSysRes::find_environment(const char* name) const {
  if (name == nullptr) return 0;
  for (const EnvironmentSetting& s : environments)
    if (compare_ignore_case(s.name, name) == 0) return s.index;
  return 0;
}

const LightSetting* EnvironmentSysRes::light_setting(std::int32_t i) const {
  if (i < 1 || i > light_setting_count()) return nullptr;
  return &light_settings[static_cast<std::size_t>(i - 1)];
}

const EnvironmentSetting* EnvironmentSysRes::environment(std::int32_t i) const {
  if (i < 1 || i > environment_count()) return nullptr;
  return &environments[static_cast<std::size_t>(i - 1)];
}

namespace {

// Calls `parse` (reader, record number, entry name) for each entry of an
// archive; false, with a warning, when the archive is missing.
template <class ParseFunction>
bool each_entry(const char* path, ParseFunction&& parse) {
  if (!Util::file_exists(path)) {
    error_reporter.warning("%s is missing: no settings loaded.", path);
    return false;
  }
  ResFile archive;
  if (!archive.open(path, true)) return false;
  // Record numbers are stored in 16 signed bits, so entries past 32767 are left out.
  const int count = archive.entry_count() < EnvironmentSysRes::MAX_COUNT ? archive.entry_count()
                                                                          : EnvironmentSysRes::MAX_COUNT;
  for (int i = 1; i <= count; ++i) {
    const ResDirectoryRow* row = archive.directory_row(i);
    TextReader reader;
    // The reader is given memory handed out by the archive, which is why the archive is closed
    // only after the last entry has been parsed.
    reader.open_memory(archive.get_at(i), archive.entry_size_at(i));
    parse(reader, i, row != nullptr ? row->name : "");
  }
  archive.close();
  return true;
}

}  // namespace

void EnvironmentSysRes::load_light_settings() {
  light_settings.clear();
  each_entry(LIGHT_ARCHIVE, [&](TextReader& reader, int i, const char* name) {
    // The record is added before its script is read, so even an empty script takes its place and
    // record i stays at position i - 1, as light_setting(i) expects. The reference stays valid
    // because parsing adds nothing to this list.
    light_settings.emplace_back();
    LightSetting& record = light_settings.back();
    record.index = static_cast<std::int16_t>(i);
    parse_light_settings(reader, record, name);
  });
}

void EnvironmentSysRes::load_environments() {
  environments.clear();
  each_entry(ENVIRONMENT_ARCHIVE, [&](TextReader& reader, int i, const char* name) {
    environments.emplace_back();
    EnvironmentSetting& record = environments.back();
    record.index = static_cast<std::int16_t>(i);
    parse_environments(reader, record, name);
  });
}

void EnvironmentSysRes::parse_light_settings(TextReader& reader, LightSetting& record, const char* entry_name) {
  environment_record_name(record.name, entry_name);
  for (StageLight& light : record.lights) light.present = 0;
  // Words that match no block name are passed over one at a time.
  for (const char* w = script_word(reader); w != nullptr; w = script_word(reader)) {
    const std::string word = w;
    if (is(word, "LightSetting")) {
      if (record.light_count >= LightSetting::LIGHT_SLOTS) {
        // The record has room for two lights: a further block is read and dropped.
        error_reporter.warning("Light setting %s: more than %d LightSetting blocks; the rest are ignored.",
                               record.name, LightSetting::LIGHT_SLOTS);
        StageLight ignored;
        // The block still has to be read up to its "~"; otherwise its words would be taken for
        // block names of the script.
        read_light_block(reader, ignored);
        continue;
      }
      StageLight& light = record.lights[record.light_count];
      light.present = 1;
      read_light_block(reader, light);
      // Counted only after the block is read, so until then light_count is the index of the slot
      // being filled.
      ++record.light_count;
    } else if (is(word, "ScatteringConstants")) {
      read_scattering_block(reader, record.scattering);
    } else if (is(word, "FogColor")) {
      read_fog_block(reader, record);
    }
  }
}

void EnvironmentSysRes::parse_environments(TextReader& reader, EnvironmentSetting& record, const char* entry_name) {
  environment_record_name(record.name, entry_name);
  // Rain and snow blocks have the same keys and differ only in the record they fill. A LightStage
  // name that is not found is stored as 0, no light setting.
  const auto weather_block = [&](WeatherSetting& weather) {
    read_block(reader, [&](const std::string& key) {
      if (is(key, "Probability"))
        weather.probability = real_value(reader);
      else if (is(key, "Percentage"))
        weather.percentage = real_value(reader);
      else if (is(key, "PE"))
        copy_name(weather.effect, value_word(reader));
      else if (is(key, "LightStage"))
        weather.light_setting = find_light_setting(value_word(reader).c_str());
    });
  };
  for (const char* w = script_word(reader); w != nullptr; w = script_word(reader)) {
    const std::string word = w;
    if (is(word, "CloudTexture1")) {
      copy_name(record.cloud_texture_1, value_word(reader));
    } else if (is(word, "CloudTexture2")) {
      copy_name(record.cloud_texture_2, value_word(reader));
    } else if (is(word, "SkyMesh")) {
      copy_name(record.sky_mesh, value_word(reader));
    } else if (is(word, "DLIGHT_FOLLOW_CAM")) {
      const std::string v = value_word(reader);
      // Any other word, or a missing value, switches this off.
      record.light_follows_camera = (v == "Y" || v == "y") ? 1 : 0;
    } else if (is(word, "Rain")) {
      weather_block(record.rain);
    } else if (is(word, "Snow")) {
      weather_block(record.snow);
    } else if (is(word, "LightStageChange")) {
      // Keeps the number of stages within the 16 bits that stage_count returns.
      if (record.stages.size() >= static_cast<std::size_t>(MAX_COUNT)) continue;
      record.stages.emplace_back();  // every new stage starts zeroed
      const std::size_t n = record.stages.size() - 1;
      read_block(reader, [&](const std::string& key) {
        // The block being read belongs to the stage just added. A stage with an unknown name stays
        // in the list with light setting 0 and its start time, so the positions of later stages do
        // not shift.
        LightStageChange& stage = record.stages[n];
        if (is(key, "StageName"))
          stage.light_setting = find_light_setting(value_word(reader).c_str());
        else if (is(key, "StartTime"))
          stage.start_time = real_value(reader);
      });
    }
  }
}
