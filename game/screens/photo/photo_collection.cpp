/*
 * Keeps albums of photos as arrays of entries that mirror numbered files in one folder each. load
 * rebuilds the entries from the picture names on disk, and adding, copying or deleting changes
 * files and array together. pending_capture is the shared state between add_photo and
 * capture_pending: an index into the array, with 0 for none. delete_photo therefore moves it along
 * with the entries, and code that swaps the whole album zeroes it before load.
 */
#include "game/screens/photo/photo_collection.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/file_list.h"
#include "engine/core/compare_text.h"
#include "engine/core/util.h"
#include "engine/core/util_files.h"
#include "game/screens/photo/photo_album.h"

PhotoCollection current_photo_collection;
PhotoCollection photo_collection;

namespace {

constexpr std::int32_t PHOTO_COLLECTION_GROW_STEP = 20;
constexpr const char* PHOTO_ROOT = "PHOTO\\";

bool same_name(const char* a, const char* b) { return compare_ignore_case(a, b) == 0; }

// The three names of number n; false when they do not fit the paths.
bool photo_names(const char* folder, int n, char* photo, char* thumbnail, char* subject) {
  // snprintf returns the length the full name needs, so a result of PHOTO_PATH_SIZE or more means
  // the name was cut. Number 7 gives PHOTO007.JPG, XHOTO007.JPG and PHOTO007.PHF.
  const int a = std::snprintf(photo, PHOTO_PATH_SIZE, "%sPHOTO%03d.JPG", folder, n);
  const int b = std::snprintf(thumbnail, PHOTO_PATH_SIZE, "%sXHOTO%03d.JPG", folder, n);
  const int c = std::snprintf(subject, PHOTO_PATH_SIZE, "%sPHOTO%03d.PHF", folder, n);
  return a > 0 && b > 0 && c > 0 && a < PHOTO_PATH_SIZE && b < PHOTO_PATH_SIZE && c < PHOTO_PATH_SIZE;
}

// A listed picture as an entry: the thumbnail's name has an X for the P, the
// subject file the picture's name with ".PHF". False for a name that is no
// photo's or does not fit.
bool photo_of_listed_name(const char* folder, const char* file_name, Photo& photo) {
  const std::string name = file_name;
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  // Only the first five letters are tested, in either case; what follows them need not be a
  // number.
  if (stem.size() < 5 || compare_ignore_case(stem.substr(0, 5).c_str(), "PHOTO") != 0) return false;
  const std::string base = folder;
  const std::string picture = base + name, subject = base + stem + ".PHF";
  if (picture.size() >= PHOTO_PATH_SIZE || subject.size() >= PHOTO_PATH_SIZE) return false;
  std::memcpy(photo.photo_path, picture.c_str(), picture.size() + 1);
  std::memcpy(photo.thumbnail_path, picture.c_str(), picture.size() + 1);
  // base.size() is the index of the P, right after the folder. The length stays the same, so the
  // picture's size check covers the thumbnail too.
  photo.thumbnail_path[base.size()] = 'X';
  std::memcpy(photo.subject_path, subject.c_str(), subject.size() + 1);
  return true;
}

}  // namespace

PhotoCollection::PhotoCollection()
    : photos(sizeof(Photo), PHOTO_COLLECTION_GROW_STEP, PHOTO_COLLECTION_GROW_STEP) {
  clear();
}

PhotoCollection::~PhotoCollection() {
  clear();
  photos.release();
}

void PhotoCollection::clear() {
  photos.clear(true);
  folder[0] = '\0';
}

// new_folder must not point at this album's own folder member, because clear() blanks that before
// it is copied. pending_capture is left as it was.
void PhotoCollection::load(const char* new_folder) {
  clear();
  std::snprintf(folder, sizeof folder, "%s", new_folder ? new_folder : "");
  if (!Util::folder_exists(PHOTO_ROOT)) create_folder(PHOTO_ROOT);
  if (!Util::folder_exists(folder)) create_folder(folder);
  // Sorted by name without case, so every file system gives the same order.
  FileList list;
  list.scan(std::string(folder) + "*" + ".JPG", true);
  for (std::int32_t i = list.count(); i >= 1; --i) {
    Photo photo;
    // The scan for *.JPG also finds the XHOTO thumbnails; they are passed over here.
    if (!photo_of_listed_name(folder, list.entry(i)->name, photo)) continue;
    photo.read_subjects();
    photos.add(&photo);
  }
}

// Indices run from 1 to count(). The pointer leads into the array, so do not keep it across an add
// or a removal.
Photo* PhotoCollection::photo(std::int32_t i) { return static_cast<Photo*>(photos.item(i)); }

// Numbers are checked against the entries in memory, not the disk. With 000, 001 and 003 held, the
// result is 002. Each buffer must hold PHOTO_PATH_SIZE bytes, as whole buffers are copied.
bool PhotoCollection::next_free_names(char* photo_name, char* thumbnail, char* subject) const {
  char names[3][PHOTO_PATH_SIZE];
  for (int n = 0; n < MAX_PHOTOS; ++n) {
    if (!photo_names(folder, n, names[0], names[1], names[2])) return false;
    bool taken = false;
    for (std::int32_t i = photos.count(); i >= 1 && !taken; --i)
      taken = same_name(static_cast<const Photo*>(photos.item(i))->photo_path, names[0]);
    if (taken) continue;
    std::memcpy(photo_name, names[0], PHOTO_PATH_SIZE);
    std::memcpy(thumbnail, names[1], PHOTO_PATH_SIZE);
    std::memcpy(subject, names[2], PHOTO_PATH_SIZE);
    return true;
  }
  return false;
}

bool PhotoCollection::add_photo() {
  // A second request before the frame took the first would leave the first
  // entry without pictures.
  if (count() >= MAX_PHOTOS || pending_capture != 0) return false;
  Photo photo;
  if (!next_free_names(photo.photo_path, photo.thumbnail_path, photo.subject_path)) return false;
  photo.find_subjects();
  // The subject file is written before the entry is added, so a failure here leaves the array
  // unchanged.
  if (!photo.write_subjects()) return false;
  photos.add(&photo);
  pending_capture = photos.cursor();
  // The game's grid shows the new entry; its picture comes with the next frame.
  if (this == &current_photo_collection) photo_album.refresh();
  return true;
}

void PhotoCollection::capture_pending(View3D* view) {
  const std::int32_t i = pending_capture;
  // Cleared before the capture, so the request is used up whether the pictures succeed or not.
  pending_capture = 0;
  Photo* entry = photo(i);
  if (entry && !(view && entry->capture(*view))) delete_photo(i);
}

bool PhotoCollection::copy_photo_to(std::int32_t i, PhotoCollection& target) {
  const Photo* source = photo(i);
  if (!source || target.count() >= MAX_PHOTOS) return false;
  // The copy keeps the source's subjects; its three paths are then replaced by the target's free
  // names.
  Photo copy = *source;
  if (!target.next_free_names(copy.photo_path, copy.thumbnail_path, copy.subject_path)) return false;
  if (!copy_file(source->photo_path, copy.photo_path)) return false;
  // The result is not checked: a photo whose thumbnail cannot be copied still counts as copied.
  copy_file(source->thumbnail_path, copy.thumbnail_path);
  // The flags travel in the entry even when the source's file was missing.
  if (!copy.write_subjects()) {
    remove_file(copy.photo_path);
    remove_file(copy.thumbnail_path);
    return false;
  }
  target.photos.add(&copy);
  return true;
}

void PhotoCollection::delete_photo(std::int32_t i) {
  const Photo* entry = photo(i);
  if (!entry) return;
  remove_file(entry->photo_path);
  remove_file(entry->thumbnail_path);
  remove_file(entry->subject_path);
  // The files go first, because entry points into the array and its paths are no longer valid
  // after the removal.
  photos.remove_at(i);
  // Entries above i move down by one. With 5 pending, deleting 3 makes it 4, deleting 5 makes it 0
  // and deleting 7 leaves it.
  if (pending_capture == i)
    pending_capture = 0;
  else if (pending_capture > i)
    --pending_capture;
}

bool PhotoCollection::has_subject(std::uint32_t bits) {
  for (std::int32_t i = 1; i <= count(); ++i)
    if (photo(i)->has_subject(bits)) return true;
  return false;
}

void reset_current_photos() {
  delete_folder(CURRENT_PHOTO_FOLDER);
  // An index left from the old album would make the next capture work on the wrong entry.
  current_photo_collection.pending_capture = 0;
  current_photo_collection.load(CURRENT_PHOTO_FOLDER);
}

void load_save_photos(const char* save_path) {
  delete_folder(CURRENT_PHOTO_FOLDER);
  current_photo_collection.pending_capture = 0;
  // This load makes the deleted folder again, so the copy below has a place to go, and leaves an
  // empty album when the save has no photo folder.
  current_photo_collection.load(CURRENT_PHOTO_FOLDER);
  const std::string folder = stored_save_photo_folder(save_path);
  if (!folder.empty()) {
    copy_folder_files(folder.c_str(), CURRENT_PHOTO_FOLDER, nullptr);
    current_photo_collection.load(CURRENT_PHOTO_FOLDER);
  }
}
