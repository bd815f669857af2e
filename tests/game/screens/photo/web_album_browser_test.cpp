// The exported web album in a real browser. An album of three photos in
// three solid colours and a 2-second recording is exported into a scratch
// copy of the data tree; then (1) every src, href and background of every
// written page must name an existing file with the exact case, (2) headless
// Chromium's screenshot of the start, thumbnail, photo and list pages (side
// by side in frames, one browser start) must show none of them in one
// colour, page1 showing the three photo colours, and (3) a
// checker page loads each page in a frame and reports broken pictures,
// links that cannot be fetched and whether the browser plays the video's
// kind. Skipped only when no Chromium is on the PATH.
#include "game/screens/photo/web_album.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/media/video_writer.h"
#include "engine/ui/text_tables.h"
#include "platform/image/jpeg_reader.h"
#include "platform/media/webm_writer.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/picture_files.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t PHOTO_COLOURS[3] = {0xD02020, 0x20C040, 0x2040E0};

std::string browser_on_path() {
  for (const char* name : {"chromium", "chromium-browser"}) {
    const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return name;
  }
  return {};
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A 2-second recording of 50 frames fading from black, with its picture.
void write_recording(const fs::path& video_folder) {
  platform::WebmWriter writer;
  fs::create_directories(video_folder);
  const std::string path = (video_folder / ("QV00" + std::string(VIDEO_EXTENSION))).string();
  ASSERT_TRUE(writer.open(path, platform::FrameLayout::b8g8r8x8, 320, 240));
  std::vector<std::uint8_t> frame(320 * 240 * 4);
  for (int n = 0; n < 50; ++n) {
    for (std::size_t i = 0; i < frame.size(); i += 4) frame[i] = frame[i + 1] = frame[i + 2] = std::uint8_t(n * 5);
    ASSERT_TRUE(writer.write_frame(frame.data(), 320, 240, 320 * 4, std::uint32_t(n * 40)));
  }
  ASSERT_TRUE(writer.close());
  write_bytes(video_folder / "QV00.JPG", datakit::jpeg_picture(400, 300, std::vector<std::uint32_t>(400 * 300, 0x808080)));
}

// Every file reference of a page: src, href and background, without "#"
// links and scripts.
std::vector<std::string> references(const std::string& page) {
  static const std::regex ATTRIBUTE(R"re((?:src|href|background)="([^"]*)")re", std::regex::icase);
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), ATTRIBUTE); it != std::sregex_iterator(); ++it) {
    const std::string target = (*it)[1];
    if (target.empty() || target == "#" || target.rfind("javascript:", 0) == 0) continue;
    out.push_back(target);
  }
  return out;
}

// The exact-case file a relative reference names (no case folding).
bool exists_exactly(const fs::path& from_folder, const std::string& reference) {
  fs::path at = from_folder;
  std::stringstream parts(reference);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part == "..") {
      at = at.parent_path();
      continue;
    }
    bool found = false;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(at, ec))
      if (entry.path().filename() == part) found = true;
    if (!found) return false;
    at /= part;
  }
  return fs::is_regular_file(at);
}

class WebAlbumInABrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    resource_sets.load();
    load_text_tables();
    for (int i = 0; i < 3; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "PHOTO%03d.JPG", i);
      write_bytes(root.path() / "PHOTO" / "COLLECT" / name,
                  datakit::jpeg_picture(400, 300, std::vector<std::uint32_t>(400 * 300, PHOTO_COLOURS[i])));
    }
    write_recording(root.path() / "VIDEO");
    ASSERT_TRUE(WebAlbum::export_album("My <zoo> & \"friends\""));
    album = root.path() / "WEBSITE" / "album00";
  }
  void TearDown() override { free_text_tables(); }

  // Runs the browser on a page; its exit status.
  int browse(const std::string& options, const fs::path& page, const fs::path& output,
             const char* window = "1024,768") const {
    const std::string command = browser + " --headless=new --no-sandbox --disable-gpu --allow-file-access-from-files "
                                "--window-size=" + window + " --virtual-time-budget=5000 " +
                                options + " 'file://" + page.string() + "' > '" + output.string() + "' 2>/dev/null";
    return std::system(command.c_str());
  }
  // The colours of each of the pages as the browser shows them, each channel
  // cut to 5 bits so the compression's noise does not count. A browser start
  // is most of the time, so the pages are shown side by side in one
  // screenshot (JPEG by its name), each in a frame of the window's size.
  std::vector<std::set<std::uint32_t>> screenshot_colours(const std::vector<fs::path>& pages) const {
    constexpr int PAGE_W = 1024, PAGE_H = 768;
    const fs::path board = root.path() / "WEBSITE" / "board.html";
    std::ofstream out(board);
    out << "<!DOCTYPE html><html><body style=\"margin:0\">";
    for (std::size_t i = 0; i < pages.size(); ++i)
      out << "<iframe src=\"file://" << pages[i].string() << "\" style=\"position:absolute;border:0;left:"
          << PAGE_W * (i % 2) << "px;top:" << PAGE_H * (i / 2) << "px;width:" << PAGE_W << "px;height:" << PAGE_H
          << "px\"></iframe>";
    out << "</body></html>";
    out.close();
    const fs::path shot = root.path() / "board.jpg";
    const std::string window = std::to_string(2 * PAGE_W) + "," + std::to_string(PAGE_H * ((pages.size() + 1) / 2));
    EXPECT_EQ(browse("--screenshot='" + shot.string() + "'", board, root.path() / "browser.log", window.c_str()), 0);
    platform::image::Image image;
    std::string error;
    const std::string bytes = read_text(shot);
    EXPECT_TRUE(platform::image::read_jpeg(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), image, &error))
        << error;
    std::vector<std::set<std::uint32_t>> colours(pages.size());
    if (image.planes.empty()) return colours;
    const std::vector<std::uint8_t>& pixels = image.plane(0, 0);
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::size_t page = static_cast<std::size_t>(x / PAGE_W + 2 * (y / PAGE_H));
        if (page >= pages.size()) continue;
        std::uint32_t p = 0;
        std::memcpy(&p, &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4], 4);
        colours[page].insert(p & 0xF8F8F8u);
      }
    return colours;
  }

  TempRoot root;
  fs::path album;
  std::string browser = browser_on_path();
};

TEST_F(WebAlbumInABrowser, EveryReferenceOfEveryPageNamesAFileWithItsExactCase) {
  std::vector<fs::path> pages = {root.path() / "WEBSITE" / "side.html"};
  for (const auto& entry : fs::directory_iterator(album))
    if (entry.path().extension() == ".html") pages.push_back(entry.path());
  ASSERT_EQ(pages.size(), 7u);  // side, index, top, page1, photo1-3
  for (const fs::path& page : pages) {
    const std::vector<std::string> refs = references(read_text(page));
    EXPECT_FALSE(refs.empty()) << page;
    for (const std::string& ref : refs) EXPECT_TRUE(exists_exactly(page.parent_path(), ref)) << page << ": " << ref;
  }
}

TEST_F(WebAlbumInABrowser, ThePagesShowInChromiumWithThePhotosAndPlayableVideo) {
  if (browser.empty()) GTEST_SKIP() << "no chromium on the PATH";
  // page1's colours also show the thumbnails.
  const std::vector<fs::path> pages = {album / "index.html", album / "page1.html", album / "photo1.html",
                                       root.path() / "WEBSITE" / "side.html"};
  const std::vector<std::set<std::uint32_t>> colours = screenshot_colours(pages);
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_GT(colours[i].size(), 2u) << pages[i] << " is one colour";
  const std::set<std::uint32_t>& thumbs = colours[1];
  for (const std::uint32_t colour : PHOTO_COLOURS) {
    bool near = false;
    for (const std::uint32_t c : thumbs) {
      const auto d = [&](int shift) { return std::abs(int(c >> shift & 255) - int(colour >> shift & 255)); };
      near = near || (d(16) < 16 && d(8) < 16 && d(0) < 16);
    }
    EXPECT_TRUE(near) << std::hex << "photo colour 0x" << colour << " on page1";
  }
  // The checker loads each page in a frame and names what is broken in its title.
  const fs::path checker = root.path() / "WEBSITE" / "check.html";
  std::ofstream(checker) << R"(<!DOCTYPE html><html><head><title>pending</title></head><body>
<script>
const pages = ["album00/index.html", "album00/top.html", "album00/page1.html", "album00/photo1.html",
               "album00/photo3.html", "side.html"];
const bad = [];
function reachable(url) {
  const x = new XMLHttpRequest();
  try { x.open("GET", url, false); x.send(); return true; } catch (e) { return false; }
}
function check(i) {
  if (i == pages.length) {
    const v = document.createElement("video");
    if (v.canPlayType('video/webm; codecs="vp8"') == "") bad.push("no-vp8");
    document.title = bad.length ? bad.join(" ") : "OK";
    return;
  }
  const f = document.createElement("iframe");
  f.onload = () => {
    const d = f.contentDocument;
    if (!d) { bad.push("unreadable " + pages[i]); check(i + 1); return; }
    for (const img of d.images) if (!img.complete || img.naturalWidth == 0) bad.push("picture " + img.getAttribute("src"));
    for (const a of d.querySelectorAll("a[href]")) {
      const h = a.getAttribute("href");
      if (h == "#" || h.startsWith("javascript:")) continue;
      if (!reachable(a.href)) bad.push("link " + h);
    }
    check(i + 1);
  };
  f.src = pages[i];
  document.body.appendChild(f);
}
check(0);
</script></body></html>)";
  const fs::path dom = root.path() / "dom.html";
  ASSERT_EQ(browse("--dump-dom", checker, dom), 0);
  const std::string text = read_text(dom);
  const std::size_t at = text.find("<title>");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.substr(at, 17), "<title>OK</title>") << text.substr(at, 400);
  // The title shows literally.
  EXPECT_NE(read_text(album / "top.html").find("My &lt;zoo&gt; &amp; &quot;friends&quot;"), std::string::npos);
}

}  // namespace
