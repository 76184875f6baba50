#pragma once
// A headless engine for one test, with a log of what the test behaviours saw.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace enginetest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(MakeConfig()) {
        Journal().clear();
    }
    static engine::EngineConfig MakeConfig() {
        engine::EngineConfig config;
        config.frameTime = 1.0f / 60.0f;
        config.seed = 7;
        engine::Log::SetQuiet(true);
        return config;
    }
    engine::Engine engine;
};

}  // namespace enginetest
