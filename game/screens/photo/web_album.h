#pragma once
// The web album: a small static web site made from the kept photos and the
// recorded videos. Each export makes the next free folder (WEBSITE\albumNN,
// 00-99) with copies of the pictures and videos, its pages and its title
// file, then rewrites WEBSITE\side.html, the jump menu over every album.
// The pages address the shipped pictures and start page (WEBSITE\images)
// with "/" and the exact case of their names, so they open in any browser on
// any file system. Titles come from the player: the pages show them
// HTML-escaped; AlbumNam.txt keeps them as typed. Every file is written to a
// temporary file that replaces the old one only once it is complete.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class WebAlbum {
 public:
  static constexpr int MAX_ALBUMS = 100;
  // Longest title read back from an album's title file.
  static constexpr std::size_t MAX_TITLE = 127;
  static constexpr const char* SITE_FOLDER = "WEBSITE\\";
  static constexpr const char* IMAGES_FOLDER = "images";
  static constexpr const char* TITLE_FILE = "AlbumNam.txt";
  static constexpr const char* SIDE_PAGE = "side.html";
  static constexpr const char* START_PAGE = "index.html";

  // Builds an album of the kept photos and recorded videos, then rewrites
  // the album list; the build's outcome. (The input box's answer runs it.)
  static bool export_album(const char* title);
  // The next free album folder with all its files; tells the player where it
  // is. False when all 100 names are taken or a page or the title file could
  // not be written. The folder's name (like album03) goes to `folder`.
  static bool build_album(const char* title, std::string* folder = nullptr);
  // The files of source + pattern (null: "*.*"), last listed first, copied
  // to target + PHOTOnnn.JPG numbered from 1; the count that were copied.
  static std::int32_t copy_photos(const char* source, const char* target, const char* pattern);
  // Each video of source + pattern with its large thumbnail copied to target
  // + QVnn (extension kept) and QVnn.JPG; the count of videos copied whole.
  static std::int32_t copy_videos(const char* source, const char* target, const char* pattern);
  static bool write_top_page(const char* folder, const char* title);
  // The start page copied from the shipped folder, the thumbnail page and
  // one page per photo; false when the start page could not be copied.
  static bool write_pages(const char* folder, std::int32_t photo_count, std::int32_t video_count);
  static bool write_album_name(const char* folder, const char* title);
  // Nothing (false) when both counts are 0.
  static bool write_thumbnail_page(const char* folder, std::int32_t photo_count, std::int32_t video_count);
  static bool write_photo_page(const char* folder, std::int32_t photo, std::int32_t photo_count);
  static bool write_side_page();
  // The album's title (at most MAX_TITLE bytes), none without a title file.
  static std::optional<std::string> read_album_name(const char* folder);
  // The album folders of WEBSITE\ ("album" and two digits, any case), sorted
  // without case.
  static std::vector<std::string> list_albums();

  // The game path of a file of an album ("WEBSITE\albumNN\name").
  static std::string album_path(const char* folder, const char* name);
  // Text made safe for a page: & < > " ' as character references.
  static std::string escape_html(const std::string& text);
  // The pages that name a video: the extension the recordings have.
  static std::string video_extension();
};
