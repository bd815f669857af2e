/*
 * Turns the rows of table TBUBBLE into bubble types with their pictures, lets picture files of the
 * player take over picture names, and builds a picture's model when it is first asked for. The
 * order in init matters: user files are matched against names that load has just made, so they
 * come last. A model takes its size from the settings and its texture from the name as they stand
 * when it is made, so both have to be in place before the first call of model.
 */
#include "game/data/thought_bubble_res.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/file_list.h"
#include "engine/core/util.h"
#include "engine/render/sphere.h"
#include "game/data/game_play_res.h"
#include "platform/files/path_resolver.h"

ThoughtBubbleSettings thought_bubble_settings;
ThoughtBubbleRes thought_bubble_res;

// Each part is clamped by itself before the unsigned sum, so a negative one neither wraps round
// nor shortens the others: -200, 3000 and 500 give 3500.
std::uint32_t ThoughtBubbleSettings::life() const {
  return static_cast<std::uint32_t>(std::max(fade_in, 0)) + static_cast<std::uint32_t>(std::max(stay, 0)) +
         static_cast<std::uint32_t>(std::max(fade_out, 0));
}

void thought_bubble_constants_load() {
  ThoughtBubbleSettings& s = thought_bubble_settings;
  s.size = game_play_res.get_float("TBUBBLE", "BubbSize");
  s.fade_in = game_play_res.get_int("TBUBBLE", "TimeFadI");
  s.stay = game_play_res.get_int("TBUBBLE", "TimeStay");
  s.fade_out = game_play_res.get_int("TBUBBLE", "TimeFadO");
  s.disappear = game_play_res.get_int("TBUBBLE", "TimeDisa");
}

std::uint8_t BubblePicture::target_of(char letter) {
  switch (letter) {
    case 'V': return 1;
    case 'A': return 2;
    case 'I': return 3;
    default: return 0;
  }
}

Model* BubblePicture::model() {
  // A model once made is returned as it is; a new size or name reaches the screen only through a
  // picture that has no model yet.
  if (made_model) return made_model.get();
  if (!billboard) billboard = std::make_unique<Billboard>();
  Billboard::Settings s;
  s.width = s.height = thought_bubble_settings.size;
  s.texture_name = name;
  s.mode = Billboard::LEVEL;
  s.colour = Color{255, 255, 255, 255};
  // Alpha-tested in the opaque pass, no culling.
  s.blend_mode = 6;
  s.texture_mode = 1;
  s.pass = 1;
  s.filter_mode = 0;
  s.face_mode = 256;
  billboard->create(s);
  // The quad's corners lie half its diagonal from its centre.
  const Sphere bounds{billboard->position, 0.5f * std::hypot(billboard->width(), billboard->height())};
  made_model = std::make_unique<Model>();
  made_model->create_from_plane(billboard->plane, &bounds);
  billboard->plane = nullptr;  // the model owns the plane now
  return made_model.get();
}

void ThoughtBubbleRes::init(int pictures) {
  release();
  load(open_data_table("TBUBBLE", RECORD_LENGTH, CountWidth::bits8), pictures);
  add_user_pictures();
}

void ThoughtBubbleRes::load(DbfTable& table, int pictures) {
  release();
  const int n = std::clamp(pictures, 0, MAX_PICTURES);
  const int count = std::min(table_record_count(table), static_cast<int>(CountWidth::bits8));
  types.resize(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    const TableRecord row(table_record_data(table, i));
    BubbleType& t = record(i);
    t.number = static_cast<std::uint8_t>(i);
    // The letter at 0, the name at 1 to 16, the base name at 17 to 48 and the fourth column at 49
    // to 56 fill the 57 bytes of RECORD_LENGTH. Each buffer has one more byte than its field for
    // the closing zero.
    row.text(t.name, 1, 16);
    char base[33];
    row.text(base, 17, 32);
    char column4[9];
    row.text(column4, 49, 8);
    t.pictures.resize(static_cast<std::size_t>(n));
    t.picture_count = static_cast<std::int8_t>(n);
    for (int j = 1; j <= n; ++j) {
      BubblePicture& p = t.picture(j);
      p.target = BubblePicture::target_of(row.character(0));
      p.type_number = t.number;
      p.picture_number = static_cast<std::uint8_t>(j);
      // Base "SAD" with three pictures gives "SAD1", "SAD2" and "SAD3". A base of 32 characters,
      // one digit and the closing zero just fill NAME_SIZE, which is why MAX_PICTURES stops at 9.
      const std::string picture_name = base + std::to_string(j);
      std::snprintf(p.name, sizeof p.name, "%s", picture_name.c_str());
      std::memcpy(p.column4, column4, sizeof column4);
    }
  }
  type_count = static_cast<std::int8_t>(count);
}

void ThoughtBubbleRes::add_user_pictures() {
  FileList files;
  files.scan(USER_PICTURES);
  // The order decides who wins, because a picture that has taken a file's name is matched by that
  // longer name afterwards: once "SAD1" has become "SAD1b", the file "SAD1" no longer fits it.
  for (int i = files.count(); i >= 1; --i) {
    std::string name = files.entry(i)->name;
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    apply_user_picture(name.c_str());
  }
}

bool ThoughtBubbleRes::apply_user_picture(const char* file_name) {
  const std::size_t length = std::strlen(file_name);
  // The name becomes a texture name: a plain name of the user folder, nothing that leads elsewhere.
  if (length == 0 || length > USER_NAME_MAX || std::strpbrk(file_name, "\\/:") ||
      !platform::is_contained_name(file_name))
    return false;
  for (BubbleType& t : types)
    for (BubblePicture& p : t.pictures) {
      const std::size_t prefix = std::strlen(p.name);
      // An empty picture name would be the beginning of every file name, so it is passed over.
      if (prefix == 0 || strncasecmp(file_name, p.name, prefix) != 0) continue;
      std::snprintf(p.name, sizeof p.name, "%s", file_name);
      // One file replaces one picture at most.
      return true;
    }
  return false;
}

// Destroys the models and billboards the pictures own, so pointers got from model are dead after
// this call.
void ThoughtBubbleRes::release() {
  for (BubbleType& t : types)
    for (BubblePicture& p : t.pictures) {
      p.made_model.reset();
      p.billboard.reset();
    }
  types.clear();
  type_count = 0;
}

std::uint8_t ThoughtBubbleRes::find(const char* name) const {
  if (!name) return 0;
  for (std::size_t i = 0; i < types.size(); ++i)
    if (Util::equals_ignore_case(types[i].name, name)) return static_cast<std::uint8_t>(i + 1);
  return 0;
}
