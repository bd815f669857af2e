#pragma once
// Everything the career needs of the animal profile (the animals the player
// keeps from scenario to scenario), in one place.
#include <cstdint>

class ProfileWriter;
class ProfileReader;

int career_animal_count();
// Animal i (from 1): its rating and its subspecies.
float career_animal_rating(int i);
std::int16_t career_animal_subspecies(int i);
// Both sexes of the subspecies are held.
bool career_has_breeding_pair(std::int16_t subspecies);
// A grown animal of the subspecies and sex joins the profile; its record
// number, 0 when refused.
std::int32_t career_add_adult(std::int16_t subspecies, char sex);
// The sex a new animal of the subspecies should have.
char career_choose_sex(std::int16_t subspecies);
void career_clear_animals();

// The animal profile's part of SAVE\CURRENT.PRF: a u16 count, then per
// record its 108 bytes and its name (u16 length and the bytes). Reading
// false for short or bad data.
bool career_write_animals(ProfileWriter& out);
bool career_read_animals(ProfileReader& in);
