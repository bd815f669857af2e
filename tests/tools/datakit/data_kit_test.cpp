/*
 * Checks the kit from both ends: its parsers must accept good text and refuse bad text, and what
 * it writes must be readable by the engine's own loaders. The finished data tree is copied to a
 * temporary folder and opened through the resource sets. The fuzz corpus is written on first use
 * by kit_corpus(), shared by the tests that read it, and fetched file by file through
 * seed_bytes(). The picture test works on the atlas bytes in memory and needs neither.
 */
#include "tools/datakit/lib/data_kit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/app/config.h"
#include "engine/core/code_page_file.h"
#include "engine/core/container_load.h"
#include "engine/core/lzw_codec.h"
#include "engine/core/lzw_packer.h"
#include "engine/core/read_stream.h"
#include "engine/core/resource_sets.h"
#include "engine/core/text_functions.h"
#include "engine/model/plane.h"
#include "engine/render/software_skin.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/csv_table.h"
#include "tools/datakit/lib/exhibit_designs.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/panel_atlas.h"

namespace {

// The tree the build made with the kit (the kit runs here only when there
// is none): building it again here cost about a minute of the check.
TEST(DataKit, TheDataTreeReadsBack) {
  TempRoot root;
  copy_game_data_tree(root.path());

  EXPECT_TRUE(apply_code_page_file());
  EXPECT_EQ(text_encoding_mode(), TEXT_MULTIBYTE);
  // The encoding mode is process-wide, so it is reset before anything else runs under the
  // multibyte setting.
  reset_text_encoding();

  ResourceSets sets;
  sets.load();
  const int std_set = sets.find_set("STD");
  // Set number 0 means that no set has the name, so selecting it would be pointless.
  ASSERT_NE(std_set, 0);
  ASSERT_TRUE(sets.select(std_set));
  DbfTable* header = sets.table("HEADER");
  ASSERT_EQ(header->record_count(), 1);
  // Records are counted from 1. The record is raw bytes, so exactly three are compared and no
  // terminator is relied on.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header->record(1)), 3), "STD");
  sets.release();
}

TEST(DataKit, CsvValues) {
  // One text covers several rules: the note and the blank line give no row, a doubled quote
  // becomes one, a quoted line break stays in its value, and the trailing comma adds an empty last
  // value.
  const auto rows = datakit::parse_csv_rows("# note\nA,\"b,c\",\"say \"\"hi\"\"\"\r\n\n\"two\nlines\",x,\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"A", "b,c", "say \"hi\""}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"two\nlines", "x", ""}));
  // Hex 41 becomes A and a doubled backslash becomes one, while an unknown escape such as \q keeps
  // its backslash.
  EXPECT_EQ(datakit::unescape_text("a\\x41\\\\b\\q"), "aA\\b\\q");
}

TEST(DataKit, BadSourcesAreRefused) {
  // The header gives name, type and width, so abc is one character too wide for NAME:C:2.
  const char* bad[] = {
      "NAME:C:2\nabc\n",        // too wide
      "N:N:3\nx\n",             // not a number
      "N:N:3\n1.5\n",           // decimals in a whole-number field
      "A:C:2,B:C:2\nx\n",       // a value missing
      "NAME:C\nx\n",            // no width
      "VERYLONGNAME:C:2\nx\n",  // name over 10 characters
  };
  for (const char* csv : bad) EXPECT_THROW(datakit::dbf_from_csv(csv), datakit::KitError) << csv;
  EXPECT_THROW(datakit::parse_manifest("dbf X a.csv\n"), datakit::KitError);
  EXPECT_THROW(datakit::parse_manifest("archive wide X.RES\n"), datakit::KitError);
  EXPECT_THROW(datakit::parse_manifest("bodies\n"), datakit::KitError);
  // The other three arguments stay fixed, so the family is the only value that varies between
  // rounds.
  for (const char* family : {"", "BAR_", "LONGFAMILY"})  // the fence family of a ready-made design
    EXPECT_THROW(datakit::exhibit_design_file({"Pond", "Grass", "Mud", family}), datakit::KitError) << family;
}

// A quoted word keeps its blanks and its backslashes (the font pictures' names).
TEST(DataKit, QuotedManifestWordsKeepTheirBlanks) {
  const auto outputs =
      datakit::parse_manifest("file gen \"TEXTURE\\large font.TGA\" font_picture \"large font\"\n");
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].path, "TEXTURE\\large font.TGA");
  // The argument list starts with the generator's name; the word gen before the path is not part
  // of it.
  EXPECT_EQ(outputs[0].source.args, (std::vector<std::string>{"font_picture", "large font"}));
}

// The kit's fuzz corpus, written once for the tests that read it: writing it
// takes several seconds under the sanitizers.
const std::filesystem::path& kit_corpus() {
  struct Corpus {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vantarra_corpus_" + std::to_string(getpid()));
    pid_t owner = getpid();
    Corpus() {
      // A folder left by an earlier process with the same id would mix old seeds with new ones.
      std::filesystem::remove_all(dir);
      datakit::write_corpus(dir, VANTARRA_DATA_DIR);
    }
    ~Corpus() {
      std::error_code ec;
      // A forked child inherits this object and may run its destructor on exit, so only the
      // process that wrote the corpus deletes it. The error code keeps a failed removal from
      // throwing out of the destructor.
      if (getpid() == owner) std::filesystem::remove_all(dir, ec);
    }
  };
  // Built on the first call and destroyed at normal process exit, so the returned path stays valid
  // throughout the tests.
  static const Corpus corpus;
  return corpus.dir;
}

std::string seed_bytes(const std::string& relative) {
  // A file that cannot be opened gives an empty string, not an error, so callers find out from
  // their own checks.
  std::ifstream in(kit_corpus() / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DataKit, EveryFuzzTargetHasSeedsThatItsReaderAccepts) {
  TempRoot root;
  const std::filesystem::path& corpus = kit_corpus();
  for (const auto& source : std::filesystem::directory_iterator(VANTARRA_FUZZ_DIR)) {
    std::string name = source.path().filename().string();
    // The target's name is what precedes the suffix: container_load_fuzz.cpp looks for seeds in
    // container_load. Other files in the folder are skipped.
    const std::size_t end = name.rfind("_fuzz.cpp");
    if (end == std::string::npos) continue;
    name.resize(end);
    // The order matters: is_empty throws on a missing path, so existence is tested first and a
    // missing folder is reported as a failure with its name.
    EXPECT_TRUE(std::filesystem::exists(corpus / name) && !std::filesystem::is_empty(corpus / name)) << name;
  }
  // Seeds that reach deep only when the reader accepts them whole.
  const std::string containers = seed_bytes("container_load/slots_and_list.bin");
  EXPECT_TRUE(load_containers_from_bytes(reinterpret_cast<const std::uint8_t*>(containers.data()),
                                         containers.size()));
  const std::string stream = seed_bytes("lzw_decode/codepage.lzw");
  LzwCodec codec;
  // No output buffer is given, so the result is compared as a length: it must equal the size of
  // the resource that the kit makes for the same path.
  EXPECT_EQ(
      codec.decompress(reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size(), nullptr, 0),
      static_cast<std::int64_t>(datakit::output_bytes(VANTARRA_DATA_DIR, "RESOURCE\\CODEPAGE.RES").size()));
  root.write("PACK.PAK", seed_bytes("lzw_packer/folder.pak"));
  LzwPacker packer;
  packer.folder = "OUT";
  // The folder to unpack into is created beforehand; the SUB folder below it is left to the
  // unpacker.
  std::filesystem::create_directory(root.path() / "OUT");
  EXPECT_EQ(packer.unpack_archive("PACK.PAK"), 1);
  EXPECT_EQ(root.read("OUT/SUB/B.TXT"), "second file");
  root.write("CONFIG.DAT", seed_bytes("config/CONFIG.DAT"));
  EXPECT_TRUE(Config().load());
  for (const char* seed : {"v0_0", "v50_1", "v500_0", "v500_3"}) {
    const std::string body = seed_bytes(std::string("model_body/") + seed + ".bin");
    ReadStream s;
    // The first byte is a flag for choosing the reader and not part of the model, so the stream
    // starts one byte later. Its lowest bit picks the skinned reader, otherwise the static one.
    s.open_memory(body.data() + 1, static_cast<std::uint32_t>(body.size() - 1));
    Plane plane;
    SoftwareSkin skin;
    std::string why;
    EXPECT_TRUE(body[0] & 1 ? plane.parse_body(s, skin, 0, &why) : plane.parse_static_body(s, &why)) << seed << why;
  }
}

TEST(DataKit, CorpusSeedsTheParticleCompilerWithTheScripts) {
  const auto seed = kit_corpus() / "particle_compiler" / "SPRINKLERSYSTEM.txt";
  ASSERT_TRUE(std::filesystem::exists(seed));
  // Position 0 means the script's opening comment is the very start of the seed, with nothing put
  // before it.
  EXPECT_EQ(seed_bytes("particle_compiler/SPRINKLERSYSTEM.txt").find("// The lawn"), 0u);
}

// The shared step buttons point their way: Prev's white arrow is taller at
// its right end (the tip at the left), Next's at its left end.
TEST(DataKitPictures, StepArrowsPointOutward) {
  const std::vector<std::uint8_t> atlas = datakit::common_interface_atlas();
  constexpr std::uint32_t WIDTH = 128, HEADER = 18;
  // The last row read is 59, so the atlas needs at least 18 + 128 * 60 * 4 = 30738 bytes before
  // any pixel is indexed.
  ASSERT_GE(atlas.size(), HEADER + WIDTH * 60 * 4);
  const auto white_in_column = [&](std::uint32_t x) {
    int n = 0;
    for (std::uint32_t y = 44; y < 60; ++y) {
      const std::uint8_t* p = &atlas[HEADER + (y * WIDTH + x) * 4];
      // All three colour bytes must be high, so the count does not depend on their order, and the
      // fourth byte is ignored.
      n += p[0] > 0xE0 && p[1] > 0xE0 && p[2] > 0xE0 ? 1 : 0;
    }
    return n;
  };
  constexpr std::uint32_t PREV_U = 0, NEXT_U = 64;
  // An arrow has fewer white pixels near its tip, so comparing two columns of one button gives its
  // direction. For Next these are columns 68 and 74 of the atlas.
  EXPECT_GT(white_in_column(PREV_U + 11), white_in_column(PREV_U + 5)) << "Prev points left";
  EXPECT_GT(white_in_column(NEXT_U + 4), white_in_column(NEXT_U + 10)) << "Next points right";
}

}  // namespace
