#pragma once
// A suite whose tests share one headless game: its tables and models load
// once, before the suite's first test, as the program loads them once for
// every game it starts; each test then starts its own zoo with `sim.start`.
#include <gtest/gtest.h>

#include "tests/support/headless_sim.h"

class SuiteSimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { shared_sim = new HeadlessSim; }
  static void TearDownTestSuite() {
    delete shared_sim;
    shared_sim = nullptr;
  }

  static inline HeadlessSim* shared_sim = nullptr;
  HeadlessSim& sim = *shared_sim;
};
