#include "game/data/model_res.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/compare_text.h"
#include "engine/core/error_reporter.h"
#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "engine/model/model_hooks.h"
#include "engine/model/morph_animation.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/software_skin.h"
#include "engine/render/vertex_formats.h"
#include "game/data/animation_res.h"
#include "platform/files/path_resolver.h"

ModelRes model_res;

namespace {

bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool is_key(const std::string& word, const char* key) { return Util::equals_ignore_case(word.c_str(), key); }

// The rest of the line without the blanks around it, at most 1023 characters.
std::string rest_of_line(TextReader& reader) {
  char buffer[1024] = {};
  reader.read_line_text(buffer, static_cast<int>(sizeof buffer) - 1);
  std::string text(buffer, strnlen(buffer, sizeof buffer));
  const std::size_t first = text.find_first_not_of(" \t");
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

void set_text(char* out, const std::string& text) {
  copy_bounded_text(out, ModelMorph::NAME_LENGTH + 1, text.c_str(), text.size());
}

// A shadow file name: the extension gives the kind (else `kind` stays), the
// name is cut at its last dot.
std::int16_t shadow_entry(const ModelRes& res, const std::string& file, std::int32_t& kind) {
  // Without a dot rfind gives npos, so the extension is empty and substr keeps the whole name.
  // "TREE.SMO" sets kind to 0 and looks up "TREE".
  const std::size_t dot = file.rfind('.');
  const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
  if (Util::equals_ignore_case(ext.c_str(), ".SMO")) kind = 0;
  if (Util::equals_ignore_case(ext.c_str(), ".AM1")) kind = 1;
  // `kind` is the caller's variable, so a later name without an extension is looked up under the
  // kind of the last one that had it.
  return res.find(file.substr(0, dot).c_str(), kind);
}

// Each vertex begins with `vectors` groups of three floats, and `size` is the distance between
// vertices. With vectors = 2 the first 24 bytes of a vertex are scaled and the rest stays as it
// is.
void scale_positions(Plane& plane, float scale, std::int32_t vectors) {
  std::uint32_t size = 0;
  std::uint8_t* vertices = plane.get_vertices(&size);
  if (!vertices) return;
  for (std::int32_t v = 0; v < plane.vertex_count; ++v)
    for (std::int32_t k = 0; k < 3 * vectors; ++k) {
      float f;
      std::uint8_t* at = vertices + static_cast<std::size_t>(v) * size + 4 * static_cast<std::size_t>(k);
      std::memcpy(&f, at, 4);
      f *= scale;
      std::memcpy(at, &f, 4);
    }
  plane.mark_changed(Plane::CHANGED_VERTICES);
}

// A software skin keeps positions as one offset per influence, so all of them need the same
// factor. The loop stops at MAX_INFLUENCES even if the stored count is larger.
void scale_skin(SoftwareSkin& skin, float scale) {
  for (std::int32_t v = 0; v < skin.vertex_count; ++v) {
    platform::SkinVertex& sv = skin.skin_vertices[static_cast<std::size_t>(v)];
    for (std::int32_t i = 0; i < sv.count && i < platform::SkinVertex::MAX_INFLUENCES; ++i) {
      sv.influences[i].offset.x *= scale;
      sv.influences[i].offset.y *= scale;
      sv.influences[i].offset.z *= scale;
    }
  }
  skin.records_changed();
}

// Returns whether the model exists, not whether it has shadows: a model without one yields true
// and a default entry. Either output pointer may be null.
bool shadow_entries(const char* name, std::int32_t kind, ShadowModelEntry* detail, ShadowModelEntry* simple) {
  const std::int16_t n = model_res.find(name, kind);
  if (n == 0) return false;
  const ModelEntry& e = model_res[n];
  const auto fill = [](std::int16_t number, ShadowModelEntry* out) {
    if (!out) return;
    *out = {};
    if (number < 1 || number > model_res.count()) return;
    const ModelEntry& s = model_res[number];
    *out = {number, s.folder, s.name, s.kind == 1};
  };
  fill(e.detail_shadow, detail);
  fill(e.simple_shadow, simple);
  return true;
}

Model* entry_model(std::int32_t number) {
  if (number < 1 || number > model_res.count()) return nullptr;
  return model_res[number].model();
}

}  // namespace

Model* ModelEntry::model() {
  if (!loaded_model) load();
  return loaded_model.get();
}

void ModelEntry::load() {
  // An entry that has its Model keeps it, which also keeps apply_scale from multiplying the same
  // geometry twice.
  if (loaded_model) return;
  loaded_model = std::make_unique<Model>();
  Model& m = *loaded_model;
  // A valid animation file number wins over an animation group; with neither, the model is loaded
  // with a null animation.
  if (animation_file >= 1 && animation_file <= animation_res.file_count()) {
    AnimationFileEntry* file = animation_res.file_entry(animation_file);
    m.load(folder.c_str(), name, hardware_skinning, kind == 1, file->animation());
  } else if (animation_group != 0) {
    m.load_alternate(folder.c_str(), name, animation_group, hardware_skinning);
  } else {
    m.load(folder.c_str(), name, hardware_skinning, kind == 1, nullptr);
  }
  for (ModelMorph& morph : morphs) {
    morph.data = std::make_unique<MorphData>();
    // The morph's name and files come from data: they stay inside ANIM\.
    morph.data->load(morph.name, ModelRes::MORPH_FOLDER, morph.file);
    if (morph.animation[0]) {
      morph.data->animation = std::make_unique<MorphAnimation>();
      morph.data->animation->load(ModelRes::MORPH_FOLDER, morph.animation, *morph.data);
    }
  }
  // 0 counts as no scaling, like 1: parse_entry stores 0 for a SCALE without a usable number.
  if (scale != 0.0f && scale != 1.0f) apply_scale();
}

void ModelEntry::apply_scale() {
  SmoModel* content = loaded_model->content;
  if (!content || !content->plane) return;
  Plane& plane = *content->plane;
  Plane* levels[Plane::LOD_LEVELS + 1] = {&plane};
  for (int i = 1; i <= Plane::LOD_LEVELS; ++i) levels[i] = plane.lod[i];
  if (!loaded_model->is_static()) {
    for (int level = 0; level <= Plane::LOD_LEVELS; ++level)
      if (SoftwareSkin* s = content->get_skin(level)) scale_skin(*s, scale);
    // A hardware-skinned vertex carries two positions, one per blend slot.
    if (plane.vertex_type == 8)
      for (Plane* p : levels)
        if (p) scale_positions(*p, scale, 2);
  } else {
    for (Plane* p : levels)
      if (p) scale_positions(*p, scale, 1);
  }
  // Sizes and distances measured on the model grow with it: at scale 2 a radius of 3 becomes 6,
  // and lod_distance doubles as well.
  content->bounds.radius *= scale;
  plane.lod_distance *= scale;
}

// Drops the loaded data but keeps name, folder and settings, so the next model() call loads it
// again. Pointers handed out by model() are invalid afterwards.
void ModelEntry::unload() {
  for (ModelMorph& m : morphs) m.data.reset();
  if (loaded_model) loaded_model->release();
  loaded_model.reset();
}

// Unlike unload, this also drops the folder and the morph settings that load needs.
// ModelRes::release calls it just before clearing the table.
void ModelEntry::release() {
  unload();
  folder.clear();
  morphs.clear();
  morph_count = 0;
}

void ModelRes::release() {
  for (ModelEntry& e : entries) e.release();
  entries.clear();
  skinned_count = static_count = 0;
}

bool ModelRes::add(const char* folder, const char* name, std::uint8_t kind) {
  if (entries.size() >= static_cast<std::size_t>(MAX_COUNT)) return false;
  ModelEntry& e = entries.emplace_back();
  copy_bounded_text(e.name, sizeof e.name, name, std::strlen(name));
  e.kind = kind;
  e.folder = folder;
  (kind == 1 ? skinned_count : static_count)++;
  return true;
}

void ModelRes::sort_entries() {
  // Skinned entries come first because 1 sorts before 0 here; find relies on this split and on the
  // name order within each part. Entries with equal names keep the order they were listed in.
  std::stable_sort(entries.begin(), entries.end(), [](const ModelEntry& a, const ModelEntry& b) {
    if (a.kind != b.kind) return a.kind > b.kind;
    return compare_ignore_case(a.name, b.name) < 0;
  });
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].number = static_cast<std::int16_t>(i + 1);
}

// The kind chooses the part to search. With 3 skinned entries among 8, kind 1 searches indexes 0
// to 2 and kind 0 indexes 3 to 7; a hit at index 4 returns number 5.
std::int16_t ModelRes::find(const char* name, std::int32_t kind) const {
  std::size_t low = kind == 1 ? 0 : static_cast<std::size_t>(skinned_count);
  std::size_t high = kind == 1 ? static_cast<std::size_t>(skinned_count) : entries.size();
  if ((kind != 0 && kind != 1) || high > entries.size()) return 0;
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    const int c = compare_ignore_case(entries[mid].name, name);
    if (c == 0) return static_cast<std::int16_t>(mid + 1);
    if (c < 0) low = mid + 1;
    else high = mid;
  }
  return 0;
}

// Settings are applied as they are read, so those before a failing line stay in the entry. Words
// that match no key are skipped.
bool ModelRes::parse_entry(TextReader& reader, ModelEntry& e, std::string* error) {
  std::int32_t simple_kind = 0, detail_kind = 0;
  for (const char* w = reader.next_word(); w && *w; w = reader.next_word()) {
    const std::string word = w;
    if (word.rfind("//", 0) == 0 || word[0] == '#') {
      reader.next_line();
    } else if (is_key(word, "ANIM_GROUP")) {
      const char* v = reader.next_word();
      const std::string group = v ? v : "";
      e.animation_group = animation_res.find_group(group.c_str());
      if (e.animation_group == 0 && !group.empty())
        error_reporter.fatal("No such animation group:\n\nAnimation group name: %s", group.c_str());
    } else if (is_key(word, "AM2")) {
      const char* v = reader.next_word();
      const std::string file = v ? v : "";
      if (!platform::is_contained_name(file)) return fail(error, "AM2 \"" + file + "\" is not a file name of ANIM\\");
      e.animation_file = animation_res.add_file(file.c_str());
    } else if (is_key(word, "SIMPLE_SHADOW")) {
      const std::string file = rest_of_line(reader);
      // NO SHADOW clears both shadows, so a DETAIL_SHADOW takes effect only when it comes later in
      // the script.
      if (Util::equals_ignore_case(file.c_str(), "NO SHADOW")) e.simple_shadow = e.detail_shadow = 0;
      else e.simple_shadow = shadow_entry(*this, file, simple_kind);
    } else if (is_key(word, "DETAIL_SHADOW")) {
      e.detail_shadow = shadow_entry(*this, rest_of_line(reader), detail_kind);
    } else if (is_key(word, "MORPH_NAME")) {
      // Each MORPH_NAME opens a new morph, and the MORPH_FILE and MORPH_ANIM lines after it fill
      // that one.
      set_text(e.morphs.emplace_back().name, rest_of_line(reader));
      e.morph_count = static_cast<std::int32_t>(e.morphs.size());
    } else if (is_key(word, "MORPH_FILE") || is_key(word, "MORPH_ANIM")) {
      if (e.morphs.empty()) return fail(error, "\"" + word + "\" before the first MORPH_NAME");
      const std::string file = rest_of_line(reader);
      // Morph files are read from ANIM\ and must stay there.
      if (!platform::is_contained_name(file) && !file.empty())
        return fail(error, word + " \"" + file + "\" is not a file name of ANIM\\");
      set_text(is_key(word, "MORPH_FILE") ? e.morphs.back().file : e.morphs.back().animation, file);
    } else if (is_key(word, "SEASON_EFFECT")) {
      const char* v = reader.next_word();
      if (v && (v[0] == 'Y' || v[0] == 'y')) e.flags |= ModelEntry::SEASON_EFFECT;
      else e.flags &= static_cast<std::uint8_t>(~ModelEntry::SEASON_EFFECT);
    } else if (is_key(word, "SCALE")) {
      const char* v = reader.next_word();
      e.scale = v ? static_cast<float>(std::atof(v)) : 0.0f;
    } else if (is_key(word, "ALLOW_HARDWARE_SKINNING")) {
      const char* v = reader.next_word();
      e.hardware_skinning = v && std::atoi(v) != 0 ? 1 : 0;
    }
  }
  return true;
}

void ModelRes::init() {
  release();
  const std::pair<const char*, std::uint8_t> kinds[] = {{"*.AM1", 1}, {"*.SMO", 0}};
  for (const auto& listed : kinds) {
    const std::uint8_t kind = listed.second;
    Util::walk_folder(
        FOLDER, listed.first,
        [this, kind](const char* folder, const char* name, const char*) {
          if (!add(folder, name, kind)) error_reporter.fatal("%s: more models than the table holds", FOLDER);
        },
        1);
  }
  sort_entries();
  ResFile archive;
  if (!archive.open(ARCHIVE, true)) return;
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const char* entry_name = archive.directory_row(i)->name;
    // A static model takes the script when a skinned one shares its name; scripts that fit neither
    // are skipped.
    std::int16_t n = find(entry_name, 0);
    if (n == 0) n = find(entry_name, 1);
    if (n == 0) continue;
    TextReader reader;
    reader.open_memory(archive.get_at(i), archive.entry_size_at(i));
    std::string error;
    if (!parse_entry(reader, (*this)[n], &error)) error_reporter.fatal("%s model %s: %s", ARCHIVE, entry_name, error.c_str());
  }
  archive.close();
}

void ModelRes::register_hooks() {
  // Starting from the current hooks leaves those set elsewhere unchanged.
  ModelHooks hooks = model_hooks();
  hooks.shadow_entries = shadow_entries;
  hooks.entry_model = entry_model;
  set_model_hooks(hooks);
}
