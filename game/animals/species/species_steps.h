#pragma once
// The step patterns the species tasks share: the water check, the partner
// steps of pair tasks, the walk-around fallback, the random terrain tile
// and the item choice. Each either issues one order, reports the step done,
// or (a pair step whose partner is not ready) does nothing this update.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/animals/tasks/animal_life_task.h"

class Item;
class Unit;
class UnitAnimal;

namespace species_step {

using animal_task::first_step;
using animal_task::order;

// Out of deep water first: with the lowest footprint corner below the
// water depth, a move to the nearest dry tile (the step fails without one);
// then the step succeeds in the same update, so a walk out skips the next
// step and its own report advances the task once more. No zoo: fails.
void water_check(UnitAnimal& animal);

// --- partner steps (the response table set both units' partner_id) ---
// Aligns the animal on its own tile.
void settle(Unit& unit);
// The live partner whose own partner_id names this unit; null otherwise.
Unit* valid_partner(Unit& unit);
// With the partner at `step`, both walk into position (Unit::link_pair,
// direction 4, kind 0) and each task gets the walk's result; a partner at
// another step: nothing yet. No valid partner: the step fails.
void join(Unit& unit, std::int32_t step, std::int16_t dx, std::int16_t dz);
// The partner when it is valid and at `step`, for an order on both in one
// update; null and the step failed when there is none; null alone when it
// is not there yet.
Unit* partner_at(Unit& unit, std::int32_t step);
// For pairs whose two tasks know each other's codes: the partner must also
// still run `partner_task`. One that has left the pair (an event, a response
// or a keeper gave it another task) fails the step instead of being waited
// for without end, which would hold this unit from its needs.
Unit* pair_partner(Unit& unit, std::int32_t partner_task);
Unit* partner_at(Unit& unit, std::int32_t step, std::int32_t partner_task);

// Suspends the task and walks around (task 7, argument 0) when the animal
// may; the walk's result comes back as this task's step done. When it may
// not, the task resumes and the step fails.
void walk_around_fallback(UnitAnimal& animal);

// A tile of the animal's cage rectangle (outside a cage, 20 tiles around
// it) whose corner's terrain class passes `test`, up to 100 random tries,
// where the animal can stand. False when none was found.
// With `dry_corner` the corner must also stand above the water line.
using TerrainTest = bool (*)(std::int16_t terrain_class);
bool random_terrain_tile(UnitAnimal& animal, TerrainTest test, std::int16_t& x, std::int16_t& z,
                         bool dry_corner = false);
// The same with a test of the corner itself (its height, its class).
using CornerTest = std::function<bool(std::int32_t x, std::int32_t z)>;
bool random_corner_tile(UnitAnimal& animal, const CornerTest& test, std::int16_t& x, std::int16_t& z);
// The terrain class of a map corner; 0 off the map or for an unknown type.
std::int16_t corner_terrain_class(Unit& unit, std::int32_t x, std::int32_t z);

// Keeps the candidates that offer a free use point of `use_point` for the
// animal, picks one at random, reserves its point and orders `order_name`
// at it with the task's argument as the parameter. No candidate: the step
// fails. The task's end releases the animal's use points.
void use_random_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point,
                     const char* order_name);
// The same, but false and the step untouched when no candidate offers a
// free point (the task then has a fallback of its own).
bool try_random_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point,
                     const char* order_name);
// The same with another order parameter.
void use_random_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point,
                     const char* order_name, std::int16_t parameter);
// The items of one of the zoo's lists (list flag 1 the main list) over the
// animal's cage rectangle, of this kind (-1 any), standing on a cell of the
// cage's area; none outside a cage.
std::vector<Item*> cage_items_of_kind(UnitAnimal& animal, std::int16_t kind, bool list_flag = true);
// The same with the list the kind record names (ITEM_KIND_LIST).
std::vector<Item*> cage_items_of_listed_kind(UnitAnimal& animal, std::int16_t kind);
// A toy of the kind in the animal's cage, the last collected offered first:
// use_random_item over them with `parameter` for the order. No cage or no
// toy with a free point: the step fails.
void use_random_cage_toy(UnitAnimal& animal, std::int16_t kind, const char* use_point, const char* order_name,
                         std::int16_t parameter);

// Starts the task outright when the animal may (a weather or event
// reaction); 1 when it started, 0 when it may not.
std::int32_t start_if_allowed(UnitAnimal& animal, std::int32_t code, std::int32_t argument);
// The same choice without the order: the item whose use point it reserved,
// null when there was none (the step is then left to the caller).
Item* reserve_random_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point);

}  // namespace species_step
