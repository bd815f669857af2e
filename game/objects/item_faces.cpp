// Face pictures of item types: the fixed faces of the server figures, the
// pictures the player drops into the user folders, and putting a face on an
// item's actor.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/file_list.h"
#include "engine/model/actor.h"
#include "engine/model/material.h"
#include "engine/model/plane.h"
#include "engine/render/texture_manager.h"
#include "game/objects/item_res.h"

namespace {

constexpr const char* USER_FACE_PATTERNS[] = {"USERDATA\\ITEM\\*.bmp", "USERDATA\\ITEM\\*.tga",
                                              "USERDATA\\FENCE\\*.bmp", "USERDATA\\FENCE\\*.tga"};

// The file name without its extension; empty when it is too long to be a
// face name or holds a folder separator (it could not name a texture then).
std::string face_name_of(const char* file) {
  std::string name = file;
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  if (name.size() > ItemType::FACE_LENGTH || name.find_first_of("\\/:") != std::string::npos) return {};
  return name;
}

// The first textured material of the mesh, the last material aside, shows the face.
void put_face(Plane* mesh, Texture* face) {
  if (mesh == nullptr) return;
  for (std::int32_t m = 0; m + 1 < mesh->material_count; ++m) {
    Material& material = mesh->materials[static_cast<std::size_t>(m)];
    if (material.textures[0] == nullptr) continue;
    material.set_texture(0, face);
    mesh->mark_changed(Plane::CHANGED_ALL);
    return;
  }
}

}  // namespace

void ItemRes::add_user_faces() {
  std::vector<std::string> names;
  for (const char* pattern : USER_FACE_PATTERNS) {
    FileList list;
    list.scan(pattern);
    for (std::int32_t i = 1; i <= list.count(); ++i) names.push_back(face_name_of(list.entry(i)->name));
  }
  for (auto file = names.rbegin(); file != names.rend(); ++file) {
    if (file->empty()) continue;
    for (int i = count(); i >= 1; --i) {
      ItemType& t = types[static_cast<std::size_t>(i)];
      const std::size_t n = std::strlen(t.name);
      if (n > 0 && n <= file->size() && strncasecmp(t.name, file->c_str(), n) == 0) t.add_face(file->c_str());
    }
  }
}

void apply_item_face(Actor* actor, int type, int face) {
  ItemType& t = item_res[type];
  if (actor == nullptr || actor->plane == nullptr || face < 1 || face > t.face_count()) return;
  Texture* picture = texture_manager.load(t.faces[static_cast<std::size_t>(face - 1)].name, TextureManager::LOAD_2D);
  if (picture == nullptr) return;
  put_face(actor->plane, picture);
  for (std::int32_t level = 1; level <= Plane::LOD_LEVELS; ++level) {
    std::int32_t at = level;
    put_face(actor->plane->get_lod(at, false), picture);
  }
  texture_manager.release(picture);
}
