#pragma once
// Body plans: the readable description of an animal or a person the kit
// builds skinned models, skeletons, animations and textures from. A plan is
// a text file of one statement a line ('#' starts a comment); lengths are
// in metres, x to the right, y forward, z up; the left side is mirrored.
//
//   form quadruped|biped|reptile|bird|penguin|hopper   how the body moves
//   group NAME               the animation group it plays (ANIMGRP.RES); a tagged
//                            group (female: group NAME) gives those models their own
//   folder ANIMAL|HUMAN      the folder below MODEL\ and TEXTURE\ (the folder's name)
//   like FILE                start from another plan of the folder; later lines replace
//   animation NAME           this plan makes ANIM\NAME.AM2/.AM3/.AMT (not inherited)
//   joint NAME X Y Z         pelvis chest neck head shoulder elbow wrist hip
//                            knee ankle tail tail1 (limb joints give the right side)
//   paint NAME TEX RRGGBB [belly RRGGBB] [PATTERN RRGGBB SCALE]
//                            a colour band of texture TEX (main, head or body);
//                            patterns: stripes spots rosettes reticulate
//                            plates speckle none
//   capsule NAME BONE P1 P2 R1 R2 PAINT [flat F]   a tapered cylinder with round ends
//   ellipsoid NAME BONE C RX RY RZ PAINT           an ellipsoid centred at C
//   rare NAME                an extra texture NAME made with the tag NAME (not inherited)
//   person NAME TAG...       a person model made with these tags (not inherited)
//   bodies N                 body textures per person model (NAME_body1..N)
//   head NAME TAG...         an extra head texture NAME made with these tags (not inherited)
//   size F                   the whole body F times as large (babies)
//   TAG: STATEMENT           the statement only for models made with TAG
//                            (baby, male, female, kid, senior, body2, ...)
// BONE is pelvis chest neck head arm forearm hand thigh calf foot tail tail1;
// shapes on limb bones are made for both sides. A point is a joint name,
// JOINT@DX,DY,DZ or X,Y,Z. A shape or paint of a name seen before replaces it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace datakit {

// World units per metre of a plan (a map cell is 32 units).
constexpr float UNITS_PER_METRE = 27.0f;

// The bones every body has, in track order: 12 kinds, limbs on both sides.
constexpr int BODY_BONES = 18;
enum BodyBone : int {
  B_PELVIS, B_CHEST, B_NECK, B_HEAD,
  B_L_ARM, B_L_FOREARM, B_L_HAND, B_R_ARM, B_R_FOREARM, B_R_HAND,
  B_L_THIGH, B_L_CALF, B_L_FOOT, B_R_THIGH, B_R_CALF, B_R_FOOT,
  B_TAIL, B_TAIL1
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

struct BodyPaint {
  std::string texture = "main";
  std::uint32_t base = 0x808080;
  std::uint32_t belly = 0;
  bool has_belly = false;
  std::string pattern = "none";
  std::uint32_t pattern_colour = 0;
  float pattern_scale = 1.0f;
};

struct BodyPoint {
  std::string joint;  // empty: an absolute point
  Vec3 offset;
};

struct BodyShape {
  bool capsule = true;
  std::string bone;  // a bone kind; limb kinds are mirrored
  BodyPoint a, b;    // capsule ends, or the ellipsoid's centre in a
  float r1 = 0, r2 = 0;
  Vec3 radii;
  std::string paint;
  float flat = 1.0f;  // capsule cross-section width factor along x
};

struct BodyPerson {
  std::string name;
  std::set<std::string> tags;
};

struct BodyPlan {
  std::string name;  // the file name without extension
  std::string form = "quadruped";
  std::string group;
  std::string folder = "ANIMAL";
  std::string animation;
  std::map<std::string, Vec3> joints;
  std::map<std::string, BodyPaint> paints;
  std::vector<std::string> paint_order;  // band order in the textures
  std::vector<std::pair<std::string, BodyShape>> shapes;
  std::vector<std::string> rares;
  std::vector<BodyPerson> persons;
  std::vector<BodyPerson> heads;  // extra head textures, by name and tags
  int bodies = 1;
  float size = 1.0f;  // applied by read_body_plan to every joint, point and radius
  bool has_male = false;  // some statement is for "male" only

  Vec3 joint(const std::string& name) const;
  Vec3 point(const BodyPoint& p) const;
  // The model-space position of each bone's joint (left limbs mirrored).
  std::array<Vec3, BODY_BONES> bone_joints() const;
};

// Reads the plan at `path` for a model made with `tags`; throws KitError.
BodyPlan read_body_plan(const std::filesystem::path& path, const std::set<std::string>& tags = {});

// The skeleton's bone names and parents, in track order.
const char* body_bone_name(int bone);
int body_bone_parent(int bone);
// The bone of a shape's kind on one side (0 right, 1 left); -1 for an unknown kind.
int body_bone_of(const std::string& kind, int side);
bool body_bone_is_limb(const std::string& kind);

}  // namespace datakit
