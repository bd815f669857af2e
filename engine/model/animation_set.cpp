/*
 * Reads an animation set from its files and writes the pose of one action at one time into a
 * plane's bones. load() takes the actions from the source and the keys from the cache when that is
 * newer, else both from the source; it then reads the skeleton, if there is one, and prepares the
 * arcs. The steps depend on state: the action index is built before it changes, the cache is read
 * after the header. find_action turns a name into the 1-based number that sample() takes; sampling
 * changes the plane, not the set.
 */
#include "engine/model/animation_set.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/compare_text.h"
#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "engine/model/plane.h"
#include "platform/files/path_resolver.h"

std::string AnimationSet::path(const char* extension) const { return folder + name + extension; }

void AnimationSet::release() {
  if (state == NOT_LOADED) return;
  keys_local = 0;
  skeleton.reset();
  tracks.clear();
  action_index.clear();
  actions.clear();
  track_count = action_count = 0;
  state = NOT_LOADED;
}

void AnimationSet::load(const char* dir, const char* set_name) {
  if (state == LOADED) return;
  // Names come from data: they stay inside the folder.
  if (!platform::is_contained_name(set_name))
    error_reporter.fatal("Error loading Animation : %s%s", dir, set_name);
  folder = dir;
  name = set_name;
  const std::string am2 = path(".AM2"), amt = path(".AMT"), am3 = path(".AM3");
  if (!Util::file_exists(am2.c_str())) error_reporter.fatal("Error loading Animation : %s", am2.c_str());
  // The cache is used only when newer than the source and, where there is one, than the skeleton
  // file, since its keys may have been made relative with another skeleton.
  const bool cache_newer =
      Util::file_exists(amt.c_str()) && Util::compare_file_times(amt.c_str(), am2.c_str()) > 0 &&
      (!Util::file_exists(am3.c_str()) || Util::compare_file_times(amt.c_str(), am3.c_str()) > 0);
  std::string error;
  if (cache_newer) {
    File file;
    file.open_read(am2, true);
    ReadStream header;
    header.attach_file(file);
    if (!read_header(header, &error))
      error_reporter.fatal("Error loading Animation : %s: %s", am2.c_str(), error.c_str());
    // Has to come before the state changes, as build_action_index does nothing once that is past
    // NOT_LOADED.
    build_action_index();
    state = HEADER_READ;
    File cache_file;
    cache_file.open_read(amt, true);
    ReadStream cache;
    cache.attach_file(cache_file);
    // A cache of another track count is stale: the set keeps its actions
    // without keys, so its bones rest. A broken one gives way to the source.
    bool stale = false;
    if (read_cache(cache, &error, &stale) || stale) {
      state = LOADED;
      load_skeleton(dir, set_name);
      prepare_arcs();
      return;
    }
    // Drops the header and the keys read so far; otherwise read_source would find the right number
    // of tracks and append its keys behind the cache's.
    release();
    folder = dir;
    name = set_name;
  }
  ReadStream source;
  source.open_file(am2, true);
  if (!read_source(source, &error))
    error_reporter.fatal("Error loading Animation : %s: %s", am2.c_str(), error.c_str());
  build_action_index();
  state = LOADED;
  // Keys from the source are in model space and can be made relative only with the skeleton's
  // parents. The arcs come last because the conversion changes the rotations they are taken from.
  if (load_skeleton(dir, set_name) && keys_local == 0) make_keys_local();
  prepare_arcs();
}

bool AnimationSet::load_skeleton(const char* dir, const char* set_name) {
  const std::string am3 = std::string(dir) + set_name + ".AM3";
  if (!Util::file_exists(am3.c_str())) return false;
  ReadStream stream;
  stream.open_file(am3, true);
  auto bones = std::make_unique<Skeleton>();
  std::string error;
  if (!bones->read(stream, &error))
    error_reporter.fatal("Error loading Skeleton : %s: %s", am3.c_str(), error.c_str());
  skeleton = std::move(bones);
  return true;
}

void AnimationSet::build_action_index() {
  if (state != NOT_LOADED || actions.empty()) return;
  action_index.resize(actions.size());
  for (std::size_t i = 0; i < actions.size(); ++i) action_index[i] = static_cast<std::int32_t>(i);
  // Sorts numbers, not the actions, so an action's number stays its place in the file; equal names
  // keep their file order.
  std::stable_sort(action_index.begin(), action_index.end(), [this](std::int32_t a, std::int32_t b) {
    return compare_ignore_case(actions[static_cast<std::size_t>(a)].name,
                               actions[static_cast<std::size_t>(b)].name) < 0;
  });
}

// Gives the action's number from 1, or 0 for an unknown or null name or an empty index. The loop
// does not test for equality, so both ends are compared after it: for walk among idle, run and
// walk it stops at lo 1 and hi 2, and hi matches.
std::int32_t AnimationSet::find_action_index(const char* wanted) const {
  const auto n = static_cast<std::int32_t>(action_index.size());
  if (n == 0 || !wanted) return 0;
  auto name_at = [this](std::int32_t i) {
    return actions[static_cast<std::size_t>(action_index[static_cast<std::size_t>(i)])].name;
  };
  if (compare_ignore_case(wanted, name_at(0)) < 0 || compare_ignore_case(wanted, name_at(n - 1)) > 0)
    return 0;
  std::int32_t lo = 0, hi = n - 1;
  while (hi - lo > 1) {
    const std::int32_t mid = (lo + hi) / 2;
    if (compare_ignore_case(wanted, name_at(mid)) < 0)
      hi = mid;
    else
      lo = mid;
  }
  if (compare_ignore_case(wanted, name_at(lo)) == 0) return action_index[static_cast<std::size_t>(lo)] + 1;
  if (compare_ignore_case(wanted, name_at(hi)) == 0) return action_index[static_cast<std::size_t>(hi)] + 1;
  return 0;
}

std::int32_t AnimationSet::find_action(const char* wanted) const {
  const std::int32_t number = find_action_index(wanted);
  if (number == 0)
    error_reporter.fatal("Cannot find a action for ACTION_ID: %s in %s!", wanted ? wanted : "", name.c_str());
  return number;
}

namespace {

// The key a blend from the captured pose runs to: the action's own pose at
// the end of the blend time, or near its end for an action no longer than that.
const AnimationKey* blend_target(const AnimationTrack& track, const AnimationAction& action,
                                 float blend_time) {
  // An action from 1000 to 3000 with a blend time of 400 is sampled at 1400; between keys at 1300
  // and 1500 the later one is taken. For a short action the later key needs a fraction of at least
  // a quarter. An empty track gives null.
  if (action.duration() > blend_time) {
    const KeySample s = track.sample(action.start + blend_time);
    return s.second && s.fraction > 0.0f ? s.second : s.first;
  }
  const KeySample s = track.sample(action.end);
  return s.second && s.fraction >= 0.25f ? s.second : s.first;
}

}  // namespace

void AnimationSet::sample(Plane& plane, std::int32_t number, float time, bool loop,
                          const std::int32_t* bone_map, std::span<const AnimationKey> blend_keys,
                          float blend_time) const {
  if (number < 1 || number > static_cast<std::int32_t>(actions.size())) return;
  const AnimationAction& action = actions[static_cast<std::size_t>(number - 1)];
  const float start = action.start, end = action.end, length = end - start;
  bool in_window = true;
  float t;
  if (loop) {
    // Blending belongs to the first round alone: with length 1000, time 2300 falls at start + 300,
    // where the captured pose would otherwise be mixed in again.
    in_window = time < length;
    // A zero-length action has one pose; fmod by 0 would give no number at all.
    t = length > 0.0f ? start + std::fmod(time, length) : start;
  } else {
    // Holds the first pose before the action and the last one after it; max keeps the bounds in
    // the order clamp requires.
    t = std::clamp(start + time, start, std::max(start, end));
  }
  const auto tracks_used =
      std::min<std::size_t>(tracks.size(), static_cast<std::size_t>(std::max(track_count, 0)));
  for (std::size_t i = 0; i < tracks_used; ++i) {
    const std::int32_t b = bone_map ? bone_map[i] : static_cast<std::int32_t>(i);
    if (b < 0 || b >= plane.bone_count) continue;
    KeySample s = tracks[i].sample(t);
    AnimationKey from;
    bool blended = false;
    if (in_window && static_cast<std::size_t>(b) < blend_keys.size()) {
      const AnimationKey* m = blend_target(tracks[i], action, blend_time);
      if (m && t < m->time) {
        from = blend_keys[static_cast<std::size_t>(b)];
        // The captured pose takes the action's start as its time: with start 1000 and the target
        // key at 1500, t 1100 is a fifth of the way.
        from.time = start;
        const float span = m->time - start;
        s = KeySample{&from, m, span > 0.0f ? (t - start) / span : 0.0f};
        // s.first now points to from and not into the track's keys, so the subtraction that finds
        // the arc's index must be skipped.
        blended = true;
      }
    }
    Transform* bone = plane.get_bone(b);
    // Between two keys of the track the arc was taken once beforehand.
    const SlerpArc* arc =
        s.second && !blended ? tracks[i].arc_after(static_cast<std::size_t>(s.first - tracks[i].keys.data()))
                             : nullptr;
    if (arc)
      AnimationKey::lerp(*s.first, *s.second, s.fraction, *arc).to_matrix(bone->local);
    else if (s.second)
      AnimationKey::lerp(*s.first, *s.second, s.fraction).to_matrix(bone->local);
    else if (s.first)
      s.first->to_matrix(bone->local);
    else
      continue;
    bone->invalidate();
  }
}

void AnimationSet::prepare_arcs() {
  for (AnimationTrack& track : tracks) track.prepare_arcs();
}

void AnimationSet::convert_keys(std::int32_t bone, std::int32_t parent) {
  // The parent's keys are still in model space: parents are converted after
  // their children (see make_keys_local).
  const std::vector<AnimationKey>& p = tracks[static_cast<std::size_t>(parent)].keys;
  if (p.empty()) return;
  std::size_t lower = 0, upper = p.size() > 1 ? 1 : 0;
  // Keys ascend in time, so the pair of parent keys only moves forward. A key at 50 between parent
  // keys at 0 and 100 gives f 0.5; past the last parent key f exceeds 1 and that key is held, and
  // before the first f is negative and the first is held.
  for (AnimationKey& k : tracks[static_cast<std::size_t>(bone)].keys) {
    while (upper + 1 < p.size() && p[upper].time < k.time) ++lower, ++upper;
    const float span = p[upper].time - p[lower].time;
    const float f = span > 0.0f ? (k.time - p[lower].time) / span : 0.0f;
    const AnimationKey at = f <= 0.001f  ? p[lower]
                            : f < 0.999f ? AnimationKey::lerp(p[lower], p[upper], f)
                                         : p[upper];
    Matrix parent_matrix, key_matrix, local;
    at.to_matrix(parent_matrix);
    matrix_inverse(parent_matrix);
    k.to_matrix(key_matrix);
    // With row vectors a model-space key is local times parent, so local is the key times the
    // parent's inverse. Without rotation, a bone at x 15 under a parent at x 10 gets 5.
    matrix_multiply(local, key_matrix, parent_matrix);
    k = AnimationKey::from_matrix(k.time, local);
  }
}

bool AnimationSet::make_keys_local() {
  if (keys_local != 0) return true;
  if (skeleton) {
    // Post-order over the tree: a bone is converted only after all its
    // descendants, while its own keys are still in model space. An explicit
    // stack keeps a deep chain of bones off the call stack.
    const std::int32_t bones = std::min(skeleton->bone_count(), static_cast<std::int32_t>(tracks.size()));
    std::vector<std::pair<std::int32_t, bool>> stack;
    for (std::int32_t c = skeleton->first_child(ROOT_BONE); c != NO_BONE; c = skeleton->next_sibling(c))
      stack.emplace_back(c, false);
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
      auto [b, expanded] = stack.back();
      stack.pop_back();
      if (!expanded) {
        // Goes back under its children, to be converted when popped again. For A with a child B, B
        // is converted against A's untouched keys first, and A after it.
        stack.emplace_back(b, true);
        std::vector<std::int32_t> children;
        for (std::int32_t c = skeleton->first_child(b); c != NO_BONE; c = skeleton->next_sibling(c))
          children.push_back(c);
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(*it, false);
        continue;
      }
      const std::int32_t p = skeleton->parent(b);
      if (p != ROOT_BONE && b < bones && p >= 0 && p < bones) convert_keys(b, p);
    }
  }
  keys_local = 1;
  return true;
}
