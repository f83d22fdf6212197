#pragma once

#include "engine/physics/character_controller.h"
#include "support/engine_test.h"

namespace support {

/// An engine with three layers: "Ghost" touches only "Ground", and "Default" touches itself and "Ground".
class PhysicsTest : public EngineTest {
protected:
    static constexpr int Ground = 1;
    static constexpr int Ghost = 2;

    explicit PhysicsTest(Registration registration = nullptr) : EngineTest(registration)
    {
        WriteAsset("settings/layers.json", R"({"names": ["Default", "Ground", "Ghost"],
            "collisions": {"Default": ["Default", "Ground"], "Ghost": ["Ground"]}})");
    }

    template <class T>
    T& Place(engine::Vector3 position, std::string name = "Object")
    {
        T& component = Make<T>(std::move(name));
        component.GetTransform().SetPosition(position);
        return component;
    }

    engine::BoxCollider& PlaceBox(engine::Vector3 center, engine::Vector3 size, engine::Vector3 degrees = {})
    {
        auto& box = Place<engine::BoxCollider>(center, "Box");
        box.SetSize(size);
        box.GetTransform().SetEulerAngles(degrees);
        return box;
    }

    /// Its top is at y = 0.
    engine::BoxCollider& PlaceGround(float x = 0.0f, float width = 60.0f)
    {
        engine::BoxCollider& ground = PlaceBox({x, -0.5f, 0.0f}, {width, 1.0f, 60.0f});
        ground.GetObject().SetLayer(Ground);
        return ground;
    }

    /// Each frame is a hair longer than a physics step, so that rounding never leaves one out.
    void StepPhysics(int steps = 1) { Step(steps, engine::Time::PhysicsStep + 1e-6f); }
};

}  // namespace support
