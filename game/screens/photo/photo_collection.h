#pragma once
// Photos of the zoo and the albums that keep them. A photo is three files in
// an album folder with one number nnn (000-999): PHOTOnnn.JPG (400 x 300),
// its thumbnail XHOTOnnn.JPG (76 x 56) and PHOTOnnn.PHF, the 4-byte subject
// flags (little-endian) of the notable animals that were in view.
// Taking a photo has two halves: add_photo (from input) reserves the names,
// works out and writes the subjects and marks the entry pending; the zoo
// view's next frame calls Photo::capture after the 3-D scene and before any
// panel, so photos never show the interface.
#include <cstdint>

#include "engine/core/dyn_array.h"
#include "game/flow/save_photos.h"  // CURRENT_PHOTO_FOLDER

class View3D;

inline constexpr int PHOTO_PATH_SIZE = 261;

// One album entry (kept in memory only: the files are its record).
struct Photo {
  char photo_path[PHOTO_PATH_SIZE];
  char thumbnail_path[PHOTO_PATH_SIZE];
  char subject_path[PHOTO_PATH_SIZE];
  std::uint32_t subjects;

  Photo();

  // Both pictures of the frame in the device's back buffer (the view's
  // viewport), scaled on the device; then the flash under the panels and the
  // shutter sound. False when a picture could not be made or written.
  bool capture(View3D& view);
  // ORs in the subject bits of the animals now in the zoo view.
  void find_subjects();
  bool has_subject(std::uint32_t bits) const { return (subjects & bits) != 0; }
  void add_subject(std::uint32_t bits) { subjects |= bits; }
  // A missing or short file leaves the missing bytes 0; nothing is reported.
  void read_subjects();
  // Replaces the file only once all 4 bytes are written; false when it could not.
  bool write_subjects() const;
};

// The subject bits of animals in view, given as their subspecies numbers:
// the table of notable subspecies, two hippos and six penguins at least.
std::uint32_t subject_bits_of(const std::int16_t* subspecies, int count);
// The subspecies each subject bit stands for, bit k at index k (12 bits).
inline constexpr int PHOTO_SUBJECT_COUNT = 12;
extern const std::int16_t PHOTO_SUBJECT_SUBSPECIES[PHOTO_SUBJECT_COUNT];

class PhotoCollection {
 public:
  static constexpr std::int32_t MAX_PHOTOS = 1000;
  static constexpr int PHOTO_SIZE[2] = {400, 300};
  static constexpr int THUMBNAIL_SIZE[2] = {76, 56};

  PhotoCollection();
  ~PhotoCollection();
  PhotoCollection(const PhotoCollection&) = delete;
  PhotoCollection& operator=(const PhotoCollection&) = delete;

  // Empties the album (its files stay) and forgets its folder.
  void clear();
  // The photos found in `folder` (a game path with its trailing backslash),
  // making PHOTO\ and the folder when missing.
  void load(const char* folder);
  Photo* photo(std::int32_t i);
  std::int32_t count() const { return photos.count(); }
  // Reserves a photo of the current view for the next frame. False when the
  // album is full, a photo is already pending or the subject file could not
  // be written; nothing is added then.
  bool add_photo();
  // Entry i with its three files into `target` under its first free number;
  // false (nothing copied) when the target is full or the picture could not
  // be copied.
  bool copy_photo_to(std::int32_t i, PhotoCollection& target);
  // The three files of entry i deleted and the entry removed.
  void delete_photo(std::int32_t i);
  // The three names of the first number no entry holds; false when all 1000
  // are taken (the buffers are then left alone).
  bool next_free_names(char* photo, char* thumbnail, char* subject) const;
  // The pending entry's pictures from the frame just drawn by `view`:
  // captured, or the entry dropped with its subject file when they could not
  // be made (or there is no view).
  void capture_pending(View3D* view);
  // Some photo shows one of the subject bits.
  bool has_subject(std::uint32_t bits);

  DynArray photos;
  char folder[PHOTO_PATH_SIZE];
  std::int32_t pending_capture = 0;
};

// The running game's photos ("PHOTO\CURRENT\") and the kept ones
// ("PHOTO\COLLECT\", loaded at start-up).
extern PhotoCollection current_photo_collection;
extern PhotoCollection photo_collection;

inline constexpr const char* COLLECT_PHOTO_FOLDER = "PHOTO\\COLLECT\\";

// A new game: PHOTO\CURRENT\ emptied and the game's album loaded from it.
void reset_current_photos();
// A loaded save: PHOTO\CURRENT\ emptied, the save's photo folder (PHOTO\ +
// its file name without folder and extension + "\") copied in, the album
// loaded from it.
void load_save_photos(const char* save_path);
