/*
 * Turns the manifest text into a flat list of outputs in one pass. words_of splits a line, its
 * first word picks the statement, and source_from checks and fills the source. One thing carries
 * over between lines: the archive being filled, which an archive line starts and a file or model
 * line ends. The first bad line stops the parse with a KitError that gives its number.
 */
#include "tools/datakit/lib/manifest.h"

#include <iomanip>
#include <sstream>

#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

[[noreturn]] void fail(int line, const std::string& why) {
  throw KitError("manifest line " + std::to_string(line) + ": " + why);
}

bool source_kind(const std::string& word, SourceKind& kind) {
  if (word == "dbf")
    kind = SourceKind::DBF;
  else if (word == "text")
    kind = SourceKind::TEXT;
  else if (word == "raw")
    kind = SourceKind::RAW;
  else if (word == "gen")
    kind = SourceKind::GEN;
  else
    return false;
  return true;
}

// The cut at # comes before the quotes are read, so even a quoted word cannot hold one. The odd
// escape character replaces the backslash std::quoted uses by default, which would swallow the
// backslashes of quoted game paths.
std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  // A word in double quotes may hold blanks (the font pictures' names do).
  for (std::string w; in >> std::quoted(w, '"', '\x01');) words.push_back(w);
  return words;
}

// Reads "KIND NAME ARGS..." starting at word `at`.
SourceSpec source_from(const std::vector<std::string>& w, std::size_t kind_at, std::size_t args_at,
                       int line) {
  SourceSpec s;
  s.line = line;
  if (!source_kind(w[kind_at], s.kind)) fail(line, "unknown source kind \"" + w[kind_at] + "\"");
  s.args.assign(w.begin() + static_cast<long>(args_at), w.end());
  if (s.args.empty()) fail(line, "source missing");
  if (s.kind != SourceKind::GEN && s.args.size() != 1) fail(line, "one source file expected");
  return s;
}

}  // namespace

std::vector<ManifestOutput> parse_manifest(const std::string& text) {
  std::vector<ManifestOutput> outputs;
  // Points into outputs, whose elements push_back may move. It stays valid because it is set again
  // after an archive is added and cleared after file and model, and bodies adds an output only
  // while it is null.
  ManifestOutput* archive = nullptr;
  std::istringstream in(text);
  int line = 0;
  for (std::string s; std::getline(in, s);) {
    ++line;
    const auto w = words_of(s);
    if (w.empty()) continue;
    if (w[0] == "archive") {
      if (w.size() != 3 || (w[1] != "long" && w[1] != "short")) fail(line, "archive long|short PATH");
      outputs.push_back({w[2], true, w[1] == "long" ? LONG_NAME_ARCHIVE : SHORT_NAME_ARCHIVE, {}, {}, line});
      archive = &outputs.back();
    } else if (w[0] == "file") {
      if (w.size() < 4) fail(line, "file KIND PATH SOURCE");
      outputs.push_back({w[2], false, LONG_NAME_ARCHIVE, {}, source_from(w, 1, 3, line), line});
      archive = nullptr;
    } else if (w[0] == "model") {
      // The model and its coarser companions PATH#2 and PATH#3.
      if (w.size() < 4 || w[1] != "gen") fail(line, "model gen PATH GENERATOR [args...]");
      const std::size_t dot = w[2].find('.');
      if (dot == std::string::npos) fail(line, "a model path has an extension");
      for (int lod = 0; lod < 3; ++lod) {
        // For lod 1, item\well.smo becomes item\well#2.smo; the split is at the first dot of the
        // whole path.
        const std::string path = lod == 0 ? w[2] : w[2].substr(0, dot) + "#" + std::to_string(lod + 1) + w[2].substr(dot);
        // Read anew on each turn, so the lod arguments do not pile up.
        SourceSpec source = source_from(w, 1, 3, line);
        source.args.push_back("lod=" + std::to_string(lod));
        outputs.push_back({path, false, LONG_NAME_ARCHIVE, {}, source, line});
      }
      archive = nullptr;
    } else if (w[0] == "bodies") {
      // Expanded by expand_bodies once the data folder is known.
      if (w.size() != 2) fail(line, "bodies FOLDER");
      SourceSpec source{SourceKind::BODIES, {w[1]}, line};
      if (archive)
        archive->entries.push_back({"", source});
      else
        outputs.push_back({"", false, LONG_NAME_ARCHIVE, {}, source, line});
    } else {
      if (archive == nullptr) fail(line, "entry outside an archive");
      if (w.size() < 3) fail(line, "KIND NAME SOURCE");
      archive->entries.push_back({w[1], source_from(w, 0, 2, line)});
    }
  }
  return outputs;
}

}  // namespace datakit
