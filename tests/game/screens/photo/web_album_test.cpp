// The web album's files in a scratch game root: what an export writes for
// no, one and four photos, the links at the ends, the first free album
// number, the album list's choice, order and escaping, long titles, the
// title file kept raw, and writes that fail.
#include "game/screens/photo/web_album.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/media/video_writer.h"
#include "engine/ui/text_tables.h"
#include "platform/files/safe_write.h"
#include "tests/support/temp_root.h"

namespace {

// Kept as a std::string so that a literal such as "VIDEO/QV00" can be joined to it with +.
const std::string WEB_ALBUM_EXT = VIDEO_EXTENSION;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class WebAlbumFiles : public ::testing::Test {
 protected:
  // The start page is what an export copies into the album as its index.html, so it has to be
  // there before build_album runs. The keep.txt files give the photo and video folders something
  // that must not be exported.
  void SetUp() override {
    root.write("WEBSITE/images/index.html", "<html>start</html>");
    root.write("PHOTO/COLLECT/keep.txt", "");
    root.write("VIDEO/keep.txt", "");
  }
  // Each photo's text carries its source number, so a test can tell which photo a renumbered copy
  // came from. PHOTO%03d yields PHOTO001.JPG for 1.
  void add_photos(int n) {
    for (int i = 1; i <= n; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "PHOTO/COLLECT/PHOTO%03d.JPG", i);
      root.write(name, "photo " + std::to_string(i));
    }
  }
  std::string page(const std::string& album, const std::string& name) const {
    return root.read("WEBSITE/" + album + "/" + name);
  }
  TempRoot root;
};

TEST_F(WebAlbumFiles, NothingToExportGivesTheStartTopAndTitleOnly) {
  std::string folder;
  ASSERT_TRUE(WebAlbum::build_album("Empty", &folder));
  EXPECT_EQ(folder, "album00");
  for (const char* name : {"index.html", "top.html", "AlbumNam.txt"}) EXPECT_TRUE(root.exists("WEBSITE/album00/" + std::string(name))) << name;
  EXPECT_FALSE(root.exists("WEBSITE/album00/page1.html"));
  EXPECT_FALSE(root.exists("WEBSITE/album00/photo1.html"));
  EXPECT_EQ(page("album00", "index.html"), "<html>start</html>");
}

// photo_rows is photos / 3 rounded up, so 4 photos need 2 rows and 1 photo needs 1. The heading
// ends in the count, and its words differ between one photo and several.
struct CountCase {
  int photos;
  int photo_rows;
  std::string heading;
};

TEST_F(WebAlbumFiles, TheThumbnailPageHasARowPerThreeAndTheCountsWords) {
  for (const CountCase& c : {CountCase{4, 2, std::string(t_basic.website_4()) + " 4"},
                             CountCase{1, 1, std::string(t_basic.website_3()) + " 1"}}) {
    // Each case needs a root of its own. In a shared one the second export would take album01,
    // since album00 is in use, and would pick up the first case's four photos as well.
    TempRoot fresh;
    fresh.write("WEBSITE/images/index.html", "x");
    for (int i = 1; i <= c.photos; ++i) fresh.write("PHOTO/COLLECT/PHOTO00" + std::to_string(i) + ".JPG", "p");
    ASSERT_TRUE(WebAlbum::build_album("t"));
    const std::string thumbs = fresh.read("WEBSITE/album00/page1.html");
    // The closing tag is part of the search, so a count of 4 cannot be satisfied by a longer
    // number that merely starts with 4.
    EXPECT_NE(thumbs.find(c.heading + "</font>"), std::string::npos) << c.photos;
    EXPECT_NE(thumbs.find(std::string(t_basic.website_5()) + " 0</font>"), std::string::npos);
    // Each photo row has the row's left border; with no videos no video row follows.
    EXPECT_EQ(occurrences(thumbs, "background=\"../images/!03.gif\""), c.photo_rows) << c.photos;
    // The search minds case, so only links to the lower-case photoN.html pages count, not paths
    // into the PHOTOS folder.
    EXPECT_EQ(occurrences(thumbs, "href=\"photo"), c.photos);
    for (int i = 1; i <= c.photos; ++i) {
      EXPECT_TRUE(fresh.exists("WEBSITE/album00/photo" + std::to_string(i) + ".html"));
      EXPECT_TRUE(fresh.exists("WEBSITE/album00/PHOTOS/PHOTO00" + std::to_string(i) + ".JPG"));
    }
  }
}

TEST_F(WebAlbumFiles, PhotosAreNumberedLastListedFirstAndTheEndsLinkNowhere) {
  add_photos(3);
  ASSERT_TRUE(WebAlbum::build_album("t"));
  // With three photos, source i becomes album photo 4 - i: the text of PHOTO003 lands in PHOTO001
  // and the other way round.
  EXPECT_EQ(root.read("WEBSITE/album00/PHOTOS/PHOTO001.JPG"), "photo 3");
  EXPECT_EQ(root.read("WEBSITE/album00/PHOTOS/PHOTO003.JPG"), "photo 1");
  const std::string first = page("album00", "photo1.html"), last = page("album00", "photo3.html");
  // The first page has no previous photo, so that link is "#" while the next one leads to photo2.
  // On the last page it is the next link that is "#", and exactly one such link may be there.
  EXPECT_NE(first.find("<a href=\"#\" onmouseout"), std::string::npos);
  EXPECT_NE(first.find("<a href=\"photo2.html\""), std::string::npos);
  EXPECT_NE(last.find("<a href=\"photo2.html\""), std::string::npos);
  EXPECT_EQ(occurrences(last, "<a href=\"#\""), 1);
  EXPECT_NE(first.find("src=\"PHOTOS/PHOTO001.JPG\""), std::string::npos);
  EXPECT_NE(first.find(std::string(t_basic.website_7()) + "1/3"), std::string::npos);
}

TEST_F(WebAlbumFiles, VideosGoInWithTheirPictureOnly) {
  // Videos are renumbered from 1 in the album: QV00 and its picture become QV01. The source QV01
  // has no picture, so it must neither appear as QV02 nor be counted, which is why the page says 1
  // video.
  root.write("VIDEO/QV00" + WEB_ALBUM_EXT, "v0");
  root.write("VIDEO/QV00.JPG", "j0");
  root.write("VIDEO/QV01" + WEB_ALBUM_EXT, "v1");  // its picture is missing
  ASSERT_TRUE(WebAlbum::build_album("t"));
  EXPECT_EQ(root.read("WEBSITE/album00/VIDEOS/QV01" + WEB_ALBUM_EXT), "v0");
  EXPECT_EQ(root.read("WEBSITE/album00/VIDEOS/QV01.JPG"), "j0");
  EXPECT_FALSE(root.exists("WEBSITE/album00/VIDEOS/QV02" + WEB_ALBUM_EXT));
  const std::string thumbs = page("album00", "page1.html");
  EXPECT_NE(thumbs.find("href=\"VIDEOS/QV01" + WEB_ALBUM_EXT + "\""), std::string::npos);
  EXPECT_NE(thumbs.find(std::string(t_basic.website_5()) + " 1</font>"), std::string::npos);
}

TEST_F(WebAlbumFiles, TheFirstFreeNumberIsTakenAndAHundredAlbumsRefuseMore) {
  // A gap is left at 01 between two used numbers, to tell the first free number from one past the
  // highest, which would be album03.
  root.write("WEBSITE/album00/x", "");
  root.write("WEBSITE/album02/x", "");
  std::string folder;
  ASSERT_TRUE(WebAlbum::build_album("t", &folder));
  EXPECT_EQ(folder, "album01");
  // Albums 00 to 02 exist by now, so filling 03 to 99 uses up every two-digit number. The extra
  // "0" keeps the names below 10 at two digits.
  for (int n = 3; n < 100; ++n) root.write("WEBSITE/album" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "/x", "");
  EXPECT_FALSE(WebAlbum::export_album("full"));
  // The album list is expected on disk even though the export found no room for a new album.
  EXPECT_TRUE(root.exists("WEBSITE/side.html"));
}

TEST_F(WebAlbumFiles, TheListTakesAlbumFoldersSortedWithoutCaseAndEscapesTitles) {
  // album9 has one digit and _old another name, so neither is listed, title file or not. Album05
  // counts despite its capital, and album07 has no title file and so shows its folder name.
  root.write("WEBSITE/_old/AlbumNam.txt", "old");
  root.write("WEBSITE/album9/AlbumNam.txt", "short");
  root.write("WEBSITE/Album05/AlbumNam.txt", "five");
  root.write("WEBSITE/album03/AlbumNam.txt", "<b>x</b>&\"'");
  root.write("WEBSITE/album07/other.txt", "");
  ASSERT_TRUE(WebAlbum::write_side_page());
  const std::string side = root.read("WEBSITE/side.html");
  const std::size_t a3 = side.find("value=\"album03/index.html\">&lt;b&gt;x&lt;/b&gt;&amp;&quot;&#39;</option>");
  const std::size_t a5 = side.find("value=\"Album05/index.html\">five</option>");
  const std::size_t a7 = side.find("value=\"album07/index.html\">album07</option>");
  ASSERT_NE(a3, std::string::npos);
  ASSERT_NE(a5, std::string::npos);
  ASSERT_NE(a7, std::string::npos);
  // A plain byte order would put Album05 first, as 'A' sorts before 'a'. Having album03 before it
  // shows that case is ignored.
  EXPECT_LT(a3, a5);
  EXPECT_LT(a5, a7);
  for (const char* absent : {"_old", "album9", "images/index"}) EXPECT_EQ(side.find(absent), std::string::npos) << absent;
  EXPECT_NE(side.find(t_basic.website_1()), std::string::npos);
}

TEST_F(WebAlbumFiles, TheTitleFileKeepsTheTitleRawAndIsReadBackCut) {
  ASSERT_TRUE(WebAlbum::build_album("<i>Zoo</i> & co"));
  // The file must hold the title as typed, because the pages escape it when they are written.
  // Stored escaped, it would be escaped a second time in the album list.
  EXPECT_EQ(root.read("WEBSITE/album00/AlbumNam.txt"), "<i>Zoo</i> & co");
  EXPECT_NE(page("album00", "top.html").find("&lt;i&gt;Zoo&lt;/i&gt; &amp; co"), std::string::npos);
  root.write("WEBSITE/album01/AlbumNam.txt", std::string(300, 'a'));
  EXPECT_EQ(WebAlbum::read_album_name("album01")->size(), WebAlbum::MAX_TITLE);
  // A missing title file gives an empty optional, not an empty string.
  EXPECT_FALSE(WebAlbum::read_album_name("album05").has_value());
}

// A long title is cut on a character boundary, never inside one; an empty
// title shows the folder's name like a missing one.
TEST_F(WebAlbumFiles, TitlesAreCutOnACharacterAndAnEmptyOneShowsTheFolder) {
  // The two-byte character starts on the last byte that fits, so a cut at exactly MAX_TITLE bytes
  // would keep its \xC3 and drop its \xA9. The whole character has to go, leaving a title one byte
  // under the limit.
  const std::string long_title = std::string(WebAlbum::MAX_TITLE - 1, 'a') + "\xC3\xA9t\xC3\xA9";
  root.write("WEBSITE/album01/AlbumNam.txt", long_title);
  root.write("WEBSITE/album02/AlbumNam.txt", "");
  EXPECT_EQ(*WebAlbum::read_album_name("album01"), std::string(WebAlbum::MAX_TITLE - 1, 'a'));
  ASSERT_TRUE(WebAlbum::write_side_page());
  const std::string side = root.read("WEBSITE/side.html");
  EXPECT_NE(side.find("value=\"album01/index.html\">" + std::string(WebAlbum::MAX_TITLE - 1, 'a') + "</option>"),
            std::string::npos);
  EXPECT_EQ(side.find('\xC3'), std::string::npos) << "no half character";
  EXPECT_NE(side.find("value=\"album02/index.html\">album02</option>"), std::string::npos);
}

TEST_F(WebAlbumFiles, AHundredAlbumsWithLongTitlesMakeACompleteList) {
  for (int n = 0; n < 100; ++n) {
    const std::string name = "album" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    // Every title is 100 characters long and ends in the last digit of its album number, so
    // album99 ends in 9 and its last character shows whether the title came through whole.
    root.write("WEBSITE/" + name + "/AlbumNam.txt", std::string(99, 'a') + static_cast<char>('0' + n % 10));
  }
  ASSERT_TRUE(WebAlbum::write_side_page());
  const std::string side = root.read("WEBSITE/side.html");
  EXPECT_EQ(occurrences(side, "<option value="), 100);
  EXPECT_NE(side.find("value=\"album99/index.html\">" + std::string(99, 'a') + "9</option>"), std::string::npos);
  // The closing tag is the end of the page, so finding it shows that a hundred long entries did
  // not cut the page short.
  EXPECT_NE(side.find("</html>"), std::string::npos);
}

TEST_F(WebAlbumFiles, AWriteThatFailsFailsTheExportAndLeavesNoTitle) {
  platform::fail_next_write_step(platform::WriteStep::rename);
  EXPECT_FALSE(WebAlbum::export_album("t"));
  // The fault is switched off here because the second half needs its writes to succeed and fails
  // for another reason.
  platform::fail_next_write_step(platform::WriteStep::none);
  EXPECT_FALSE(root.exists("WEBSITE/album00/top.html"));
  EXPECT_FALSE(root.exists("WEBSITE/album00/AlbumNam.txt"));
  // Without the shipped start page there is no title file either.
  std::filesystem::remove(root.path() / "WEBSITE/images/index.html");
  EXPECT_FALSE(WebAlbum::build_album("t"));
  // The failed export left its folder behind, so this attempt takes album01. top.html is written
  // before the missing start page stops the build, while the title file comes only after that
  // point.
  EXPECT_TRUE(root.exists("WEBSITE/album01/top.html"));
  EXPECT_FALSE(root.exists("WEBSITE/album01/AlbumNam.txt"));
}

}  // namespace
