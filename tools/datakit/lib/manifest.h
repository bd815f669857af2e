#pragma once
// data/manifest.txt: which files of the game's data tree are made from which
// sources. One statement a line, '#' starts a comment:
//   archive long|short GAME\PATH      an archive; the entry lines below it fill it
//     dbf  NAME source.csv            a dBASE table from a CSV source
//     text NAME source.txt            a text, its line ends made CR LF
//     raw  NAME source.bin            bytes as they are
//     gen  NAME generator [args...]   bytes made by a generator of the kit
//   file dbf|text|raw|gen GAME\PATH source...   a file of its own
// A word in double quotes may hold blanks.
//   model gen GAME\PATH generator [args...]      a model and its companions
//                                    PATH#2 and PATH#3: the generator gets
//                                    a last argument lod=0, lod=1 or lod=2
//   bodies FOLDER                    the files the body plans in FOLDER make;
//                                    inside an archive, their model settings
// Source paths are relative to the data folder.
#include <string>
#include <vector>

#include "engine/core/res_format.h"

namespace datakit {

enum class SourceKind { DBF, TEXT, RAW, GEN, BODIES };

struct SourceSpec {
  SourceKind kind = SourceKind::RAW;
  std::vector<std::string> args;  // the source path, or the generator and its arguments
  int line = 0;
};

struct ManifestEntry {
  std::string name;
  SourceSpec source;
};

struct ManifestOutput {
  std::string path;  // game path, Windows style
  bool archive = false;
  ResArchiveFormat format = LONG_NAME_ARCHIVE;
  std::vector<ManifestEntry> entries;  // archives
  SourceSpec source;                   // single files
  int line = 0;
};

std::vector<ManifestOutput> parse_manifest(const std::string& text);

}  // namespace datakit
