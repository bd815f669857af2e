/*
 * Loads a model's main plane and, for a skinned kind, its skin, then hangs level-of-detail
 * companions and shadow planes on them. read drives the sequence: main body, companions, bounds,
 * level-of-detail distance, shadows and last the loaded flag, which makes later calls return at
 * once. Companions and shadows take over the main plane's bones, so the main body comes first. The
 * skeleton arrives separately through load_skeleton or set_skeleton, and link_bones then turns its
 * parent indices into links between the plane's bones.
 */
#include "engine/model/smo_model.h"

#include <algorithm>
#include <cstring>

#include "engine/core/error_reporter.h"
#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "engine/model/model.h"
#include "engine/model/model_hooks.h"
#include "engine/model/plane.h"
#include "engine/model/skeleton.h"
#include "engine/render/software_skin.h"

namespace {

ModelHooks hooks;

// Bone counts above the main plane's would index past its transforms.
void share_main_bones(Plane& p, Plane& main) {
  p.share_bones(&main);
  p.bone_count = std::min(p.bone_count, main.bone_count);
}

// Name without folder and extension, at most 32 characters.
void base_name(const char* path, char (&out)[SmoModel::NAME_LENGTH + 1]) {
  const char* start = path;
  for (const char* c = path; *c; ++c)
    if (*c == '\\' || *c == '/') start = c + 1;
  // The name ends at the first dot after the last separator, so "zoo/lion.v2.SMO" gives "lion";
  // without a dot, strcspn returns the full length.
  std::size_t n = std::strcspn(start, ".");
  n = std::min<std::size_t>(n, SmoModel::NAME_LENGTH);
  std::memcpy(out, start, n);
  out[n] = 0;
}

}  // namespace

void set_model_hooks(const ModelHooks& h) { hooks = h; }
const ModelHooks& model_hooks() { return hooks; }

std::string SmoModel::companion_path(const std::string& path, std::int32_t k) {
  // With k = 1, "lion.AM1" becomes "lion#2.AM1", and a path without a dot, "lion", becomes
  // "lion#2".
  const std::size_t dot = path.find('.');
  const std::string base = dot == std::string::npos ? path : path.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : path.substr(dot);
  return base + "#" + std::to_string(k + 1) + extension;
}

// The skin pointer picks the parser: the skinned one when it is set, the static one when it is
// null. load_error changes only on a failure, so a companion's refusal replaces an earlier reason.
bool SmoModel::read_body(const std::string& path, Plane& p, SoftwareSkin* s, std::uint8_t hardware_allowed) {
  ReadStream stream;
  std::string error;
  bool ok = false;
  if (stream.open_file(path, true))
    ok = s ? p.parse_body(stream, *s, hardware_allowed, &error) : p.parse_static_body(stream, &error);
  else
    error = "the file cannot be read";
  stream.close();
  if (ok) return true;
  load_error = error;
  error_reporter.warning("Error loading 3D Model : %1s", path.c_str());
  return false;
}

void SmoModel::read(const char* path, std::int32_t model_kind, std::uint8_t hardware_allowed) {
  if (loaded) return;
  kind = static_cast<std::int16_t>(model_kind);
  base_name(path, name);
  load_error.clear();
  const bool skinned = model_kind != 0;
  plane = new Plane(1, false);
  if (skinned) skin = new SoftwareSkin();
  // The result is not tested: after a refusal the later steps still run on the plane and the model
  // still counts as loaded.
  read_body(path, *plane, skin, hardware_allowed);
  plane->changed = 0;
  if (skinned && plane->vertex_type != 8) plane->dynamic = 1;
  plane->update_buffers();
  std::int32_t found = 0;
  read_companions(path, hardware_allowed, &found);
  if (skinned) {
    take_skin_bounds();
    is_static = 0;
  } else {
    compute_bounds();
    is_static = 1;
  }
  // A radius of 2 gives 20 for a skinned model and 25 for a static one. A zero radius would give
  // distance 0, so 400 stands in for it.
  const float distance = bounds.radius != 0.0f ? bounds.radius * (skinned ? 10.0f : 12.5f) : 400.0f;
  plane->set_lod(found, distance);
  if (skin) skin->set_lod_count(static_cast<std::uint8_t>(found));
  // The shadow lookup goes by name and kind, and the shadows attach to the plane and skin, so all
  // of these must be set by now.
  link_shadows(path);
  loaded = 1;
}

// Tries all four companion numbers; a missing or refused one is skipped and does not end the
// search. The caller sets the count to zero, and only companions that stay attached raise it.
void SmoModel::read_companions(const std::string& path, std::uint8_t hardware_allowed, std::int32_t* found) {
  for (std::int32_t k = 1; k <= 4; ++k) {
    const std::string companion = companion_path(path, k);
    if (!Util::file_exists(companion.c_str())) continue;
    Plane* lod = plane->new_lod(k);
    SoftwareSkin* lod_skin = skin ? skin->new_lod(k) : nullptr;
    bool ok = read_body(companion, *lod, lod_skin, hardware_allowed);
    // Checked before the bones are shared: with 30 bones in the main plane, a companion of 30 is
    // kept and one of 31 is refused.
    if (ok && lod->bone_count > plane->bone_count) {
      load_error = "a companion has more bones than its main body";
      error_reporter.warning("Error loading 3D Model : %1s", companion.c_str());
      ok = false;
    }
    // The level was already added to the plane and the skin before its body was read, so a refusal
    // has to take it out of both.
    if (!ok) {
      plane->remove_lod(k);
      if (skin) skin->release_lod_skin(k);
      continue;
    }
    lod->changed = 0;
    share_main_bones(*lod, *plane);
    if (skin && lod->vertex_type != 8) lod->dynamic = 1;
    lod->update_buffers();
    ++*found;
  }
}

void SmoModel::link_shadows(const std::string& path) {
  (void)path;
  // Without this hook, models simply get no shadow planes.
  if (!hooks.shadow_entries) return;
  ShadowModelEntry detail, simple;
  if (!hooks.shadow_entries(name, kind, &detail, &simple)) return;
  if (detail.number > 0) attach_detail_shadow(detail);
  if (simple.number > 0) attach_simple_shadow(simple);
}

// A skinned model reads its shadow from a file of its own, while a static one clones the plane of
// another model found through the entry_model hook.
void SmoModel::attach_detail_shadow(const ShadowModelEntry& entry) {
  if (skin) {
    const std::string path = entry.folder + entry.name + (entry.skinned ? ".AM1" : ".SMO");
    auto* p = new Plane(1, true);
    auto* s = new SoftwareSkin();
    ReadStream stream;
    std::string error;
    // The shadow is deformed by the main skin's bones, so it may not name more.
    bool ok = Util::file_exists(path.c_str()) && stream.open_file(path, true) && p->parse_body(stream, *s, 0, &error) &&
              p->bone_count <= plane->bone_count;
    // Nothing has been handed to the main plane or skin yet, so both objects are still owned here
    // and must be deleted.
    if (!ok) {
      error_reporter.warning("Error loading 3D Model : %1s", path.c_str());
      delete p;
      delete s;
      return;
    }
    p->changed = 0;
    plane->set_shadow_mesh(p);
    skin->link(s);
    share_main_bones(*p, *plane);
    p->update_buffers();
    return;
  }
  Model* model = hooks.entry_model ? hooks.entry_model(entry.number) : nullptr;
  // The entry's model may have no content or plane; then no shadow is attached and nothing is
  // reported.
  if (!model || !model->content || !model->content->plane) return;
  auto* p = new Plane;
  p->clone_from(*model->content->plane, false);
  plane->set_shadow_mesh(p);
  share_main_bones(*p, *plane);
}

void SmoModel::attach_simple_shadow(const ShadowModelEntry& entry) {
  Model* model = hooks.entry_model ? hooks.entry_model(entry.number) : nullptr;
  if (!model || !model->content || !model->content->plane) return;
  auto* p = new Plane;
  p->clone_from(*model->content->plane, true);
  // A different material count only causes a warning; the loop below still changes each material
  // the clone has.
  if (p->material_count != 1) {
    const std::string path = entry.folder + entry.name + ".SMO";
    error_reporter.warning("Shadow volume model %s does not have exactly 1 material", path.c_str());
  }
  for (std::int32_t i = 0; i < p->material_count; ++i) {
    Material& m = p->materials[static_cast<std::size_t>(i)];
    m.stage_mode = BlendMode{12};
    m.blend_mode = TextureMode{1};
    for (int slot = 0; slot < Material::TEXTURE_SLOTS; ++slot) m.set_texture(slot, nullptr);
  }
  // The loop edits the materials directly, so the plane is told of the change once, afterwards.
  p->mark_changed(Plane::CHANGED_MATERIALS);
  plane->set_simple_shadow(p);
}

void SmoModel::create_from_plane(Plane* p, const Sphere* sphere) {
  // When a model is already loaded, p is not taken over and stays with the caller.
  if (loaded) return;
  kind = 0;
  name[0] = 0;
  plane = p;
  if (sphere)
    bounds = *sphere;
  else
    compute_bounds();
  is_static = 1;
  if (plane) plane->changed = 0;
  loaded = 1;
}

void SmoModel::release() {
  if (!loaded) return;
  // Cleared so that link_bones does its work again for the next content.
  bones_linked = 0;
  delete skeleton;
  skeleton = nullptr;
  delete skin;
  skin = nullptr;
  delete plane;
  plane = nullptr;
  loaded = 0;
}

void SmoModel::compute_bounds() {
  // Resetting first means that a model without a plane ends with a default sphere instead of old
  // bounds.
  bounds = Sphere{};
  if (plane) plane->compute_bounds(bounds);
}

SoftwareSkin* SmoModel::get_skin(std::int32_t level) const {
  if (!skin || level == 0) return skin;
  return skin->lod_skin(level);
}

void SmoModel::take_skin_bounds() { bounds = skin ? skin->bounds : Sphere{}; }

std::int32_t SmoModel::load_skeleton(const char* path) {
  if (!Util::file_exists(path)) return 0;
  ReadStream stream;
  if (!stream.open_file(path, true)) return 0;
  // The old skeleton survives a file that is missing or cannot be opened, but is gone once a file
  // opens, even if reading it then fails.
  delete skeleton;
  skeleton = new Skeleton();
  if (skeleton->read(stream)) return 1;
  delete skeleton;
  skeleton = nullptr;
  return 0;
}

std::int32_t SmoModel::set_skeleton(const Skeleton& s) {
  // Tested before the delete, so a skeleton with another bone count leaves the present one in
  // place.
  if (!plane || plane->bone_count != s.bone_count()) return 0;
  delete skeleton;
  skeleton = new Skeleton();
  skeleton->copy(s);
  return 1;
}

std::int32_t SmoModel::link_bones() {
  // The flag is set only when both plane and skeleton exist, so a call made too early can be
  // repeated later.
  if (bones_linked || !plane || !skeleton) return 1;
  bones_linked = 1;
  for (std::int32_t i = 0; i < plane->bone_count; ++i) {
    // Bones beyond the skeleton's count get NO_BONE, and a negative parent index leaves the bone
    // with a null parent.
    const std::int32_t parent = i < skeleton->bone_count() ? skeleton->parent(i) : NO_BONE;
    Transform* p = parent >= 0 ? plane->get_bone(parent) : nullptr;
    plane->get_bone(i)->set_parent(p);
  }
  return 1;
}
