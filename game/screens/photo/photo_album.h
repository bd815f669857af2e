#pragma once
// The photo album: a window in the middle of the screen with three tabs, the
// running game's photos, the kept collection and the recorded videos. Each
// shows one large picture with previous and next, or a scrolling grid of
// thumbnails. Photos of the game can be sent to the collection, photos and
// videos deleted (no confirmation), videos played in the window, and the
// collection exported as a web album.
#include <cstdint>

#include "engine/core/dyn_array.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class PhotoCollection;
class Texture;

// One grid item: a button without pictures whose id is the photo number or
// the video's list position, with its thumbnail once decoded.
struct AlbumThumbnail {
  Button button;
  Texture* picture = nullptr;
};

class PhotoAlbum : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 483, HEIGHT = 423;
  static constexpr std::int32_t PHOTO_TEXTURE = 128, LARGE_TEXTURE = 512;

  // A grid's geometry by tab kind.
  struct Grid {
    std::int32_t columns, rows, cell_w, cell_h, gap;
    std::int32_t page() const { return columns * rows; }
  };
  static constexpr Grid PHOTO_GRID{4, 4, 80, 60, 15};
  static constexpr Grid VIDEO_GRID{2, 2, 160, 120, 45};

  PhotoAlbum();
  ~PhotoAlbum() override;

  // Standard, with the slide in from the left.
  int init() { return Panel::init(-1, -1, 0, 0, 0, 1, 0, 0, 1, 0); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  void open();
  void close();
  void show() { open(); }
  void hide() { close(); }
  // A new photo of the game: the game's grid shows it.
  void refresh();
  bool is_grid_view() const { return thumbnail_button.pressed != 0; }
  // The web album's name box answered: OK exports the collection.
  static void on_web_album_answer(std::uint8_t answer);

  void select_photo();
  void select_video();
  void fill_thumbnails();
  void clear_thumbnails();
  void place_thumbnails();
  bool click_thumbnails();
  void draw_thumbnails();
  static int draw_photo_frame(Button& button);
  static int draw_video_frame(Button& button);
  void draw_large_photo();
  void draw_large_video();
  void play_video_frame();
  void release_large_photo();

  // The album the photo tabs show.
  PhotoCollection& shown_photos() const;
  const Grid& grid() const { return photo_mode ? PHOTO_GRID : VIDEO_GRID; }
  std::int32_t item_count() const { return thumbnails ? thumbnails->count() : 0; }
  AlbumThumbnail* item(std::int32_t i) const;
  // The shown album's count (photos, or videos on the video tab).
  std::int32_t shown_count() const;
  // "3 / 12": the current item and the count.
  const char* counter_text() const;
  // Tab changes, as the tab buttons make them.
  void show_game_tab();
  void show_collection_tab();
  void show_video_tab();
  // How many thumbnails the last grid draw decoded (0 or 1).
  std::int32_t decoded_last_frame = 0;

  Button close_button, previous_button, next_button, game_tab_button, collection_tab_button, video_tab_button,
      web_button, send_button, delete_photo_button, play_button, stop_button, delete_video_button, thumbnail_button;
  VScrollBar scroll_bar;
  std::int16_t selected_item = 0;
  DynArray* thumbnails = nullptr;
  std::int16_t first_shown = 0;
  std::int16_t current_photo = 1;
  std::int16_t current_video = 1;
  std::uint8_t show_collection = 0;
  std::uint8_t photo_mode = 1;
  std::int16_t picture_area[4] = {};
  Texture* large_photo = nullptr;

 private:
  void create_widgets();
  void scroll_into_view();
  void previous_or_next(int step);
  void send_photo();
  void delete_photo();
  void delete_video();
  void back_to_grid();
  void set_tab_buttons(bool web, bool send, bool delete_photo, bool video);
  bool process_buttons();
  void draw_background() const;
  void draw_counter() const;
  // The items of the shown page: first and last index, none when empty.
  bool page_range(std::int32_t& first, std::int32_t& last) const;
  void cell_rect(std::int32_t index_on_page, std::int16_t (&r)[4]) const;
};

extern PhotoAlbum photo_album;
