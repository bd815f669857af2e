// The subjects of a photo from a fixture zoo: animals whose actors were
// drawn in the last pass and whose sector lies in the zoo view's frustum
// count, by subspecies: one hippo is not enough, two are; five penguins
// are not, six are; an elephant behind the camera gives nothing.
#include <gtest/gtest.h>

#include <list>

#include "engine/model/actor.h"
#include "engine/render/camera_state.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"
#include "game/screens/photo/photo_collection.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

constexpr std::int16_t ELEPHANT = 12, HIPPO = 16, PENGUIN = 28;

class PhotoSubjects : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(16, {});
    zoo_view.zoo_id = zoo->id;
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 399, 299);
    CameraState camera;
    camera.heading = 1.5707964f;
    camera.pitch = 0.8f;
    camera.distance = 500.0f;
    view.set_camera_state(camera);
    zoo_view.view = &view;
    in_front.init(BoundingBox{Vector{-50, -50, -50}, Vector{50, 50, 50}}, 0);
    behind.init(BoundingBox{Vector{4950, -50, -50}, Vector{5050, 50, 50}}, 0);
    if (view.classify_box(behind.box) != View3D::OUTSIDE)
      behind.init(BoundingBox{Vector{-5050, -50, -50}, Vector{-4950, 50, 50}}, 0);
  }
  void TearDown() override {
    for (UnitAnimal* a : animals) a->GameObject::actor = nullptr;
    zoo_view.view = nullptr;
    ZooEditFixture::TearDown();
  }
  // An animal of the subspecies whose actor was drawn (or not) in a sector.
  void add_animal(std::int16_t subspecies, Sector& sector, bool drawn = true) {
    UnitAnimal* a = add_unit<UnitAnimal>(2, 2, ZOO_LIST_ANIMALS);
    a->type = subspecies;
    Actor& actor = actors.emplace_back();
    actor.set_sector(&sector);
    actor.visible = drawn ? 1 : 0;
    a->GameObject::actor = &actor;
    animals.push_back(a);
  }
  std::uint32_t subjects() {
    Photo photo;
    photo.find_subjects();
    return photo.subjects;
  }

  View3D view;
  Sector in_front, behind;
  std::list<Actor> actors;
  std::vector<UnitAnimal*> animals;
};

TEST_F(PhotoSubjects, TwoHipposAndSixPenguinsInView) {
  ASSERT_NE(view.classify_box(in_front.box), View3D::OUTSIDE);
  add_animal(HIPPO, in_front);
  EXPECT_EQ(subjects(), 0u) << "one hippo";
  add_animal(HIPPO, behind);
  EXPECT_EQ(subjects(), 0u) << "the second hippo is behind the camera";
  add_animal(HIPPO, in_front);
  EXPECT_EQ(subjects(), 4u);
  for (int i = 0; i < 5; ++i) add_animal(PENGUIN, in_front);
  add_animal(PENGUIN, in_front, false);
  EXPECT_EQ(subjects(), 4u) << "five penguins drawn, the sixth not";
  add_animal(PENGUIN, in_front);
  EXPECT_EQ(subjects(), 4u | 256u);
}

TEST_F(PhotoSubjects, AnElephantBehindTheCameraGivesNothing) {
  ASSERT_EQ(view.classify_box(behind.box), View3D::OUTSIDE);
  add_animal(ELEPHANT, behind);
  EXPECT_EQ(subjects(), 0u);
  UnitAnimal* without_actor = add_unit<UnitAnimal>(3, 3, ZOO_LIST_ANIMALS);
  without_actor->type = ELEPHANT;
  EXPECT_EQ(subjects(), 0u) << "no actor, not in view";
  add_animal(ELEPHANT, in_front);
  EXPECT_EQ(subjects(), 1u);
}

TEST_F(PhotoSubjects, WithoutAZooAPhotoHasNoSubjects) {
  add_animal(ELEPHANT, in_front);
  zoo_view.zoo_id = 0;
  EXPECT_EQ(subjects(), 0u);
}

}  // namespace
