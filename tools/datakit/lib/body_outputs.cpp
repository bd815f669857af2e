/*
 * Expands the body plans named in a manifest into single outputs, and makes the bytes of those
 * outputs. expand_bodies replaces each BODIES source by GEN sources whose arguments are plain
 * strings: a generator name, the plan's path, tags and so on. The functions ending in _file later
 * take the arguments after the generator name and read the plan again, so the order of arguments
 * on both sides must agree. models_of is the shared source of model and texture names, and tags
 * travel as text through csv_of and tags_of.
 */
#include "tools/datakit/lib/body_outputs.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "game/data/rare_models.h"
#include "tools/datakit/lib/body_model.h"
#include "tools/datakit/lib/body_motion.h"
#include "tools/datakit/lib/body_plan.h"
#include "tools/datakit/lib/body_shadow.h"
#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/model_files.h"

namespace datakit {

namespace fs = std::filesystem;

namespace {

// "-" stands for no tags, so that the argument is not empty. Empty pieces are dropped: "a,,b"
// gives a and b.
std::set<std::string> tags_of(const std::string& csv) {
  std::set<std::string> tags;
  if (csv == "-") return tags;
  std::istringstream in(csv);
  for (std::string t; std::getline(in, t, ',');)
    if (!t.empty()) tags.insert(t);
  return tags;
}

// Reverses tags_of. The set is sorted, so equal sets give equal text whatever order the tags were
// added in.
std::string csv_of(const std::set<std::string>& tags) {
  std::string out;
  for (const std::string& t : tags) out += (out.empty() ? "" : ",") + t;
  return out.empty() ? "-" : out;
}

// A texture record holds 20 characters; the extension goes when the name needs them.
std::string record_name(const std::string& texture) {
  // A name of 16 characters just fits with its extension; one of 17 goes without.
  const std::string with = texture + ".bmp";
  return with.size() <= 20 ? with : texture;
}

// One model a plan makes. The tags are what read_body_plan needs to shape this variant, and the
// textures stand in material order, head before body for a person.
struct BodyModel {
  std::string name;
  std::set<std::string> tags;
  std::vector<std::string> textures;  // per material
  std::string stem;                   // a person's: its textures' names before "_head" and "_bodyN"
};

// A person's textures are named in the model's 20-character records: a long
// name gives them its first 13 characters and its last, so that "_body1"
// still fits (cut short, both records named one texture nobody made).
std::string person_texture_stem(const std::string& name) {
  // Names up to 14 characters stay whole. A longer one becomes 14: "ABCDEFGHIJKLMNO" gives
  // "ABCDEFGHIJKLMO", and "_body1" brings that to exactly 20. Keeping the last character separates
  // names that differ just there.
  return name.size() + 6 <= 20 ? name : name.substr(0, 13) + name.back();
}

bool is_baby(const BodyModel& m) { return m.tags.count("baby") != 0; }

// Called wherever models are listed, made or given settings, so a name changed here changes in all
// of them together. An animal's plan gives an adult, a baby and, if it has one, a male; the baby's
// texture name has no underscore although its model name does.
std::vector<BodyModel> models_of(const BodyPlan& plan) {
  std::vector<BodyModel> out;
  if (plan.folder == "HUMAN") {
    for (const BodyPerson& p : plan.persons) {
      const std::string stem = person_texture_stem(p.name);
      out.push_back({p.name, p.tags, {stem + "_head", stem + "_body1"}, stem});
    }
    return out;
  }
  out.push_back({plan.name, {}, {plan.name}, {}});
  out.push_back({plan.name + "_baby", {"baby"}, {plan.name + "baby"}, {}});
  if (plan.has_male) out.push_back({plan.name + "_m", {"male"}, {plan.name + "_m"}, {}});
  return out;
}

// The rare variants the game makes of a model's file, by their names.
std::vector<std::string> rare_models_of(const std::string& model) {
  std::vector<std::string> out;
  for (const RareModelRow& row : RARE_MODEL_ROWS) {
    // An empty name means that the row does not apply to this model. The last four characters, the
    // extension, are cut off again below.
    const std::string file = rare_file_name(row, model + ".AM1");
    if (!file.empty()) out.push_back(file.substr(0, file.size() - 4));
  }
  return out;
}

// The first argument is the generator's name; the rest are what its _file function receives.
// `line` is the manifest line that error messages can point to.
SourceSpec gen(std::vector<std::string> args, int line) {
  SourceSpec s;
  s.kind = SourceKind::GEN;
  s.args = std::move(args);
  s.line = line;
  return s;
}

ManifestOutput file_output(const std::string& path, SourceSpec source) {
  ManifestOutput o;
  o.path = path;
  o.source = std::move(source);
  o.line = o.source.line;
  return o;
}

std::vector<fs::path> plans_in(const fs::path& folder) {
  std::vector<fs::path> plans;
  // Stops the build here, since a missing folder would otherwise break the iteration below with a
  // less helpful message.
  if (!fs::is_directory(folder)) throw KitError("no body plan folder " + folder.string());
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".txt") plans.push_back(e.path());
  // A directory is listed in no particular order; sorting keeps the order of the outputs the same
  // from run to run.
  std::sort(plans.begin(), plans.end());
  return plans;
}

// The blob file of a model, once for every body of its size.
void blob_file(const BodyPlan& plan, int line, std::set<std::string>& made, std::vector<ManifestOutput>& out) {
  // The name is derived from the blob's measurements, so bodies that share a name share one file,
  // and `made` lets the first of them through. body_settings_file derives the same name from the
  // same plan and tags.
  const BodyBlob b = body_blob(plan);
  const std::string name = body_blob_name(b);
  if (!made.insert(name).second) return;
  out.push_back(file_output("MODEL\\SHADOW\\" + name + ".SMO",
                            gen({"body_blob", std::to_string(b.half_width), std::to_string(b.half_length),
                                 std::to_string(b.x), std::to_string(b.y), std::to_string(b.height)},
                                line)));
}

// Lists the files of one plan: animation sets, models at their levels of detail, blobs and
// textures. Nothing is drawn or modelled here; the outputs carry the arguments to do so later.
void plan_files(const fs::path& path, int line, std::set<std::string>& blobs, std::vector<ManifestOutput>& out) {
  const BodyPlan plan = read_body_plan(path);
  const std::string p = path.string();
  const std::string model_dir = "MODEL\\" + plan.folder + "\\", texture_dir = "TEXTURE\\" + plan.folder + "\\";
  // The plan's animation set, and its babies' (the sets carry the joints).
  if (!plan.animation.empty() && plan.folder != "HUMAN")
    for (const char* kind : {"am2", "am3", "amt"}) {
      // The file name takes the extension in capitals, while the generator's argument stays in
      // small letters, as body_animation_file compares it.
      std::string ext = kind;
      std::transform(ext.begin(), ext.end(), ext.begin(), ::toupper);
      out.push_back(file_output("ANIM\\" + plan.animation + "." + ext, gen({"body_animation", p, kind}, line)));
      // The added "B" must match the one baby_group_file appends to the set's name; the "baby" tag
      // makes the plan's joints those of the baby.
      out.push_back(file_output("ANIM\\" + plan.animation + "B." + ext, gen({"body_animation", p, kind, "baby"}, line)));
    }
  else if (!plan.animation.empty())
    for (const char* kind : {"am2", "am3", "amt"}) {
      std::string ext = kind;
      std::transform(ext.begin(), ext.end(), ext.begin(), ::toupper);
      out.push_back(file_output("ANIM\\" + plan.animation + "." + ext, gen({"body_animation", p, kind}, line)));
    }
  for (const BodyModel& m : models_of(plan)) {
    for (int lod = 0; lod < BODY_LODS; ++lod)
      out.push_back(file_output(model_dir + m.name + (lod ? "#" + std::to_string(lod + 1) : "") + ".AM1",
                                gen({"body_model", p, m.name, csv_of(m.tags), std::to_string(lod)}, line)));
    // Read again with the model's tags, because a variant can differ in size from the plain plan
    // and then needs a different blob.
    blob_file(read_body_plan(path, m.tags), line, blobs, out);
    if (plan.folder != "HUMAN") {
      out.push_back(file_output(texture_dir + m.textures[0] + ".bmp", gen({"body_texture", p, "main", csv_of(m.tags)}, line)));
      continue;
    }
    out.push_back(file_output(texture_dir + m.stem + "_head.bmp", gen({"body_texture", p, "head", csv_of(m.tags)}, line)));
    // The second head joins the model's heads as the player's own skins do.
    std::set<std::string> head2 = m.tags;
    // Added to a copy, so that the body textures below still start from the model's own tags.
    head2.insert("head2");
    const std::string user_dir = plan.group == "VISITOR" ? "USERDATA\\VISITOR\\" : "USERDATA\\STAFF\\";
    out.push_back(file_output(user_dir + m.name + "-HEAD-2.bmp", gen({"body_texture", p, "head", csv_of(head2)}, line)));
    // Counted from 1, because the model itself names "_body1"; higher numbers are further pictures
    // under the same stem.
    for (int b = 1; b <= plan.bodies; ++b) {
      std::set<std::string> tags = m.tags;
      tags.insert("body" + std::to_string(b));
      out.push_back(file_output(texture_dir + m.stem + "_body" + std::to_string(b) + ".bmp",
                                gen({"body_texture", p, "body", csv_of(tags)}, line)));
    }
  }
  for (const std::string& rare : plan.rares)
    out.push_back(file_output(texture_dir + rare + ".bmp", gen({"body_texture", p, "main", rare}, line)));
  for (const BodyPerson& head : plan.heads)
    out.push_back(file_output(texture_dir + head.name + ".bmp", gen({"body_texture", p, "head", csv_of(head.tags)}, line)));
}

// The babies' group: the adult group's text, playing the babies' set.
SourceSpec baby_group_source(const std::vector<ManifestEntry>& entries, const BodyPlan& plan,
                             const fs::path& data_dir, int line) {
  // Searches the entries gathered so far, so the adult group's text must stand before the BODIES
  // entry in the archive. Otherwise the lookup ends in the error below.
  for (const ManifestEntry& adult : entries)
    if (adult.name == plan.group && adult.source.kind == SourceKind::TEXT)
      return gen({"baby_group", (data_dir / adult.source.args[0]).string(), plan.animation}, line);
  throw KitError("manifest line " + std::to_string(line) + ": no animation group " + plan.group +
                 " for the babies of " + plan.name);
}

BodyPlan plan_arg(const std::vector<std::string>& args, std::size_t need, const char* usage,
                  const std::set<std::string>& tags = {}) {
  // The count is checked first because args[0] is read right after.
  if (args.size() != need) throw KitError(std::string("usage: ") + usage);
  return read_body_plan(args[0], tags);
}

}  // namespace

// Rebuilds the list in its old order, putting the expansion where the BODIES source stood. Other
// outputs and entries are passed on unchanged.
void expand_bodies(std::vector<ManifestOutput>& outputs, const fs::path& data_dir) {
  std::vector<ManifestOutput> result;
  // Shared by all plan folders of the manifest, so a blob that bodies in two folders have in
  // common is listed once.
  std::set<std::string> blobs;
  for (ManifestOutput& o : outputs) {
    if (o.archive) {
      std::vector<ManifestEntry> entries;
      for (ManifestEntry& e : o.entries) {
        if (e.source.kind != SourceKind::BODIES) {
          entries.push_back(std::move(e));
          continue;
        }
        for (const fs::path& path : plans_in(data_dir / e.source.args[0])) {
          const BodyPlan plan = read_body_plan(path);
          // The archive of animation groups gets one group per animal plan that has its own
          // animation set. Other archives get settings for each model, further down.
          if (o.path == "RESOURCE\\ANIMGRP.RES") {
            if (!plan.animation.empty() && plan.folder != "HUMAN")
              entries.push_back({baby_group(plan.group), baby_group_source(entries, plan, data_dir, e.source.line)});
            continue;
          }
          for (const BodyModel& m : models_of(plan)) {
            const std::string age = is_baby(m) ? "baby" : "-";
            // All four arguments are given, and the model name at the end is what makes
            // body_settings_file add the shadow lines.
            const SourceSpec settings =
                gen({"body_settings", path.string(), age, csv_of(m.tags), m.name}, e.source.line);
            entries.push_back({m.name, settings});
            // The game writes the rare variants' files from this model's at
            // start-up; they play the same animations.
            for (const std::string& rare : rare_models_of(m.name)) entries.push_back({rare, settings});
          }
        }
      }
      // The loop has moved entries out of the old list, so it has to be replaced before the output
      // is passed on.
      o.entries = std::move(entries);
      result.push_back(std::move(o));
    } else if (o.source.kind == SourceKind::BODIES) {
      for (const fs::path& path : plans_in(data_dir / o.source.args[0])) plan_files(path, o.line, blobs, result);
    } else {
      result.push_back(std::move(o));
    }
  }
  outputs = std::move(result);
}

// Reads the plan twice: with the tags for the variant's shape, and without them for the list of
// names, the same way plan_files made that list. The name must match one of them exactly.
std::vector<std::uint8_t> body_model_file(const std::vector<std::string>& args) {
  if (args.size() != 4) throw KitError("usage: body_model PLAN NAME TAGS LOD");
  const BodyPlan plan = read_body_plan(args[0], tags_of(args[2]));
  for (const BodyModel& m : models_of(read_body_plan(args[0])))
    if (m.name == args[1]) {
      std::vector<std::string> records;
      for (const std::string& t : m.textures) records.push_back(record_name(t));
      return model_bytes(body_model(plan, std::stoi(args[3]), records));
    }
  throw KitError("body plan " + args[0] + " makes no model " + args[1]);
}

std::vector<std::uint8_t> body_texture_file(const std::vector<std::string>& args) {
  if (args.size() != 3) throw KitError("usage: body_texture PLAN KIND TAGS");
  return body_texture(read_body_plan(args[0], tags_of(args[2])), args[1]);
}

// Keeps the result within eight characters: "LION" gives "LIONB", "ABCDEFGHIJ" gives "ABCDEFGB".
// Adult groups must therefore differ within their first seven characters to get separate baby
// groups.
std::string baby_group(const std::string& group) { return group.substr(0, 7) + "B"; }

// Copies the adult group's text word by word and changes the set's name where it directly follows
// AM2_NAME; the same word anywhere else stays as it is. Runs of blanks shrink to one space, except
// on lines that begin with a comment mark, which are copied as they stand.
std::vector<std::uint8_t> baby_group_file(const std::vector<std::string>& args) {
  if (args.size() != 2) throw KitError("usage: baby_group GROUP_TEXT SET");
  std::ifstream in(args[0], std::ios::binary);
  if (!in) throw KitError("cannot read animation group " + args[0]);
  std::ostringstream text;
  text << "// The babies' group, made by the data kit: the set " << args[1] << "B in place of " << args[1]
       << ".\n";
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word, out, previous;
    bool first = true;
    while (words >> word) {
      // `previous` starts empty on each line, so the key and the set's name must stand on the same
      // line.
      if (previous == "AM2_NAME" && word == args[1]) word += "B";
      out += (first ? "" : " ") + word;
      previous = word;
      first = false;
    }
    text << (line.rfind("//", 0) == 0 ? line : out) << "\n";
  }
  const std::string crlf = crlf_lines(text.str());
  return {crlf.begin(), crlf.end()};
}

// The form with three arguments carries tags, as for the babies' sets. An unknown kind there falls
// through to plan_arg, which rejects the count with the usage text; with two arguments it reaches
// the last error. The am3 bytes are the same for all plans, because the skeleton does not depend
// on the plan.
std::vector<std::uint8_t> body_animation_file(const std::vector<std::string>& args) {
  if (args.size() == 3) {
    const BodyPlan plan = read_body_plan(args[0], tags_of(args[2]));
    if (args[1] == "am2") return am2_bytes(body_animation(plan));
    if (args[1] == "am3") return am3_bytes(body_skeleton());
    if (args[1] == "amt") return body_animation_cache(plan);
  }
  const BodyPlan plan = plan_arg(args, 2, "body_animation PLAN am2|am3|amt [TAGS]");
  if (args[1] == "am2") return am2_bytes(body_animation(plan));
  if (args[1] == "am3") return am3_bytes(body_skeleton());
  if (args[1] == "amt") return body_animation_cache(plan);
  throw KitError("body_animation: kind must be am2, am3 or amt");
}

// The suffix counts from 1 and the level of detail from 0, so with three levels the coarsest,
// number 2, is "#3", as plan_files names it.
std::string body_shadow_model(const std::string& model) {
  return model + "#" + std::to_string(BODY_LODS) + ".AM1";
}

std::vector<std::uint8_t> body_settings_file(const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 4 || (args[1] != "baby" && args[1] != "-"))
    throw KitError("usage: body_settings PLAN baby|- [TAGS [MODEL]]");
  // The model's tags pick its group where the plan names one per tag (the
  // player's character has one per sex).
  const BodyPlan plan = read_body_plan(args[0], args.size() >= 3 ? tags_of(args[2]) : std::set<std::string>{});
  // People keep their own group even when marked as a baby, since expand_bodies makes no baby
  // groups for the HUMAN folder.
  const std::string group = args[1] == "baby" && plan.folder != "HUMAN" ? baby_group(plan.group) : plan.group;
  // Lines end in CR LF, written out here, as this text does not go through crlf_lines.
  std::string text = "// Made by the data kit from the body plan " + plan.name + ".\r\nANIM_GROUP " + group +
                     "\r\nSEASON_EFFECT N\r\nSCALE 1\r\n";
  // The coarsest companion casts the model's shadow: same bones, fewest edges;
  // a blob of the body's size stands in where no pose is built for it.
  if (args.size() == 4)
    text += "DETAIL_SHADOW " + body_shadow_model(args[3]) + "\r\nSIMPLE_SHADOW " + body_blob_name(body_blob(plan)) +
            ".SMO\r\n";
  return {text.begin(), text.end()};
}

}  // namespace datakit
