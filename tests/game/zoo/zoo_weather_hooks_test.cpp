// Items and the visitor target ask about the weather; the zoo's own
// environment answers.
#include <gtest/gtest.h>

#include "game/objects/item_hooks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

TEST(ZooWeatherHooks, TheZoosEnvironmentSaysWhetherItRainsOrSnows) {
  Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 8, 8, false);
  EXPECT_FALSE(item_hooks().raining(zoo.id));
  zoo.environment.weather[0].flags |= WeatherSlot::RUNNING;
  EXPECT_TRUE(item_hooks().raining(zoo.id));
  EXPECT_TRUE(zoo.raining());
  EXPECT_FALSE(zoo.snowing());
  zoo.environment.weather[0].flags = 0;
  zoo.environment.weather[1].flags |= WeatherSlot::RUNNING;
  EXPECT_TRUE(zoo.snowing());
  EXPECT_FALSE(item_hooks().raining(0));  // no zoo
  EXPECT_FALSE(item_hooks().raining(-3));
  zoo.environment.weather[1].flags = 0;
  zoo_array.release_all();
}
