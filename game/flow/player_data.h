#pragma once
// What the player has unlocked across all games, kept in PLAYER.DAT beside
// the program: rare species earned, animal names, and a share of the item
// types that must be unlocked (derived from the percentage at every load).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The [PLAYER] weights of the career reputation and score.
struct PlayerConstants {
  float reputation_weight1 = 0, reputation_weight2 = 0;
  float score_weight1 = 0, score_weight2 = 0, score_weight3 = 0, score_weight3a = 0, score_weight3b = 0;
};
extern PlayerConstants player_constants;
void player_constants_load();

class PlayerData {
 public:
  static constexpr int HEADER_SIZE = 22;
  static constexpr int CODE_SIZE = 9;   // an 8-character species code and a NUL
  static constexpr int NAME_SIZE = 33;  // a name of at most 32 characters and a NUL
  static constexpr const char* FILE_NAME = "PLAYER.DAT";

  // Reads the file; a missing, short or unreadable one leaves no unlocks.
  void init();
  bool read();
  // Replaces the file only once every byte is written.
  bool write() const;
  // The file's bytes; false, leaving the record as it was, when they are short or bad.
  bool read_bytes(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> write_bytes() const;
  void release();

  void unlock_species(std::int16_t species);
  void unlock_name(const char* name);
  static bool is_rare_species(std::int16_t species);
  bool is_species_unlocked(std::int16_t species) const;
  static bool is_restricted_item(std::int16_t type);
  bool is_item_unlocked(std::int16_t type) const;
  bool has_name(const char* name) const;
  // Rebuilds the unlocked item types from the item table's restricted types.
  void build_item_list(float percentage);
  // The same from a given list of restricted types, in item-type order.
  void build_item_list_from(std::vector<std::int16_t> restricted, float percentage);

  float item_percentage() const { return percentage_; }
  const std::vector<std::int16_t>& items() const { return items_; }
  const std::vector<std::int16_t>& species() const { return species_; }
  const std::vector<std::string>& names() const { return names_; }

 private:
  void clear();

  float percentage_ = 0.0f;
  std::vector<std::int16_t> items_;
  std::vector<std::int16_t> species_;
  std::vector<std::string> names_;
};

extern PlayerData player_data;
