#pragma once
// The animal theater (item kind 90): a stage shared by up to ten trained
// animals and the visitors who watch them, with a short list of animals kept
// out of the show.
#include <cstdint>

#include "game/objects/item.h"

class ReadStream;
class UnitAnimal;

// Posted to the firm when an animal dies of old age on the stage: the
// theater's name, then the animal's.
inline constexpr int MESSAGE_DIED_IN_THEATER = 3;

class ItemAnimalTheater : public Item {
 public:
  static constexpr std::int32_t MAX_ANIMALS = 10;
  static constexpr std::int32_t MAX_EXCLUDED = 10;
  static constexpr std::int32_t BLOCK_SIZE = 32;  // the theater's bytes after the item's
  static constexpr float TRAINED = 100.0f;        // training level of a performer

  static constexpr std::int16_t KIND = 90;
  static constexpr int EXPENSE_LIVING_COST = 9;

  ItemAnimalTheater* as_animal_theater() override { return this; }
  // Places the item and numbers it 1 + the highest number among the zoo's
  // other theaters.
  void place(std::int16_t zoo, std::int16_t type, std::uint8_t direction, std::int16_t x, std::int16_t z) override;
  // Once per game minute: retires old animals from the show; every game hour
  // charges the animals' living cost to the zoo's firm and group.
  void process() override;
  // The custom name, else the type's display name and the number.
  const char* display_name() override;
  bool write(File& file) override;
  bool read(File& file) override;

  // Units inside that are animals and visitors, skipping ids gone from unit_array.
  std::int32_t animal_count() const;
  std::int32_t visitor_count() const;
  bool is_full() const { return animal_count() >= MAX_ANIMALS; }
  // Whether the animal may be put in: not full and not inside already.
  bool can_accept(std::int16_t animal_id) const;
  // A visitor while fewer than (max live inside - 10) visitors are inside, an
  // animal while fewer than 10 animals are, any other unit always.
  bool can_enter(std::int16_t unit_id) const;
  // Whether the animal may be taken out: it is inside and no visitor inside
  // watches it.
  bool can_admit(std::int16_t animal_id) const;
  // A visitor inside watches the animal.
  bool is_watched(std::int16_t animal_id) const;
  // The animals' living cost of one hour: "LiviCost" / 100 x the upkeep value
  // of each animal's subspecies.
  float living_cost() const;
  // 0-based place in the excluded list; -1 when absent.
  std::int32_t performer_index(std::int16_t unit_id) const;
  // Keeps the animal out of the show; false when the list is full.
  bool exclude_performer(std::int16_t unit_id);
  // Takes the id out of the excluded list, the later entries moving down;
  // nothing while a visitor inside watches the animal.
  void remove_performer(std::int16_t unit_id);
  // The animal a visitor watches: a trained, not excluded animal inside,
  // drawn with a chance proportional to its rating; 0 when there is none.
  std::int16_t choose_performer() const;
  // The show's score for visitors: with n trained, not excluded animals
  // inside and s their summed rating, n x "AThNumAE" + (s / n) x "AThAvgAR";
  // 0 when n is 0.
  float performance_value() const;

  bool write_block(File& file) const;
  // Refuses a count outside 0..10 and ids below 0.
  bool read_block(ReadStream& stream);

  std::int16_t number = 0;
  std::int32_t last_update = 0;  // whole game minutes of the day
  std::int32_t last_charge = 0;
  std::int16_t excluded[MAX_EXCLUDED] = {};
  std::int16_t excluded_count = 0;

 private:
  bool is_performer(std::int16_t unit_id) const;
  bool is_inside(std::int16_t unit_id) const;
  // Old animals leave the show (they join the excluded list); one past its
  // subspecies' greatest age dies on the stage.
  void retire_old_animals();
  void end_life(UnitAnimal& animal);
  // Takes the id out of the excluded list, watched or not.
  void drop_excluded(std::int16_t unit_id);

  char display_name_[96] = {};
};
