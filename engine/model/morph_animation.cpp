/*
 * Turns a file of keyed weight curves into one weight per morph target for a given time. Tracks
 * are stored in the order of the morph's targets, not of the file, so the morph must have its
 * targets before an animation is read or copied for it. Sampling wraps or ends the time,
 * interpolates each track and hands the weights to the morph, which rebuilds its shape from them.
 */
#include "engine/model/morph_animation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/app/app.h"
#include "engine/core/error_reporter.h"
#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "engine/model/morph_data.h"
#include "platform/files/path_resolver.h"

namespace {

std::uint32_t bytes_left(ReadStream& s) { return static_cast<std::uint32_t>(s.size() - s.tell()); }
float read_f32(ReadStream& s) { return std::bit_cast<float>(s.read_u32()); }

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

void MorphAnimation::release() {
  tracks.clear();
  track_count = 0;
  length = 0.0f;
}

void MorphAnimation::load(const char* folder, const char* animation_name, const MorphData& morph) {
  if (loaded) return;
  loaded = 1;
  if (std::strlen(animation_name) >= NAME_LENGTH)
    error_reporter.fatal("Morph Animation Name too long: %s", animation_name);
  copy_bounded_text(name, NAME_LENGTH, animation_name, NAME_LENGTH);
  const std::string path = std::string(folder) + animation_name + ".MA";
  // Names come from data: they stay inside the folder.
  if (!platform::is_contained_name(animation_name) || !Util::file_exists(path.c_str()))
    error_reporter.fatal("Error loading Morph Animation : %s", path.c_str());
  ReadStream stream;
  stream.open_file(path, true);
  std::string error;
  if (!read(stream, morph, &error))
    error_reporter.fatal("Error loading Morph Animation : %s: %s", path.c_str(), error.c_str());
}

bool MorphAnimation::read(ReadStream& s, const MorphData& morph, std::string* error) {
  const std::uint32_t n = s.read_u32();
  length = read_f32(s);
  if (!std::isfinite(length)) return fail(error, "length is not a number");
  // A track takes at least its name and a four-byte key count, so a count that cannot fit is
  // refused before the loop starts.
  if (n > bytes_left(s) / (MorphData::FILE_NAME_LENGTH + 4)) return fail(error, "track count larger than the file");
  track_count = morph.target_count;
  tracks.assign(static_cast<std::size_t>(std::max(track_count, 0)), MorphTrack{});
  for (std::uint32_t i = 0; i < n; ++i) {
    char text[MorphData::FILE_NAME_LENGTH];
    char track_name[MorphData::FILE_NAME_LENGTH + 1];
    if (!s.read(text, MorphData::FILE_NAME_LENGTH)) return fail(error, "the file ends early");
    copy_bounded_text(track_name, sizeof track_name, text, sizeof text);
    const std::uint32_t k = s.read_u32();
    // Checked before the keys are allocated: with 80 bytes left, at most 10 keys of 8 bytes can
    // follow.
    if (k > bytes_left(s) / KEY_SIZE) return fail(error, "key count larger than the file");
    std::vector<MorphKey> keys(k);
    for (MorphKey& key : keys) {
      key.time = read_f32(s);
      key.weight = read_f32(s);
      if (!std::isfinite(key.time)) return fail(error, "key time is not a number");
    }
    // Sampling walks keys in time order; files are not trusted to keep it.
    std::stable_sort(keys.begin(), keys.end(), [](const MorphKey& a, const MorphKey& b) { return a.time < b.time; });
    // Target numbers start at 1, and 0 means no match. A track without a target has still been
    // read in full, which keeps the stream in step, and is then dropped; a second track for the
    // same target replaces the first.
    const std::int32_t t = morph.find_target(track_name);
    if (t > 0 && t <= track_count) tracks[static_cast<std::size_t>(t - 1)].keys = std::move(keys);
  }
  if (s.ended_early()) return fail(error, "the file ends early");
  return true;
}

void MorphAnimation::copy_from(const MorphAnimation& other, const MorphData& morph) {
  loaded = 1;
  std::memcpy(name, other.name, NAME_LENGTH);
  length = other.length;
  track_count = morph.target_count;
  tracks = other.tracks;
  // Targets beyond the copied tracks get empty ones, which weigh 0.
  tracks.resize(static_cast<std::size_t>(std::max(track_count, 0)));
}

// Interpolates linearly between the last key at or before the time and the first key after it.
// Keys at 100 with weight 0 and at 300 with weight 1 give s = 0.75 at time 150, hence a weight of
// 0.25. Before its first key a track weighs 0, after its last it holds that key's weight.
std::vector<float> MorphAnimation::weights_at(float time) const {
  std::vector<float> weights(tracks.size(), 0.0f);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const std::vector<MorphKey>& keys = tracks[i].keys;
    std::size_t j = 0;
    while (j < keys.size() && keys[j].time <= time) ++j;
    if (j == 0) continue;
    if (j == keys.size()) {
      weights[i] = keys.back().weight;
      continue;
    }
    const MorphKey& a = keys[j - 1];
    const MorphKey& b = keys[j];
    // The scan stopped with a.time <= time < b.time, so the divisor is above zero even when other
    // keys share a time.
    const float s = (b.time - time) / (b.time - a.time);
    weights[i] = s * a.weight + (1.0f - s) * b.weight;
  }
  return weights;
}

void MorphAnimation::sample(MorphData& morph, float time, bool loop) const {
  // The morph already shows this game time. MorphData::apply sets last_applied only after
  // sampling, so the first call at a given time gets through.
  if (morph.last_applied == app.game_time_ms) return;
  if (time >= length) {
    if (loop && length > 0.0f) {
      // With a length of 1000, time 2500 becomes 500.
      time = std::fmod(time, length);
    } else {
      std::vector<float> last(tracks.size(), 0.0f);
      for (std::size_t i = 0; i < tracks.size(); ++i)
        if (!tracks[i].keys.empty()) last[i] = tracks[i].keys.back().weight;
      morph.set_weights(last);
      return;
    }
  }
  morph.set_weights(weights_at(time));
}
