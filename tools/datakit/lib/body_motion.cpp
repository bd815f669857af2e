/*
 * Turns a body plan into a skeleton and a timed list of keyframed actions. body_animation reduces
 * the plan to a few measurements, runs the pose function of an action over a phase from 0 to 1,
 * and chains the resulting local rotations down the bones into model-space matrices. The pose
 * helpers add to a shared Pose instead of setting it, so breathing, looking and limb moves can be
 * layered, provided the pose starts from zero. Bone numbers tie everything together: they index
 * the pose, the tracks and the skeleton, and a parent must have a lower number than its children.
 */
#include "tools/datakit/lib/body_motion.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/math/matrix_ops.h"
#include "platform/math/rotation.h"
#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

constexpr float PI = 3.14159265f;
constexpr float TAU = 2 * PI;
// A target rather than an exact spacing: body_animation rounds the number of steps and spreads
// them evenly. An action of 1120 ms gets 11 steps of about 101.8 ms.
constexpr float KEY_STEP = 100.0f;  // ms between keys
constexpr float ACTION_GAP = 100.0f;  // ms between actions, so key times stay distinct

// Local rotations (x pitch, y roll, z yaw; radians) of every bone and the
// root's shift (metres) from the rest pose.
struct Pose {
  // Indexed by the B_ constants. All zeros is the rest pose, because local_matrix then leaves just
  // the offset between joints.
  Vec3 rot[BODY_BONES];
  // Applied to the bone without a parent; the others follow through their parent's matrix.
  Vec3 shift;
};

// The measurements the pose functions scale by, in metres and radians, so that one set of formulas
// fits bodies of different sizes. body_of fills them in.
struct Body {
  std::string form;
  bool person = false;
  float hip = 1;     // hip height
  float neck_reach = 1;  // neck joint to head joint
  float neck_rise = 0;   // angle of the neck above the horizontal
  float neck_height = 1;
  // Reptiles count as quadrupeds for sitting and lowering the head, but walk has a gait of their
  // own and must test for them before it asks this.
  bool quadruped() const { return form == "quadruped" || form == "reptile"; }
};

// Eases in and out with no speed at either end: 0.25 gives 0.156, 0.5 gives 0.5. The clamp lets
// callers pass values outside 0 to 1, which the throw in gesture relies on.
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
// A sine counted in whole cycles. Multiplying p by a whole number keeps a loop closed, since p = 0
// and p = 1 then give the same value; an offset of 0.25 starts it at its peak.
float wave(float p, float offset = 0) { return std::sin(TAU * (p + offset)); }

// A positive angle swings a hanging limb forward and raises a neck or head that points forward,
// hence the minus signs wherever something bends down.
void pitch(Pose& P, int b, float a) { P.rot[b].x += a; }
void legs_both(Pose& P, int left, int right, float a) {
  P.rot[left].x += a;
  P.rot[right].x += a;
}

// Starts and ends on the same pose, so it can loop and can lie under other moves. The second tail
// bone runs 0.15 of a cycle ahead of the first, which makes the tail curl instead of swinging
// stiffly.
void breathe(const Body& B, Pose& P, float p) {
  P.shift.z += 0.006f * B.hip * wave(p);
  pitch(P, B_CHEST, 0.02f * wave(p));
  P.rot[B_TAIL].z += 0.25f * wave(p);
  P.rot[B_TAIL1].z += 0.3f * wave(p, 0.15f);
}

// Shares the turn between neck and head, half and half sideways and 60 to 40 downwards, so the
// shares add up to the angle asked for. A negative `down` looks up.
void look(Pose& P, float yaw, float down) {
  P.rot[B_NECK].z += yaw * 0.5f;
  P.rot[B_HEAD].z += yaw * 0.5f;
  pitch(P, B_NECK, -down * 0.6f);
  pitch(P, B_HEAD, -down * 0.4f);
}

// One stride per cycle; `amp` scales the swing.
void walk(const Body& B, Pose& P, float p, float amp) {
  // Cutting off the negative half of the sine gives a leap in the first half of the cycle and a
  // stay on the ground in the second. At p = 0.25 the body is highest, a quarter of the hip height
  // up at full amplitude.
  if (B.form == "hopper") {
    const float up = std::max(0.0f, wave(p));
    P.shift.z += 0.25f * B.hip * up * amp;
    P.shift.y += 0.0f;
    legs_both(P, B_L_THIGH, B_R_THIGH, -0.5f * amp * wave(p, 0.25f));
    legs_both(P, B_L_CALF, B_R_CALF, 0.6f * amp * up);
    legs_both(P, B_L_ARM, B_R_ARM, 0.3f * amp * up);
    pitch(P, B_TAIL, 0.3f * amp * wave(p, 0.25f));
    pitch(P, B_CHEST, -0.1f * amp * up);
    return;
  }
  if (B.form == "reptile") {
    const float offs[4] = {0.0f, 0.5f, 0.5f, 0.0f};  // left front with right hind
    const int upper[4] = {B_L_ARM, B_R_ARM, B_L_THIGH, B_R_THIGH};
    const int lower[4] = {B_L_FOREARM, B_R_FOREARM, B_L_CALF, B_R_CALF};
    for (int i = 0; i < 4; ++i) {
      // Within a pair the mirrored side and the half-cycle offset cancel: both front legs get the
      // same yaw angle, which carries one forward and the other back. The hind pair gets the
      // opposite angle.
      const float side = (i % 2 == 0) ? 1.0f : -1.0f;  // left legs yaw the other way
      P.rot[upper[i]].z += side * 0.5f * amp * wave(p, offs[i]);
      P.rot[upper[i]].y += side * 0.35f * amp * std::max(0.0f, wave(p, offs[i] + 0.25f));
      pitch(P, lower[i], -0.3f * amp * std::max(0.0f, wave(p, offs[i] + 0.25f)));
    }
    // Pelvis and chest turn in opposite directions, so the trunk bends from side to side with the
    // legs, and the tail carries the bend on.
    P.rot[B_PELVIS].z += 0.12f * amp * wave(p);
    P.rot[B_CHEST].z -= 0.2f * amp * wave(p);
    P.rot[B_TAIL].z -= 0.3f * amp * wave(p);
    P.rot[B_TAIL1].z -= 0.3f * amp * wave(p, 0.1f);
    return;
  }
  if (B.quadruped()) {
    // A lateral walk: left hind, left front, right hind, right front.
    const float offs[4] = {0.25f, 0.75f, 0.0f, 0.5f};
    const int upper[4] = {B_L_ARM, B_R_ARM, B_L_THIGH, B_R_THIGH};
    const int lower[4] = {B_L_FOREARM, B_R_FOREARM, B_L_CALF, B_R_CALF};
    for (int i = 0; i < 4; ++i) {
      pitch(P, upper[i], 0.38f * amp * wave(p, offs[i]));
      // A quarter cycle ahead of the leg's own wave, so it is positive exactly while the upper leg
      // is swinging forward. The lower leg folds during that half and stays straight while the
      // foot pushes back.
      const float lift = std::max(0.0f, wave(p, offs[i] + 0.25f));
      // The first two entries are front legs, whose lower part folds backwards; the hind ones fold
      // the other way, hence the change of sign.
      pitch(P, lower[i], (i < 2 ? -0.7f : 0.6f) * amp * lift);
    }
    // Twice the stride's frequency: the body bobs twice per cycle, once for each half of the
    // stride.
    P.shift.z += 0.02f * B.hip * amp * std::cos(2 * TAU * p);
    pitch(P, B_NECK, 0.05f * amp * std::cos(2 * TAU * p));
    P.rot[B_TAIL].z += 0.2f * amp * wave(p);
    return;
  }
  // Two legs: thighs alternate, knees bend while a leg swings, arms counter.
  const float waddle = B.form == "penguin" ? 1.0f : 0.0f;
  // The remaining forms share this gait. Penguins take shorter steps and roll at the pelvis
  // instead; birds keep the arm bones still and nod with the neck.
  const float swing = (B.form == "penguin" ? 0.25f : 0.45f) * amp;
  for (int side = 0; side < 2; ++side) {
    const float off = side * 0.5f;
    const int thigh = side ? B_R_THIGH : B_L_THIGH, calf = side ? B_R_CALF : B_L_CALF;
    const int foot = side ? B_R_FOOT : B_L_FOOT, arm = side ? B_R_ARM : B_L_ARM;
    pitch(P, thigh, swing * wave(p, off));
    pitch(P, calf, -0.8f * amp * std::max(0.0f, wave(p, off + 0.25f)));
    pitch(P, foot, 0.2f * amp * std::max(0.0f, wave(p, off + 0.25f)));
    // The minus sign sets the arm against the thigh of the same side.
    pitch(P, arm, -(B.form == "bird" ? 0.0f : 0.35f) * amp * wave(p, off));
  }
  P.shift.z += 0.02f * B.hip * amp * std::cos(2 * TAU * p);
  P.rot[B_PELVIS].y += waddle * 0.15f * amp * wave(p);
  P.rot[B_CHEST].z += 0.06f * amp * wave(p);
  if (B.form == "bird") pitch(P, B_NECK, 0.15f * amp * std::cos(2 * TAU * p));
}

// 0 standing, 1 lying on the belly.
void lie(const Body& B, Pose& P, float t) {
  // Eased here, so callers pass plain linear progress; easing it beforehand would apply the curve
  // twice.
  t = smooth(t);
  if (B.person || B.form == "bird" || B.form == "penguin" || B.form == "hopper") {
    // Kneel, then lie forward.
    P.shift.z -= t * B.hip * 0.75f;
    legs_both(P, B_L_THIGH, B_R_THIGH, 1.3f * t);
    legs_both(P, B_L_CALF, B_R_CALF, -2.2f * t);
    // A person's pelvis tips forward by the same 1.3 that the thighs turn back up, so the trunk
    // goes down while the thighs keep their direction. Other forms tip much less.
    pitch(P, B_PELVIS, -(B.person ? 1.3f : 0.4f) * t);
    legs_both(P, B_L_ARM, B_R_ARM, 0.8f * t);
    return;
  }
  // The body sinks by a share of its hip height while the legs fold under it: upper and lower
  // parts turn in opposite directions, front and hind legs mirrored. The drop and the angles
  // belong together; changing one alone lifts the feet or sinks them into the ground.
  P.shift.z -= t * B.hip * (B.form == "reptile" ? 0.5f : 0.62f);
  legs_both(P, B_L_ARM, B_R_ARM, 1.1f * t);
  legs_both(P, B_L_FOREARM, B_R_FOREARM, -2.0f * t);
  legs_both(P, B_L_THIGH, B_R_THIGH, -1.1f * t);
  legs_both(P, B_L_CALF, B_R_CALF, 2.0f * t);
}

// 0 standing, 1 sitting.
void sit(const Body& B, Pose& P, float t) {
  t = smooth(t);
  if (B.quadruped()) {
    // Raising the trunk by 0.55 is matched by turning the front legs back by 0.55, so they stay
    // upright while the hind legs fold.
    pitch(P, B_PELVIS, 0.55f * t);
    P.shift.z -= t * B.hip * 0.4f;
    legs_both(P, B_L_THIGH, B_R_THIGH, 0.9f * t);
    legs_both(P, B_L_CALF, B_R_CALF, -1.8f * t);
    legs_both(P, B_L_ARM, B_R_ARM, -0.55f * t);
    pitch(P, B_NECK, -0.4f * t);
    return;
  }
  P.shift.z -= t * B.hip * 0.5f;
  // Thighs go forward by 1.5 and calves back by the same amount, so the shins still hang straight
  // down.
  legs_both(P, B_L_THIGH, B_R_THIGH, 1.5f * t);
  legs_both(P, B_L_CALF, B_R_CALF, -1.5f * t);
  legs_both(P, B_L_ARM, B_R_ARM, 0.3f * t);
  legs_both(P, B_L_FOREARM, B_R_FOREARM, 0.5f * t);
}

// Head to the ground (1) or half way (0.5) to eat or drink.
void head_down(const Body& B, Pose& P, float t, float low) {
  // `t` is the progress of the move and `low` its depth. A negative `low` aims above the horizon,
  // as the milk-drinking actions do.
  t = smooth(t);
  // People lift a hand to the mouth instead of bending down; `low` affects nothing but the tilt of
  // the head.
  if (B.person) {
    pitch(P, B_CHEST, -0.15f * t);
    pitch(P, B_R_ARM, 0.9f * t);
    pitch(P, B_R_FOREARM, 1.6f * t);
    pitch(P, B_HEAD, 0.2f * t * low);
    return;
  }
  // The neck turns down from its rise towards the ground, at most 60 degrees
  // below the horizon (the head bends the rest of the way).
  const float reach = std::clamp((B.neck_height - 0.12f) / std::max(0.1f, B.neck_reach * 1.6f), 0.0f, 0.87f);
  const float want = -std::asin(reach) * low;
  // Measured from the neck's rest angle. A neck already at or below the target stays where it is
  // instead of being raised to it.
  const float turn = std::max(0.0f, B.neck_rise - want);
  pitch(P, B_NECK, -turn * t);
  pitch(P, B_HEAD, -0.4f * t * low);
  // Spreading the legs lowers the shoulders, so the body comes down by a little as well.
  if (B.quadruped() && B.neck_reach > 0.8f * B.hip) {  // long necks spread the front legs
    P.rot[B_L_ARM].y -= 0.25f * t;
    P.rot[B_R_ARM].y += 0.25f * t;
    P.shift.z -= 0.08f * B.hip * t;
  }
}

using PoseFn = std::function<void(const Body&, Pose&, float)>;

// One row of the action table. `pose` gets the phase from 0 to 1, both ends included, and adds to
// a zeroed Pose; body_animation replaces `ms` for the walking and turning actions.
struct ActionDef {
  const char* name;
  float ms;
  PoseFn pose;
};

PoseFn stand() {
  return [](const Body& B, Pose& P, float p) { breathe(B, P, p); };
}
// Holds the end pose of lower() with the same `low`, and its waves are zero at both ends, so the
// down, loop and up actions join without a jump.
PoseFn chew(float low) {
  return [low](const Body& B, Pose& P, float p) {
    head_down(B, P, 1, low);
    pitch(P, B_HEAD, 0.12f * wave(2 * p));
    if (B.person) pitch(P, B_R_FOREARM, 0.2f * wave(2 * p));
  };
}
// The way up is the way down played backwards.
PoseFn lower(float low, bool up) {
  return [low, up](const Body& B, Pose& P, float p) { head_down(B, P, up ? 1 - p : p, low); };
}
// With both flags off the body stays down and breathes; `down` wins if both are set. `sleep` is
// how far the head droops, from 0 for awake to 1.
PoseFn lying(float sleep, bool down, bool up) {
  return [sleep, down, up](const Body& B, Pose& P, float p) {
    const float t = down ? p : up ? 1 - p : 1;
    lie(B, P, t);
    look(P, 0, sleep * 0.5f * smooth(t));
    if (!down && !up) P.shift.z += 0.01f * B.hip * wave(p);
  };
}
// Follows the same scheme as lying(); the glance around is left to the loop, where it starts and
// ends at zero.
PoseFn sitting(bool down, bool up) {
  return [down, up](const Body& B, Pose& P, float p) {
    sit(B, P, down ? p : up ? 1 - p : 1);
    if (!down && !up) look(P, 0.3f * wave(p), 0);
  };
}
PoseFn gesture(int kind) {
  // Arm and head moves of people and primates: 0 talk, 1 wave, 2 clap,
  // 3 photo, 4 reach forward, 5 bend to the ground, 6 sweep, 7 hammer,
  // 8 throw, 9 write, 10 point and look.
  return [kind](const Body& B, Pose& P, float p) {
    breathe(B, P, p);
    // Fades the gesture in over the first quarter and out over the last: p = 0.125 gives 0.5, and
    // 0.25 to 0.75 gives 1. Both ends are therefore the plain breathing pose.
    const float in = smooth(std::min(1.0f, 4 * std::min(p, 1 - p)));
    switch (kind) {
      case 0: pitch(P, B_R_ARM, 0.5f * in); pitch(P, B_R_FOREARM, 0.8f * in + 0.3f * wave(2 * p)); look(P, 0.2f * wave(p), 0); break;
      case 1: pitch(P, B_R_ARM, 2.6f * in); P.rot[B_R_FOREARM].y += 0.6f * in * wave(3 * p); break;
      case 2:
        legs_both(P, B_L_ARM, B_R_ARM, 1.2f * in);
        // The swing stays between 0 and 0.6, mirrored left and right, so the hands meet and part
        // four times per action.
        P.rot[B_L_ARM].z -= (0.3f + 0.3f * wave(4 * p)) * in;
        P.rot[B_R_ARM].z += (0.3f + 0.3f * wave(4 * p)) * in;
        break;
      case 3: legs_both(P, B_L_ARM, B_R_ARM, 1.3f * in); legs_both(P, B_L_FOREARM, B_R_FOREARM, 1.5f * in); break;
      case 4: pitch(P, B_R_ARM, 1.3f * in); pitch(P, B_R_FOREARM, 0.3f * in * (1 + wave(2 * p))); break;
      case 5:
        // Pelvis and thighs turn by opposite amounts, so the trunk bends while the legs stay
        // upright.
        pitch(P, B_PELVIS, -1.0f * in);
        legs_both(P, B_L_THIGH, B_R_THIGH, 1.0f * in);
        legs_both(P, B_L_ARM, B_R_ARM, 0.6f * in);
        break;
      case 6:
        pitch(P, B_CHEST, -0.3f * in);
        legs_both(P, B_L_ARM, B_R_ARM, 0.6f * in);
        P.rot[B_CHEST].z += 0.4f * in * wave(2 * p);
        break;
      case 7: pitch(P, B_CHEST, -0.4f * in); pitch(P, B_R_ARM, (1.2f + 0.6f * wave(3 * p)) * in); break;
      // The arm rises to 2.4 by the middle, then comes down: at p = 0.75 it is at 2.4 - 0.6 = 1.8.
      // The clamp in smooth keeps the second term at zero through the first half.
      case 8: pitch(P, B_R_ARM, (2.4f * smooth(p * 2) - 1.2f * smooth(p * 2 - 1)) * in); break;
      case 9: pitch(P, B_L_ARM, 1.0f * in); pitch(P, B_R_ARM, 0.9f * in); pitch(P, B_R_FOREARM, (1.2f + 0.1f * wave(6 * p)) * in); look(P, 0, 0.5f * in); break;
      // Kind 10, and any number without a case of its own.
      default: pitch(P, B_R_ARM, 1.5f * in); look(P, 0.5f * in, -0.2f * in); break;
    }
  };
}

// The order matters: body_animation lays the actions out in time as listed, so inserting one moves
// the start of those after it. Down, loop and up rows must use the same settings to join.
std::vector<ActionDef> actions_for(bool person) {
  std::vector<ActionDef> a = {
      {"IDLE", 2400, stand()},
      {"WAIT", 2400, [](const Body& B, Pose& P, float p) { breathe(B, P, p); look(P, 0.6f * wave(p), 0); }},
      {"WALK", 1000, [](const Body& B, Pose& P, float p) { walk(B, P, p, 1); }},
      {"TURN_LEFT", 1000, [](const Body& B, Pose& P, float p) { walk(B, P, p, 0.4f); look(P, 0.3f, 0); }},
      {"TURN_RIGHT", 1000, [](const Body& B, Pose& P, float p) { walk(B, P, p, 0.4f); look(P, -0.3f, 0); }},
      {"EAT_HEAD_DOWN", 600, lower(1, false)},
      {"EAT_EAT", 1200, chew(1)},
      {"EAT_HEAD_UP", 600, lower(1, true)},
      {"DRINK_HEAD_DOWN", 700, lower(1.1f, false)},
      {"DRINK_DRINK", 1200, chew(1.1f)},
      {"DRINK_HEAD_UP", 700, lower(1.1f, true)},
      {"SLEEP_DOWN", 1400, lying(1, true, false)},
      {"SLEEPING", 2400, lying(1, false, false)},
      {"SLEEP_UP", 1400, [](const Body& B, Pose& P, float p) { lie(B, P, 1 - p); look(P, 0, 0.5f * smooth(1 - p)); }},
      {"LIE_DOWN", 1200, lying(0, true, false)},
      {"LIE_IDLE", 2400, lying(0, false, false)},
      {"LIE_UP", 1200, lying(0, false, true)},
      {"IDLE_LIE", 2400, lying(0, false, false)},
      {"SIT_DOWN", 900, sitting(true, false)},
      {"SIT_LOOP", 2400, sitting(false, false)},
      {"SIT_UP", 900, sitting(false, true)},
      {"SIT_IDLE", 2400, sitting(false, false)},
      {"ATTACK", 900, [](const Body& B, Pose& P, float p) {
         // Rises from 0 to 1 and back, so the action leaves from and returns to the rest pose.
         // Other one-off moves below use the same curve.
         const float t = std::sin(PI * p);
         P.shift.y += 0.25f * B.hip * t;
         look(P, 0, 0.5f * t);
         legs_both(P, B_L_ARM, B_R_ARM, 0.6f * t);
       }},
      {"ATTACKED", 700, [](const Body& B, Pose& P, float p) {
         const float t = std::sin(PI * p);
         P.shift.y -= 0.12f * B.hip * t;
         pitch(P, B_PELVIS, 0.15f * t);
         look(P, 0.3f * t, -0.3f * t);
       }},
      {"DIE", 1500, [](const Body& B, Pose& P, float p) {
         // Unlike the curves that return, this one ends at its full value: the body stays on its
         // side, rolled by 1.45 radians or about 83 degrees.
         const float t = smooth(p);
         P.rot[B_PELVIS].y += 1.45f * t;
         P.shift.z -= (B.person ? 0.85f : 0.6f) * B.hip * t;
         look(P, 0, 0.4f * t);
       }},
      {"NEW_BORN", 1500, [](const Body& B, Pose& P, float p) { lie(B, P, 1 - p); }},
      {"PRE_MATE", 1000, [](const Body& B, Pose& P, float p) { breathe(B, P, p); look(P, 0.4f * std::sin(PI * p), 0); }},
      {"MATE", 1600, [](const Body& B, Pose& P, float p) {
         const float t = std::sin(PI * p);
         pitch(P, B_PELVIS, 0.5f * t);
         legs_both(P, B_L_ARM, B_R_ARM, 0.7f * t);
         P.shift.z += 0.1f * B.hip * t;
       }},
      {"SCRATCH", 1200, [](const Body&, Pose& P, float p) {
         const float t = std::sin(PI * p);
         pitch(P, B_R_THIGH, (0.6f + 0.2f * wave(4 * p)) * t);
         look(P, -0.6f * t, 0.2f * t);
       }},
      {"IDLE_SPECIAL", 2000, [](const Body& B, Pose& P, float p) { breathe(B, P, p); look(P, 0.8f * wave(p), -0.2f * std::sin(PI * p)); }},
      {"IDLE_YAWN", 1500, [](const Body& B, Pose& P, float p) { breathe(B, P, p); look(P, 0, -0.5f * std::sin(PI * p)); }},
      {"STRETCH_BODY", 1500, [](const Body& B, Pose& P, float p) {
         const float t = std::sin(PI * p);
         legs_both(P, B_L_ARM, B_R_ARM, 0.7f * t);
         P.shift.z -= 0.1f * B.hip * t;
         pitch(P, B_CHEST, -0.15f * t);
       }},
      {"DRINK_MILK_BEGIN", 600, lower(-0.4f, false)},
      {"DRINK_MILK_DRINK", 1200, chew(-0.4f)},
      {"DRINK_MILK_END", 600, lower(-0.4f, true)},
      {"FEED_CHILD_BEGIN", 600, stand()},
      {"FEED_CHILD_FEED", 1200, stand()},
      {"FEED_CHILD_END", 600, stand()},
  };
  if (person)
    // The staff panel's portrait: breathing, the head turning slowly and nodding.
    a.push_back({"BIG_HEAD_IDLE", 2000, [](const Body& B, Pose& P, float p) {
                   breathe(B, P, p);
                   look(P, 0.5f * wave(p), 0.2f * std::sin(2 * PI * p));
                 }});
  if (!person) {
    a.push_back({"ROLL", 1600, [](const Body& B, Pose& P, float p) {
                   // Down during the first third, up again during the last, with the roll at its
                   // widest halfway through.
                   lie(B, P, std::min(1.0f, 3 * std::min(p, 1 - p)));
                   P.rot[B_PELVIS].y += 2.2f * std::sin(PI * p);
                 }});
    a.push_back({"PLAY_FIGHT1", 1200, [](const Body&, Pose& P, float p) {
                   const float t = std::sin(PI * p);
                   pitch(P, B_PELVIS, 0.4f * t);
                   legs_both(P, B_L_ARM, B_R_ARM, 0.9f * t);
                   look(P, 0, 0.3f * t);
                 }});
    a.push_back({"PLAY_FIGHT2", 1200, [](const Body& B, Pose& P, float p) {
                   const float t = std::sin(PI * p);
                   P.shift.y += 0.2f * B.hip * t;
                   look(P, 0.5f * wave(p), 0.4f * t);
                 }});
    // Animals stop here; the gestures and bench actions below are for people.
    return a;
  }
  // Pairs an action name with a kind of gesture(), so several actions can share one movement.
  const std::pair<const char*, int> gestures[] = {
      {"TALK", 0}, {"SEE_ANIMAL", 10}, {"SEE_ANIMAL_WAVE_HAND", 1}, {"SEE_ANIMAL_CLAP_HAND", 2},
      {"SEE_ANIMAL_EXCITED", 1}, {"TAKE_PHOTO1", 3}, {"USE_SNACK_MACHINE", 4}, {"USE_VENDING_MACHINE", 4},
      {"USE_ATM", 4}, {"USE_RUBBISH_BIN", 4}, {"USE_ZOO_MAP", 3}, {"USE_EXHIBIT_SIGN", 10},
      {"PICK_UP_RUBBISH1", 5}, {"PICK_UP_RUBBISH2", 5}, {"SWEEP_WITH_BROOM1", 6}, {"CLEAN", 6},
      {"ADD_FOOD1", 8}, {"ADD_FOOD2", 8}, {"ADD_FOOD3", 5}, {"REPAIR_FENCE1", 7}, {"REPAIR_ITEM1", 7},
      {"INSPECT_ITEM", 10}, {"INSPECT_FENCE", 10}, {"INSPECT_ROAD", 5}, {"INSPECT_EDUCATION_CENTER", 10},
      {"MANAGER_JOT_NOTE1", 9}, {"CURE_ANIMAL_IN1", 4}, {"SHOOT_ANIMAL1", 3}};
  for (const auto& [name, kind] : gestures) a.push_back({name, 2000, gesture(kind)});
  a.push_back({"SIT_BENCH_DOWN", 900, sitting(true, false)});
  a.push_back({"SIT_BENCH_UP", 900, sitting(false, true)});
  return a;
}

// The floors keep odd plans usable: the hip is at least 0.1 m, and the neck's forward run at least
// 0.01 m when its angle is taken, so a head above or behind the neck joint gives a nearly upright
// neck, not one past the vertical.
Body body_of(const BodyPlan& plan) {
  Body B;
  B.form = plan.form;
  B.person = plan.folder == "HUMAN";
  B.hip = std::max(0.1f, plan.joint("hip").z);
  const Vec3 n = plan.joint("neck"), h = plan.joint("head");
  const float dy = h.y - n.y, dz = h.z - n.z;
  B.neck_reach = std::hypot(dy, dz);
  B.neck_rise = std::atan2(dz, std::max(0.01f, dy));
  B.neck_height = n.z;
  return B;
}

// Turns about x, then y, then z, and puts the offset in the last row, where it is not rotated by
// the bone's own angles. Metres become model units here.
platform::Matrix local_matrix(const Vec3& r, const Vec3& t) {
  platform::Matrix x, y, z, xy, m;
  platform::matrix_rotation_x(x, r.x);
  platform::matrix_rotation_y(y, r.y);
  platform::matrix_rotation_z(z, r.z);
  platform::matrix_multiply(xy, x, y);
  platform::matrix_multiply(m, xy, z);
  m(3, 0) = t.x * UNITS_PER_METRE;
  m(3, 1) = t.y * UNITS_PER_METRE;
  m(3, 2) = t.z * UNITS_PER_METRE;
  return m;
}

}  // namespace

std::vector<SkeletonBone> body_skeleton() {
  std::vector<SkeletonBone> bones;
  for (int b = 0; b < BODY_BONES; ++b) {
    // The bone's index serves as its id and must match the order of the tracks in body_animation.
    // Children are found by scanning the parent of every bone.
    SkeletonBone s{static_cast<std::uint32_t>(b), body_bone_name(b), {}};
    for (int c = 0; c < BODY_BONES; ++c)
      if (body_bone_parent(c) == b) s.children.push_back(static_cast<std::uint32_t>(c));
    bones.push_back(s);
  }
  return bones;
}

// The form changes how the actions look, not which there are; the list depends on `person` alone.
std::vector<std::string> body_action_names(const std::string&, bool person) {
  std::vector<std::string> names;
  for (const ActionDef& a : actions_for(person)) names.emplace_back(a.name);
  return names;
}

// Lays the actions end to end with a gap between them and samples them into one track per bone.
// Every step adds a key to every track, so the tracks have equal lengths and matching times.
SourceAnimation body_animation(const BodyPlan& plan) {
  const Body B = body_of(plan);
  const auto joints = plan.bone_joints();
  // A stride as long as the legs: longer legs walk slower cycles.
  const float stride_ms = std::clamp(700.0f + 500.0f * B.hip, 600.0f, 1600.0f);
  SourceAnimation out;
  out.tracks.resize(BODY_BONES);
  float start = 0;
  for (ActionDef a : actions_for(B.person)) {
    // The turns are made from the walk and take its timing too. rfind with position 0 tests for
    // the prefix.
    if (std::string(a.name) == "WALK" || std::string(a.name).rfind("TURN_", 0) == 0) a.ms = stride_ms;
    const int steps = std::max(4, static_cast<int>(std::lround(a.ms / KEY_STEP)));
    out.actions.push_back({a.name, start, start + a.ms, 0});
    // Both ends get a key, so an action of 2400 ms has 25 of them.
    for (int k = 0; k <= steps; ++k) {
      const float p = static_cast<float>(k) / static_cast<float>(steps);
      // Must be a fresh zeroed pose for each key: the pose functions add to it, and leftovers
      // would pile up from key to key.
      Pose P{};
      a.pose(B, P, p);
      platform::Matrix world[BODY_BONES];
      // world[parent] is read below, so the parent has to be done already; this holds as long as
      // parents are numbered before their children.
      for (int b = 0; b < BODY_BONES; ++b) {
        const int parent = body_bone_parent(b);
        const Vec3 j = joints[static_cast<std::size_t>(b)];
        if (parent < 0) {
          world[b] = local_matrix(P.rot[b], {j.x + P.shift.x, j.y + P.shift.y, j.z + P.shift.z});
        } else {
          const Vec3 q = joints[static_cast<std::size_t>(parent)];
          // The joints are in model space, so their difference is the bone's offset from its
          // parent. Multiplying by the parent's matrix carries the parent's whole motion over.
          platform::matrix_multiply(world[b], local_matrix(P.rot[b], {j.x - q.x, j.y - q.y, j.z - q.z}),
                                    world[parent]);
        }
        out.tracks[static_cast<std::size_t>(b)].push_back({start + a.ms * p, world[b]});
      }
    }
    start += a.ms + ACTION_GAP;
  }
  return out;
}

std::vector<std::uint8_t> body_animation_cache(const BodyPlan& plan) {
  return animation_cache(body_animation(plan), body_skeleton());
}

}  // namespace datakit
