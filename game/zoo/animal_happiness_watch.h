#pragma once
// Feedback for one player action that can change how the animals feel: made
// before the action, it has every animal of the zoo remember its comfort;
// when it goes out of scope each animal whose comfort rose shows a happy icon
// and each whose comfort fell an unhappy one.
class Zoo;

class AnimalHappinessWatch {
 public:
  explicit AnimalHappinessWatch(Zoo& zoo);
  ~AnimalHappinessWatch();
  AnimalHappinessWatch(const AnimalHappinessWatch&) = delete;
  AnimalHappinessWatch& operator=(const AnimalHappinessWatch&) = delete;

 private:
  Zoo& zoo;
};
