/*
 * Builds a static HTML album site by joining tag strings and copying media files. export_album
 * drives it: build_album picks a folder, copies photos and videos, and hands the two resulting
 * counts to the page writers, which derive their links from those counts alone. write_side_page
 * then scans the site folder afresh and lists the albums it finds. The helpers at the top return
 * HTML fragments, and write_page puts a finished string on disk. The class keeps no state, so the
 * disk links one step to the next, and the copies must come before the pages that refer to them.
 */
#include "game/screens/photo/web_album.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/compare_text.h"
#include "engine/core/file.h"
#include "engine/core/file_list.h"
#include "engine/core/utf8_cut.h"
#include "engine/core/util.h"
#include "engine/core/util_files.h"
#include "engine/media/video_writer.h"
#include "engine/ui/font2d.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/photo/video_list.h"
#include "platform/files/path_resolver.h"

namespace {

// The text tables' code page: every page declares it.
constexpr const char* CHARSET = "windows-1252";
// Relative to an album folder, which lies one level below the site folder. The side page lies in
// the site folder itself and so writes images/ without the two dots.
constexpr const char* ALBUM_IMAGES = "../images/";
constexpr const char* BACKGROUND = "#339933";
constexpr const char* PANEL_COLOUR = "#666600";
constexpr const char* HEADING_COLOUR = "#FFCC00";
constexpr const char* SITE_TITLE = "Vantarra User-Generated Website";
// Tied to the widths in item_rows and framed_item: three items of 172 pixels fill the 516 pixel
// panel.
constexpr int PER_ROW = 3;

// The format must hold exactly one int conversion. Its padding is a minimum width, so PHOTO%03d
// gives PHOTO007 for 7 and PHOTO1000 for 1000. Text over 31 characters would be cut.
std::string number(const char* format, std::int32_t n) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<int>(n));
  return text;
}

// A picture with its size and an empty alternative text.
std::string img(const std::string& src, int w, int h, const std::string& extra = "") {
  // The extra attributes are joined on directly, so a caller's string has to begin with a space.
  return "<img src=\"" + src + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"" +
         extra + " alt=\"\">";
}

std::string album_img(const char* name, int w, int h, const std::string& extra = "") {
  return img(std::string(ALBUM_IMAGES) + name, w, h, extra);
}

// An empty title or script leaves its element out. Both strings go in as they are, so a caller
// with arbitrary text has to escape it first.
std::string head(const std::string& title, const std::string& script) {
  std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
  page += CHARSET;
  page += "\">\n";
  if (!title.empty()) page += "<title>" + title + "</title>\n";
  if (!script.empty()) page += "<script type=\"text/javascript\">\n" + script + "</script>\n";
  return page + "</head>\n";
}

// A null height or an empty onload leaves that attribute out. The handler stands inside double
// quotes and may not contain one itself.
std::string body(const char* height, const std::string& onload = "") {
  std::string tag = "<body bgcolor=\"";
  tag += BACKGROUND;
  tag += "\" leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" style=\"margin:0\"";
  if (height) tag += std::string(" height=\"") + height + "\"";
  if (!onload.empty()) tag += " onload=\"" + onload + "\"";
  return tag + ">\n";
}

constexpr const char* END = "</body>\n</html>\n";

constexpr const char* JUMP_MENU_SCRIPT =
    "function MM_jumpMenu(targ, selObj, restore) {\n"
    "  eval(targ + \".location='\" + selObj.options[selObj.selectedIndex].value + \"'\");\n"
    "  if (restore) selObj.selectedIndex = 0;\n"
    "}\n";

// MM_swapImage reads its arguments in threes: picture name, a value it ignores, new source. It
// keeps the old source in oSrc and the picture in document.MM_sr, which MM_swapImgRestore walks to
// put the sources back. photo_page_button passes four arguments, so the loop bound a.length - 2 is
// 2 and one triple is handled.
constexpr const char* SWAP_SCRIPT =
    "function MM_swapImgRestore() {\n"
    "  var i, x, a = document.MM_sr;\n"
    "  for (i = 0; a && i < a.length && (x = a[i]) && x.oSrc; i++) x.src = x.oSrc;\n"
    "}\n"
    "function MM_findObj(n, d) {\n"
    "  var p, i, x;\n"
    "  if (!d) d = document;\n"
    "  if ((p = n.indexOf(\"?\")) > 0 && parent.frames.length) {\n"
    "    d = parent.frames[n.substring(p + 1)].document;\n"
    "    n = n.substring(0, p);\n"
    "  }\n"
    "  if (!(x = d[n]) && d.all) x = d.all[n];\n"
    "  for (i = 0; !x && i < d.forms.length; i++) x = d.forms[i][n];\n"
    "  for (i = 0; !x && d.layers && i < d.layers.length; i++) x = MM_findObj(n, d.layers[i].document);\n"
    "  if (!x && d.getElementById) x = d.getElementById(n);\n"
    "  return x;\n"
    "}\n"
    "function MM_swapImage() {\n"
    "  var i, j = 0, x, a = MM_swapImage.arguments;\n"
    "  document.MM_sr = new Array;\n"
    "  for (i = 0; i < (a.length - 2); i += 3)\n"
    "    if ((x = MM_findObj(a[i])) != null) {\n"
    "      document.MM_sr[j++] = x;\n"
    "      if (!x.oSrc) x.oSrc = x.src;\n"
    "      x.src = a[i + 2];\n"
    "    }\n"
    "}\n";

// changeImages does nothing until preloadImages has set preloadFlag, which the side page does from
// its onload handler. Pictures are found by document[name], so the names must match those
// side_link gives them. A new side link also needs its own newImage line here if its hover picture
// is to be loaded ahead.
constexpr const char* SIDE_SCRIPT =
    "function newImage(arg) {\n"
    "  if (document.images) {\n"
    "    var rslt = new Image();\n"
    "    rslt.src = arg;\n"
    "    return rslt;\n"
    "  }\n"
    "}\n"
    "function changeImages() {\n"
    "  if (document.images && (preloadFlag == true)) {\n"
    "    for (var i = 0; i < changeImages.arguments.length; i += 2)\n"
    "      document[changeImages.arguments[i]].src = changeImages.arguments[i + 1];\n"
    "  }\n"
    "}\n"
    "var preloadFlag = false;\n"
    "function preloadImages() {\n"
    "  if (document.images) {\n"
    "    content_36_over = newImage(\"images/content_36-over.gif\");\n"
    "    content_40_over = newImage(\"images/content_40-over.gif\");\n"
    "    content_41_over = newImage(\"images/content_41-over.gif\");\n"
    "    preloadFlag = true;\n"
    "  }\n"
    "}\n";

// The whole page replaces the file only once it is written; a file that
// cannot be made or written gives false (the old one stays).
bool write_page(const std::string& game_path, const std::string& text) {
  File file;
  if (!file.create_replacing(game_path, false, false, FileUse::quiet)) return false;
  // Empty text skips the write but still reaches commit, so an album without a title gets an empty
  // title file rather than none.
  if (!text.empty() && !file.write(text.data(), static_cast<std::uint32_t>(text.size()))) return false;
  return file.commit();
}

// As with img, extra has to begin with a space.
std::string table_open(int width, const std::string& extra = "") {
  return "<table width=\"" + std::to_string(width) + "\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"" + extra +
         ">\n";
}

// The 20 pixels here, the 28 of right_border and a panel of 512 between them add up to the 560
// pixel table they stand in.
std::string left_border() { return "<td width=\"20\" background=\"../images/!01.gif\">&nbsp;</td>\n"; }
std::string right_border() { return "<td width=\"28\" background=\"../images/!02.gif\">&nbsp;</td>\n"; }

// Repeats both side borders at a height of 10 pixels, so the frame runs on between two blocks of
// content.
std::string spacer_table() {
  return table_open(560) + "<tr>\n<td width=\"20\" background=\"../images/!01.gif\">" + album_img("spacer.gif", 20, 10) +
         "</td>\n<td width=\"512\" bgcolor=\"" + PANEL_COLOUR + "\">" + album_img("spacer.gif", 512, 10) +
         "</td>\n<td width=\"28\" background=\"../images/!02.gif\">" + album_img("spacer.gif", 28, 10) +
         "</td>\n</tr>\n</table>\n";
}

// Picture and count share the 512 pixel panel as two cells of 256. The caller picks the singular
// or plural word; the count is just put after it.
std::string heading_table(const char* picture, const char* word, std::int32_t count) {
  return table_open(560) + "<tr>\n" + left_border() + "<td width=\"256\" bgcolor=\"" + PANEL_COLOUR + "\">" +
         album_img(picture, 180, 32) + "</td>\n<td width=\"256\" bgcolor=\"" + PANEL_COLOUR +
         "\" align=\"right\"><b><font color=\"" + HEADING_COLOUR + "\" size=\"2\">" + word + " " +
         std::to_string(count) + "</font></b></td>\n" + right_border() + "</tr>\n</table>\n";
}

// One framed thumbnail linking to `link`.
std::string framed_item(const std::string& link, const std::string& picture) {
  // The columns of 4, 160 and 8 pixels make 172, and the rows of 4, 120 and 16 make 140, with
  // eight edge pictures around the 160 by 120 thumbnail. A change to one size has to keep these
  // sums, because item_rows relies on the 172.
  return table_open(172) + "<tr>\n<td>" + album_img("!!!1.gif", 4, 4) + "</td>\n<td>" +
         album_img("!!!2.gif", 160, 4) + "</td>\n<td>" + album_img("!!!3.gif", 8, 4) + "</td>\n</tr>\n<tr>\n<td>" +
         album_img("!!!4.gif", 4, 120) + "</td>\n<td><a href=\"" + link + "\">" + img(picture, 160, 120, " border=\"0\"") +
         "</a></td>\n<td>" + album_img("!!!5.gif", 8, 120) + "</td>\n</tr>\n<tr>\n<td>" + album_img("!!!6.gif", 4, 16) +
         "</td>\n<td>" + album_img("!!!7.gif", 160, 16) + "</td>\n<td>" + album_img("!!!8.gif", 8, 16) +
         "</td>\n</tr>\n</table>\n";
}

using ItemOf = std::string (*)(std::int32_t k);

// The names must agree with those of copy_photos and write_photo_page: item 7 links to
// photo7.html, without padding, but shows PHOTOS/PHOTO007.JPG, with it.
std::string photo_item(std::int32_t k) {
  return framed_item("photo" + std::to_string(k) + ".html", "PHOTOS/" + number("PHOTO%03d", k) + ".JPG");
}

// Links straight to the video file, with no page in between. Item 3 uses VIDEOS/QV03 twice, once
// with the video extension and once with .JPG, matching the pair that copy_videos writes.
std::string video_item(std::int32_t k) {
  const std::string base = "VIDEOS/" + number("QV%02d", k);
  return framed_item(base + WebAlbum::video_extension(), base + ".JPG");
}

// The rows of three items, k counted from 1 across the rows.
std::string item_rows(std::int32_t count, ItemOf item_of) {
  std::string rows;
  // Each pass makes one table: a count of 5 gives rows starting at 1 and 4, and a count of 0 gives
  // none.
  for (std::int32_t first = 1; first <= count; first += PER_ROW) {
    // The cells of 18, 516 and 26 pixels make 560 like the 20, 512 and 28 elsewhere. Three
    // thumbnails need 516, so the borders give up four pixels.
    rows += table_open(560) + "<tr>\n<td width=\"18\" background=\"../images/!01.gif\">" +
            album_img("spacer.gif", 18, 10) + "</td>\n<td width=\"516\" bgcolor=\"" + PANEL_COLOUR + "\">\n" +
            table_open(516) + "<tr>\n";
    // Cells are written past the last item too. With a count of 5 the second row holds items 4 and
    // 5 and an empty cell for 6, which keeps the columns in place.
    for (std::int32_t k = first; k < first + PER_ROW; ++k)
      rows += "<td width=\"172\">" + (k <= count ? item_of(k) : std::string()) + "</td>\n";
    rows += "</tr>\n</table>\n</td>\n<td width=\"26\" background=\"../images/!03.gif\">&nbsp;</td>\n</tr>\n</table>\n";
  }
  return rows;
}

// Building a std::string from a null pointer is undefined, so null is turned into an empty string
// first.
std::string copy_text(const char* text) { return text ? text : ""; }

bool is_album_name(const char* name) {
  // The length test comes first because it guards the reads of name[5] and name[6]. The casts are
  // needed since isdigit is undefined for negative char values. ALBUM07 passes; album7 and
  // album007 do not.
  return std::strlen(name) == 7 && compare_ignore_case(std::string(name, 5).c_str(), "album") == 0 &&
         std::isdigit(static_cast<unsigned char>(name[5])) && std::isdigit(static_cast<unsigned char>(name[6]));
}

// The name is used twice on purpose: as the picture's name attribute and as the first argument of
// MM_swapImage, which looks the picture up by it.
std::string photo_page_button(const std::string& target, const char* name, const char* out, const char* over) {
  return "<a href=\"" + target + "\" onmouseout=\"MM_swapImgRestore()\" onmouseover=\"MM_swapImage('" + name +
         "','','../images/" + over + "',1)\">" + album_img(out, 36, 38, std::string(" name=\"") + name + "\" border=\"0\"") +
         "</a>";
}

// Gives a single cell. In the photo table it lands in the narrow last column, because cells
// spanning down from earlier rows fill the others, and its picture sets the least height of the
// row.
std::string spacer_row(int height) {
  return "<tr>\n<td>" + album_img("spacer.gif", 1, height) + "</td>\n</tr>\n";
}

// A list page link around a picture that swaps to its "-over" picture.
std::string side_link(const char* name, int w, int h) {
  // The name is both the picture's name attribute and the stem of its two files: content_36 swaps
  // between images/content_36.gif and images/content_36-over.gif.
  const std::string n = name;
  return "<tr>\n<td><a href=\"#\" onmouseover=\"changeImages('" + n + "', 'images/" + n +
         "-over.gif'); return true;\" onmouseout=\"changeImages('" + n + "', 'images/" + n + ".gif'); return true;\">" +
         img("images/" + n + ".gif", w, h, " name=\"" + n + "\" border=\"0\"") + "</a></td>\n</tr>\n";
}

}  // namespace

// Joined with backslashes because it is a game path for the file calls. Links inside the pages use
// forward slashes instead.
std::string WebAlbum::album_path(const char* folder, const char* name) {
  return std::string(SITE_FOLDER) + folder + "\\" + name;
}

// One pass over the input characters, so the ampersand of an inserted reference is not escaped a
// second time. Other bytes go through unchanged.
std::string WebAlbum::escape_html(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  return out;
}

// The search pattern in build_album, the copied names and the links of video_item take the
// extension from here, which keeps the three in step.
std::string WebAlbum::video_extension() { return VIDEO_EXTENSION; }

bool WebAlbum::export_album(const char* title) {
  // The calls stand in separate statements so that a failed build does not skip the list, as a
  // single && expression would. The build goes first so that the list finds the new folder and its
  // title.
  const bool built = build_album(title);
  const bool listed = write_side_page();
  return built && listed;
}

bool WebAlbum::build_album(const char* title, std::string* folder_out) {
  std::string name;
  // Takes the lowest number without a folder: with album00 and album02 present it gives album01.
  // If every number is taken, the name stays empty and nothing is created.
  for (int n = 0; n < MAX_ALBUMS && name.empty(); ++n) {
    const std::string candidate = number("album%02d", n);
    if (!Util::folder_exists((SITE_FOLDER + candidate).c_str())) name = candidate;
  }
  if (name.empty()) return false;
  const std::string album = SITE_FOLDER + name + "\\";
  create_folder(album.c_str());
  // The result of create_folder is not used; looking for the folder afterwards shows whether it
  // was made.
  if (!Util::folder_exists(album.c_str())) return false;
  const std::string photos = album + "PHOTOS\\", videos = album + "VIDEOS\\";
  create_folder(photos.c_str());
  // The count returned is what the pages are built from. The copies are numbered 1 to that count
  // without gaps, so the pages need not look at the folder again.
  const std::int32_t photo_count = copy_photos(COLLECT_PHOTO_FOLDER, photos.c_str(), "PHOTO*.JPG");
  create_folder(videos.c_str());
  const std::int32_t video_count =
      copy_videos(VIDEO_FOLDER, videos.c_str(), ("*" + video_extension()).c_str());
  const char* t = title ? title : "";
  // The chain stops at the first failure, so the title file is written only after the top page and
  // write_pages have succeeded.
  if (!write_top_page(name.c_str(), t) || !write_pages(name.c_str(), photo_count, video_count) ||
      !write_album_name(name.c_str(), t))
    return false;
  // Reached only on success; after a false return the caller's string is as it was.
  if (folder_out) *folder_out = name;
  // The popup shows the resolved platform path, or just the folder name if the game path cannot be
  // resolved.
  const platform::ResolvedPath full = platform::resolve_path(SITE_FOLDER + name);
  popup_box.open(&font_verdana_10, t_basic.photoalb_4(full.ok ? full.path.c_str() : name.c_str()), nullptr, 1, 0, 0,
                 Color{255, 255, 255, 255});
  return true;
}

std::int32_t WebAlbum::copy_photos(const char* source, const char* target, const char* pattern) {
  FileList list;
  list.scan(std::string(source) + (pattern ? pattern : "*.*"), true);
  std::int32_t copied = 0;
  // Entries count from 1, so the walk runs from count down to 1 and an empty list copies nothing.
  for (std::int32_t i = list.count(); i >= 1; --i) {
    const std::string name = list.entry(i)->name;
    const std::string from = source + name;
    // A wide pattern such as the default can match folders as well, and these are passed over
    // without using up a number.
    if (name == "." || name == ".." || Util::folder_exists(from.c_str())) continue;
    // The number depends on the copies made so far, not on the list position, so a failed copy
    // leaves no gap. With files A, B and C listed and B failing, C becomes PHOTO001, A becomes
    // PHOTO002 and the result is 2.
    if (copy_file(from.c_str(), (target + number("PHOTO%03d.JPG", copied + 1)).c_str())) ++copied;
  }
  return copied;
}

std::int32_t WebAlbum::copy_videos(const char* source, const char* target, const char* pattern) {
  FileList list;
  list.scan(std::string(source) + (pattern ? pattern : "*.*"), true);
  std::int32_t copied = 0;
  for (std::int32_t i = list.count(); i >= 1; --i) {
    const std::string name = list.entry(i)->name;
    const std::string video = source + name;
    if (name == "." || name == ".." || Util::folder_exists(video.c_str())) continue;
    const std::size_t dot = video.rfind('.');
    // The thumbnail lies beside the video under the same name, with the part after the last dot
    // replaced by .JPG.
    const std::string thumbnail = (dot == std::string::npos ? video : video.substr(0, dot)) + ".JPG";
    // As in copy_photos, the number moves on only after a complete pair, so the next video reuses
    // the number of one that failed.
    const std::string base = target + number("QV%02d", copied + 1);
    // The page links both: a video goes in only with its picture.
    if (!copy_file(thumbnail.c_str(), (base + ".JPG").c_str())) continue;
    // The picture is already in place here. If the video then fails, the picture is removed again,
    // so no half pair is left under that number.
    if (copy_file(video.c_str(), (base + video_extension()).c_str()))
      ++copied;
    else
      remove_file((base + ".JPG").c_str());
  }
  return copied;
}

bool WebAlbum::write_top_page(const char* folder, const char* title) {
  const std::string row_end = "</tr>\n";
  // The five rows to the right are 28, 10, 16, 11 and 35 pixels high, which adds up to the 100 of
  // the picture that spans them.
  std::string page = head("", "") + body(nullptr) + table_open(775) + "<tr>\n<td rowspan=\"5\">" +
                     album_img("top_01.jpg", 302, 100) + "</td>\n<td colspan=\"4\">" +
                     album_img("top_02.gif", 474, 28) + "</td>\n" + row_end + "<tr>\n<td colspan=\"3\">" +
                     album_img("top_03.gif", 468, 10) + "</td>\n<td>" + album_img("top_04.gif", 6, 10) + "</td>\n" +
                     row_end + "<tr>\n<td>" + album_img("top_05.gif", 5, 16) +
                     "</td>\n<td width=\"776\" bgcolor=\"#66CC66\" align=\"center\"><b><font size=\"2\" "
                     "face=\"Verdana, Arial, Helvetica, sans-serif\">" +
                     escape_html(copy_text(title)) + "</font></b></td>\n<td>" + album_img("top_07.gif", 6, 16) +
                     "</td>\n" + row_end + "<tr>\n<td colspan=\"3\">" + album_img("top_09.gif", 468, 11) +
                     "</td>\n<td>" + album_img("top_10.gif", 6, 11) + "</td>\n" + row_end +
                     "<tr>\n<td colspan=\"4\">" + album_img("top_11.gif", 474, 35) + "</td>\n" + row_end +
                     "</table>\n" + END;
  return write_page(album_path(folder, "top.html"), page);
}

bool WebAlbum::write_pages(const char* folder, std::int32_t photo_count, std::int32_t video_count) {
  const std::string shipped = std::string(SITE_FOLDER) + IMAGES_FOLDER + "\\" + START_PAGE;
  // The start page is the one file here that is copied ready-made, and without it no other page is
  // attempted.
  if (!copy_file(shipped.c_str(), album_path(folder, START_PAGE).c_str())) return false;
  // The results of the thumbnail and photo pages do not affect the return value.
  // write_thumbnail_page gives false for an album with neither photos nor videos, and such an
  // album still counts as built.
  write_thumbnail_page(folder, photo_count, video_count);
  for (std::int32_t i = 1; i <= photo_count; ++i) write_photo_page(folder, i, photo_count);
  return true;
}

bool WebAlbum::write_album_name(const char* folder, const char* title) {
  // The title is stored unescaped because write_side_page escapes it after reading it back.
  // Escaping here too would show the references as text.
  return write_page(album_path(folder, TITLE_FILE), copy_text(title));
}

bool WebAlbum::write_thumbnail_page(const char* folder, std::int32_t photo_count, std::int32_t video_count) {
  if (photo_count <= 0 && video_count <= 0) return false;
  // The tag is left open on purpose, so that whoever uses it can add attributes before closing it.
  const std::string panel = std::string("<td width=\"512\" bgcolor=\"") + PANEL_COLOUR + "\"";
  std::string page = head("", JUMP_MENU_SCRIPT) + body("750");
  page += table_open(560) + "<tr>\n<td width=\"532\">" + album_img("content_02.gif", 532, 9) +
          "</td>\n<td width=\"28\">" + album_img("content_03.jpg", 28, 9) + "</td>\n</tr>\n</table>\n";
  page += table_open(560) + "<tr>\n" + left_border() + "<td width=\"512\">" + album_img("content_07.gif", 512, 38) +
          "</td>\n" + right_border() + "</tr>\n</table>\n";
  page += table_open(560) + "<tr>\n" + left_border() + panel + "><font color=\"#FFFF99\" size=\"2\">" +
          copy_text(t_basic.website_2()) + "</font></td>\n" + right_border() + "</tr>\n</table>\n";
  page += spacer_table();
  // The singular word serves for 0 as well as 1; the plural starts at 2.
  page += heading_table("!pho.gif", photo_count <= 1 ? t_basic.website_3() : t_basic.website_4(), photo_count);
  page += spacer_table() + item_rows(photo_count, photo_item) + spacer_table();
  page += heading_table("!vid.gif", video_count <= 1 ? t_basic.website_5() : t_basic.website_6(), video_count);
  page += spacer_table() + item_rows(video_count, video_item) + spacer_table();
  page += table_open(560) + "<tr>\n<td width=\"532\">" + album_img("content_42.jpg", 532, 12) +
          "</td>\n<td width=\"28\" rowspan=\"2\">" + album_img("!bot.gif", 28, 24) + "</td>\n</tr>\n<tr>\n<td>" +
          album_img("content_44.jpg", 532, 13) + "</td>\n</tr>\n</table>\n" + END;
  // The photo pages link back to page1.html by that literal name, so the two have to change
  // together.
  return write_page(album_path(folder, "page1.html"), page);
}

bool WebAlbum::write_photo_page(const char* folder, std::int32_t i, std::int32_t count) {
  // At either end the arrow gets # instead of a page: photo 1 has no previous, and the last photo
  // has no next. In an album of 5, photo 3 links to photo2.html and photo4.html.
  const std::string previous = i > 1 ? "photo" + std::to_string(i - 1) + ".html" : "#";
  const std::string next = i + 1 <= count ? "photo" + std::to_string(i + 1) + ".html" : "#";
  const std::string picture = "PHOTOS/" + number("PHOTO%03d", i) + ".JPG";
  const std::string panel = std::string(" bgcolor=\"") + PANEL_COLOUR + "\"";
  const std::string heading = std::string("<b><font color=\"") + HEADING_COLOUR + "\" size=\"2\">";
  std::string page = head("", std::string(JUMP_MENU_SCRIPT) + SWAP_SCRIPT) + body("700");
  page += table_open(560, " bgcolor=\"#12822E\"");
  page += "<tr>\n<td colspan=\"9\">" + album_img("content_02.gif", 532, 9) + "</td>\n<td>" +
          album_img("content_03.jpg", 28, 9) + "</td>\n<td>" + album_img("spacer.gif", 1, 9) + "</td>\n</tr>\n";
  // Later rows leave out the cells that are spanned from here. The left edge covers 16 rows and
  // the right bar 18, the two more being the bottom pictures, so adding or removing a row means
  // changing these numbers.
  page += "<tr>\n<td rowspan=\"16\"" + panel + ">" + album_img("content_06.gif", 20, 615) + "</td>\n<td colspan=\"8\"" +
          panel + ">" + album_img("content_viewhead.gif", 512, 36) + "</td>\n<td rowspan=\"18\" bgcolor=\"#12822E\">" +
          album_img("content_viewbar.gif", 28, 639) + "</td>\n<td bgcolor=\"#12822E\">" +
          album_img("spacer.gif", 1, 38) + "</td>\n</tr>\n";
  page += "<tr>\n<td colspan=\"8\" width=\"512\" height=\"64\"" + panel + "></td>\n<td>" +
          album_img("spacer.gif", 1, 64) + "</td>\n</tr>\n";
  page += "<tr>\n<td colspan=\"8\" width=\"512\" height=\"17\" align=\"center\"" + panel + ">" + heading +
          copy_text(t_basic.website_7()) + std::to_string(i) + "/" + std::to_string(count) +
          "</font><font color=\"" + HEADING_COLOUR + "\" size=\"2\"> &lt;NUMBER&gt;</font></b></td>\n<td>" +
          album_img("spacer.gif", 1, 17) + "</td>\n</tr>\n";
  // This cell spans 8 rows: its own and the seven spacer rows that follow. Inside, the photo's
  // frame is 4, 400 and 10 pixels wide, which makes 414.
  page += "<tr>\n<td colspan=\"8\" rowspan=\"8\" align=\"center\"" + panel + ">\n" + "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n" +
          "<tr>\n<td>" + photo_page_button(previous, "previous", "l_out.gif", "l_over.gif") + "</td>\n<td>\n" +
          table_open(414, " align=\"center\"") + "<tr>\n<td colspan=\"3\">" + album_img("view_01.jpg", 414, 4) +
          "</td>\n</tr>\n<tr>\n<td rowspan=\"2\">" + album_img("view_02.jpg", 4, 310) + "</td>\n<td>" +
          img(picture, 400, 300) + "</td>\n<td rowspan=\"2\">" + album_img("view_04.jpg", 10, 310) +
          "</td>\n</tr>\n<tr>\n<td>" + album_img("view_05.jpg", 400, 10) +
          "</td>\n</tr>\n</table>\n<div align=\"center\"></div>\n<div align=\"center\"></div>\n</td>\n<td>" +
          photo_page_button(next, "next", "r_out.gif", "r_over.gif") + "</td>\n</tr>\n</table>\n</td>\n<td>" +
          album_img("spacer.gif", 1, 4) + "</td>\n</tr>\n";
  // Seven heights for the seven rows under the span of 8 opened above; a longer or shorter list
  // would shift the rows below.
  for (const int h : {120, 20, 120, 20, 100, 8, 13}) page += spacer_row(h);
  page += "<tr>\n<td colspan=\"8\" width=\"512\" height=\"0\"" + panel + "></td>\n<td>" +
          album_img("spacer.gif", 1, 0) + "</td>\n</tr>\n";
  page += "<tr>\n<td colspan=\"8\" width=\"512\" height=\"28\" align=\"center\"" + panel + ">" + heading +
          "<a href=\"page1.html\">" + copy_text(t_basic.website_8()) + "</a></font></b></td>\n<td>" +
          album_img("spacer.gif", 1, 28) + "</td>\n</tr>\n";
  page += "<tr>\n<td colspan=\"8\" rowspan=\"3\" width=\"512\" height=\"28\"" + panel + "></td>\n<td>" +
          album_img("spacer.gif", 1, 2) + "</td>\n</tr>\n";
  // These two rows complete the span of 3 begun just before.
  page += spacer_row(19) + spacer_row(6);
  page += "<tr>\n<td colspan=\"9\">" + album_img("content_42.jpg", 532, 12) + "</td>\n<td>" +
          album_img("spacer.gif", 1, 12) + "</td>\n</tr>\n";
  // Ends by opening one more row, which the loop below fills.
  page += "<tr>\n<td colspan=\"9\">" + album_img("content_44.jpg", 532, 13) + "</td>\n<td>" +
          album_img("spacer.gif", 1, 12) + "</td>\n</tr>\n<tr>\n";
  // Fixes the column widths for the whole table. The first nine add up to 532, the width of the
  // cells with colspan 9, and the last 28 is the right bar. Without the first 20, the remaining
  // eight make the 512 of the panel.
  for (const int w : {20, 4, 160, 12, 83, 77, 12, 160, 4, 28}) page += "<td>" + album_img("spacer.gif", w, 1) + "</td>\n";
  page += "<td></td>\n</tr>\n</table>\n" + std::string(END);
  return write_page(album_path(folder, ("photo" + std::to_string(i) + ".html").c_str()), page);
}

std::vector<std::string> WebAlbum::list_albums() {
  FileList list;
  // The pattern is loose and also matches names such as album_old, so each entry is checked for
  // its exact form and for being a folder.
  list.scan(std::string(SITE_FOLDER) + "album*");
  std::vector<std::string> albums;
  for (std::int32_t i = 1; i <= list.count(); ++i) {
    const char* name = list.entry(i)->name;
    if (is_album_name(name) && Util::folder_exists((SITE_FOLDER + std::string(name)).c_str())) albums.push_back(name);
  }
  // The two digits have a fixed width, so text order is also number order: album02 comes before
  // album10.
  std::sort(albums.begin(), albums.end(),
            [](const std::string& a, const std::string& b) { return compare_ignore_case(a.c_str(), b.c_str()) < 0; });
  return albums;
}

bool WebAlbum::write_side_page() {
  std::string page = head(SITE_TITLE, SIDE_SCRIPT) + body(nullptr, "preloadImages();");
  page += "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n<tr>\n<td colspan=\"2\">" +
          img("images/content_01.gif", 215, 9) + "</td>\n</tr>\n<tr>\n<td rowspan=\"18\">" +
          img("images/content_04.gif", 19, 639) +
          "</td>\n<td width=\"196\" height=\"531\" bgcolor=\"#000000\" background=\"images/sidebar_00.gif\">\n";
  for (int k = 0; k < 5; ++k) page += "<p>&nbsp;</p>\n";
  page += "<form name=\"form1\">\n<div align=\"center\">\n<select name=\"menu1\" "
          "onchange=\"MM_jumpMenu('parent',this,0)\">\n<option selected>" +
          escape_html(copy_text(t_basic.website_1())) + "</option>\n";
  for (const std::string& album : list_albums()) {
    // Decision: an album without a title, or with an empty one, shows its
    // folder's name rather than an empty entry.
    const std::optional<std::string> title = read_album_name(album.c_str());
    // Both branches are existing strings, so the reference makes no copy; title has to stay alive
    // until the line below has used it.
    const std::string& shown = title && !title->empty() ? *title : album;
    // The folder name goes into the link unescaped, since is_album_name lets through just the
    // letters of album and two digits. The title can hold any text and is escaped.
    page += "<option value=\"" + album + "/" + START_PAGE + "\">" + escape_html(shown) + "</option>\n";
  }
  page += "</select>\n</div>\n</form>\n";
  for (int k = 0; k < 8; ++k) page += "<p>&nbsp;</p>\n";
  page += "</td>\n</tr>\n" + side_link("content_36", 197, 59) + side_link("content_40", 196, 19) +
          side_link("content_41", 196, 19) + "<tr>\n<td>" + img("images/content_43.jpg", 196, 12) +
          "</td>\n</tr>\n</table>\n" + END;
  return write_page(std::string(SITE_FOLDER) + SIDE_PAGE, page);
}

std::optional<std::string> WebAlbum::read_album_name(const char* folder) {
  const std::string path = album_path(folder, TITLE_FILE);
  if (!Util::file_exists(path.c_str())) return std::nullopt;
  File file;
  if (!file.open_read(path, false, false, FileUse::quiet)) return std::nullopt;
  // A negative size counts as a failed read. A size of 0 is valid and gives an empty title, not a
  // missing one.
  const std::int64_t size = file.size();
  if (size < 0) return std::nullopt;
  // One byte past the limit tells whether the cut falls inside a character.
  std::string title(static_cast<std::size_t>(std::min<std::int64_t>(size, MAX_TITLE + 1)), '\0');
  // An empty file skips the read. A failed read gives no title at all, so the list falls back to
  // the folder's name.
  if (!title.empty() && !file.read(title.data(), static_cast<std::uint32_t>(title.size()))) return std::nullopt;
  // A terminator in the file ends the title, as it always has; a long one
  // is cut on a character boundary.
  title.resize(std::strlen(title.c_str()));
  // A 300 byte file is read up to 128 bytes and then cut here to 127 or fewer, so the extra byte
  // never reaches the caller.
  title.resize(utf8_fit(title, MAX_TITLE));
  return title;
}
