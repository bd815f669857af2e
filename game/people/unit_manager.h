#pragma once
// The office staff: the manager base and its five kinds. A manager finds an
// office (an item of kind 50 in its zoo), researches there every game hour,
// trains the zoo's workers and, between stays in the office, walks around,
// inspects animals and jots notes; three kinds inspect things of their own.
//
// unit_manager.cpp: the office, research hours and training;
// manager_tasks.cpp: the four tasks of every manager; manager_kinds.cpp: the
// kinds, what each trains and its inspection tasks.
#include <cstdint>
#include <vector>

#include "game/people/research_project.h"
#include "game/people/unit_staff.h"

class Item;

// Task codes and their step codes.
inline constexpr std::int32_t UNIT_TASK_MANAGER_LIVE_INSIDE_OFFICE = 357, UNIT_TASK_MANAGER_WALK_AROUND = 358,
                              UNIT_TASK_MANAGER_JOT_NOTE = 359, UNIT_TASK_MANAGER_INSPECT_ANIMAL = 360;
inline constexpr std::int32_t UNIT_TASK_VISSERV_INSPECT_ITEM = 361, UNIT_TASK_EDUCDIR_INSPECT_EDUCATION_CENTER = 362,
                              UNIT_TASK_FACIMAN_INSPECT_ROAD = 363, UNIT_TASK_FACIMAN_INSPECT_FENCE = 364;

inline constexpr std::int32_t STEP_OFFICE_START = 1183, STEP_OFFICE_WALK = 1184, STEP_OFFICE_ENTER = 1185,
                              STEP_OFFICE_STAY = 1186, STEP_OFFICE_STEP_OUT = 1187, STEP_OFFICE_DONE = 1188;
inline constexpr std::int32_t STEP_MANAGER_WALK_AROUND = 1189, STEP_MANAGER_JOT_NOTE = 1190;
inline constexpr std::int32_t STEP_INSPECT_ANIMAL_START = 1191, STEP_INSPECT_ANIMAL_FACE = 1192,
                              STEP_INSPECT_ANIMAL_NOTE = 1193, STEP_INSPECT_ANIMAL_STEP_AWAY = 1194,
                              STEP_INSPECT_ANIMAL_DONE = 1195;
// The first step of each kind's inspection; the others follow in order
// (start, choose and walk, inspect, note, [road: inspect], done).
inline constexpr std::int32_t STEP_INSPECT_ITEM_START = 1196, STEP_INSPECT_CENTRE_START = 1201,
                              STEP_INSPECT_ROAD_START = 1206, STEP_INSPECT_FENCE_START = 1212;

inline constexpr std::int16_t ITEM_KIND_OFFICE = 50;
// Messages to the zoo's firm: research finished (with an animal added), no
// office in the zoo, every office full.
inline constexpr int MESSAGE_RESEARCH_DONE = 32, MESSAGE_RESEARCH_ANIMAL = 33, MESSAGE_NO_OFFICE = 34,
                     MESSAGE_OFFICES_FULL = 35;

// The skills a manager may train in a worker (UnitManager::trained_skill).
enum class WorkerSkill : std::uint8_t {
  DILIGENCE, SUBDUE, CARE, FEEDING, CURING, COMMUNICATION, TECHNICAL, CLEANING
};

class UnitManager : public UnitStaff {
 public:
  UnitManager* as_manager() override { return this; }
  // Saved records (staff_saved.cpp): the staff member's, the manager's
  // fields, then its research projects.
  bool write(File& file) override;
  bool read(File& file) override;
  // Hourly: research in the office.
  void process_role() override;
  // "SkillCnA" x management + "SkillCnB" x knowledge.
  float ability() override;

  // The person type of the kind (its factory kind).
  virtual std::int16_t person_type() const = 0;
  // The [UMANAGER] key limiting the kind's active unfinished projects.
  virtual float project_limit() const = 0;
  // The [UWORKER] training key of this kind for the worker's skill; 0 when
  // the kind trains nothing of that skill in that worker.
  virtual float training_key(Unit& worker, WorkerSkill skill) const = 0;

  // The remembered office when it still serves, else the nearest free one;
  // null for none.
  Item* find_office();
  // The remembered office still stands in its zoo (full or not: the
  // manager may be inside it).
  bool has_office() const;
  // One hourly training step of a worker's skill: nothing without an office.
  void train_worker(float& skill, UnitStaff& worker, float strength);
  // "RsrchCnA" x diligence + "RsrchCnB" x knowledge + "RsrchCnC" x morale.
  float research_weight() const;

  // Project n (from 1); null outside the list.
  ResearchProject* project(std::int32_t n);
  std::int32_t project_count() const { return static_cast<std::int32_t>(projects.size()); }
  // Active projects not yet complete.
  std::int32_t open_project_count() const;
  // The research screen's test before it starts a project: the kind's limit
  // of active unfinished projects is not reached.
  bool can_start_project() const;

  float management = 0.0f, knowledge = 0.0f;  // 0 to 100
  std::vector<ResearchProject> projects;
  std::int32_t office = 0;       // item id of the office last found; 0 none
  std::int32_t office_time = 0;  // game clock (ms) when it last entered or left it
};

class UnitFacilityManager : public UnitManager {
 public:
  UnitFacilityManager* as_facility_manager() override { return this; }
  bool write(File& file) override;  // the manager's record and an empty block
  bool read(File& file) override;
  std::int16_t person_type() const override { return 5; }
  float project_limit() const override;
  float training_key(Unit& worker, WorkerSkill skill) const override;
};

class UnitCurator : public UnitManager {
 public:
  UnitCurator* as_curator() override { return this; }
  bool write(File& file) override;  // the manager's record and an empty block
  bool read(File& file) override;
  std::int16_t person_type() const override { return 6; }
  float project_limit() const override;
  float training_key(Unit& worker, WorkerSkill skill) const override;
};

class UnitVet : public UnitManager {
 public:
  UnitVet* as_vet() override { return this; }
  bool write(File& file) override;  // the manager's record and an empty block
  bool read(File& file) override;
  std::int16_t person_type() const override { return 7; }
  float project_limit() const override;
  float training_key(Unit& worker, WorkerSkill skill) const override;
};

class UnitVisitorService : public UnitManager {
 public:
  UnitVisitorService* as_visitor_service() override { return this; }
  bool write(File& file) override;  // the manager's record and an empty block
  bool read(File& file) override;
  std::int16_t person_type() const override { return 9; }
  float project_limit() const override;
  float training_key(Unit& worker, WorkerSkill skill) const override;
  // A shop of its zoo it may choose: with its task argument still 0, none
  // that another unit in the same task has as its argument.
  bool can_inspect(Item& item);
};

class UnitEducationDirector : public UnitManager {
 public:
  UnitEducationDirector* as_education_director() override { return this; }
  bool write(File& file) override;  // the manager's record and an empty block
  bool read(File& file) override;
  std::int16_t person_type() const override { return 10; }
  float project_limit() const override;
  float training_key(Unit& worker, WorkerSkill skill) const override;
};

// The workers' hourly training by the managers: every manager of the
// worker's zoo that trains the skill, in staff-list order, runs one step on
// it with strength = its training key / 100 x 60.
void train_from_managers(UnitStaff& worker, float& skill, WorkerSkill which);

// Puts the manager tasks (357-364) in their registry slots; run by
// register_task_types.
void register_manager_tasks();
void register_manager_kind_tasks();
