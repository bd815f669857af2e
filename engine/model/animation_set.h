#pragma once
// Everything one .AM2 file defines: named actions, each a time range on one
// common time line, and one keyframe track per bone, with the skeleton of
// its .AM3 when there is one. Sets are shared: actors keep a pointer and
// sample the current action into their plane's bones.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/model/animation_key.h"
#include "engine/model/skeleton.h"

class File;
class Plane;
class ReadStream;

struct AnimationAction {
  static constexpr int NAME_LENGTH = 50;

  char name[NAME_LENGTH + 1] = {};
  std::uint32_t flag = 0;  // from the file; drawing does not depend on it
  float start = 0.0f;
  float end = 0.0f;
  std::uint8_t keys_loaded = 0;

  float duration() const { return end - start; }
};

class AnimationSet {
 public:
  enum State : std::uint8_t { NOT_LOADED = 0, HEADER_READ = 1, LOADED = 2 };
  static constexpr std::size_t FOLDER_LENGTH = 256;
  static constexpr std::size_t NAME_LENGTH = 20;
  // Bytes of an action record and of a source key in an .AM2.
  static constexpr std::uint32_t ACTION_RECORD_SIZE = 62;
  static constexpr std::uint32_t SOURCE_KEY_SIZE = 52;
  static constexpr const char* CACHE_WORK_FOLDER = "ANIM_TMP";

  AnimationSet() = default;
  ~AnimationSet() { release(); }
  AnimationSet(const AnimationSet&) = delete;
  AnimationSet& operator=(const AnimationSet&) = delete;

  // Reads folder + name + ".AM2" (or its .AMT cache when that is newer than
  // the .AM2 and the .AM3) and the .AM3 skeleton. A missing or broken .AM2
  // is fatal. Nothing happens once loaded.
  void load(const char* folder, const char* name);
  void release();

  // The 1-based action number; a name the set lacks is fatal.
  std::int32_t find_action(const char* name) const;
  // The 1-based action number, 0 when the set has no such action (case ignored).
  std::int32_t find_action_index(const char* name) const;
  AnimationAction* get_action(std::int32_t number) { return &actions[static_cast<std::size_t>(number - 1)]; }
  void build_action_index();
  // The slerp arcs between the keys of every track, once they are final
  // (load does it; sets built by hand may).
  void prepare_arcs();

  // Writes the pose of action `number` at `time` ms after its start into the
  // plane's bones. With blend keys (one per plane bone, the pose captured
  // when the action started) the first `blend_time` ms move from that pose
  // to the action's own.
  void sample(Plane& plane, std::int32_t number, float time, bool loop, const std::int32_t* bone_map,
              std::span<const AnimationKey> blend_keys, float blend_time) const;

  bool load_skeleton(const char* folder, const char* name);
  // Rewrites every key of a bone with a parent relative to that parent.
  bool make_keys_local();

  // The file readers and the cache writer. Each returns false, with the
  // reason, for data that does not fit its counts or the wrong state.
  bool read_source(ReadStream& stream, std::string* error = nullptr);
  bool read_header(ReadStream& stream, std::string* error = nullptr);
  // `stale` tells a cache refused for another track count (a source changed since).
  bool read_cache(ReadStream& stream, std::string* error = nullptr, bool* stale = nullptr);
  bool write_cache(File& file) const;
  // Right after a source load: writes folder + name + ".AMT" through
  // write_cache, with the work folder ANIM_TMP made before and removed after.
  bool save_cache() const;
  // The cache as bytes, translations scaled by `scale`.
  std::vector<std::uint8_t> cache_bytes(float scale) const;
  // The first word of folder + name + ".scale"; 1.0 without the file.
  float cache_scale() const;

  std::uint8_t state = NOT_LOADED;
  std::string folder;
  std::string name;
  std::int32_t track_count = 0;
  std::int32_t action_count = 0;
  std::uint32_t header_words[2] = {};
  std::vector<AnimationAction> actions;
  std::vector<std::int32_t> action_index;  // 0-based positions ordered by name
  std::vector<AnimationTrack> tracks;
  std::unique_ptr<Skeleton> skeleton;
  std::int32_t keys_local = 0;

 private:
  bool read_actions(ReadStream& stream, std::string* error);
  void convert_keys(std::int32_t bone, std::int32_t parent);
  std::string path(const char* extension) const;
};
