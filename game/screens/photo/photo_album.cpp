/*
 * Runs the photo album window: a scrolled grid of thumbnails or one large picture, for the game's
 * photos, the collection or the videos. photo_mode and show_collection choose the source. The
 * selection is held twice, as current_photo or current_video in the source and as selected_item in
 * the grid. fill_thumbnails() rebuilds the grid items, scroll_into_view() picks the page,
 * place_thumbnails() gives the buttons their rectangles, and drawing decodes pictures as they come
 * into view. Handlers that change the selection drop the large picture, so that the next draw
 * decodes the new one.
 */
#include "game/screens/photo/photo_album.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/core/util_files.h"
#include "engine/render/jpeg_decoder.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/sound/media_reader.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/input_box.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/kit/scroll_skins.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/photo/video_list.h"
#include "game/screens/photo/web_album.h"
#include "game/view/zoo_view.h"
#include "platform/gfx/device.h"

PhotoAlbum photo_album;

namespace gfx = platform::gfx;

namespace {

constexpr Color WHITE{255, 255, 255, 255};
constexpr std::int32_t ARGB_FORMAT = 11;  // 32-bit ARGB
constexpr std::int32_t GRID_X = 50, GRID_Y = 58;
constexpr std::int32_t PICTURE_X = 42, PICTURE_Y = 53;
constexpr std::int32_t TUTORIAL_ALBUM_STEP = 11;
constexpr std::int32_t GROW_STEP = 30;

// A button's place relative to the window and its pictures (up, down, over, disabled).
struct AlbumButton {
  Button PhotoAlbum::*button;
  std::int16_t x, y;
  const InterfaceLayout* layout;
  const char* pictures[4];
  const char* tooltip;
  bool toggle;
  bool visible;
};

// Creation, relayout and release all run over this table, so a button added here gets all three,
// but draw_derived() and process_buttons() list the buttons by hand. Web and send share one place,
// as do the two delete buttons; set_tab_buttons() shows one of each pair. The visible flags match
// the tab of the game's photos.
const AlbumButton BUTTONS[] = {
    {&PhotoAlbum::close_button, 457, 3, &layout_common, {"closeU", "closeD", "closeO", nullptr}, nullptr, false, true},
    {&PhotoAlbum::previous_button, 229, 363, &layout_common, {"prevU", "prevD", "prevO", nullptr}, "PLast", false, true},
    {&PhotoAlbum::next_button, 250, 363, &layout_common, {"nextU", "nextD", "nextO", nullptr}, "PNext", false, true},
    {&PhotoAlbum::game_tab_button, 33, 366, &layout_photoalb, {"currenU", "currenD", "currenO", "currenDi"},
     "PCurrent", true, true},
    {&PhotoAlbum::collection_tab_button, 83, 366, &layout_photoalb, {"collecU", "collecD", "collecO", "collecDi"},
     "PCollect", true, true},
    {&PhotoAlbum::video_tab_button, 133, 366, &layout_photoalb, {"movout", "movdown", "movover", "movdis"}, "PVideo",
     true, true},
    {&PhotoAlbum::web_button, 288, 366, &layout_photoalb, {"webU", "webD", "webO", nullptr}, "PGen", false, false},
    {&PhotoAlbum::send_button, 288, 366, &layout_photoalb, {"sendU", "sendD", "sendO", nullptr}, "PMove", false, true},
    {&PhotoAlbum::delete_photo_button, 321, 366, &layout_photoalb, {"minusU", "minusD", "minusO", nullptr}, "PDel",
     false, true},
    {&PhotoAlbum::play_button, 354, 366, &layout_photoalb, {"playViUp", "playViDn", "playViHl", "playViDs"},
     "PPlayVid", false, false},
    {&PhotoAlbum::stop_button, 388, 366, &layout_photoalb, {"stopout", "stopdown", "stopover", "stopdis"}, "PStopVid",
     false, false},
    {&PhotoAlbum::delete_video_button, 321, 366, &layout_photoalb, {"delVidUp", "delVidDn", "delVidHl", "delVidDs"},
     "PDelVid", false, false},
    {&PhotoAlbum::thumbnail_button, 421, 366, &layout_photoalb, {"tnout", "tndown", "tnover", "tndis"}, "Pthumb", true,
     true},
};

// Rounds up, for a of 0 or more and b above 0: 7 items in 3 columns need (7 + 2) / 3 = 3 rows, and
// 0 items need 0.
std::int32_t ceil_div(std::int32_t a, std::int32_t b) { return (a + b - 1) / b; }

void place_button(Button& b, const Panel& panel, std::int16_t x, std::int16_t y) {
  b.move(static_cast<std::int16_t>(panel.x1 + x), static_cast<std::int16_t>(panel.y1 + y), -1, -1, false);
}

void set_visible(Button& b, bool on) { on ? b.show() : b.hide(); }

// The decoded picture into the top-left corner of a new texture of the given
// size, clipped to it; the rest is clear. Grey pictures become grey RGB.
// Null when the file does not decode or there is no device.
Texture* decode_into_texture(const char* path, std::int32_t tex_w, std::int32_t tex_h) {
  if (!renderer.device || !path || !*path) return nullptr;
  JpegDecoder decoder;
  if (!decoder.load_file(path) || !decoder.image || decoder.components < 1) return nullptr;
  Texture* texture = texture_manager.new_texture();
  // From here on each failure has to hand the texture back to the manager, since the caller just
  // gets null.
  if (!texture->create(tex_w, tex_h, 1, ARGB_FORMAT) || !texture->device_texture()) {
    texture_manager.release(texture);
    return nullptr;
  }
  gfx::LockedRect rect{};
  if (!gfx::succeeded(texture->device_texture()->lock(0, &rect, nullptr, 0))) {
    texture_manager.release(texture);
    return nullptr;
  }
  const std::int32_t w = std::min(decoder.width, tex_w), h = std::min(decoder.height, tex_h);
  // Three or more components are read as red, green and blue from the first three bytes. With one
  // or two, the first byte serves for all three colours.
  const std::int32_t step = decoder.components >= 3 ? 3 : 1;
  for (std::int32_t y = 0; y < tex_h; ++y) {
    // Rows are found through the pitch, as the device may make a row longer than tex_w * 4 bytes.
    auto* out = static_cast<std::uint8_t*>(rect.bits) + std::ptrdiff_t(y) * rect.pitch;
    // Each row is cleared first, which leaves alpha 0 to the right of the picture and in the rows
    // below it.
    std::memset(out, 0, std::size_t(tex_w) * 4);
    if (y >= h) continue;
    // The source stride uses the full decoded width, not the clipped w; otherwise a picture wider
    // than the texture would come out slanted.
    const std::uint8_t* in = decoder.image + std::ptrdiff_t(y) * decoder.width * decoder.components;
    for (std::int32_t x = 0; x < w; ++x) {
      const std::uint8_t* p = in + std::ptrdiff_t(x) * decoder.components;
      const std::uint8_t r = p[0], g = p[step == 3 ? 1 : 0], b = p[step == 3 ? 2 : 0];
      // In memory a 32-bit ARGB pixel lies as blue, green, red, alpha, the reverse of the
      // decoder's order.
      out[x * 4 + 0] = b, out[x * 4 + 1] = g, out[x * 4 + 2] = r, out[x * 4 + 3] = 255;
    }
  }
  texture->device_texture()->unlock(0);
  return texture;
}

// Takes the pointer by reference and nulls it. Null is what the draw code tests to decide that a
// picture has to be decoded again.
void release_texture(Texture*& texture) {
  if (texture) texture_manager.release(texture);
  texture = nullptr;
}

// The frame part of an item by its state.
int draw_item_frame(Button& button, const char* down, const char* over, const char* out) {
  // Pressed wins over the mouse being above the item, so a selected item looks the same whether or
  // not it is pointed at.
  const char* part = button.pressed ? down : input.mouse_in_rect(button.hit_x1, button.hit_y1, button.hit_x2, button.hit_y2) ? over : out;
  view_2d.draw_part(button.hit_x1, button.hit_y1, part, layout_photoalb);
  return 1;
}

}  // namespace

PhotoAlbum::PhotoAlbum() = default;

PhotoAlbum::~PhotoAlbum() { deinit(); }

int PhotoAlbum::init_derived() {
  x1 = home_x = rest_x = static_cast<std::int16_t>((screen_layout.width() - WIDTH) / 2);
  y1 = home_y = rest_y = static_cast<std::int16_t>((screen_layout.height() - HEIGHT) / 2);
  width = WIDTH;
  height = HEIGHT;
  // The far corner is inclusive, hence the -1.
  x2 = static_cast<std::int16_t>(x1 + WIDTH - 1);
  y2 = static_cast<std::int16_t>(y1 + HEIGHT - 1);
  slide_mode = 1;
  layout = &layout_photoalb;
  picture_area[0] = static_cast<std::int16_t>(x1 + PICTURE_X);
  picture_area[1] = static_cast<std::int16_t>(y1 + PICTURE_Y);
  picture_area[2] = static_cast<std::int16_t>(x1 + 442);
  picture_area[3] = static_cast<std::int16_t>(y1 + 353);
  // The array stores pointers, not the items themselves. That is why item() reads a pointer out of
  // the slot and clear_thumbnails() deletes the items one by one.
  thumbnails = new DynArray(sizeof(AlbumThumbnail*), GROW_STEP);
  // Widgets are placed from x1 and y1, so the corner has to be set by now.
  create_widgets();
  return 1;
}

void PhotoAlbum::create_widgets() {
  for (const AlbumButton& a : BUTTONS) {
    Button& b = this->*a.button;
    b.create(static_cast<std::int16_t>(x1 + a.x), static_cast<std::int16_t>(y1 + a.y),
             const_cast<InterfaceLayout*>(a.layout), a.pictures[0], a.pictures[1], a.pictures[2], a.pictures[3],
             a.toggle ? 0 : 1, 0, 0, 1, a.visible ? 1 : 0);
    if (a.tooltip) b.set_tooltip(a.tooltip);
  }
  // Without the media runtime the video tab cannot be pressed, and its tooltip is replaced by one
  // for the disabled state.
  if (!app.media_runtime_available) {
    video_tab_button.disable();
    video_tab_button.set_disabled_tooltip("PVideoD");
  }
  scroll_bar.create_list(static_cast<std::int16_t>(x1 + 425), static_cast<std::int16_t>(y1 + GRID_Y),
                         static_cast<std::int16_t>(x1 + 435), static_cast<std::int16_t>(y1 + 348), PHOTO_GRID.rows,
                         draw_vscroll_skin, 0, 1, 0);
  scroll_bar.layout = &layout_common;
  scroll_bar.enable_wheel(1);
  scroll_bar.set_bounds(static_cast<std::int16_t>(x1 + GRID_X), static_cast<std::int16_t>(y1 + GRID_Y),
                        static_cast<std::int16_t>(x1 + 435), static_cast<std::int16_t>(y1 + 348));
}

int PhotoAlbum::deinit_derived() {
  // The items go while the array still exists. Deleting the array first would lose the pointers to
  // them, and with them their buttons and textures.
  clear_thumbnails();
  delete thumbnails;
  thumbnails = nullptr;
  release_large_photo();
  scroll_bar.release();
  for (auto a = std::rbegin(BUTTONS); a != std::rend(BUTTONS); ++a) (this->*a->button).release();
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  return 1;
}

void PhotoAlbum::relayout() {
  for (const AlbumButton& a : BUTTONS) place_button(this->*a.button, *this, a.x, a.y);
  // These offsets repeat those in create_widgets(); the two places have to be changed together or
  // the bar jumps when the window moves.
  scroll_bar.move(static_cast<std::int16_t>(x1 + 425), static_cast<std::int16_t>(y1 + GRID_Y),
                  static_cast<std::int16_t>(x1 + 435), static_cast<std::int16_t>(y1 + 348));
  scroll_bar.set_bounds(static_cast<std::int16_t>(x1 + GRID_X), static_cast<std::int16_t>(y1 + GRID_Y),
                        static_cast<std::int16_t>(x1 + 435), static_cast<std::int16_t>(y1 + 348));
  place_thumbnails();
}

// --- opening and the shown album ---

void PhotoAlbum::open() {
  zoo_view.close_panels(false, false);
  Panel::show();
  // At this step of the first tutorial the album must open on the game's photos, so a collection
  // left open is switched back, along with the buttons that belong to the tab.
  if (tutorial_state.running_tutorial() == 1 && tutorial_state.step() == TUTORIAL_ALBUM_STEP && show_collection &&
      photo_mode) {
    show_collection = 0;
    release_large_photo();
    set_tab_buttons(false, true, true, false);
  }
  // Both selections are brought into range whatever the mode, because fill_thumbnails() marks the
  // current item by comparing with them.
  select_photo();
  select_video();
  fill_thumbnails();
}

void PhotoAlbum::close() {
  Panel::hide();
  // process_derived() reads 0 as not closed yet, so a clock that stands at 0 is stored as 1. The
  // large photo is kept for now and released there once TEXTURE_KEEP_MS has passed.
  closed_time = app.real_time_ms ? app.real_time_ms : 1;
  // Video pictures belong to the video entries, not to the grid items, so clear_thumbnails() does
  // not free them and it has to be done here.
  for (std::int32_t n = 1; n <= video_array.count(); ++n)
    if (VideoEntry* video = video_array.entry(n)) release_texture(video->thumbnail);
  video_player.close();
  video_play_start = 0;
}

// Only the open grid of the game's photos is refilled. In other states nothing on screen depends
// on it, and opening the album or going back to the grid fills it anew.
void PhotoAlbum::refresh() {
  if (is_open() && photo_mode && !show_collection && is_grid_view()) fill_thumbnails();
}

void PhotoAlbum::on_web_album_answer(std::uint8_t answer) {
  if (answer != PopupBox::OK) return;
  WebAlbum::export_album(input_box.text_field.get_text());
}

PhotoCollection& PhotoAlbum::shown_photos() const {
  return show_collection ? photo_collection : current_photo_collection;
}

std::int32_t PhotoAlbum::shown_count() const {
  if (photo_mode) return shown_photos().count();
  std::int32_t n = 0;
  // The video list can have empty positions, so count() is the number of positions and not of
  // videos: with 1 and 3 held the result is 2.
  for (std::int32_t i = 1; i <= video_array.count(); ++i) n += video_array.entry(i) ? 1 : 0;
  return n;
}

AlbumThumbnail* PhotoAlbum::item(std::int32_t i) const {
  const void* slot = thumbnails ? thumbnails->item(i) : nullptr;
  return slot ? *static_cast<AlbumThumbnail* const*>(slot) : nullptr;
}

const char* PhotoAlbum::counter_text() const {
  // The buffer is shared between calls, so the returned text holds until the next call.
  static char text[64];
  const std::int32_t current = photo_mode ? current_photo : (shown_count() > 0 ? current_video : 0);
  // Copied into a string, so that the second format_int() call cannot change the first number.
  std::string first = Util::format_int(current, 1);
  std::snprintf(text, sizeof text, "%s / %s", first.c_str(), Util::format_int(shown_count(), 1));
  return text;
}

// --- selection ---

void PhotoAlbum::select_photo() {
  const std::int32_t count = shown_photos().count();
  if (count == 0) {
    current_photo = 0;
    return;
  }
  // Callers may step one past either end and leave the wrap to this method: with 5 photos, 0
  // becomes 5 and 6 becomes 1. An empty source gives 0, which the other methods read as no photo.
  if (current_photo < 1) current_photo = static_cast<std::int16_t>(count);
  if (current_photo > count) current_photo = 1;
  if (photo_mode && item_count() > 0)
    for (std::int32_t i = 1; i <= item_count(); ++i) {
      AlbumThumbnail* t = item(i);
      // Items are matched by button id, the photo's number in its source. Each item is set, not
      // just the chosen one, so the previous selection is released in the same pass.
      const bool on = t->button.id == current_photo;
      t->button.set_pressed(on);
      if (on) selected_item = static_cast<std::int16_t>(i);
    }
  if (photo_mode) scroll_into_view();
}

void PhotoAlbum::select_video() {
  std::int32_t first_held = 0, last_held = 0;
  for (std::int32_t n = 1; n <= video_array.count(); ++n)
    if (video_array.entry(n)) {
      if (!first_held) first_held = n;
      last_held = n;
    }
  if (first_held == 0) {
    current_video = 0;
    return;
  }
  // Below 1 goes to the last held position; past the end or on an empty position goes to the
  // first. With 2 and 4 held out of 5, 0 becomes 4, while 3 and 6 become 2.
  if (current_video < 1) current_video = static_cast<std::int16_t>(last_held);
  if (current_video > video_array.count() || !video_array.entry(current_video))
    current_video = static_cast<std::int16_t>(first_held);
  // In photo mode the grid holds photos, whose ids would be mistaken for video positions, so only
  // current_video is corrected.
  if (photo_mode) return;
  for (std::int32_t i = 1; i <= item_count(); ++i) {
    AlbumThumbnail* t = item(i);
    const bool on = t->button.id == current_video;
    t->button.set_pressed(on);
    if (on) selected_item = static_cast<std::int16_t>(i);
  }
  // When no item matched and the old index no longer fits the grid, the first item is taken, so a
  // grid with items has a selection.
  if (item_count() > 0 && (selected_item < 1 || selected_item > item_count())) {
    selected_item = 1;
    item(1)->button.set_pressed(1);
  }
  scroll_into_view();
}

void PhotoAlbum::scroll_into_view() {
  // The first page is the fallback. It stays when the items fit on one page, where the loop below
  // does not find another start, or when nothing is selected.
  first_shown = 1;
  place_thumbnails();
  const Grid& g = grid();
  const std::int32_t items = item_count();
  const std::int32_t max_row = std::max(0, ceil_div(items, g.columns) - 1);
  scroll_bar.visible_count = g.rows;
  scroll_bar.set_range(0, max_row, 0);
  // Finds the lowest scroll row whose page holds the selected item. Take 3 columns, 3 rows, a page
  // of 9 and 20 items: max_row is 6 and r runs from 0 to 4. Item 11 is not in 1 to 9 but is in 4
  // to 12, so r = 1 and first_shown = 4.
  for (std::int32_t r = 0; r <= max_row - g.rows + 1; ++r) {
    const std::int32_t first = r * g.columns + 1, last = std::min(first + g.page() - 1, items);
    if (selected_item >= first && selected_item <= last) {
      first_shown = static_cast<std::int16_t>(first);
      place_thumbnails();
      scroll_bar.set_value(r);
      return;
    }
  }
}

// --- the grid ---

void PhotoAlbum::clear_thumbnails() {
  if (!thumbnails) return;
  for (std::int32_t i = 1; i <= item_count(); ++i) {
    AlbumThumbnail* t = item(i);
    // The button and the picture are released before the item that holds them. For a video item
    // the picture is null, so decoded video pictures outlast a rebuild of the grid while photo
    // pictures are decoded again.
    t->button.release();
    release_texture(t->picture);
    delete t;
  }
  thumbnails->clear(true);
}

void PhotoAlbum::fill_thumbnails() {
  clear_thumbnails();
  selected_item = 0;
  if (!thumbnails) return;
  const auto add = [this](std::int32_t id, Button::DrawCallback draw, const char* tooltip, bool current) {
    auto* t = new AlbumThumbnail;
    // The rectangle is a placeholder. place_thumbnails() sets the real one when the item's page is
    // shown.
    t->button.create_custom(-1, -1, -2, -2, draw, 0, 0, 0, 1, 1);
    // The id is the place in the source, not in the grid. Clicks and drawing use it to find the
    // photo or video behind an item.
    t->button.set_id(id);
    t->button.set_tooltip(tooltip);
    // The address of the pointer is passed, because an element of the array is itself a pointer.
    thumbnails->add(&t);
    if (current) {
      t->button.set_pressed(1);
      selected_item = static_cast<std::int16_t>(item_count());
    }
  };
  if (photo_mode) {
    const std::int32_t count = shown_photos().count();
    for (std::int32_t i = 1; i <= count; ++i) add(i, draw_photo_frame, "PhotoSma", i == current_photo);
    if ((current_photo < 1 || current_photo > count) && count > 0) {
      item(1)->button.set_pressed(1);
      selected_item = 1;
    }
  } else {
    // Empty positions get no item, so grid index and video position can differ: with 1 and 3 held,
    // item 2 carries id 3.
    for (std::int32_t n = 1; n <= video_array.count(); ++n)
      if (video_array.entry(n)) add(n, draw_video_frame, "VideoSma", n == current_video);
    // An unusable current_video is replaced by the id of the first item, so that the large view
    // and the marked item name the same video.
    if ((current_video < 1 || !video_array.entry(current_video)) && item_count() > 0) {
      item(1)->button.set_pressed(1);
      selected_item = 1;
      current_video = static_cast<std::int16_t>(item(1)->button.id);
    }
  }
  first_shown = 1;
  scroll_into_view();
}

bool PhotoAlbum::page_range(std::int32_t& first, std::int32_t& last) const {
  // An empty grid fails here as well, since first_shown is at least 1 and item_count() is 0.
  // Callers can use item(i) without a null test only after a true result.
  if (first_shown < 1 || first_shown > item_count()) return false;
  first = first_shown;
  last = std::min(first + grid().page() - 1, item_count());
  return true;
}

void PhotoAlbum::cell_rect(std::int32_t k, std::int16_t (&r)[4]) const {
  const Grid& g = grid();
  // k counts from 0 within the page, left to right and then down: with 3 columns, k = 5 is column
  // 2 of row 1.
  const std::int32_t c = k % g.columns, row = k / g.columns;
  r[0] = static_cast<std::int16_t>(x1 + GRID_X + (g.cell_w + g.gap) * c);
  r[1] = static_cast<std::int16_t>(y1 + GRID_Y + (g.cell_h + g.gap) * row);
  r[2] = static_cast<std::int16_t>(r[0] + g.cell_w - 1);
  r[3] = static_cast<std::int16_t>(r[1] + g.cell_h - 1);
}

// Only the items of the current page are moved. The others keep stale rectangles, which does no
// harm because drawing and clicking go through page_range() too. Whoever changes first_shown has
// to call this afterwards.
void PhotoAlbum::place_thumbnails() {
  std::int32_t first = 0, last = 0;
  if (!page_range(first, last)) return;
  for (std::int32_t i = first; i <= last; ++i) {
    std::int16_t r[4];
    cell_rect(i - first, r);
    Button& b = item(i)->button;
    b.move(r[0], r[1], r[2], r[3], false);
    b.set_hit_rect(r[0], r[1], r[2], r[3], false);
  }
}

bool PhotoAlbum::click_thumbnails() {
  std::int32_t first = 0, last = 0;
  if (!is_grid_view() || !page_range(first, last)) return false;
  for (std::int32_t i = first; i <= last; ++i) {
    Button& b = item(i)->button;
    if (b.process_input() == 0) continue;
    // Runs over the whole grid and not just the page, since the item selected before may have been
    // scrolled out of view.
    for (std::int32_t k = 1; k <= item_count(); ++k) item(k)->button.set_pressed(k == i);
    selected_item = static_cast<std::int16_t>(i);
    if (photo_mode) {
      current_photo = static_cast<std::int16_t>(b.id);
      select_photo();
    } else {
      current_video = static_cast<std::int16_t>(b.id);
      select_video();
    }
    release_large_photo();
    // A press on a picture shows it large.
    thumbnail_button.set_pressed(0);
    scroll_bar.hide();
    return true;
  }
  return false;
}

void PhotoAlbum::draw_thumbnails() {
  // At most one picture is decoded per frame, so that opening a page does not stall the game: nine
  // new thumbnails appear over nine frames. Nothing is decoded while slide_state is not 0.
  decoded_last_frame = 0;
  std::int32_t first = 0, last = 0;
  if (page_range(first, last)) {
    for (std::int32_t i = first; i <= last; ++i) {
      AlbumThumbnail* t = item(i);
      Button& b = t->button;
      VideoEntry* video = photo_mode ? nullptr : video_array.entry(b.id);
      // A reference to the owner's pointer, so the decoded texture is stored where it is kept: in
      // the item for a photo, in the video entry for a video.
      Texture*& picture = photo_mode ? t->picture : (video ? video->thumbnail : t->picture);
      if (!picture && slide_state == 0 && decoded_last_frame == 0) {
        decoded_last_frame = 1;
        if (photo_mode) {
          if (Photo* p = shown_photos().photo(b.id)) picture = decode_into_texture(p->thumbnail_path, PHOTO_TEXTURE, PHOTO_TEXTURE);
        } else if (video) {
          char name[VIDEO_PATH_SIZE];
          picture = decode_into_texture(video->thumbnail_name(name, true), VideoEntry::LARGE_THUMBNAIL[0],
                                        VideoEntry::LARGE_THUMBNAIL[1]);
        }
      }
      // An item without a picture gets no frame either, and its cell stays empty until the decode
      // has been done.
      if (!picture) continue;
      if (photo_mode) {
        view_2d.draw_texture(b.hit_x1 + 2, b.hit_y1 + 2, picture, WHITE, 0, 0, 0, 0, 0,
                             PhotoCollection::THUMBNAIL_SIZE[0] - 1, PhotoCollection::THUMBNAIL_SIZE[1] - 1);
      } else {
        view_2d.draw_part(b.hit_x1, b.hit_y1, "Vimgbg", layout_photoalb);
        view_2d.draw_texture(b.hit_x1 + 2, b.hit_y1 + 2, picture, WHITE, 0, 0, 1, 0, 0,
                             VideoEntry::LARGE_THUMBNAIL[0] - 1, VideoEntry::LARGE_THUMBNAIL[1] - 1, 0, b.hit_x2 - 2,
                             b.hit_y2 - 2);
      }
      // Drawn after the picture, so that the frame lies on top of it. The button's draw callback
      // picks the frame part by state.
      b.draw();
    }
  }
  if (scroll_bar.visible) scroll_bar.draw();
}

int PhotoAlbum::draw_photo_frame(Button& button) { return draw_item_frame(button, "imgdown", "imgover", "imgout"); }

int PhotoAlbum::draw_video_frame(Button& button) { return draw_item_frame(button, "Vimgdown", "Vimgover", "Vimgout"); }

// --- the large view ---

void PhotoAlbum::release_large_photo() { release_texture(large_photo); }

void PhotoAlbum::draw_large_photo() {
  if (shown_photos().count() == 0) return;
  // Run at each draw, so the number is in range even if the source has shrunk since the last
  // frame.
  select_photo();
  // Decoded once and then kept. Code that changes the photo has to call release_large_photo(), or
  // the old picture stays on screen.
  if (!large_photo)
    if (Photo* p = shown_photos().photo(current_photo))
      large_photo = decode_into_texture(p->photo_path, LARGE_TEXTURE, LARGE_TEXTURE);
  if (!large_photo) return;
  view_2d.draw_texture(x1 + PICTURE_X, y1 + PICTURE_Y, large_photo, WHITE, 0, 0, 0, 0, 0,
                       PhotoCollection::PHOTO_SIZE[0] - 1, PhotoCollection::PHOTO_SIZE[1] - 1);
  help_text.hover_topic(picture_area[0], picture_area[1], picture_area[2], picture_area[3], "PhotoLar");
}

void PhotoAlbum::draw_large_video() {
  if (selected_item > 0)
    if (VideoEntry* video = video_array.entry(current_video)) {
      // The same texture serves the grid and the large view, so it is decoded here only when the
      // grid has not done so yet.
      if (!video->thumbnail) {
        char name[VIDEO_PATH_SIZE];
        video->thumbnail = decode_into_texture(video->thumbnail_name(name, true), VideoEntry::LARGE_THUMBNAIL[0],
                                               VideoEntry::LARGE_THUMBNAIL[1]);
      }
      if (video->thumbnail)
        view_2d.draw_texture(picture_area[0], picture_area[1], video->thumbnail, WHITE, 0, 0, 1, 0, 0,
                             VideoEntry::LARGE_THUMBNAIL[0] - 1, VideoEntry::LARGE_THUMBNAIL[1] - 1, 0,
                             picture_area[2], picture_area[3]);
      help_text.hover_topic(picture_area[0], picture_area[1], picture_area[2], picture_area[3], "VideoLar");
    }
  // Comes after the still picture, so a playing video covers it.
  play_video_frame();
}

void PhotoAlbum::play_video_frame() {
  if (!video_player.is_open()) return;
  const std::uint32_t now = Util::time_ms();
  // The clock starts with the first frame drawn, not with the press on play. 0 stands for not
  // started, so a time of 0 is stored as 1.
  if (video_play_start == 0) video_play_start = now ? now : 1;
  const int status = video_player.update(now - video_play_start);
  if ((status == MediaReader::FRAME_READY || status == MediaReader::ENDED_WITH_FRAME) &&
      video_player.video_texture())
    view_2d.draw_texture(picture_area[0], picture_area[1], video_player.video_texture(), WHITE, 0, 0, 1, 0, 0,
                         video_player.video_width() - 1, video_player.video_height() - 1, 0, picture_area[2],
                         picture_area[3]);
  // The batch is emptied here, by rendering or by dropping it, so that no queued draw still refers
  // to the player's texture when close() runs below.
  if (view_2d.can_render())
    view_2d.render();
  else
    view_2d.clear_batch();
  // A last frame that arrives together with the end has been drawn above before the player closes.
  // Resetting the start time lets the next video count from 0.
  if (status == MediaReader::ENDED || status == MediaReader::ENDED_WITH_FRAME) {
    video_player.close();
    video_play_start = 0;
  }
}

// --- input ---

void PhotoAlbum::set_tab_buttons(bool web, bool send, bool delete_photo, bool video) {
  set_visible(web_button, web);
  set_visible(send_button, send);
  set_visible(delete_photo_button, delete_photo);
  set_visible(play_button, video);
  set_visible(stop_button, video);
  set_visible(delete_video_button, video);
}

void PhotoAlbum::show_game_tab() {
  video_player.close();
  // Both flags have to be set before select_photo(), which reads its count through shown_photos().
  show_collection = 0;
  photo_mode = 1;
  select_photo();
  release_large_photo();
  // The tab is a toggle, so a press on the tab already shown lets it up, and the grid is not
  // rebuilt. process_derived() presses it again on its next run.
  if (game_tab_button.pressed) fill_thumbnails();
  set_tab_buttons(false, true, true, false);
}

void PhotoAlbum::show_collection_tab() {
  video_player.close();
  show_collection = 1;
  photo_mode = 1;
  select_photo();
  release_large_photo();
  if (collection_tab_button.pressed) fill_thumbnails();
  set_tab_buttons(true, false, true, false);
}

void PhotoAlbum::show_video_tab() {
  photo_mode = 0;
  // Filled before select_video(), which marks and scrolls the items: with photo_mode already 0 it
  // would otherwise compare video positions with the ids of photo items.
  if (video_tab_button.pressed) fill_thumbnails();
  select_video();
  release_large_photo();
  set_tab_buttons(true, false, false, true);
}

void PhotoAlbum::previous_or_next(int step) {
  video_player.close();
  if (photo_mode) {
    current_photo = static_cast<std::int16_t>(current_photo + step);
    select_photo();
  } else {
    // Past either end to the other held position.
    std::int32_t n = current_video + step;
    while (n >= 1 && n <= video_array.count() && !video_array.entry(n)) n += step;
    current_video = static_cast<std::int16_t>(n);
    select_video();
  }
  release_large_photo();
}

void PhotoAlbum::send_photo() {
  if (current_photo <= 0) return;
  current_photo_collection.copy_photo_to(current_photo, photo_collection);
  // Moves on to the next photo, so that repeated presses send the photos one after another; after
  // the last it starts again at 1.
  current_photo = static_cast<std::int16_t>(current_photo + 1);
  if (current_photo > current_photo_collection.count()) current_photo = 1;
  release_large_photo();
  fill_thumbnails();
}

void PhotoAlbum::delete_photo() {
  if (current_photo <= 0) return;
  shown_photos().delete_photo(current_photo);
  // If the number now lies past the end, it wraps to 1, and with no photos left it becomes 0.
  // fill_thumbnails() needs the corrected number to mark the right item.
  select_photo();
  release_large_photo();
  fill_thumbnails();
}

void PhotoAlbum::delete_video() {
  VideoEntry* video = current_video > 0 ? video_array.entry(current_video) : nullptr;
  if (!video) return;
  // The player may still have the file open, so it is closed before the file is removed. The path
  // is read from the entry, so the file also has to go before the entry does.
  video_player.close();
  remove_file(video->path);  // its thumbnails stay
  video_array.remove(current_video);
  fill_thumbnails();
  select_video();
  const std::int32_t value = scroll_bar.value;
  scroll_bar.set_range(0, std::max(0, ceil_div(item_count(), grid().columns) - 1), value);
}

void PhotoAlbum::back_to_grid() {
  // Set before the refill, to leave the large view again; click_thumbnails() clears it the other
  // way round.
  thumbnail_button.set_pressed(1);
  video_player.close();
  scroll_bar.show();
  fill_thumbnails();
}

bool PhotoAlbum::process_buttons() {
  if (close_button.process_input()) return close(), true;
  if (previous_button.process_input()) return previous_or_next(-1), true;
  if (next_button.process_input()) return previous_or_next(1), true;
  if (web_button.process_input()) {
    // The box opens and returns at once. The export starts later from on_web_album_answer(), which
    // reads the text and acts only on OK.
    input_box.open(&font_verdana_12_bold, t_basic.text_70(), on_web_album_answer, &font_verdana_12_bold, "", 2, 300,
                   30, WHITE, 10, WHITE);
    return true;
  }
  if (game_tab_button.process_input()) return show_game_tab(), true;
  if (collection_tab_button.process_input()) return show_collection_tab(), true;
  if (video_tab_button.process_input()) return show_video_tab(), true;
  if (thumbnail_button.process_input()) {
    video_player.close();
    // The toggle has already changed state here, so pressed means that the grid is now wanted, and
    // the scroll bar is shown with it.
    thumbnail_button.pressed ? scroll_bar.show() : scroll_bar.hide();
    fill_thumbnails();
    return true;
  }
  if (send_button.process_input()) return send_photo(), true;
  if (delete_photo_button.process_input()) return delete_photo(), true;
  if (play_button.process_input()) {
    if (VideoEntry* video = current_video > 0 ? video_array.entry(current_video) : nullptr) video->play();
    return true;
  }
  if (stop_button.process_input()) return video_player.close(), true;
  if (delete_video_button.process_input()) return delete_video(), true;
  return false;
}

int PhotoAlbum::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  if (process_buttons()) return 1;
  if (scroll_bar.visible && scroll_bar.process_input() != 0) {
    // The bar counts rows and first_shown counts items from 1: row 2 with 3 columns gives 2 * 3 +
    // 1 = 7. The selection is left alone, so the selected item can scroll out of view.
    first_shown = static_cast<std::int16_t>(scroll_bar.value * grid().columns + 1);
    place_thumbnails();
    return 1;
  }
  if (click_thumbnails()) return 1;
  // Polled after the buttons and the grid. In the large view a double click on the picture is
  // consumed even when nothing is selected, but only a selection leads back to the grid.
  if (!is_grid_view() &&
      input.double_clicked_in(picture_area[0], picture_area[1], picture_area[2], picture_area[3], 1)) {
    if (photo_mode ? current_photo > 0 : current_video > 0) back_to_grid();
    return 1;
  }
  return 0;
}

void PhotoAlbum::process_derived() {
  if (!is_open()) {
    // Keeping the large photo for a while lets a quick reopening show it without decoding.
    // Repeating the release on later ticks does nothing, as the pointer is null by then.
    if (closed_time != 0 && app.real_time_ms >= closed_time + TEXTURE_KEEP_MS) release_large_photo();
    return;
  }
  // The tab states are set from the mode on each tick, which undoes the toggling of a press, so
  // exactly one tab is down while the album is open.
  game_tab_button.set_pressed(photo_mode && !show_collection);
  collection_tab_button.set_pressed(photo_mode && show_collection);
  video_tab_button.set_pressed(!photo_mode);
  previous_button.set_tooltip(photo_mode ? "PLast" : "PLastV");
  next_button.set_tooltip(photo_mode ? "PNext" : "PNextV");
}

// --- drawing ---

void PhotoAlbum::draw_background() const {
  view_2d.draw_part(x1, y1, "bg0", layout_photoalb);
  // bg1 and bg3 are drawn up to a given far corner and fill x1 + 49 to 256 and x1 + 306 to 437.
  // The other parts stand at fixed places between and beside them, so these offsets have to change
  // together.
  view_2d.draw_part(x1 + 49, y1, "bg1", layout_photoalb, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 256, y2);
  view_2d.draw_part(x1 + 257, y1, "bg2", layout_photoalb);
  view_2d.draw_part(x1 + 306, y1, "bg3", layout_photoalb, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 437, y2);
  view_2d.draw_part(x1 + 438, y1, "bg4", layout_photoalb);
  view_2d.draw_frame(x1 + 33, y1 + 48, x1 + 449, y1 + 359, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 42, y1 + 53, x1 + 441, y1 + 352, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 27, y1 + 363, x1 + 456, y1 + 399, "MthBot", layout_photoalb);
  view_2d.draw_part(x1 + 27, y1 + 359, "LRBg", layout_photoalb);
}

void PhotoAlbum::draw_counter() const {
  view_2d.draw_part(x1 + 215, y1 + 383, "imgctfr", layout_photoalb);
  font_verdana_10.draw_text_centred(x1 + 215, y1 + 383, x1 + 279, y1 + 393, counter_text(), WHITE);
}

int PhotoAlbum::draw_derived() {
  // Loaded at the first draw, and released in deinit_derived().
  if (!texture) texture = texture_manager.load("PHOTOALB", TextureManager::LOAD_2D);
  help_text.hover_topic(x1, y1, x2, y2, "");
  draw_background();
  const char* title = !photo_mode ? t_basic.photoalb_3() : show_collection ? t_basic.photoalb_1() : t_basic.photoalb_2();
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, title, WHITE);
  for (Button* b : {&close_button, &previous_button, &next_button, &game_tab_button, &collection_tab_button,
                    &video_tab_button, &thumbnail_button, &web_button, &send_button, &delete_photo_button,
                    &play_button, &stop_button, &delete_video_button})
    b->draw();
  draw_counter();
  if (is_grid_view())
    draw_thumbnails();
  else if (photo_mode)
    draw_large_photo();
  else
    draw_large_video();
  return 1;
}
