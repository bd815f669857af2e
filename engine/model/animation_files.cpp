// The byte layouts of the .AM2 source, the .AMT cache and the .scale text.
#include <bit>
#include <cstdlib>
#include <cstring>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "engine/model/animation_set.h"

namespace {

constexpr std::uint32_t CACHE_KEY_SIZE = 32;

bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

std::uint32_t bytes_left(ReadStream& s) { return static_cast<std::uint32_t>(s.size() - s.tell()); }
float read_f32(ReadStream& s) { return std::bit_cast<float>(s.read_u32()); }

// Lowest byte first: 0x01020304 goes out as 04 03 02 01, whatever the byte order of the machine.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_f32(std::vector<std::uint8_t>& out, float v) { put_u32(out, std::bit_cast<std::uint32_t>(v)); }

// A source key: time, then a bone matrix as three rows of four with the
// translation in the fourth column, turned into a row-vector matrix.
AnimationKey read_source_key(ReadStream& s) {
  const float time = read_f32(s);
  float d[12];
  for (float& v : d) v = read_f32(s);
  // Transposes the three rows: the translation in d[3], d[7] and d[11] ends up in m[12], m[13] and
  // m[14], the row from which from_matrix takes it.
  const Matrix m{{d[0], d[4], d[8], 0, d[1], d[5], d[9], 0, d[2], d[6], d[10], 0, d[3], d[7], d[11], 1}};
  return AnimationKey::from_matrix(time, m);
}

AnimationKey read_cache_key(ReadStream& s) {
  AnimationKey k;
  k.time = read_f32(s);
  // Inside braces the reads run left to right, so the values come in file order; as arguments in
  // parentheses their order would be unspecified.
  k.rotation = Quaternion{read_f32(s), read_f32(s), read_f32(s), read_f32(s)};
  k.translation = Vector{read_f32(s), read_f32(s), read_f32(s)};
  return k;
}

}  // namespace

// Header (track count, action count, two kept words) and the action table.
bool AnimationSet::read_actions(ReadStream& s, std::string* error) {
  const std::uint32_t tracks_read = s.read_u32(), actions_read = s.read_u32();
  header_words[0] = s.read_u32();
  header_words[1] = s.read_u32();
  // Dividing the bytes left instead of multiplying the count keeps a huge count from overflowing
  // the test, and so also bounds the product in the next one. Each track needs at least 4 bytes
  // for its key count, so 40 bytes after the table allow 10 tracks.
  if (actions_read > bytes_left(s) / ACTION_RECORD_SIZE)
    return fail(error, "action count larger than the file");
  if (tracks_read > (bytes_left(s) - actions_read * ACTION_RECORD_SIZE) / 4)
    return fail(error, "track count larger than the file");
  track_count = static_cast<std::int32_t>(tracks_read);
  action_count = static_cast<std::int32_t>(actions_read);
  actions.assign(actions_read, AnimationAction{});
  for (AnimationAction& a : actions) {
    s.read(a.name, AnimationAction::NAME_LENGTH);
    a.flag = s.read_u32();
    a.start = read_f32(s);
    a.end = read_f32(s);
  }
  return true;
}

bool AnimationSet::read_source(ReadStream& s, std::string* error) {
  if (!read_actions(s, error)) return false;
  // Tracks are kept when their number already fits, and append adds the new keys after those they
  // hold; load() therefore releases half-read tracks before it turns to the source.
  if (tracks.size() != static_cast<std::size_t>(track_count))
    tracks.assign(static_cast<std::size_t>(track_count), {});
  for (AnimationAction& a : actions) a.keys_loaded = 1;
  for (std::int32_t i = 0; i < track_count; ++i) {
    const std::uint32_t n = s.read_u32();
    // Checked before append, so that a broken count fails here instead of asking for a huge block
    // of memory.
    if (n > bytes_left(s) / SOURCE_KEY_SIZE)
      return fail(error, "key count of track " + std::to_string(i) + " larger than the file");
    AnimationTrack& track = tracks[static_cast<std::size_t>(i)];
    const std::int32_t first = track.append(static_cast<std::int32_t>(n));
    for (std::uint32_t j = 0; j < n; ++j)
      track.keys[static_cast<std::size_t>(first) + j] = read_source_key(s);
  }
  return true;
}

bool AnimationSet::read_header(ReadStream& s, std::string* error) {
  tracks.clear();
  return read_actions(s, error);
}

// Returns false both for a cache that does not fit the source and for a broken one; stale tells
// them apart and is set only when the track counts differ. The comparison needs the count from
// read_header, hence the state test.
bool AnimationSet::read_cache(ReadStream& s, std::string* error, bool* stale) {
  if (stale) *stale = false;
  if (state != HEADER_READ) return fail(error, "the cache is read only after the source's header");
  const std::uint32_t n_tracks = s.read_u32();
  if (n_tracks != static_cast<std::uint32_t>(track_count)) {
    if (stale) *stale = true;
    return fail(error, "track count differs from the source's");
  }
  // Four words follow the count, and only the second is used: whether the keys are already
  // relative to their parents.
  s.read_u32();
  const std::uint32_t local = s.read_u32();
  s.read_u32();
  s.read_u32();
  if (n_tracks > bytes_left(s) / 4) return fail(error, "track count larger than the file");
  if (tracks.size() != n_tracks) tracks.assign(n_tracks, {});
  for (std::uint32_t i = 0; i < n_tracks; ++i) {
    const std::uint32_t n = s.read_u32();
    if (n > bytes_left(s) / CACHE_KEY_SIZE)
      return fail(error, "key count of track " + std::to_string(i) + " larger than the file");
    AnimationTrack& track = tracks[i];
    const std::int32_t first = track.append(static_cast<std::int32_t>(n));
    for (std::uint32_t j = 0; j < n; ++j) track.keys[static_cast<std::size_t>(first) + j] = read_cache_key(s);
  }
  keys_local = local != 0 ? 1 : 0;
  return true;
}

// No .scale file means a factor of 1; a file without a word means 0.
float AnimationSet::cache_scale() const {
  const std::string scale_path = path(".scale");
  if (!Util::file_exists(scale_path.c_str())) return 1.0f;
  TextReader reader;
  reader.open(scale_path);
  const char* word = reader.next_word();
  return word ? static_cast<float>(std::atof(word)) : 0.0f;
}

// Writes what read_cache reads: five header words, then for each track its key count and its
// 32-byte keys. Just the translations are scaled, since a rotation has no length.
std::vector<std::uint8_t> AnimationSet::cache_bytes(float scale) const {
  std::vector<std::uint8_t> out;
  put_u32(out, static_cast<std::uint32_t>(track_count));
  put_u32(out, 0);
  put_u32(out, static_cast<std::uint32_t>(keys_local));
  put_u32(out, 0);
  put_u32(out, 0);
  for (std::int32_t i = 0; i < track_count; ++i) {
    const AnimationTrack* track =
        static_cast<std::size_t>(i) < tracks.size() ? &tracks[static_cast<std::size_t>(i)] : nullptr;
    // A track that is not there is written with 0 keys, so the file holds as many counts as its
    // header announces.
    put_u32(out, track ? static_cast<std::uint32_t>(track->key_count()) : 0u);
    if (!track) continue;
    for (const AnimationKey& k : track->keys) {
      put_f32(out, k.time);
      put_f32(out, k.rotation.x);
      put_f32(out, k.rotation.y);
      put_f32(out, k.rotation.z);
      put_f32(out, k.rotation.w);
      // A factor of exactly 1.0 leaves every value as it is.
      put_f32(out, k.translation.x * scale);
      put_f32(out, k.translation.y * scale);
      put_f32(out, k.translation.z * scale);
    }
  }
  return out;
}

bool AnimationSet::write_cache(File& file) const {
  if (state != LOADED) return false;
  const std::vector<std::uint8_t> bytes = cache_bytes(cache_scale());
  return file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

bool AnimationSet::save_cache() const {
  if (state != LOADED) return false;
  // The folder is made and removed around the write; it fails harmlessly
  // when something else left files in it.
  if (!Util::folder_exists(CACHE_WORK_FOLDER)) Util::create_folder(CACHE_WORK_FOLDER);
  File file;
  bool ok = file.create(path(".AMT"), true);
  ok = ok && write_cache(file);
  // close() stands first so that it runs after a failed write too; with ok in front, a false would
  // skip it.
  ok = file.close() && ok;
  Util::remove_empty_folder(CACHE_WORK_FOLDER);
  return ok;
}
