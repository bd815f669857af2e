#pragma once
// A zoo map file (ZOO\*.ZOO): its header and path, and the loading and saving
// of a whole zoo layout. Files are written as version 24; the version-24
// readers are here, and each section has a reader of its own so the readers
// of older versions can sit beside them. The body has no tags or lengths:
// every section of a version is read in order, and a reader that meets bad
// data stops the load with a "damaged zoo file" report rather than read on
// from the wrong place.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class File;
class ReadStream;
class Zoo;
class ZooFileIn;
class ZooFileOut;

class ZooFile {
 public:
  static constexpr std::uint16_t VERSION = 24;
  static constexpr std::size_t PATH_LENGTH = 260;
  // Field widths of the names the file stores.
  static constexpr int NAME_FIELD = 33;
  static constexpr int CODE_FIELD = 9;
  static constexpr int ROAD_KEY_FIELD = 25;

  ZooFile() = default;
  explicit ZooFile(std::string path);
  ~ZooFile() { release(); }
  void release() {}

  // Reads the header of an open file into the record.
  void open_header(File& file);
  bool read_header(ReadStream& in);
  void read_size(ReadStream& in);
  // Flag 1, version 24 and the zoo's size and owning group.
  void set_header(const Zoo& zoo);
  void write_header(ZooFileOut& out) const;

  // Fills a freshly made zoo from the file; without keep_units the units the
  // file holds are removed again. False, leaving the message for the
  // interface (no box), when the file could not be opened or was damaged;
  // the zoo then holds what came before the damage. A header of another
  // size or of a version outside 1 .. 24 is damage too: nothing is read,
  // and the steps after the sections are not run.
  bool load(Zoo& zoo, bool keep_units) const;
  // The same from a file's bytes (the header included).
  bool load_bytes(ReadStream& in, Zoo& zoo, bool keep_units) const;
  // Writes the zoo to the record's path as a version-24 file, through a
  // temporary file in the same folder; false (with the message) when any
  // write failed, the old file then unchanged.
  bool save(const Zoo& zoo);
  // The whole version-24 file of the zoo, as save writes it.
  std::vector<std::uint8_t> image(const Zoo& zoo);
  void write_sections(ZooFileOut& out, const Zoo& zoo) const;
  // The section sequence of the version; false when a reader met bad data.
  bool read_sections(ZooFileIn& in, Zoo& zoo, std::uint16_t file_version) const;
  // One section sequence per version, 1 to 24.
  bool read_v1(ZooFileIn& in, Zoo& zoo) const;
  bool read_v2(ZooFileIn& in, Zoo& zoo) const;
  bool read_v3(ZooFileIn& in, Zoo& zoo) const;
  bool read_v4(ZooFileIn& in, Zoo& zoo) const;
  bool read_v5(ZooFileIn& in, Zoo& zoo) const;
  bool read_v6(ZooFileIn& in, Zoo& zoo) const;
  bool read_v7(ZooFileIn& in, Zoo& zoo) const;
  bool read_v8(ZooFileIn& in, Zoo& zoo) const;
  bool read_v9(ZooFileIn& in, Zoo& zoo) const;
  bool read_v10(ZooFileIn& in, Zoo& zoo) const;
  bool read_v11(ZooFileIn& in, Zoo& zoo) const;
  bool read_v12(ZooFileIn& in, Zoo& zoo) const;
  bool read_v13(ZooFileIn& in, Zoo& zoo) const;
  bool read_v14(ZooFileIn& in, Zoo& zoo) const;
  bool read_v15(ZooFileIn& in, Zoo& zoo) const;
  bool read_v16(ZooFileIn& in, Zoo& zoo) const;
  bool read_v17(ZooFileIn& in, Zoo& zoo) const;
  bool read_v18(ZooFileIn& in, Zoo& zoo) const;
  bool read_v19(ZooFileIn& in, Zoo& zoo) const;
  bool read_v20(ZooFileIn& in, Zoo& zoo) const;
  bool read_v21(ZooFileIn& in, Zoo& zoo) const;
  bool read_v22(ZooFileIn& in, Zoo& zoo) const;
  bool read_v23(ZooFileIn& in, Zoo& zoo) const;
  bool read_v24(ZooFileIn& in, Zoo& zoo) const;

  // Section writers, in file order.
  static void write_terrain(ZooFileOut& out, const Zoo& zoo);
  static void write_zoo_rect(ZooFileOut& out, const Zoo& zoo);
  static void write_zones(ZooFileOut& out, const Zoo& zoo);
  static void write_items(ZooFileOut& out, const Zoo& zoo);
  static void write_animals(ZooFileOut& out, const Zoo& zoo);
  static void write_staff(ZooFileOut& out, const Zoo& zoo);
  static void write_visitors(ZooFileOut& out, const Zoo& zoo);
  static void write_roads(ZooFileOut& out, const Zoo& zoo);
  static void write_base_terrain(ZooFileOut& out, const Zoo& zoo);
  static void write_decor(ZooFileOut& out, const Zoo& zoo);
  static void write_train_stations(ZooFileOut& out, const Zoo& zoo);
  static void write_boat_rides(ZooFileOut& out, const Zoo& zoo);
  // The code character of one occupancy run; nothing for a value above 4.
  static void write_occupancy_code(ZooFileOut& out, std::uint16_t occupancy);

  // Version-24 section readers.
  static void read_terrain(ZooFileIn& in, Zoo& zoo);
  static void read_zoo_rect(ZooFileIn& in, Zoo& zoo);
  static void read_zones(ZooFileIn& in, Zoo& zoo);
  static void read_items(ZooFileIn& in, Zoo& zoo);
  static void read_animals(ZooFileIn& in, Zoo& zoo);
  static void read_staff(ZooFileIn& in, Zoo& zoo);
  static void read_visitors(ZooFileIn& in, Zoo& zoo);
  static void read_roads(ZooFileIn& in, Zoo& zoo);
  static void read_base_terrain(ZooFileIn& in, Zoo& zoo);
  static void read_decor(ZooFileIn& in, Zoo& zoo);
  static void read_train_stations(ZooFileIn& in, Zoo& zoo);
  static void read_boat_rides(ZooFileIn& in, Zoo& zoo);

  // Readers of the earlier formats, each named after the first version that
  // stores its section that way.
  static void read_roads_v1(ZooFileIn& in, Zoo& zoo);
  static void read_roads_v6(ZooFileIn& in, Zoo& zoo);
  static void read_terrain_v1(ZooFileIn& in, Zoo& zoo);
  static void read_zoo_rect_v13(ZooFileIn& in, Zoo& zoo);
  static void read_items_v1(ZooFileIn& in, Zoo& zoo);
  static void read_items_v13(ZooFileIn& in, Zoo& zoo);
  static void read_items_v14(ZooFileIn& in, Zoo& zoo);
  static void read_items_v16(ZooFileIn& in, Zoo& zoo);
  static void read_items_v18(ZooFileIn& in, Zoo& zoo);
  static void read_animals_v1(ZooFileIn& in, Zoo& zoo);
  static void read_animals_v2(ZooFileIn& in, Zoo& zoo);
  static void read_animals_v7(ZooFileIn& in, Zoo& zoo);
  static void read_animals_v9(ZooFileIn& in, Zoo& zoo);
  static void read_animals_v10(ZooFileIn& in, Zoo& zoo);
  static void read_animals_v11(ZooFileIn& in, Zoo& zoo);
  static void read_animals_v18(ZooFileIn& in, Zoo& zoo);
  static void read_animals_v23(ZooFileIn& in, Zoo& zoo);
  static void read_staff_v1(ZooFileIn& in, Zoo& zoo);
  static void read_staff_v2(ZooFileIn& in, Zoo& zoo);
  static void read_staff_v3(ZooFileIn& in, Zoo& zoo);
  static void read_staff_v8(ZooFileIn& in, Zoo& zoo);
  static void read_staff_v15(ZooFileIn& in, Zoo& zoo);
  static void read_staff_v17(ZooFileIn& in, Zoo& zoo);
  static void read_staff_v18(ZooFileIn& in, Zoo& zoo);
  static void read_visitors_v1(ZooFileIn& in, Zoo& zoo);
  static void read_visitors_v3(ZooFileIn& in, Zoo& zoo);
  static void read_visitors_v8(ZooFileIn& in, Zoo& zoo);
  static void read_visitors_v12(ZooFileIn& in, Zoo& zoo);
  static void read_visitors_v18(ZooFileIn& in, Zoo& zoo);
  static void read_visitors_v21(ZooFileIn& in, Zoo& zoo);
  static void read_visitors_v22(ZooFileIn& in, Zoo& zoo);

  // ' ' 0, 'I' 1, 'U' 2, 'P' 3, '2' 4, anything else 0.
  static void read_occupancy_code(ZooFileIn& in, std::uint16_t& occupancy);
  static std::uint16_t occupancy_of_code(std::uint8_t code);

  const std::string& path() const { return path_; }
  void set_path(std::string path);
  // The file name without folder and extension, cut to the room given.
  void base_name(std::span<char> out) const;

  std::uint16_t flag = 0;  // 1 when the size follows the version
  std::uint16_t version = 0;
  std::int16_t width = 0, height = 0;
  std::int16_t group = 0;  // the owning group's id

 private:
  std::string path_;
};

// The message of the last failed load or save, at most 260 characters, for
// the interface to show.
const char* zoo_file_message();
// A file (not a folder) at the game path; the game's own files end the
// program when they cannot be opened, so maps are looked at first.
bool is_plain_file(const std::string& game_path);
// How many stored names of the last load the game's tables did not know.
std::int32_t zoo_file_unknown_names();
