// The FLIC decoder over hand-built animations: every chunk kind to exact
// pixels and palettes from each source, the end, looping and seeking, the
// buffers and the list of open animations, and malformed chunks refused
// without reading or writing out of bounds (the sanitizers watch).
#include "platform/image/flic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/image/flic_player.h"
#include "tests/support/flic_builder.h"
#include "tests/support/temp_root.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Messages from the library's error handler, oldest first. It sits at file scope because the
// handler is a lambda without captures, which can't reach fixture members. Tests compare the whole
// vector, so a surplus or missing message fails them too.
std::vector<std::string> errors;
// Counts palette callbacks through lambdas without captures. A test that plays several animations
// zeroes it between them, as the expected counts are per playback.
int palette_calls = 0;

Bytes pixels(const TFAnimation* a) { return Bytes(a->pixels, a->pixels + a->width * a->height); }

// The constructor clears the file-scope state, so no test sees another's messages or counts. The
// destructor deletes whatever animations a test left open, while the members below still exist,
// and only then removes the handler.
class FlicTest : public ::testing::Test {
 protected:
  FlicTest() {
    errors.clear();
    palette_calls = 0;
    TFError_SetHandler([](const char* text) { errors.emplace_back(text); });
  }
  ~FlicTest() override {
    TFAnimation_DeleteAll();
    TFError_SetHandler(nullptr);
  }
  // Returns null when the header is refused. The buffer allocation isn't checked here; without
  // buffers the first decode would fail.
  TFAnimation* open(const Bytes& bytes) {
    TFAnimation* a = TFAnimation_NewMem(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if (a) TFBuffers_Alloc(a);
    return a;
  }

  // Files written here are opened by the same relative name, without the root's path.
  TempRoot root;
  Bytes fixture = every_chunk_flic().bytes();
};

// The picture after each chunk of the fixture (6 x 4, row by row).
const std::vector<Bytes> EXPECTED = {
    Bytes(24, 0),
    {1, 1, 1, 1, 5, 6, 2, 2, 2, 2, 7, 8, 3, 3, 3, 3, 9, 10, 4, 4, 4, 4, 11, 12},
    {1, 1, 1, 1, 5, 6, 2, 7, 8, 2, 7, 8, 9, 9, 9, 3, 9, 10, 4, 4, 4, 4, 11, 12},
    {1, 1, 1, 1, 5, 6, 2, 7, 5, 6, 7, 8, 3, 4, 3, 4, 9, 10, 4, 4, 4, 4, 11, 12},
    Bytes(24, 0),
    {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
     112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123},
};

// Needs an animation at its start and palette_calls at 0. It leaves the animation open after its
// sixth chunk. A failed ASSERT returns from this helper only, and the calling test goes on.
void expect_fixture_frames(TFAnimation* a) {
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(TFBuffers_Alloc(a));
  TFAnimation_SetPaletteCallback(a, [](std::uint8_t*) { ++palette_calls; });
  EXPECT_EQ(+a->frames, 6);  // (the record is packed: fields are read by value)
  EXPECT_EQ(+a->loop, 0);
  for (std::size_t i = 0; i < EXPECTED.size(); ++i) {
    ASSERT_TRUE(TFFrame_Decode(a)) << i;
    // The frame field counts the chunks decoded so far, so picture i belongs to frame i + 1.
    EXPECT_EQ(+a->frame, static_cast<int>(i + 1));
    EXPECT_EQ(pixels(a), EXPECTED[i]) << "after chunk " << i;
    if (i == 1) {
      const Bytes palette(a->palette, a->palette + 6);
      EXPECT_EQ(palette, (Bytes{63, 32, 1, 2, 4, 8})) << "8-bit components divided by 4";
    }
    if (i == 2) {
      // Bytes 6 to 8 are entry 2, the one after the two entries checked above.
      EXPECT_EQ(Bytes(a->palette + 6, a->palette + 9), (Bytes{10, 20, 30})) << "6-bit as they come";
    }
  }
  EXPECT_EQ(palette_calls, 2);
}

}  // namespace

// The memory and file animations aren't deleted here; the fixture's destructor does that.
TEST_F(FlicTest, EveryChunkKindFromMemoryAFileAndAStream) {
  expect_fixture_frames(TFAnimation_NewMem(fixture.data(), static_cast<std::uint32_t>(fixture.size())));
  root.write("ANIM/INTRO.FLC", std::string(fixture.begin(), fixture.end()));
  palette_calls = 0;
  // The backslash has to find the file written with a forward slash.
  expect_fixture_frames(TFAnimation_NewFile("ANIM\\INTRO.FLC"));

  // A stream the caller opened, the animation after 5 other bytes.
  std::string padded = "xxxxx" + std::string(fixture.begin(), fixture.end());
  root.write("PACKED.DAT", padded);
  std::FILE* stream = std::fopen((root.path() / "PACKED.DAT").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  std::fseek(stream, 5, SEEK_SET);
  palette_calls = 0;
  TFAnimation* a = TFAnimation_NewHandle(stream);
  expect_fixture_frames(a);
  ASSERT_TRUE(TFFrame_Seek(a, 2));  // rewinds to the stream's animation, not its start
  EXPECT_EQ(pixels(a), EXPECTED[1]);
  // The animation goes before the stream it reads from is closed, and closing stays the caller's
  // task.
  TFAnimation_Delete(a);
  EXPECT_EQ(std::fseek(stream, 0, SEEK_SET), 0) << "the caller's stream stays open";
  std::fclose(stream);
  EXPECT_TRUE(errors.empty());
}

TEST_F(FlicTest, HeadersOtherThan8BitsOrTooLargeAreRefused) {
  const Bytes deep = FlicBuilder(6, 4, 16).frame({{13, {}}}).bytes();
  EXPECT_EQ(TFAnimation_NewMem(deep.data(), static_cast<std::uint32_t>(deep.size())), nullptr);
  root.write("DEEP.FLC", std::string(deep.begin(), deep.end()));
  EXPECT_EQ(TFAnimation_NewFile("DEEP.FLC"), nullptr);
  EXPECT_EQ(TFAnimation_NewFile("NONE.FLC"), nullptr);
  const Bytes wide = FlicBuilder(4097, 4).frame({{13, {}}}).bytes();
  EXPECT_EQ(TFAnimation_NewMem(wide.data(), static_cast<std::uint32_t>(wide.size())), nullptr);
  EXPECT_EQ(TFAnimation_NewMem(fixture.data(), 100), nullptr) << "shorter than its header";
  // One message for each refusal, in call order. Each names the function called, and a missing
  // file reads differently from a bad header.
  EXPECT_EQ(errors, (std::vector<std::string>{"Animation format error in TFAnimation_NewMem()\n",
                                              "Animation format error in TFAnimation_NewFile()\n",
                                              "Error opening file in TFAnimation_NewFile()\n",
                                              "Animation format error in TFAnimation_NewMem()\n",
                                              "Animation format error in TFAnimation_NewMem()\n"}));
  // A refused animation must not stay in the list of open ones.
  EXPECT_EQ(TFAnimation_First(), nullptr);
}

TEST_F(FlicTest, EndLoopAndSeek) {
  TFAnimation* a = open(fixture);
  // Seeking to 6 decodes all six chunks, so the next decode has nothing left to read.
  ASSERT_TRUE(TFFrame_Seek(a, 6));
  EXPECT_FALSE(TFFrame_Decode(a));
  EXPECT_EQ(errors.back(), "End of animation in TFFrame_Decode()");
  TFAnimation_SetLoop(a, 1);
  ASSERT_TRUE(TFFrame_Decode(a));
  EXPECT_EQ(+a->frame, 1) << "the loop starts again with the first chunk";

  ASSERT_TRUE(TFFrame_Seek(a, 4));
  EXPECT_EQ(pixels(a), EXPECTED[3]);
  // Set only after the first seek, so palettes decoded on the way to frame 4 aren't counted.
  TFAnimation_SetPaletteCallback(a, [](std::uint8_t*) { ++palette_calls; });
  ASSERT_TRUE(TFFrame_Seek(a, 4));
  EXPECT_EQ(palette_calls, 0) << "seeking to the current frame decodes nothing";
  ASSERT_TRUE(TFFrame_Seek(a, 2));
  EXPECT_EQ(palette_calls, 1) << "seeking back decodes again from the first chunk";
  EXPECT_EQ(pixels(a), EXPECTED[1]);

  // Drops the end-of-animation message from above, so the comparison proves that the seek reports
  // exactly one error.
  errors.clear();
  EXPECT_FALSE(TFFrame_Seek(a, 7)) << "beyond the count ends even with the loop on";
  EXPECT_EQ(errors, std::vector<std::string>{"Decoding error in TFFrame_Seek()"});
}

TEST_F(FlicTest, PaletteCountZeroSetsAllEntries) {
  // One packet (16-bit, low byte first), no entries skipped, count 0. A byte can't hold 256, so 0
  // stands for it.
  Bytes packet = {1, 0, 0, 0};
  for (int i = 0; i < 768; ++i) packet.push_back(static_cast<std::uint8_t>(i));
  const Bytes bytes = FlicBuilder(2, 2).frame({{4, packet}}).bytes();
  TFAnimation* a = open(bytes);
  ASSERT_TRUE(TFFrame_Decode(a));
  // Components arrive as the low byte of i and are stored divided by 4: i = 300 gives 44, stored
  // as 11.
  for (int i = 0; i < 768; ++i) ASSERT_EQ(a->palette[i], (i & 255) >> 2) << i;
}

TEST_F(FlicTest, BuffersAndTheListOfOpenAnimations) {
  TFAnimation* first = TFAnimation_NewMem(fixture.data(), static_cast<std::uint32_t>(fixture.size()));
  TFAnimation* middle = TFAnimation_NewMem(fixture.data(), static_cast<std::uint32_t>(fixture.size()));
  TFAnimation* last = TFAnimation_NewMem(fixture.data(), static_cast<std::uint32_t>(fixture.size()));
  // New animations go to the front of the list, so the order is last, middle, first.
  EXPECT_EQ(TFAnimation_First(), last);
  EXPECT_FALSE(TFFrame_Decode(first));
  EXPECT_EQ(errors.back(), "No buffers present in TFFrame_Decode()");

  // 6 x 4 pixels, and 256 entries of 3 bytes.
  Bytes mine(24), palette(768);
  TFBuffers_Set(middle, mine.data(), palette.data());
  EXPECT_FALSE(TFBuffers_Free(middle));
  EXPECT_EQ(errors.back(), "User supplied buffers present in TFBuffers_Free()");
  ASSERT_TRUE(TFFrame_Seek(middle, 2));
  EXPECT_EQ(mine, EXPECTED[1]) << "the caller's buffers were neither freed nor replaced";
  ASSERT_TRUE(TFBuffers_Alloc(middle));  // the caller's are forgotten, not freed
  EXPECT_NE(static_cast<void*>(middle->pixels), mine.data());
  // Freeing succeeds now because the library allocated these buffers itself, and it leaves the
  // pointer null.
  EXPECT_TRUE(TFBuffers_Free(middle));
  EXPECT_EQ(static_cast<void*>(middle->pixels), nullptr);

  TFAnimationInfo info{};
  TFAnimation_GetInfo(last, &info);
  EXPECT_EQ(info.width, 6);
  EXPECT_EQ(info.frames, 6);

  // Deleting from the middle must join both neighbours, so the links are checked in each
  // direction.
  TFAnimation_Delete(middle);
  EXPECT_EQ(static_cast<void*>(last->next), first);
  EXPECT_EQ(static_cast<void*>(first->previous), last);
  EXPECT_TRUE(TFAnimation_DeleteAll());
  EXPECT_EQ(TFAnimation_First(), nullptr);
}

TEST_F(FlicTest, MalformedChunksAreRefused) {
  struct Case {
    const char* what;
    // The sub-chunk's type number and its payload.
    FlicBuilder::Sub sub;
  };
  // Each payload breaks one limit of a 6 x 4 picture. The FLI column case skips 5 and copies 2,
  // ending at column 7. The FLI repeat's 0xF0 is -16, so 16 pixels. FLC counts words: skipping 4
  // and copying 2 words ends at 8, and 0xFC is -4, so 8 bytes. 0xFFFC skips 4 lines, to row 4 when
  // the last is 3. The palette case skips 255 entries and sets 2, reaching entry 256.
  const Case cases[] = {
      {"palette past entry 255", {4, {1, 0, 255, 2, 1, 2, 3, 4, 5, 6}}},
      {"palette data short", {11, {1, 0, 0, 3, 1, 2, 3}}},
      {"FLI lines past the height", {12, {3, 0, 2, 0, 0, 0}}},
      {"FLI column past the width", {12, {0, 0, 1, 0, 1, 5, 2, 7, 8}}},
      {"FLI repeat past the width", {12, {0, 0, 1, 0, 1, 0, 0xF0, 9}}},
      {"FLI data short", {12, {0, 0, 1, 0, 1, 0, 3, 7}}},
      {"FLC line past the height", {7, {1, 0, 0xFC, 0xFF, 1, 0, 0, 1, 5, 6}}},
      {"FLC words past the width", {7, {1, 0, 1, 0, 4, 2, 5, 6, 7, 8, 9, 10}}},
      {"FLC repeat past the width", {7, {1, 0, 1, 0, 0, 0xFC, 5, 6}}},
      {"FLC data short", {7, {3, 0, 0, 0}}},
      {"BRUN run past the width", {15, {1, 7, 1}}},
      {"BRUN copy past the width", {15, {1, 0xF9, 1, 2, 3, 4, 5, 6, 7}}},
      {"BRUN data short", {15, {1, 6, 1, 1, 6}}},
      {"FLI_COPY short", {16, Bytes(23, 1)}},
  };
  for (const Case& c : cases) {
    // The file around the payload is well formed, so opening succeeds and the refusal must come
    // from the decode.
    const Bytes bytes = FlicBuilder(6, 4).frame({c.sub}).bytes();
    errors.clear();
    TFAnimation* a = open(bytes);
    ASSERT_NE(a, nullptr) << c.what;
    EXPECT_FALSE(TFFrame_Decode(a)) << c.what;
    EXPECT_EQ(errors, std::vector<std::string>{"Chunk data error in TFFrame_Decode()"}) << c.what;
    TFAnimation_Delete(a);
  }

  // Sizes that leave their parent: a sub-chunk past its frame, a frame past
  // the data, a chunk smaller than its own header.
  Bytes bytes = FlicBuilder(6, 4).frame({{13, {}}}).bytes();
  // The frame starts at 128, behind the file header, and its sub-chunk 16 bytes later. Both begin
  // with their size, low byte first, so changing one byte is enough.
  std::vector<Bytes> broken(4, bytes);
  broken[0][128 + 16] = 40;   // sub-chunk size
  broken[1][128] = 200;       // frame size
  broken[2][128] = 3;         // frame smaller than a chunk header
  broken[3][128 + 16] = 2;    // sub-chunk smaller than its header
  for (const Bytes& b : broken) {
    TFAnimation* a = open(b);
    EXPECT_FALSE(TFFrame_Decode(a));
    TFAnimation_Delete(a);
  }
  EXPECT_EQ(errors.back(), "Chunk data error in TFFrame_Decode()");
}

TEST_F(FlicTest, PlayerCopiesRectanglesCutToTheFrame) {
  FlicPlayer player;
  ASSERT_TRUE(player.open_memory(fixture.data(), static_cast<std::uint32_t>(fixture.size())));
  EXPECT_EQ(player.width(), 6);
  EXPECT_EQ(player.height(), 4);
  ASSERT_TRUE(player.next_frame());
  ASSERT_TRUE(player.next_frame());
  // The 0xEE filling shows up in the comparison if a byte isn't written.
  Bytes a(6, 0xEE), b(6, 0xEE);
  // Both corners are included: columns 3 to 5 of rows 1 and 2, six bytes packed without gaps.
  player.copy_rect(a.data(), 3, 1, 5, 2);
  player.copy_rect(b.data(), 5, 2, 3, 1);
  EXPECT_EQ(a, (Bytes{2, 7, 8, 3, 9, 10}));
  EXPECT_EQ(b, a) << "corners in reverse order copy the same rectangle";
  Bytes cut(6, 0xEE);
  // Cut to columns 4 and 5 of rows 0 to 2, again six bytes.
  player.copy_rect(cut.data(), 4, 2, 100, -50);
  EXPECT_EQ(cut, (Bytes{5, 6, 7, 8, 9, 10})) << "a rectangle beyond the frame is cut to it";
  ASSERT_TRUE(player.rewind());
  root.write("A.FLC", std::string(fixture.begin(), fixture.end()));
  ASSERT_TRUE(player.open_file("A.FLC"));
  // A failed open doesn't keep the animation that was open before, so there is no next frame.
  EXPECT_FALSE(player.open_file("NONE.FLC"));
  EXPECT_FALSE(player.next_frame());
}
