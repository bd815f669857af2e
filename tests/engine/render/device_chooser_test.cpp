/*
 * Checks how the display mode is picked when the renderer is created. A VIDEO.DAT of exactly 17
 * bytes naming a mode the adapter has is used without a question; otherwise a choice box asks, and
 * the answer is saved. With several adapters, an adapter list comes before the mode list. Most
 * tests script the answers, call create() and compare the present parameters, the boxes shown and
 * the file; others call the file and dialog functions directly.
 */
#include "engine/render/device_chooser.h"

#include "engine/render/display_mode_file.h"
#include "engine/render/screen_layout.h"
#include "tests/engine/render/renderer_fixture.h"

namespace gfx = platform::gfx;

namespace {

std::string file_bytes(const DisplayModeRecord& record) {
  auto b = record.to_bytes();
  return std::string(b.begin(), b.end());
}

// The other fields keep their defaults, so comparing a saved file with this record checks those as
// well.
DisplayModeRecord mode(std::uint32_t w, std::uint32_t h, std::uint32_t hz) {
  DisplayModeRecord m;
  m.width = w;
  m.height = h;
  m.refresh_rate = hz;
  return m;
}

}  // namespace

TEST(DisplayModeFile, SeventeenBytesRoundTrip) {
  TempRoot root;
  DisplayModeRecord written = mode(800, 600, 75);
  written.shader_enable = 0;
  ASSERT_TRUE(save_display_mode(written));
  // Four little-endian 32-bit values, 800, 600, 32 and 75, then one single byte. The explicit
  // length is needed because the literal holds zero bytes, which would otherwise end the string
  // after two characters.
  EXPECT_EQ(root.read("VIDEO.DAT"), std::string("\x20\x03\0\0\x58\x02\0\0\x20\0\0\0\x4b\0\0\0\0", 17));
  DisplayModeRecord read;
  ASSERT_TRUE(load_display_mode(read));
  EXPECT_EQ(read, written);
  // Saving must not leave a temporary file beside the finished one.
  EXPECT_FALSE(root.exists("VIDEO.DAT.TMP"));
}

TEST(DisplayModeFile, OtherSizesCountAsMissing) {
  TempRoot root;
  DisplayModeRecord read;
  EXPECT_FALSE(load_display_mode(read));
  // One byte short and one byte long are both refused, so the size is matched exactly and not as a
  // minimum.
  for (std::size_t size : {0u, 16u, 18u}) {
    root.write("VIDEO.DAT", std::string(size, '\x01'));
    EXPECT_FALSE(load_display_mode(read)) << size;
  }
}

TEST_F(RendererTest, RememberedModeIsTakenWithoutAsking) {
  root.write("VIDEO.DAT", file_bytes(mode(800, 600, 75)));
  ASSERT_TRUE(create());
  EXPECT_TRUE(choice_boxes.empty());
  EXPECT_EQ(r.present_params.back_buffer_width, 800u);
  EXPECT_EQ(r.present_params.refresh_rate, 75u);
  EXPECT_EQ(screen_layout.width(), 800);
}

TEST_F(RendererTest, FileOfEighteenBytesBringsTheChooserAndIsRewritten) {
  root.write("VIDEO.DAT", file_bytes(mode(800, 600, 75)) + "x");
  ASSERT_TRUE(create());
  ASSERT_EQ(choice_boxes.size(), 1u);
  const auto& box = choice_boxes[0];
  EXPECT_EQ(box.title, "Select Device");
  // Text order puts 1024 x 768 first; only the two layout sizes are offered.
  EXPECT_EQ(box.choices, (std::vector<std::string>{"1024 x 768 x 32 60Hz", "800 x 600 x 32 60Hz",
                                                   "800 x 600 x 32 75Hz", "Cancel"}));
  EXPECT_EQ(box.default_choice, 0);
  // The default entry was taken, and its 17-byte record replaces the 18-byte file.
  EXPECT_EQ(root.read("VIDEO.DAT"), file_bytes(mode(1024, 768, 60)));
  EXPECT_EQ(r.present_params.back_buffer_width, 1024u);
}

TEST_F(RendererTest, StaleModeAsksAgainAndTakesTheAnswer) {
  // The file is well formed, but 85 Hz is not among the modes on offer, so the box appears; answer
  // 2 is the third entry, 800 x 600 at 75 Hz.
  root.write("VIDEO.DAT", file_bytes(mode(800, 600, 85)));
  choice_answer = 2;
  ASSERT_TRUE(create());
  EXPECT_EQ(choice_boxes.size(), 1u);
  EXPECT_EQ(r.present_params.back_buffer_width, 800u);
  EXPECT_EQ(r.present_params.refresh_rate, 75u);
  EXPECT_EQ(root.read("VIDEO.DAT"), file_bytes(mode(800, 600, 75)));
}

TEST_F(RendererTest, WithoutABoxTheChooserTakes1024x768AndRemembersNothing) {
  // A box that could not be shown is not a cancel: creation goes on with a fallback mode, and
  // nothing is saved because nobody chose it.
  choice_answer = platform::CHOICE_BOX_FAILED;
  ASSERT_TRUE(create());
  EXPECT_EQ(r.present_params.back_buffer_width, 1024u);
  EXPECT_EQ(r.present_params.back_buffer_height, 768u);
  EXPECT_FALSE(root.exists("VIDEO.DAT"));
}

TEST_F(RendererTest, CancelEndsCreationSilently) {
  // -1 is no entry of the list and ends creation like the Cancel entry does, without a message
  // box.
  choice_answer = -1;
  EXPECT_FALSE(create());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(root.exists("VIDEO.DAT"));
}

TEST_F(RendererTest, ChooserOffersEveryAdapterAndReturnsTheChosenOne) {
  // Listed in text order, so the list place is not the adapter number.
  fake->descriptions = {"Zeta card", "Alpha card"};
  // The first answer picks list entry 0, "Alpha card", which is adapter 1; the second takes the
  // default mode.
  choice_answers = {0, CHOOSE_DEFAULT};
  ASSERT_TRUE(create());
  ASSERT_EQ(choice_boxes.size(), 2u);
  EXPECT_EQ(choice_boxes[0].choices, (std::vector<std::string>{"Alpha card", "Zeta card", "Cancel"}));
  EXPECT_EQ(choice_boxes[0].default_choice, 1);  // adapter 0 is selected first
  EXPECT_NE(choice_boxes[1].text.find("Alpha card"), std::string::npos);
  EXPECT_EQ(r.adapter_number, 1u);
  EXPECT_EQ(r.present_params.back_buffer_width, 1024u);
  EXPECT_EQ(root.read("VIDEO.DAT"), file_bytes(mode(1024, 768, 60)));
}

TEST_F(RendererTest, CancelInTheAdapterListEndsCreation) {
  fake->descriptions = {"Zeta card", "Alpha card"};
  // Entries 0 and 1 are the cards, so 2 is Cancel, and the mode list is never shown.
  choice_answer = 2;
  EXPECT_FALSE(create());
  EXPECT_EQ(choice_boxes.size(), 1u);
  EXPECT_FALSE(root.exists("VIDEO.DAT"));
}

TEST_F(RendererTest, DialogProcedureFollowsItsLists) {
  fake->descriptions = {"Zeta card", "Alpha card"};
  ASSERT_TRUE(r.create_adapter());
  DeviceDialog dialog;
  ASSERT_TRUE(device_dialog_proc(r, dialog, DeviceDialogMessage::Init));
  ASSERT_EQ(dialog.adapters.size(), 2u);
  // Adapter 0, "Zeta card", is selected at first and sits at entry 1 in text order.
  EXPECT_EQ(dialog.adapter_entry, 1);
  ASSERT_EQ(dialog.mode_entry, 0);
  EXPECT_EQ(dialog.modes[0].text, "1024 x 768 x 32 60Hz");
  // Choosing the selected adapter's entry again keeps the mode list as it is.
  dialog.mode_entry = 2;
  device_dialog_proc(r, dialog, DeviceDialogMessage::AdapterChanged, 1);
  EXPECT_EQ(dialog.mode_entry, 2);
  // Entry 0 is adapter 1: a real change of adapter puts the mode selection back on the default
  // entry.
  device_dialog_proc(r, dialog, DeviceDialogMessage::AdapterChanged, 0);
  EXPECT_EQ(dialog.adapter, 1u);
  EXPECT_EQ(dialog.mode_entry, 0);
  ASSERT_TRUE(device_dialog_proc(r, dialog, DeviceDialogMessage::ModeChanged, 2));
  EXPECT_EQ(dialog.modes[2].text, "800 x 600 x 32 75Hz");
  EXPECT_EQ(dialog.mode_index, dialog.modes[2].mode_index);
  // Entry 3 lies past the last mode and is refused.
  EXPECT_FALSE(device_dialog_proc(r, dialog, DeviceDialogMessage::ModeChanged, 3));
  device_dialog_proc(r, dialog, DeviceDialogMessage::Ok);
  EXPECT_EQ(dialog.result, 1);
}

TEST_F(RendererTest, SixteenBitAndOtherSizesAreNotOffered) {
  fake->modes[gfx::Format::R5G6B5] = {{1024, 768, 60, gfx::Format::R5G6B5}};
  fake->modes[gfx::Format::A8R8G8B8] = {{1024, 768, 60, gfx::Format::A8R8G8B8},
                                        {1152, 864, 60, gfx::Format::A8R8G8B8}};
  ASSERT_TRUE(r.create_adapter());
  auto entries = device_dialog_fill_modes(r, 0);
  // Of the three modes set here only 1024 x 768 in A8R8G8B8 qualifies; the other entries come from
  // formats the fixture already lists.
  ASSERT_EQ(entries.size(), 4u);
  for (const auto& e : entries) EXPECT_EQ(gfx::format_bytes_per_pixel(e.format), 4) << e.text;
  EXPECT_EQ(device_dialog_select_default(entries), 0);
  // An empty list has nothing to select, which -1 reports.
  EXPECT_EQ(device_dialog_select_default({}), -1);
}

// Only sizes with a screen layout have an index; any other gives -1 and must not be offered.
TEST(DeviceChooser, ResolutionsOfTheLayouts) {
  EXPECT_EQ(find_resolution(800, 600), 0);
  EXPECT_EQ(find_resolution(1024, 768), 1);
  EXPECT_EQ(find_resolution(1280, 1024), -1);
  EXPECT_TRUE(offered_resolution(1024, 768));
  EXPECT_FALSE(offered_resolution(640, 480));
}
