// The recorded videos in a temporary game root: newest first at start-up
// (a folder named like one left out),
// the first free name (case ignored, a freed name taken again, none when
// all 100 are taken), the thumbnails' names, and a playing video stopped by
// removing any entry.
#include "game/screens/photo/video_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/media/video_writer.h"
#include "engine/sound/media_reader.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

const std::string VIDEO_LIST_EXT = VIDEO_EXTENSION;

class VideoListTest : public ::testing::Test {
 protected:
  void TearDown() override { video_array.clear(); }
  // A file of the folder written `hours_ago` hours before now.
  void write_video(const std::string& name, int hours_ago) {
    root.write("VIDEO/" + name, "not really a video");
    fs::last_write_time(root.path() / "VIDEO" / name,
                        fs::file_time_type::clock::now() - std::chrono::hours(hours_ago));
  }
  std::string next_name() {
    char name[VIDEO_PATH_SIZE] = "untouched";
    return video_array.next_free_name(VIDEO_BASE_NAME, name) ? name : "none";
  }

  TempRoot root;
};

TEST_F(VideoListTest, NewestFirstAndTheFirstFreeName) {
  write_video("QV00" + VIDEO_LIST_EXT, 24);
  write_video("QV01" + VIDEO_LIST_EXT, 1);
  fs::create_directories(root.path() / "VIDEO" / ("QV03" + VIDEO_LIST_EXT));  // a folder is no recording
  video_array.init();
  ASSERT_EQ(video_array.count(), 2);
  EXPECT_EQ(video_array.entry(1)->path, "VIDEO\\QV01" + VIDEO_LIST_EXT);
  EXPECT_EQ(video_array.entry(1)->number, 1);
  EXPECT_EQ(video_array.entry(2)->path, "VIDEO\\QV00" + VIDEO_LIST_EXT);
  EXPECT_EQ(video_array.entry(2)->number, 2);
  EXPECT_EQ(next_name(), "VIDEO\\QV02" + VIDEO_LIST_EXT);

  // Recorded during the run: after those found at start-up.
  VideoEntry* recorded = video_array.add(("VIDEO\\QV02" + VIDEO_LIST_EXT).c_str());
  ASSERT_NE(recorded, nullptr);
  EXPECT_EQ(recorded->number, 3);
  EXPECT_EQ(video_array.find(("video\\qv02" + VIDEO_LIST_EXT).c_str()), recorded) << "case ignored";

  video_array.remove(1);  // QV01
  EXPECT_EQ(video_array.count(), 2);
  EXPECT_EQ(video_array.entry(1)->path, "VIDEO\\QV00" + VIDEO_LIST_EXT);
  EXPECT_EQ(recorded->number, 2);
  EXPECT_EQ(next_name(), "VIDEO\\QV01" + VIDEO_LIST_EXT);
}

TEST_F(VideoListTest, AllHundredNamesTakenGiveNone) {
  video_array.init();
  EXPECT_TRUE(root.exists("VIDEO")) << "the folder is made";
  for (int n = 0; n < VideoList::MAX_NUMBER; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "QV%02d", n);
    video_array.add(("video\\" + std::string(name) + VIDEO_LIST_EXT).c_str());
  }
  EXPECT_EQ(next_name(), "none");
}

TEST(VideoThumbnailNames, CutAtTheLastDot) {
  VideoEntry video;
  std::snprintf(video.path, sizeof video.path, "VIDEO\\QV00.WMV");
  char name[VIDEO_PATH_SIZE];
  EXPECT_STREQ(video.thumbnail_name(name, false), "VIDEO\\QV00s.JPG");
  EXPECT_STREQ(video.thumbnail_name(name, true), "VIDEO\\QV00.JPG");
  std::snprintf(video.path, sizeof video.path, "VIDEO\\QV03%s", VIDEO_EXTENSION);
  EXPECT_STREQ(video.thumbnail_name(name, false), "VIDEO\\QV03s.JPG");
}

TEST_F(VideoListTest, RemovingAnyEntryStopsThePlayingVideo) {
  FakeRenderDevice device;
  app.media_runtime_available = 1;
  write_video("QV05" + VIDEO_LIST_EXT, 48);
  {
    VideoWriter writer;
    ASSERT_TRUE(writer.open(("VIDEO\\QV00" + VIDEO_LIST_EXT).c_str(), 30, 11, 320, 240));
    for (int i = 0; i < 3; ++i) writer.write_frame(nullptr, static_cast<std::uint32_t>(i * 100 / 3));
    ASSERT_TRUE(writer.close());
  }
  video_array.init();
  ASSERT_EQ(video_array.count(), 2);
  VideoEntry* playing = video_array.find(("VIDEO\\QV00" + VIDEO_LIST_EXT).c_str());
  ASSERT_NE(playing, nullptr);
  playing->play();
  EXPECT_TRUE(video_player.is_open());
  EXPECT_EQ(video_play_start, 0u);
  video_array.remove(playing->number == 1 ? 2 : 1);  // the other one
  EXPECT_FALSE(video_player.is_open());
  video_array.clear();
  app.media_runtime_available = 0;
}

}  // namespace
