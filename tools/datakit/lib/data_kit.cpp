/*
 * Reads a manifest, makes the bytes of each output it lists and writes them below a game folder;
 * it also writes a corpus of small seed files. An output is either one source or an archive of
 * several, and a source is a converted file, a file taken as it is or the result of a generator.
 * Generators that need the finished tree run in a second pass, over the files the first pass
 * wrote. Errors travel up as KitError, and several levels put their own context in front: record,
 * source file, then archive.
 */
#include "tools/datakit/lib/data_kit.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "platform/files/path_resolver.h"
#include "tools/datakit/lib/animation_files.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/body_outputs.h"
#include "tools/datakit/lib/csv_table.h"
#include "tools/datakit/lib/generators.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"
#include "tools/datakit/lib/reader_seeds.h"

namespace datakit {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends and other bytes as they are on disk; an empty file gives an empty
// string.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw KitError("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path source_path(const std::string& name, const fs::path& data_dir, int line) {
  std::string why;
  // The name is checked before it is joined, because the path operator / would let an absolute
  // name replace data_dir altogether.
  if (!platform::is_contained_name(name, &why))
    throw KitError("manifest line " + std::to_string(line) + ": source " + name + ": " + why);
  return data_dir / name;
}

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

// Borrows the resolver's shared game root for one lookup. The old root is put back before the
// result is tested, so a path that does not resolve leaves the setting as it was found. Callers
// must not rely on the root pointing at game_dir afterwards.
fs::path game_file(const std::string& game_path, const fs::path& game_dir) {
  const std::string previous = platform::game_root();
  platform::set_game_root(game_dir.string());
  const platform::ResolvedPath r = platform::resolve_path(game_path);
  platform::set_game_root(previous);
  if (!r.ok) throw KitError("output " + game_path + ": " + r.error);
  return r.path;
}

void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  // The temporary file lies beside the target, so the rename stays within one folder.
  const fs::path temp = path.string() + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open also ends up here, since writing to it leaves it failed.
    if (!out) throw KitError("cannot write " + temp.string());
  }
  // Must stay outside the block above, whose end flushes and closes the stream; renaming earlier
  // could move a file with bytes still in the buffer.
  fs::rename(temp, path);
}

std::string crlf_lines(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Looks back in the input, not in out, so an existing CR LF is left alone: "a\nb\r\n" becomes
    // "a\r\nb\r\n". A CR without LF passes unchanged.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// Expects at least one argument in source.args: the generator's name for GEN, otherwise a file
// name below data_dir. BODIES must have been replaced by read_manifest before this point.
std::vector<std::uint8_t> make_source(const SourceSpec& source, const fs::path& data_dir) {
  if (source.kind == SourceKind::BODIES) throw KitError("a bodies statement is expanded before it is built");
  // The generator gets the arguments after its own name.
  if (source.kind == SourceKind::GEN)
    return run_generator(source.args[0], {source.args.begin() + 1, source.args.end()});
  const fs::path path = source_path(source.args[0], data_dir, source.line);
  try {
    const std::string text = read_file(path);
    switch (source.kind) {
      case SourceKind::DBF:
        return dbf_from_csv(text);
      case SourceKind::TEXT:
        return bytes_of(crlf_lines(text));
      default:
        return bytes_of(text);
    }
  } catch (const KitError& e) {
    // Puts the file in front of the message, so an error in a table reads as path, record number,
    // reason.
    throw KitError(path.string() + ": " + e.what());
  }
}

// Archive entries are added in manifest order. Their errors also get the output's path in front,
// because one source file may serve several archives.
std::vector<std::uint8_t> make_output(const ManifestOutput& output, const fs::path& data_dir) {
  if (!output.archive) return make_source(output.source, data_dir);
  ArchiveWriter writer(output.format);
  for (const ManifestEntry& e : output.entries) {
    try {
      writer.add(e.name, make_source(e.source, data_dir));
    } catch (const KitError& err) {
      throw KitError(output.path + ": " + err.what());
    }
  }
  return writer.build();
}

// The expansion comes before the search for duplicates, so outputs that come from bodies
// statements are compared too.
std::vector<ManifestOutput> read_manifest(const fs::path& data_dir) {
  std::vector<ManifestOutput> outputs = parse_manifest(read_file(data_dir / "manifest.txt"));
  expand_bodies(outputs, data_dir);
  // A path made twice would leave whichever came last: name each once.
  std::map<std::string, int> seen;
  for (const ManifestOutput& o : outputs) {
    if (o.path.empty()) continue;
    std::string key = o.path;
    // Folds case for the comparison only: RESOURCE\A.RES and resource\a.res count as one file,
    // while o.path keeps its spelling.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The map keeps the line of the first use, which the message then quotes.
    const auto [at, added] = seen.emplace(key, o.line);
    if (!added)
      throw KitError("manifest line " + std::to_string(o.line) + ": " + o.path + " is made already on line " +
                     std::to_string(at->second));
  }
  return outputs;
}

// Compares the path exactly, case included, unlike the duplicate check above. Each call reads and
// expands the whole manifest again.
std::vector<std::uint8_t> output_bytes(const fs::path& data_dir, const std::string& game_path) {
  for (const ManifestOutput& o : read_manifest(data_dir))
    if (o.path == game_path) return make_output(o, data_dir);
  throw KitError("the manifest has no " + game_path);
}

namespace {

// Returns null for an output that can be made from the sources alone. build_tree uses the same
// test in both passes, so each output falls into exactly one of them.
TreeGenerator tree_generator_of(const ManifestOutput& o) {
  if (o.archive || o.source.kind != SourceKind::GEN || o.source.args.empty()) return nullptr;
  return find_tree_generator(o.source.args[0]);
}

}  // namespace

// An error ends the build at once, and files already written stay in place.
int build_tree(const fs::path& data_dir, const fs::path& game_dir) {
  const auto outputs = read_manifest(data_dir);
  for (const ManifestOutput& o : outputs)
    if (!tree_generator_of(o)) write_file(game_file(o.path, game_dir), make_output(o, data_dir));
  // Then the outputs made with the game's code over the tree written so far.
  const TreeContext tree{data_dir, game_dir};
  // Runs in manifest order as well, so a tree generator can read what an earlier one has written
  // but not what a later one will write.
  for (const ManifestOutput& o : outputs)
    if (TreeGenerator generate = tree_generator_of(o)) {
      try {
        write_file(game_file(o.path, game_dir), generate({o.source.args.begin() + 1, o.source.args.end()}, tree));
      } catch (const KitError& e) {
        throw KitError(o.path + ": " + e.what());
      }
    }
  return static_cast<int>(outputs.size());
}

namespace {

// Each entry of one archive of the manifest as a seed file of its own.
void write_archive_seeds(const fs::path& folder, const fs::path& data_dir, const std::string& archive) {
  for (const ManifestOutput& o : read_manifest(data_dir)) {
    if (!o.archive || o.path != archive) continue;
    for (const ManifestEntry& e : o.entries)
      write_file(folder / (e.name + ".txt"), make_source(e.source, data_dir));
  }
}

}  // namespace

// Adds and replaces files but deletes none, so seeds that are no longer made remain in corpus_dir.
// The sources under data_dir have to be present, and the help and tutorial outputs must be in the
// manifest, since output_bytes throws when a path is not found.
void write_corpus(const fs::path& corpus_dir, const fs::path& data_dir, const fs::path& game_dir) {
  // Three archives: one with no entries, one with a single entry, and one in the short-name format
  // whose HEADER entry is itself a table.
  ArchiveWriter none(LONG_NAME_ARCHIVE);
  ArchiveWriter one(LONG_NAME_ARCHIVE);
  one.add("ENTRY", bytes_of("entry bytes"));
  ArchiveWriter set(SHORT_NAME_ARCHIVE);
  set.add("HEADER", dbf_from_csv("ID:C:8,TITLE:C:60\nSTD,Standard\n"));
  set.add("B", bytes_of("b"));
  write_file(corpus_dir / "res_file" / "empty.res", none.build());
  write_file(corpus_dir / "res_file" / "one.res", one.build());
  write_file(corpus_dir / "res_file" / "set.set", set.build());

  write_file(corpus_dir / "dbf_table" / "header.dbf", dbf_from_csv("ID:C:8,TITLE:C:60\nSTD,Standard\n"));
  write_file(corpus_dir / "dbf_table" / "numbers.dbf",
             dbf_from_csv("NAME:C:10,PRICE:N:8.2,COUNT:N:4\na,1.5,3\nb,,12\n"));
  // Only a header row, which gives a table with a field but no records.
  write_file(corpus_dir / "dbf_table" / "empty.dbf", dbf_from_csv("NAME:C:1\n"));
  // Interface layouts: the kit's message box and shared pictures, and an empty screen's table.
  for (const char* table : {"popupbox", "commonin", "topbar"})
    write_file(corpus_dir / "interface_layout" / (std::string(table) + ".dbf"),
               dbf_from_csv(read_file(data_dir / "sets" / "interfac" / (std::string(table) + ".csv"))));
  write_file(corpus_dir / "help_text" / "help.res", output_bytes(data_dir, "RESOURCE\\HELP.RES"));
  for (const char* tutorial : {"tut01", "tut02", "tut03", "tut04", "tut05"})
    write_file(corpus_dir / "tutorial_pages" / (std::string(tutorial) + ".res"),
               output_bytes(data_dir, std::string("TUTORIAL\\") + tutorial + ".res"));
  // The glyph scan: width, height, bytes per pixel, cell size, cells per row, gap, count; then pixels.
  std::vector<std::uint8_t> cells = {17, 12, 3, 5, 5, 3, 1, 6};
  // The header above fits its own numbers: 3 cells of 5 with 2 gaps of 1 make the width of 17.
  // These 816 bytes cover the 17 x 12 x 3 = 612 that the picture needs, and every seventh byte,
  // from the first, is 255.
  for (int i = 0; i < 17 * 12 * 4; ++i) cells.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? 255 : 0));
  write_file(corpus_dir / "font_glyph_scan" / "cells.bin", cells);
  // Blocks found through a table: u16 table size, the table, the blocks.
  const auto positions =
      dbf_from_csv("NAME:C:4,POS:C:4\nabc,\\x00\\x00\\x00\\x00\nbad,\\x40\\x00\\x00\\x00\n");
  // The table's size as two bytes, low byte first, so the table has to stay below 65536 bytes.
  std::string table_and_blocks{char(positions.size()), char(positions.size() >> 8)};
  // The length 7 is given because the literal holds zero bytes, at which a plain conversion would
  // stop. It is one block: a 4-byte length of 3, then abc. Of the two positions in the table, 0 is
  // the start of this block and 0x40 is beyond its 7 bytes.
  table_and_blocks += std::string(positions.begin(), positions.end()) + std::string("\x03\0\0\0abc", 7);
  write_file(corpus_dir / "dbf_offset_file" / "two.bin", bytes_of(table_and_blocks));

  write_file(corpus_dir / "riff_wave" / "tone.wav", run_generator("wave_tone", {"440", "20"}));
  // One SOUND row (180 bytes) by field offset.
  std::string sound_row(180, ' ');
  // Each text replaces as many blanks as it has characters, so the row keeps its 180 bytes and the
  // offsets stay valid. The last one starts at 175 and its 5 characters end exactly at 180;
  // offsets not listed stay blank.
  for (auto [offset, text] : {std::pair<int, const char*>{0, "INTERFAC"},
                              {8, "I_BUTPOP"},
                              {18, "BUTPOP%2"},
                              {66, " 3"},
                              {68, "  1.00"},
                              {74, "  1000.0"},
                              {82, "100000.0"},
                              {90, "   1.00"},
                              {97, "N"},
                              {170, "    0"},
                              {175, "  300"}})
    sound_row.replace(static_cast<std::size_t>(offset), std::string(text).size(), text);
  write_file(corpus_dir / "sound_table" / "row.bin", bytes_of(sound_row));
  write_archive_seeds(corpus_dir / "particle_compiler", data_dir, "RESOURCE\\PSCRIPT.RES");
  for (const char* kind : {"dds-argb8", "dds-rgb8", "dds-r5g6b5", "dds-a1r5g5b5", "dds-a4r4g4b4", "dds-dxt1",
                           "dds-dxt3", "dds-dxt5"})
    write_file(corpus_dir / "dds" / (std::string(kind) + ".dds"), test_picture(kind, 8, 8, 4));
  write_file(corpus_dir / "dds" / "cube.dds", test_picture("dds-cube", 4, 4, 3));
  write_file(corpus_dir / "tga" / "tga24.tga", test_picture("tga24", 9, 5));
  write_file(corpus_dir / "tga" / "tga32rle.tga", test_picture("tga32rle", 20, 6));
  write_file(corpus_dir / "bmp" / "bmp24.bmp", test_picture("bmp24", 7, 5));
  write_file(corpus_dir / "bmp" / "bmp8.bmp", test_picture("bmp8", 9, 4));
  write_file(corpus_dir / "jpeg" / "small.jpg", test_picture("jpg", 16, 8));

  // One stage as text. The files below have to append it as often as their "stages:" number says:
  // once in one_stage.txt, twice for the first level of two_levels.txt, whose second level has
  // none.
  const std::string stage =
      "aa: texture ab: diffuse op: modulate ca: texture cb: current co: bumpenvmap r: temp\r\n"
      "fi: 40 fc: 2 tex: water su: 0.5 au: true sv: 0 av: false\r\n"
      "bump: true m: 1 m: 0 m: 0 m: 1 ls: 1 lo: 0 env: false proj: true ou: 0 ov: 0 su: 1 sv: 1\r\n";
  write_file(corpus_dir / "texteff" / "no_levels.txt", bytes_of("n: 1 levels: 0 name: empty\r\n"));
  write_file(corpus_dir / "texteff" / "one_stage.txt",
             bytes_of("n: 1 levels: 1 name: water\r\nmat: 1 stages: 1 tint: 200 value: 1.0\r\n" + stage));
  write_file(corpus_dir / "texteff" / "two_levels.txt",
             bytes_of("n: 1 levels: 2 name: two\r\nmat: 1 stages: 2 tint: 9 value: 0\r\n" + stage + stage +
                      "mat: 2 stages: 0 tint: 1 value: 2\r\n"));
  write_archive_seeds(corpus_dir / "texteff", data_dir, "RESOURCE\\TEXTEFF.RES");
  write_archive_seeds(corpus_dir / "shader_fragment", data_dir, "RESOURCE\\VS2_0.RES");
  write_archive_seeds(corpus_dir / "game_play_res", data_dir, "RESOURCE\\GAMEPLAY.RES");
  write_file(corpus_dir / "data_table" / "country.dbf",
             dbf_from_csv("CODE:C:8,NAME:C:20\nUSA,United States\n"));
  write_file(corpus_dir / "data_table" / "tdesc.dbf",
             dbf_from_csv("NAME:C:64,TEXT:C:40,VALUE:N:11.2\nNONE,,0\nTASK_001,Eating,2.5\n"));
  write_file(corpus_dir / "data_table" / "road.dbf",
             dbf_from_csv("CODE:C:8,KEY:C:32,NAME:C:32\nPLAIN,ROAD_PLAIN,Plain Path\nBRICK,ROAD_BRICK,Brick\n"));

  // Animation files: the first byte picks a source (0) or a header and a cache (1).
  const SourceAnimation rig = rig_animation();
  std::vector<std::uint8_t> source{0};
  const std::vector<std::uint8_t> am2 = am2_bytes(rig);
  source.insert(source.end(), am2.begin(), am2.end());
  write_file(corpus_dir / "animation_file" / "rig_source.bin", source);
  std::vector<std::uint8_t> cached{1};
  // Copies only the front of the source file: 16 bytes and then 62 for each action, so two actions
  // would take 140. These sizes must follow the layout am2_bytes writes, or the cache appended
  // next would start at the wrong place.
  cached.insert(cached.end(), am2.begin(),
                am2.begin() + 16 + 62 * static_cast<std::ptrdiff_t>(rig.actions.size()));
  const std::vector<std::uint8_t> amt = rig_cache();
  cached.insert(cached.end(), amt.begin(), amt.end());
  write_file(corpus_dir / "animation_file" / "rig_cache.bin", cached);
  write_file(corpus_dir / "skeleton" / "rig.am3", am3_bytes(rig_skeleton()));
  write_archive_seeds(corpus_dir / "animation_group", data_dir, "RESOURCE\\ANIMGRP.RES");
  write_reader_seeds(corpus_dir, data_dir);
  const char* const conditions[] = {
      "hungry_level > TASK_START_EAT_LEVEL && is_night == 0 || SEASON_WINTER",
      "if_else(is_female, random_range(1, 5), 2) * 10 - existing_minute / 60",
      "!is_in_cage || (age < adult_age && health <= HEALTH_SICK) // a note",
      "fmodf(info.game_minute, 60) ^ 2 != 1e3 /* block */ && cond_id == COND_SIT"};
  // Files are numbered from 1, so the first expression becomes condition1.txt. Inserting an
  // expression in the middle renames the seeds after it.
  for (int i = 0; i < int(std::size(conditions)); ++i)
    write_file(corpus_dir / "math_expression" / ("condition" + std::to_string(i + 1) + ".txt"),
               bytes_of(conditions[i]));
  // The game tables of the kit, one of each width a loader reads.
  for (const char* table : {"subspec", "subspecr", "terrain", "terrclas", "goods", "disease", "educate",
                            "award", "tips", "human", "mspecies", "mhuman", "bsphere", "terrainm", "zooname",
                            "tbubble", "orddesc", "sorddesc", "advice", "uname"})
    write_file(corpus_dir / "data_table" / (std::string(table) + ".dbf"),
               dbf_from_csv(read_file(data_dir / "sets" / "std" / (std::string(table) + ".csv"))));
  // The advice table as the kit ships it.
  write_file(corpus_dir / "advice_res" / "advice.dbf",
             dbf_from_csv(read_file(data_dir / "sets" / "std" / "advice.csv")));
  for (const char* table : {"itemclas", "itemtype", "item"})
    write_file(corpus_dir / "item_tables" / (std::string(table) + ".dbf"),
               dbf_from_csv(read_file(data_dir / "sets" / "std" / (std::string(table) + ".csv"))));
  // The maps the game ships, when the tree is built (they are made over its tables).
  if (!game_dir.empty() && fs::is_directory(game_dir / "ZOO"))
    for (const fs::directory_entry& e : fs::directory_iterator(game_dir / "ZOO"))
      if (e.is_regular_file() && e.path().extension() == ".ZOO")
        write_file(corpus_dir / "zoo_file" / e.path().filename(), bytes_of(read_file(e.path())));
  write_archive_seeds(corpus_dir / "subspecies_script", data_dir, "RESOURCE\\SUBSPEC.RES");
  // Shares the folder with the seeds of the line before; an entry name found in both archives
  // would end up with this one's text.
  write_archive_seeds(corpus_dir / "subspecies_script", data_dir, "RESOURCE\\HUMAN.RES");
  write_archive_seeds(corpus_dir / "respond_res", data_dir, "RESOURCE\\RESPOND.RES");
  write_archive_seeds(corpus_dir / "opinion_res", data_dir, "RESOURCE\\OPINION.RES");
  // Interface texts: two tables as shipped, a translation table, and format
  // texts behind their byte of argument kinds.
  for (const char* table : {"t_basic", "t_botbar"})
    write_file(corpus_dir / "text_table" / (std::string(table) + ".txr"),
               bytes_of(crlf_lines(read_file(data_dir / "resource" / (std::string(table) + ".txt")))));
  // Three pairs, the last without a line end, so the text also stops right after a pair.
  write_file(corpus_dir / "translation" / "pairs.res", bytes_of("Bear|Ours~\r\nBat|Chauve-souris~\r\nCat|Chat~"));
  write_file(corpus_dir / "text_format" / "mode.txt", bytes_of(std::string("\x00") + "%1d x %2d x %3d %4z%4?{Hz|}"));
  // The byte 0x81 stands directly before a '|' and before a '%', characters that also occur on
  // their own in this text.
  write_file(corpus_dir / "text_format" / "two_byte.txt", bytes_of(std::string("\x80") + "\x81|%1d\x81%%1j{\x81|a|b}"));
  write_file(corpus_dir / "text_format" / "blocks.txt",
             bytes_of(std::string("\x24") + "%2s: %1p{cat|cats} %1q{a|b|c} %1j{x|y|z} %3,2f %1r %1,3d 50% %%"));
}

}  // namespace datakit
