// The photo albums in a temporary game root: numbering from the entries,
// the 1000-photo limit, loading a folder (thumbnails passed over, subject
// files of any length), copying into a full album, the pending photo, the
// subject table and the game's album refilled from a save's photo folder.
#include "game/screens/photo/photo_collection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/view/zoo_view.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/temp_root.h"

namespace {

// What a subject file holds for a photo without subjects. It is built by length because a plain
// literal would end at its first zero byte.
const std::string FOUR_ZEROS(4, '\0');

// Each test has an album of its own in a temporary root. The two tests that use the game's global
// album have to empty it themselves, as TearDown only clears this one.
class PhotoAlbumFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    album.clear();
    album.pending_capture = 0;
  }
  // Entries numbered n, as add_photo leaves them (no subjects, no pictures).
  void add_entries(std::initializer_list<int> numbers) {
    // Adds entries only, with no files on disk. The path starts with the album's folder, so load
    // must have run before.
    for (int n : numbers) {
      Photo p;
      char name[24];
      std::snprintf(name, sizeof name, "PHOTO%03d.JPG", n);
      const std::string path = std::string(album.folder) + name;
      std::snprintf(p.photo_path, sizeof p.photo_path, "%s", path.c_str());
      album.photos.add(&p);
    }
  }
  // Gives the photo path the album would use next, or "none" when it has no number left. Nothing
  // is reserved, so asking twice gives the same name.
  std::string next_name() {
    Photo p;
    return album.next_free_names(p.photo_path, p.thumbnail_path, p.subject_path) ? p.photo_path : "none";
  }

  // Declared before the album so that it is destroyed after it.
  TempRoot root;
  PhotoCollection album;
};

TEST_F(PhotoAlbumFiles, NumbersComeFromTheEntriesFirstFreeWins) {
  album.load("PHOTO\\CURRENT\\");
  EXPECT_TRUE(root.exists("PHOTO/CURRENT")) << "the folders are made";
  EXPECT_EQ(next_name(), "PHOTO\\CURRENT\\PHOTO000.JPG");
  Photo p;
  ASSERT_TRUE(album.next_free_names(p.photo_path, p.thumbnail_path, p.subject_path));
  // One number serves all three names: the thumbnail changes the first letter to X, and the
  // subject file changes the extension.
  EXPECT_STREQ(p.thumbnail_path, "PHOTO\\CURRENT\\XHOTO000.JPG");
  EXPECT_STREQ(p.subject_path, "PHOTO\\CURRENT\\PHOTO000.PHF");

  add_entries({0, 1});
  EXPECT_EQ(next_name(), "PHOTO\\CURRENT\\PHOTO002.JPG");
  // Positions count from 1, so this removes PHOTO000 and leaves PHOTO001. The lowest free number
  // is then 000 again, not 002.
  album.delete_photo(1);
  EXPECT_EQ(next_name(), "PHOTO\\CURRENT\\PHOTO000.JPG") << "the freed number is taken again";

  // Case does not matter; files on disk are not consulted.
  root.write("PHOTO/CURRENT/PHOTO000.JPG", "on disk only");
  Photo lower;
  std::snprintf(lower.photo_path, sizeof lower.photo_path, "photo\\current\\photo000.jpg");
  album.photos.add(&lower);
  // The file on disk did not take number 000, but the lower-case entry does; with 001 still
  // listed, 002 is next.
  EXPECT_EQ(next_name(), "PHOTO\\CURRENT\\PHOTO002.JPG");
}

TEST_F(PhotoAlbumFiles, AThousandPhotosRefuseOneMoreNineHundredNinetyNineAcceptIt) {
  album.load("PHOTO\\CURRENT\\");
  // Numbers 000 to 998, which leaves 999 as the only free one.
  for (int n = 0; n < 999; ++n) add_entries({n});
  EXPECT_TRUE(album.add_photo()) << "no zoo: the photo has no subjects";
  EXPECT_EQ(album.count(), 1000);
  // pending_capture is the position, counted from 1, of the photo that still waits for its
  // pictures; 0 means none.
  EXPECT_EQ(album.pending_capture, 1000);
  // The subject file is written when the photo is reserved, before the pictures exist.
  EXPECT_EQ(root.read("PHOTO/CURRENT/PHOTO999.PHF"), FOUR_ZEROS);
  // A waiting photo would refuse the next one by itself. With it cleared, the refusal below can
  // only come from the limit.
  album.pending_capture = 0;
  EXPECT_FALSE(album.add_photo());
  EXPECT_EQ(album.count(), 1000);
  EXPECT_EQ(next_name(), "none");
}

TEST_F(PhotoAlbumFiles, ASecondPhotoWaitsUntilTheFirstHasItsPictures) {
  album.load("PHOTO\\CURRENT\\");
  ASSERT_TRUE(album.add_photo());
  EXPECT_FALSE(album.add_photo()) << "the first photo keeps its pictures";
  EXPECT_EQ(album.count(), 1);
  // Without a view the pictures cannot be made: the entry goes with its file.
  album.capture_pending(nullptr);
  EXPECT_EQ(album.pending_capture, 0);
  EXPECT_EQ(album.count(), 0);
  EXPECT_FALSE(root.exists("PHOTO/CURRENT/PHOTO000.PHF"));
}

TEST_F(PhotoAlbumFiles, ASubjectFileThatCannotBeWrittenAddsNothing) {
  album.load("PHOTO\\CURRENT\\");
  // The root makes the folders on the way to a file, so PHOTO000.PHF becomes a folder and cannot
  // be opened for writing. add_photo must then leave neither an entry nor a waiting photo behind.
  root.write("PHOTO/CURRENT/PHOTO000.PHF/blocker", "");  // a folder where the file would go
  EXPECT_FALSE(album.add_photo());
  EXPECT_EQ(album.count(), 0);
  EXPECT_EQ(album.pending_capture, 0);
}

TEST_F(PhotoAlbumFiles, LoadingTakesThePicturesWithTheirThumbnailsAndSubjects) {
  root.write("PHOTO/COLLECT/PHOTO005.JPG", "p");
  root.write("PHOTO/COLLECT/XHOTO005.JPG", "x");
  // The length is given because the bytes include a zero. They are read lowest byte first, so 01
  // 02 00 80 becomes 0x80000201.
  root.write("PHOTO/COLLECT/PHOTO005.PHF", std::string("\x01\x02\x00\x80", 4));
  root.write("PHOTO/COLLECT/photo007.jpg", "p");  // no subject file
  root.write("PHOTO/COLLECT/PHOTO009.JPG", "p");
  // One byte instead of four: the missing ones count as zero, which gives subjects 5.
  root.write("PHOTO/COLLECT/PHOTO009.PHF", std::string("\x05", 1));  // short
  root.write("PHOTO/COLLECT/OTHER.JPG", "not a photo");
  album.load("PHOTO\\COLLECT\\");
  // Three photos from four .JPG names starting with P or X and one other: XHOTO005 is a thumbnail
  // and OTHER does not follow the naming.
  ASSERT_EQ(album.count(), 3);
  // The reverse of the listing, which is sorted by name without case.
  EXPECT_STREQ(album.photo(1)->photo_path, "PHOTO\\COLLECT\\PHOTO009.JPG");
  EXPECT_EQ(album.photo(1)->subjects, 5u);
  EXPECT_STREQ(album.photo(2)->photo_path, "PHOTO\\COLLECT\\photo007.jpg");
  // The names are derived from the photo's own spelling. Only the first letter changes to X, the
  // rest stays lower case, and the name is set even though no such thumbnail exists on disk.
  EXPECT_STREQ(album.photo(2)->thumbnail_path, "PHOTO\\COLLECT\\Xhoto007.jpg");
  EXPECT_STREQ(album.photo(2)->subject_path, "PHOTO\\COLLECT\\photo007.PHF");
  EXPECT_EQ(album.photo(2)->subjects, 0u);
  EXPECT_STREQ(album.photo(3)->thumbnail_path, "PHOTO\\COLLECT\\XHOTO005.JPG");
  EXPECT_EQ(album.photo(3)->subjects, 0x80000201u);
  // The argument is a bit to look for in the photos' subjects: 0x200 is part of 0x80000201, while
  // 0x400 is in none of the three.
  EXPECT_TRUE(album.has_subject(0x200));
  EXPECT_FALSE(album.has_subject(0x400));
  // Positions run from 1 to the count; on either side there is no photo, and the answer is null.
  EXPECT_EQ(album.photo(0), nullptr);
  EXPECT_EQ(album.photo(4), nullptr);
}

TEST_F(PhotoAlbumFiles, CopiesTakeTheTargetsFirstFreeNumberAndRefuseAFullAlbum) {
  root.write("PHOTO/CURRENT/PHOTO003.JPG", "picture");
  root.write("PHOTO/CURRENT/XHOTO003.JPG", "thumb");
  root.write("PHOTO/CURRENT/PHOTO003.PHF", std::string("\x08\x00\x00\x00", 4));
  album.load("PHOTO\\CURRENT\\");
  PhotoCollection kept;
  kept.load("PHOTO\\COLLECT\\");
  // The copy takes the target's lowest free number, so photo 003 arrives as 000 with its thumbnail
  // and subjects.
  ASSERT_TRUE(album.copy_photo_to(1, kept));
  ASSERT_EQ(kept.count(), 1);
  EXPECT_STREQ(kept.photo(1)->photo_path, "PHOTO\\COLLECT\\PHOTO000.JPG");
  EXPECT_EQ(kept.photo(1)->subjects, 8u);
  EXPECT_EQ(root.read("PHOTO/COLLECT/PHOTO000.JPG"), "picture");
  EXPECT_EQ(root.read("PHOTO/COLLECT/XHOTO000.JPG"), "thumb");
  EXPECT_EQ(album.count(), 1) << "the source is unchanged";

  PhotoCollection full;
  full.load("PHOTO\\COLLECT\\");
  // Loading found the copy made above, so the count starts at 1 and the loop adds 001 to 999. That
  // makes 1000 entries, of which only the first has files.
  for (int n = full.count(); n < PhotoCollection::MAX_PHOTOS; ++n) {
    Photo p;
    std::snprintf(p.photo_path, sizeof p.photo_path, "PHOTO\\COLLECT\\PHOTO%03d.JPG", n);
    full.photos.add(&p);
  }
  EXPECT_FALSE(album.copy_photo_to(1, full));
  EXPECT_EQ(full.count(), PhotoCollection::MAX_PHOTOS);
  EXPECT_EQ(root.read("PHOTO/COLLECT/PHOTO000.JPG"), "picture") << "nothing overwritten";
  // The album holds one photo, so position 2 names nothing, although the target has room.
  EXPECT_FALSE(album.copy_photo_to(2, kept)) << "no such entry";
}

TEST_F(PhotoAlbumFiles, ThePKeyReservesAPhotoOfTheGamesAlbumForTheNextFrame) {
  current_photo_collection.load(CURRENT_PHOTO_FOLDER);
  scripted::reset();
  scripted::key_press('p');
  // The key only reserves the photo and writes its subject file; the pictures wait for a frame,
  // which this test never draws.
  zoo_view.process_hot_keys();
  ASSERT_EQ(current_photo_collection.count(), 1);
  EXPECT_EQ(current_photo_collection.pending_capture, 1);
  EXPECT_TRUE(root.exists("PHOTO/CURRENT/PHOTO000.PHF"));
  scripted::key_press('P');
  zoo_view.process_hot_keys();
  EXPECT_EQ(current_photo_collection.count(), 1) << "one photo waits for its frame";
  scripted::reset();
  // This is the game's album, which the fixture does not clear, so the waiting photo is dropped
  // here before it can reach another test.
  current_photo_collection.pending_capture = 0;
  current_photo_collection.clear();
}

// Subspecies in view and the bits they give.
TEST(PhotoSubjectTable, TwoHipposAndSixPenguinsAtLeast) {
  // Each notable subspecies adds its own bit, and the bits are joined. Most need one animal in
  // view, but 16 needs two and 28 needs six: five of 28 give nothing, six give 256. The first case
  // also covers an empty list, whose data pointer may be null.
  const struct {
    std::vector<std::int16_t> seen;
    std::uint32_t bits;
  } cases[] = {
      {{}, 0},
      {{12}, 1},
      {{14, 18, 15}, 2 | 8 | 16},
      {{16}, 0},
      {{16, 16}, 4},
      {{28, 28, 28, 28, 28}, 0},
      {{28, 28, 28, 28, 28, 28}, 256},
      {{22, 24, 25, 31, 6, 4}, 32 | 64 | 128 | 512 | 1024 | 2048},
      {{1, 2, 3, 41}, 0},  // not notable
  };
  for (const auto& c : cases)
    EXPECT_EQ(subject_bits_of(c.seen.data(), static_cast<int>(c.seen.size())), c.bits) << c.seen.size();
}

TEST_F(PhotoAlbumFiles, ANewGameEmptiesTheGamesAlbumALoadedOneTakesTheSavesPhotos) {
  root.write("PHOTO/CURRENT/PHOTO000.JPG", "old game");
  root.write("PHOTO/CURRENT/PHOTO000.PHF", FOUR_ZEROS);
  root.write("PHOTO/QV0003/PHOTO004.JPG", "saved");
  root.write("PHOTO/QV0003/XHOTO004.JPG", "saved thumb");
  root.write("PHOTO/QV0003/PHOTO004.PHF", std::string("\x01\x00\x00\x00", 4));
  // Starting a new game deletes the files as well as the entries but keeps the folder itself.
  reset_current_photos();
  EXPECT_EQ(current_photo_collection.count(), 0);
  EXPECT_FALSE(root.exists("PHOTO/CURRENT/PHOTO000.JPG"));
  EXPECT_TRUE(root.exists("PHOTO/CURRENT"));

  root.write("PHOTO/CURRENT/PHOTO001.JPG", "this game");
  // The save's name without folder and extension, QV0003, names the folder under PHOTO. Its photos
  // replace those in CURRENT and keep their numbers, so PHOTO004 stays 004.
  load_save_photos("SAVE\\QV0003.SAV");
  ASSERT_EQ(current_photo_collection.count(), 1);
  EXPECT_STREQ(current_photo_collection.photo(1)->photo_path, "PHOTO\\CURRENT\\PHOTO004.JPG");
  EXPECT_TRUE(current_photo_collection.has_subject(1));
  EXPECT_FALSE(root.exists("PHOTO/CURRENT/PHOTO001.JPG")) << "the running game's photos went";
  EXPECT_EQ(root.read("PHOTO/QV0003/PHOTO004.JPG"), "saved") << "the save keeps its own";
  // A save without a photo folder still empties the game's album, so that no photos of the
  // previous game remain.
  load_save_photos("SAVE\\NOPHOTOS.SAV");
  EXPECT_EQ(current_photo_collection.count(), 0);
  current_photo_collection.clear();
}

}  // namespace
