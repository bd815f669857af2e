/*
 * Turns a plan's text into a BodyPlan and answers which bone a shape or joint belongs to.
 * read_body_plan hands the file to PlanReader, which applies the lines in order and reads "like"
 * files in place, all into one shared plan, so a later line overrides an earlier one. Joints,
 * paints and shape points are checked only once every line is in, since a line may name things
 * given further down. The bone lookups read one fixed table, whose order must stay that of the
 * BodyBone enum.
 */
#include "tools/datakit/lib/body_plan.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

// parent is an index into the same table, -1 for the root, and a parent stands before its
// children. kind is the word a shape line uses, the same for both sides; joint is the plan joint
// where the bone starts, so a "forearm" begins at the "elbow".
struct BoneInfo {
  const char* name;
  int parent;
  const char* kind;
  const char* joint;
};
// Left limbs first: the left side is x < 0 (the body faces +y, z up).
constexpr BoneInfo BONES[BODY_BONES] = {
    {"Bip01", -1, "pelvis", "pelvis"},
    {"Bip01 Spine1", 0, "chest", "chest"},
    {"Bip01 Neck", 1, "neck", "neck"},
    {"Bip01 Head", 2, "head", "head"},
    {"Bip01 L UpperArm", 1, "arm", "shoulder"},
    {"Bip01 L Forearm", 4, "forearm", "elbow"},
    {"Bip01 L Hand", 5, "hand", "wrist"},
    {"Bip01 R UpperArm", 1, "arm", "shoulder"},
    {"Bip01 R Forearm", 7, "forearm", "elbow"},
    {"Bip01 R Hand", 8, "hand", "wrist"},
    {"Bip01 L Thigh", 0, "thigh", "hip"},
    {"Bip01 L Calf", 10, "calf", "knee"},
    {"Bip01 L Foot", 11, "foot", "ankle"},
    {"Bip01 R Thigh", 0, "thigh", "hip"},
    {"Bip01 R Calf", 13, "calf", "knee"},
    {"Bip01 R Foot", 14, "foot", "ankle"},
    {"Bip01 Tail", 0, "tail", "tail"},
    {"Bip01 Tail1", 16, "tail1", "tail1"},
};

// Relies on each left limb being consecutive in BodyBone: true for 4 to 6 and 10 to 12, false for
// the right side and the centre bones.
bool left_bone(int b) { return (b >= B_L_ARM && b <= B_L_HAND) || (b >= B_L_THIGH && b <= B_L_FOOT); }

[[noreturn]] void fail(const std::filesystem::path& path, int line, const std::string& why) {
  throw KitError(path.filename().string() + " line " + std::to_string(line) + ": " + why);
}

// The whole word must be used up, so "1.5m" fails, and so does the empty word that triple passes
// on for a gap such as "1,,2".
float number(const std::string& s, const std::filesystem::path& path, int line) {
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end == s.c_str() || *end) fail(path, line, "\"" + s + "\" is not a number");
  return v;
}

// The length test insists on all six digits and *end catches a character that is not hexadecimal:
// "FF8000" gives 0xFF8000, "F80" is refused.
std::uint32_t colour(const std::string& s, const std::filesystem::path& path, int line) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(s.c_str(), &end, 16);
  if (s.size() != 6 || *end) fail(path, line, "\"" + s + "\" is not RRGGBB");
  return static_cast<std::uint32_t>(v);
}

Vec3 triple(const std::string& s, const std::filesystem::path& path, int line) {
  std::vector<float> v;
  std::istringstream in(s);
  for (std::string part; std::getline(in, part, ',');) v.push_back(number(part, path, line));
  if (v.size() != 3) fail(path, line, "\"" + s + "\" is not X,Y,Z");
  return {v[0], v[1], v[2]};
}

// The '@' is looked for first because JOINT@DX,DY,DZ holds commas too. "knee@0,0.1,0" gives the
// joint knee and an offset, "knee" alone a zero offset. Whether the joint exists is left to
// read_body_plan, as its line may still follow.
BodyPoint point(const std::string& s, const std::filesystem::path& path, int line) {
  BodyPoint p;
  const auto at = s.find('@');
  if (at != std::string::npos) {
    p.joint = s.substr(0, at);
    p.offset = triple(s.substr(at + 1), path, line);
  } else if (s.find(',') != std::string::npos) {
    p.offset = triple(s, path, line);
  } else {
    p.joint = s;
  }
  return p;
}

class PlanReader {
 public:
  PlanReader(BodyPlan& plan, const std::set<std::string>& tags) : plan_(plan), tags_(tags) {}

  // own is true for the plan asked for and false for files reached through "like", which keeps
  // their animation, rare, person and head lines out of the result.
  void read(const std::filesystem::path& path, bool own, int depth) {
    // The plan itself is depth 0, so four nested levels are allowed; the limit also stops a plan
    // that includes itself.
    if (depth > 4) throw KitError(path.filename().string() + ": \"like\" nests too deep");
    std::ifstream in(path);
    if (!in) throw KitError("cannot read body plan " + path.string());
    int line = 0;
    for (std::string text; std::getline(in, text);) {
      ++line;
      // Without a '#', find gives npos and the whole line is kept. Colours must be written without
      // a '#', or the rest of the line would be cut.
      std::istringstream words(text.substr(0, text.find('#')));
      std::vector<std::string> w;
      for (std::string word; words >> word;) w.push_back(word);
      if (w.empty()) continue;
      if (w[0].back() == ':') {
        const std::string tag = w[0].substr(0, w[0].size() - 1);
        // Noted before the tag filter, so a plan read without the tag "male" still reports that it
        // has male lines.
        if (tag == "male") plan_.has_male = true;
        if (!tags_.count(tag)) continue;
        // Just one tag is taken off; a second one would reach statement() as an unknown word.
        w.erase(w.begin());
        if (w.empty()) fail(path, line, "statement missing after " + tag + ":");
      }
      statement(w, path, line, own, depth);
    }
  }

 private:
  void need(const std::vector<std::string>& w, std::size_t n, const std::filesystem::path& path, int line,
            const char* usage) {
    // n counts the statement word itself; surplus words are not refused here.
    if (w.size() < n) fail(path, line, std::string("usage: ") + usage);
  }

  void statement(const std::vector<std::string>& w, const std::filesystem::path& path, int line, bool own,
                 int depth) {
    const std::string& k = w[0];
    if (k == "like") {
      need(w, 2, path, line, "like FILE");
      // Read at this point with the same tags: its lines replace those above this one and give way
      // to those below.
      read(path.parent_path() / (w[1] + ".txt"), false, depth + 1);
    } else if (k == "form") {
      need(w, 2, path, line, "form NAME");
      plan_.form = w[1];
    } else if (k == "group") {
      need(w, 2, path, line, "group NAME");
      plan_.group = w[1];
    } else if (k == "folder") {
      need(w, 2, path, line, "folder NAME");
      plan_.folder = w[1];
    } else if (k == "animation") {
      need(w, 2, path, line, "animation NAME");
      if (own) plan_.animation = w[1];
    } else if (k == "joint") {
      need(w, 5, path, line, "joint NAME X Y Z");
      plan_.joints[w[1]] = {number(w[2], path, line), number(w[3], path, line), number(w[4], path, line)};
    } else if (k == "paint") {
      paint(w, path, line);
    } else if (k == "capsule" || k == "ellipsoid") {
      shape(w, path, line);
    } else if (k == "rare") {
      need(w, 2, path, line, "rare NAME");
      if (own) plan_.rares.push_back(w[1]);
    } else if (k == "person") {
      need(w, 2, path, line, "person NAME TAG...");
      if (own) plan_.persons.push_back({w[1], {w.begin() + 2, w.end()}});
    } else if (k == "head") {
      need(w, 2, path, line, "head NAME TAG...");
      if (own) plan_.heads.push_back({w[1], {w.begin() + 2, w.end()}});
    } else if (k == "size") {
      need(w, 2, path, line, "size F");
      plan_.size = number(w[1], path, line);
      // The negated range also refuses a NaN, which strtof accepts as a number.
      if (!(plan_.size >= 0.1f && plan_.size <= 10.0f)) fail(path, line, "a size is 0.1 to 10");
    } else if (k == "bodies") {
      need(w, 2, path, line, "bodies N");
      // The fraction is dropped before the clamp: 2.7 gives 2, 0 gives 1 and 9 gives 5.
      plan_.bodies = std::clamp(static_cast<int>(number(w[1], path, line)), 1, 5);
    } else {
      fail(path, line, "unknown statement \"" + k + "\"");
    }
  }

  void paint(const std::vector<std::string>& w, const std::filesystem::path& path, int line) {
    need(w, 4, path, line, "paint NAME TEX RRGGBB [belly RRGGBB] [PATTERN RRGGBB SCALE]");
    // Starts from the defaults, so a paint that replaces an earlier one keeps nothing of it, not
    // even its belly.
    BodyPaint p;
    p.texture = w[2];
    if (p.texture != "main" && p.texture != "head" && p.texture != "body")
      fail(path, line, "texture must be main, head or body");
    p.base = colour(w[3], path, line);
    // A belly takes two words and a pattern three: in "paint skin main 806040 belly C0B090 stripes
    // 302010 4" i goes 4, 6, 9 and the loop ends.
    for (std::size_t i = 4; i < w.size();) {
      if (w[i] == "belly" && i + 1 < w.size()) {
        p.has_belly = true;
        p.belly = colour(w[i + 1], path, line);
        i += 2;
      } else if (i + 2 < w.size()) {
        p.pattern = w[i];
        p.pattern_colour = colour(w[i + 1], path, line);
        p.pattern_scale = number(w[i + 2], path, line);
        i += 3;
      } else {
        fail(path, line, "a pattern needs a colour and a scale");
      }
    }
    static const std::set<std::string> patterns = {"none",  "stripes",  "spots", "rosettes",
                                                   "reticulate", "plates", "speckle"};
    if (!patterns.count(p.pattern)) fail(path, line, "unknown pattern \"" + p.pattern + "\"");
    // A paint given again keeps its first place, so overriding it does not move the bands.
    if (!plan_.paints.count(w[1])) plan_.paint_order.push_back(w[1]);
    plan_.paints[w[1]] = p;
  }

  void shape(const std::vector<std::string>& w, const std::filesystem::path& path, int line) {
    BodyShape s;
    s.capsule = w[0] == "capsule";
    if (s.capsule) {
      need(w, 8, path, line, "capsule NAME BONE P1 P2 R1 R2 PAINT [flat F]");
      s.a = point(w[3], path, line);
      s.b = point(w[4], path, line);
      s.r1 = number(w[5], path, line);
      s.r2 = number(w[6], path, line);
      s.paint = w[7];
      if (w.size() >= 10 && w[8] == "flat") s.flat = number(w[9], path, line);
    } else {
      need(w, 8, path, line, "ellipsoid NAME BONE C RX RY RZ PAINT");
      s.a = point(w[3], path, line);
      s.radii = {number(w[4], path, line), number(w[5], path, line), number(w[6], path, line)};
      s.paint = w[7];
    }
    s.bone = w[2];
    // Side 0 is enough for the test, since a known kind gives a bone for either side.
    if (body_bone_of(s.bone, 0) < 0) fail(path, line, "unknown bone \"" + s.bone + "\"");
    // A shape given again is replaced where it stands, which keeps the order of shapes; only new
    // names are appended.
    for (auto& [name, old] : plan_.shapes)
      if (name == w[1]) {
        old = s;
        return;
      }
    plan_.shapes.emplace_back(w[1], s);
  }

  // Both are references, so the plan and the tag set must outlive the reader.
  BodyPlan& plan_;
  const std::set<std::string>& tags_;
};

}  // namespace

Vec3 BodyPlan::joint(const std::string& j) const {
  const auto it = joints.find(j);
  if (it == joints.end()) throw KitError(name + ": no joint \"" + j + "\"");
  return it->second;
}

Vec3 BodyPlan::point(const BodyPoint& p) const {
  if (p.joint.empty()) return p.offset;
  const Vec3 j = joint(p.joint);
  return {j.x + p.offset.x, j.y + p.offset.y, j.z + p.offset.z};
}

std::array<Vec3, BODY_BONES> BodyPlan::bone_joints() const {
  std::array<Vec3, BODY_BONES> out;
  for (int b = 0; b < BODY_BONES; ++b) {
    out[static_cast<std::size_t>(b)] = joint(BONES[b].joint);
    // Limb joints are given for the right side, so a hip at x 0.1 puts the left thigh at -0.1.
    if (left_bone(b)) out[static_cast<std::size_t>(b)].x = -out[static_cast<std::size_t>(b)].x;
  }
  return out;
}

namespace {

// The whole body made `size` times as large: joints, points and radii.
void scale_plan(BodyPlan& plan) {
  // Joints and offsets grow alike, so their sum does too: at 0.5, a joint at 0.4 with offset 0.2
  // goes from 0.6 to 0.3. flat is a ratio and stays as it is.
  const float k = plan.size;
  const auto scale = [k](Vec3& v) { v = {v.x * k, v.y * k, v.z * k}; };
  for (auto& [name, j] : plan.joints) scale(j);
  for (auto& [name, s] : plan.shapes) {
    scale(s.a.offset);
    scale(s.b.offset);
    scale(s.radii);
    s.r1 *= k;
    s.r2 *= k;
  }
}

}  // namespace

BodyPlan read_body_plan(const std::filesystem::path& path, const std::set<std::string>& tags) {
  BodyPlan plan;
  plan.name = path.stem().string();
  PlanReader(plan, tags).read(path, true, 0);
  for (const char* j : {"pelvis", "chest", "neck", "head", "shoulder", "elbow", "wrist", "hip", "knee", "ankle",
                        "tail", "tail1"})
    plan.joint(j);  // every joint is given
  // Done after all lines are read, so the last size given applies once to the whole body, wherever
  // it stands.
  if (plan.size != 1.0f) scale_plan(plan);
  // Reports a missing paint or joint here rather than when a model is built. An ellipsoid uses
  // only its point a.
  for (const auto& [name, s] : plan.shapes) {
    if (!plan.paints.count(s.paint)) throw KitError(plan.name + ": shape " + name + " has no paint " + s.paint);
    plan.point(s.a);
    if (s.capsule) plan.point(s.b);
  }
  return plan;
}

const char* body_bone_name(int bone) { return BONES[bone].name; }
int body_bone_parent(int bone) { return BONES[bone].parent; }

// The first bone of the kind is remembered in case no bone matches the side. "arm" gives 7 for
// side 0 and 4 for side 1; "head" has no left bone, so side 1 falls back to 3.
int body_bone_of(const std::string& kind, int side) {
  int found = -1;
  for (int b = 0; b < BODY_BONES; ++b)
    if (kind == BONES[b].kind) {
      if (found < 0) found = b;
      if (left_bone(b) == (side == 1)) return b;
    }
  return found;
}

// Asks for the left side: a centre kind falls back to a bone that is not left, and an unknown kind
// gives -1, so both answer false.
bool body_bone_is_limb(const std::string& kind) {
  const int b = body_bone_of(kind, 1);
  return b >= 0 && left_bone(b);
}

}  // namespace datakit
