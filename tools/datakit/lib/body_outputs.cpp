#include "tools/datakit/lib/body_outputs.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "game/data/rare_models.h"
#include "tools/datakit/lib/body_model.h"
#include "tools/datakit/lib/body_motion.h"
#include "tools/datakit/lib/body_plan.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/model_files.h"

namespace datakit {

namespace fs = std::filesystem;

namespace {

std::set<std::string> tags_of(const std::string& csv) {
  std::set<std::string> tags;
  if (csv == "-") return tags;
  std::istringstream in(csv);
  for (std::string t; std::getline(in, t, ',');)
    if (!t.empty()) tags.insert(t);
  return tags;
}

std::string csv_of(const std::set<std::string>& tags) {
  std::string out;
  for (const std::string& t : tags) out += (out.empty() ? "" : ",") + t;
  return out.empty() ? "-" : out;
}

// A texture record holds 20 characters; the extension goes when the name needs them.
std::string record_name(const std::string& texture) {
  const std::string with = texture + ".bmp";
  return with.size() <= 20 ? with : texture;
}

struct BodyModel {
  std::string name;
  std::set<std::string> tags;
  std::vector<std::string> textures;  // per material
};

std::vector<BodyModel> models_of(const BodyPlan& plan) {
  std::vector<BodyModel> out;
  if (plan.folder == "HUMAN") {
    for (const BodyPerson& p : plan.persons) out.push_back({p.name, p.tags, {p.name + "_head", p.name + "_body1"}});
    return out;
  }
  out.push_back({plan.name, {}, {plan.name}});
  out.push_back({plan.name + "_baby", {"baby"}, {plan.name + "baby"}});
  if (plan.has_male) out.push_back({plan.name + "_m", {"male"}, {plan.name + "_m"}});
  return out;
}

// The rare variants the game makes of a model's file, by their names.
std::vector<std::string> rare_models_of(const std::string& model) {
  std::vector<std::string> out;
  for (const RareModelRow& row : RARE_MODEL_ROWS) {
    const std::string file = rare_file_name(row, model + ".AM1");
    if (!file.empty()) out.push_back(file.substr(0, file.size() - 4));
  }
  return out;
}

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
  if (!fs::is_directory(folder)) throw KitError("no body plan folder " + folder.string());
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".txt") plans.push_back(e.path());
  std::sort(plans.begin(), plans.end());
  return plans;
}

void plan_files(const fs::path& path, int line, std::vector<ManifestOutput>& out) {
  const BodyPlan plan = read_body_plan(path);
  const std::string p = path.string();
  const std::string model_dir = "MODEL\\" + plan.folder + "\\", texture_dir = "TEXTURE\\" + plan.folder + "\\";
  if (!plan.animation.empty())
    for (const char* kind : {"am2", "am3", "amt"}) {
      std::string ext = kind;
      std::transform(ext.begin(), ext.end(), ext.begin(), ::toupper);
      out.push_back(file_output("ANIM\\" + plan.animation + "." + ext, gen({"body_animation", p, kind}, line)));
    }
  for (const BodyModel& m : models_of(plan)) {
    for (int lod = 0; lod < BODY_LODS; ++lod)
      out.push_back(file_output(model_dir + m.name + (lod ? "#" + std::to_string(lod + 1) : "") + ".AM1",
                                gen({"body_model", p, m.name, csv_of(m.tags), std::to_string(lod)}, line)));
    if (plan.folder != "HUMAN") {
      out.push_back(file_output(texture_dir + m.textures[0] + ".bmp", gen({"body_texture", p, "main", csv_of(m.tags)}, line)));
      continue;
    }
    out.push_back(file_output(texture_dir + m.name + "_head.bmp", gen({"body_texture", p, "head", csv_of(m.tags)}, line)));
    for (int b = 1; b <= plan.bodies; ++b) {
      std::set<std::string> tags = m.tags;
      tags.insert("body" + std::to_string(b));
      out.push_back(file_output(texture_dir + m.name + "_body" + std::to_string(b) + ".bmp",
                                gen({"body_texture", p, "body", csv_of(tags)}, line)));
    }
  }
  for (const std::string& rare : plan.rares)
    out.push_back(file_output(texture_dir + rare + ".bmp", gen({"body_texture", p, "main", rare}, line)));
}

BodyPlan plan_arg(const std::vector<std::string>& args, std::size_t need, const char* usage,
                  const std::set<std::string>& tags = {}) {
  if (args.size() != need) throw KitError(std::string("usage: ") + usage);
  return read_body_plan(args[0], tags);
}

}  // namespace

void expand_bodies(std::vector<ManifestOutput>& outputs, const fs::path& data_dir) {
  std::vector<ManifestOutput> result;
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
          for (const BodyModel& m : models_of(plan)) {
            entries.push_back({m.name, gen({"body_settings", path.string()}, e.source.line)});
            // The game writes the rare variants' files from this model's at
            // start-up; they play the same animations.
            for (const std::string& rare : rare_models_of(m.name))
              entries.push_back({rare, gen({"body_settings", path.string()}, e.source.line)});
          }
        }
      }
      o.entries = std::move(entries);
      result.push_back(std::move(o));
    } else if (o.source.kind == SourceKind::BODIES) {
      for (const fs::path& path : plans_in(data_dir / o.source.args[0])) plan_files(path, o.line, result);
    } else {
      result.push_back(std::move(o));
    }
  }
  outputs = std::move(result);
}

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

std::vector<std::uint8_t> body_animation_file(const std::vector<std::string>& args) {
  const BodyPlan plan = plan_arg(args, 2, "body_animation PLAN am2|am3|amt");
  if (args[1] == "am2") return am2_bytes(body_animation(plan));
  if (args[1] == "am3") return am3_bytes(body_skeleton());
  if (args[1] == "amt") return body_animation_cache(plan);
  throw KitError("body_animation: kind must be am2, am3 or amt");
}

std::vector<std::uint8_t> body_settings_file(const std::vector<std::string>& args) {
  const BodyPlan plan = plan_arg(args, 1, "body_settings PLAN");
  const std::string text = "// Made by the data kit from the body plan " + plan.name + ".\r\nANIM_GROUP " + plan.group +
                           "\r\nSEASON_EFFECT N\r\nSCALE 1\r\n";
  return {text.begin(), text.end()};
}

}  // namespace datakit
