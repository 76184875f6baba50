#pragma once
// A running engine with the content stock built in it, shared by the tests of one suite (the
// textures are made once per process; the templates once per suite).

#include <gtest/gtest.h>

#include <memory>

#include "content/templates/stock.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"

namespace content::testing {

class StockTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine_ = std::make_unique<engine::Engine>();
        stock_ = std::make_unique<Stock>();
    }
    static void TearDownTestSuite() {
        stock_.reset();
        engine_.reset();
    }
    static const Stock& stock() { return *stock_; }
    static engine::Engine& engine() { return *engine_; }

    // The world-space box round every renderer of an object and its descendants.
    static engine::Bounds RendererBounds(const engine::SceneObject& object) {
        engine::Bounds box;
        bool any = false;
        for (engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>(true)) {
            if (any) box.Encapsulate(r->bounds()); else box = r->bounds();
            any = true;
        }
        return box;
    }

private:
    static inline std::unique_ptr<engine::Engine> engine_;
    static inline std::unique_ptr<Stock> stock_;
};

}  // namespace content::testing
