#pragma once
// Checks that each named particle script of the data tree's PSCRIPT.RES is
// there and compiles to at least one event sequence.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/res_archive.h"
#include "engine/effects/particle_emitter.h"

inline void expect_particle_scripts(std::initializer_list<const char*> scripts) {
  ResFile effects;
  ASSERT_TRUE(effects.open("RESOURCE\\PSCRIPT.RES", true));
  for (const char* script : scripts) {
    ASSERT_NE(effects.find(script), 0) << script;
    const std::string text(reinterpret_cast<const char*>(effects.get(script)), effects.entry_size(script));
    ParticleEmitter emitter;
    emitter.init();
    EXPECT_TRUE(emitter.compile(text.c_str())) << script;
    EXPECT_GE(emitter.sequence_count(), 1) << script;
    emitter.release();
  }
}
