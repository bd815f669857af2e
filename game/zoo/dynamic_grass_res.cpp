/*
 * Reads the grass scripts from their archive and matches the player's textures to the models they
 * name. The init() order matters: textures are matched against scripts already parsed, and both
 * steps look names up in the model table, which must be filled before. Matching stores only a file
 * name; the picture is loaded when DynGrassModel::model() hands out the model.
 */
#include "game/zoo/dynamic_grass_res.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/error_reporter.h"
#include "engine/core/file_list.h"
#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/texture_manager.h"
#include "game/data/model_res.h"

DynamicGrassRes dynamic_grass_res;

namespace {

bool is(const char* word, const char* key) { return Util::equals_ignore_case(word, key); }

// A missing word or one that is no number counts as 0.
int next_int(TextReader& reader) {
  const char* w = reader.next_word();
  return w ? std::atoi(w) : 0;
}

std::int16_t find_model(const char* name) {
  const std::int16_t n = model_res.find(name, 0);
  return n ? n : model_res.find(name, 1);
}

// The entry name after its last backslash and before the first dot after
// it, at most 32 characters.
void record_name(char (&out)[DynamicGrassScript::NAME_LENGTH + 1], const char* entry_name) {
  const char* start = std::strrchr(entry_name, '\\');
  start = start ? start + 1 : entry_name;
  std::size_t n = std::strcspn(start, ".");
  // Leaves room for the closing zero in the 33-byte buffer.
  if (n > DynamicGrassScript::NAME_LENGTH) n = DynamicGrassScript::NAME_LENGTH;
  std::memcpy(out, start, n);
  out[n] = 0;
}

// The texture is the user's grass texture only when its file lies in the
// user grass folder: a name may not reach other folders' files.
bool in_user_folder(const char* name) {
  std::string path;
  if (!TextureManager::locate(name, &path)) return false;
  const std::size_t n = std::strlen(DynamicGrassRes::USER_FOLDER);
  // A further backslash after the folder means a subfolder, which is refused too.
  return path.size() > n && strncasecmp(path.c_str(), DynamicGrassRes::USER_FOLDER, n) == 0 &&
         path.find('\\', n) == std::string::npos;
}

}  // namespace

// --- the table ---

void DynamicGrassRes::init() {
  release();
  load_scripts();
  load_textures();
}

void DynamicGrassRes::release() { scripts.clear(); }

void DynamicGrassRes::load_scripts() {
  ResFile archive;
  if (Util::file_exists(ARCHIVE) && archive.open(ARCHIVE, true)) load_archive(archive);
}

void DynamicGrassRes::load_archive(ResArchive& archive) {
  scripts.clear();
  // Sized once before parsing, so the reference to each script stays valid. Entry 1 goes to
  // element 0 but keeps index 1, which leaves 0 free to mean no script.
  scripts.resize(static_cast<std::size_t>(archive.entry_count()));
  for (int i = 1; i <= archive.entry_count(); ++i) {
    DynamicGrassScript& s = scripts[static_cast<std::size_t>(i - 1)];
    const char* entry_name = archive.directory_row(i)->name;
    record_name(s.name, entry_name);
    s.index = static_cast<std::int16_t>(i);
    TextReader reader;
    reader.open_memory(archive.get_at(i), archive.entry_size_at(i));
    parse_script(reader, s, entry_name);
  }
}

void DynamicGrassRes::parse_script(TextReader& reader, DynamicGrassScript& s, const char* entry_name) {
  for (const char* w = reader.next_word(); w && *w; w = reader.next_word()) {
    // The mark has to be a word of its own, because the whole word is compared.
    if (std::strcmp(w, "//") == 0 || std::strcmp(w, "#") == 0) {
      reader.next_line();
    } else if (is(w, "ActorCount")) {
      s.actor_count = static_cast<std::int16_t>(next_int(reader));
    } else if (is(w, "Model")) {
      const char* name = reader.next_word();
      // An entry is added even when the name is missing or unknown, so the quantities that follow
      // do not land on the model before it.
      DynGrassModel& m = s.models.emplace_back();
      m.model_number = name ? find_model(name) : 0;
    } else if (is(w, "Min_Quantity") || is(w, "Max_Quantity") || is(w, "Direction")) {
      const bool min = is(w, "Min_Quantity"), max = is(w, "Max_Quantity");
      // The number is read before the check for a model, so an ignored key takes its value with
      // it.
      const int value = next_int(reader);
      if (s.models.empty()) {
        error_reporter.warning("Grass script %s: %s before the first Model is ignored", entry_name,
                               min ? "Min_Quantity" : max ? "Max_Quantity" : "Direction");
        continue;
      }
      DynGrassModel& m = s.models.back();
      // Quantities are kept in 8 bits and must lie within 0 to 255 to be stored unchanged.
      if (min) m.min_quantity = static_cast<std::uint8_t>(value);
      else if (max) m.max_quantity = static_cast<std::uint8_t>(value);
      else m.direction = static_cast<std::int16_t>(value);
    }
  }
  int total = 0;
  for (const DynGrassModel& m : s.models) total += m.max_quantity;
  // This only warns and the script is kept whole: maxima of 20 and 20 make 40 and are reported, a
  // sum of exactly 36 is not.
  if (total > MAX_ATTEMPTS)
    error_reporter.warning(
        "Too many grass models!!\n\nScript name: %s\nPlease lower the total model number to under %d\n\n"
        "The excess models will be ignored!",
        entry_name, MAX_ATTEMPTS);
}

std::int16_t DynamicGrassRes::find_script(const char* name) const {
  for (const DynamicGrassScript& s : scripts)
    if (is(s.name, name)) return s.index;
  return 0;
}

// --- user textures ---

void DynamicGrassRes::load_textures() {
  FileList files;
  files.scan(USER_PATTERN);
  // A later match overwrites an earlier one, so when several files fit a model the one nearest the
  // front of the list wins.
  for (std::int32_t i = files.count(); i >= 1; --i) {
    char name[sizeof files.entry(i)->name];
    std::snprintf(name, sizeof name, "%s", files.entry(i)->name);
    // Cuts at the last dot only, so GRASS.A.tga becomes GRASS.A.
    if (char* dot = std::strrchr(name, '.')) *dot = 0;
    apply_user_texture(name);
  }
}

void DynamicGrassRes::apply_user_texture(const char* file_name) {
  // A name that does not fit the texture field or carries a path is passed over.
  if (std::strlen(file_name) > DynGrassModel::TEXTURE_LENGTH || std::strpbrk(file_name, "\\/:")) return;
  for (auto s = scripts.rbegin(); s != scripts.rend(); ++s)
    for (DynGrassModel& m : s->models) {
      if (m.model_number < 1 || m.model_number > model_res.count()) continue;
      const char* model_name = model_res[m.model_number].name;
      // The model's name must begin the file's name: a model GRASS takes the file GRASS_RED, a
      // model GRASS_RED does not take GRASS.
      if (strncasecmp(model_name, file_name, std::strlen(model_name)) == 0)
        std::snprintf(m.texture, sizeof m.texture, "%s", file_name);
    }
}

Model* DynGrassModel::model() const {
  if (model_number < 1 || model_number > model_res.count()) return nullptr;
  Model* m = model_res[model_number].model();
  if (m == nullptr || texture[0] == 0 || textured == m) return m;
  // Noted before loading, so a texture that fails is not tried again on each call. A model loaded
  // anew at another address is tried afresh.
  textured = m;
  Plane* plane = m->content ? m->content->plane : nullptr;
  if (plane == nullptr || !in_user_folder(texture)) return m;
  Texture* picture = texture_manager.load(texture, TextureManager::LOAD_2D);
  if (picture == nullptr) return m;
  for (std::int32_t i = 0; i < plane->material_count; ++i) {
    Material& material = plane->materials[static_cast<std::size_t>(i)];
    // Materials without a first texture stay untextured.
    if (material.textures[0]) material.set_texture(0, picture);
  }
  plane->mark_changed(Plane::CHANGED_MATERIALS);
  // Gives back the reference taken by the load, once the materials have the picture.
  texture_manager.release(picture);
  return m;
}
