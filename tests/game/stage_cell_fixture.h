#pragma once
// The cell-stage tests' fixture: a headless engine stepping one physics step (1/30 s) per
// frame, a plain creature class to put on objects, and test-only abilities and effects that
// note what the creature does with them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/app/global_info.h"
#include "game/stage/cell/abilities/ability.h"
#include "game/stage/cell/creature.h"
#include "game/stage/cell/effects/effect.h"

namespace celltest {

// A creature that is neither the player nor an enemy.
class TestCreature : public Stage::Cell::Creature {
    ENGINE_COMPONENT(TestCreature)
public:
    unsigned char JawEatingSound() const override { return 2; }
};

// An ability that runs until stopped, paying `cost` per step, and counts its ends.
class TestAbility : public Stage::Cell::Ability {
    ENGINE_COMPONENT(TestAbility)
public:
    // Start cost 10, 30 a second.
    void Initialize(const InitializationData& data) override {
        Ability::Initialize(data);
        SetCosts(data, 10, 30);
    }
    engine::Routine Useage() override {
        while (true) {
            if (!CheckStamina(cost)) {
                Stop();
                co_return;
            }
            ++steps;
            co_await engine::NextFixedStep{};
        }
    }
    void OnEnd() override { ++ends; }

    int steps = 0, ends = 0;
};

// An effect of a chosen kind and length that notes its calls in a shared journal.
class TestEffect : public Stage::Cell::Effect {
public:
    TestEffect(Stage::Cell::Creature& creature, std::vector<std::string>& journal_, std::string tag_, Name id_,
               float seconds, Name type_)
        : Effect(creature, seconds), journal(journal_), tag(std::move(tag_)), id(id_), type(type_), seconds_(seconds) {}
    TestEffect(Stage::Cell::Creature& creature, std::vector<std::string>& journal_, std::string tag_, Name id_, float seconds)
        : TestEffect(creature, journal_, std::move(tag_), id_, seconds, id_) {}

    float Duration() const override { return seconds_; }
    Name Id() const override { return id; }
    Name Type() const override { return type; }
    void OnBegin() override { journal.push_back(tag + " begin"); }
    void OnEnd() override { journal.push_back(tag + " end"); }
    void Cancel() override { journal.push_back(tag + " cancel"); }
    void Update() override {
        journal.push_back(tag + " update");
        Effect::Update();
    }
    void OnReset() override { journal.push_back(tag + " reset"); }

    std::vector<std::string>& journal;
    std::string tag;
    Name id, type;

private:
    float seconds_;
};

class CellTest : public ::testing::Test {
protected:
    CellTest() : engine(Config()) { engine::Time::fixedDeltaTime = 1.0f / static_cast<float>(GlobalInfo::fps); }
    ~CellTest() override { engine::Time::timeScale = 1; }

    static engine::EngineConfig Config() {
        engine::Log::SetQuiet(true);
        engine::EngineConfig config;
        config.seed = 5;
        config.frameTime = 1.0f / static_cast<float>(GlobalInfo::fps);
        return config;
    }

    // A creature at rest at the origin, with base speeds and a body; `prepare` runs before its
    // size is set.
    template <class T = TestCreature>
    T& MakeCreature(int size = 0, const std::string& name = "Creature", const std::function<void(T&)>& prepare = {}) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        T& creature = object.AddComponent<T>();
        creature.rigidbody = &object.AddComponent<engine::Rigidbody>();
        creature.speed = Stage::Cell::Creature::moveSpeed;
        creature.rotationSpeed = Stage::Cell::Creature::rotationSpeed2;
        if (prepare) prepare(creature);
        creature.SetSize(size);
        return creature;
    }

    void Steps(int count) { engine.StepFrames(count); }

    engine::Engine engine;
};

}  // namespace celltest
