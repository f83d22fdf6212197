/*
 * Checks the order of component hooks by having probes write each one to a trace that the tests
 * compare as text. A test can attach a reaction to a named hook, which then changes the tree in
 * the middle of a wake-up, frame or teardown. Reactions must be set before the hook comes up, and
 * reading the trace empties it, so each comparison covers only what has happened since the last.
 */
#include "engine/core/per_engine.h"
#include "engine/platform/application.h"
#include "support/allocation_count.h"
#include "support/engine_test.h"

#include <map>

namespace engine {
namespace {

struct Script {
    std::string Trace;
    std::map<std::string, std::function<void(Component&)>> Reactions;
};

/// Notes each hook as "A.create", and runs what the test has asked for at that hook, once.
class Probe : public Component {
protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnQuit() override { Note("quit"); }

private:
    void Note(std::string_view hook)
    {
        Script& script = PerEngine<Script>();
        const std::string entry = fmt::format("{}.{}", Name(), hook);
        script.Trace += (script.Trace.empty() ? "" : " ") + entry;
        // The entry is taken out before it runs, so a reaction that triggers the same hook again
        // does not call itself. The trace is written first, so hooks caused by the reaction appear
        // after their cause.
        if (auto reaction = script.Reactions.extract(entry))
            reaction.mapped()(*this);
    }
};

class EarlyProbe final : public Probe {
public:
    // Lower numbers go first; the plain probes come after this one.
    static constexpr int ExecutionOrder = -5;
};

class LifeCycleTest : public support::EngineTest {
protected:
    LifeCycleTest() : EngineTest([](TypeRegistry& types) { types.Add<Probe, EarlyProbe>(); }) {}

    static void At(const std::string& hook, std::function<void(Component&)> reaction)
    {
        PerEngine<Script>().Reactions[hook] = std::move(reaction);
    }
    static std::string Trace() { return std::exchange(PerEngine<Script>().Trace, {}); }
    static SceneObject& B() { return *Scene::Find("A/B"); }

    /// A with the children B and C.
    SceneObject& BuildFamily()
    {
        return Build(R"({"name": "A", "components": {"Probe": {}}, "children": {
            "B": {"components": {"Probe": {}}}, "C": {"components": {"Probe": {}}}}})");
    }

    // Steps past the first frame and drops the trace, so that tests start without the create,
    // enable and first entries.
    SceneObject& RunningFamily()
    {
        SceneObject& family = BuildFamily();
        Step();
        Trace();
        return family;
    }
};

TEST_F(LifeCycleTest, AScenesRootsWakeTogetherByOrderThenHierarchy)
{
    WriteAsset("scene.json", R"({"children": {
        "A": {"components": {"Probe": {}}, "children": {"B": {"components": {"Probe": {"enabled": false}}}}},
        "Off": {"active": false, "components": {"Probe": {}}},
        "E": {"components": {"EarlyProbe": {}}}}})");
    Scene::Load("scene.json");
    // E goes first by its order although it stands last. B is created despite being disabled, as
    // its object is active, while the inactive object gets no hook at all.
    EXPECT_EQ(Trace(), "E.create E.enable A.create B.create A.enable");
    Step();
    EXPECT_EQ(Trace(), "E.first A.first E.frame A.frame E.late A.late");

    Application::RequestQuit();
    Step();
    // Quit reaches the disabled B too. Disable and destroy then follow the hierarchy and not the
    // execution order, so E comes last.
    EXPECT_THAT(Trace(),
                testing::EndsWith("A.late E.quit A.quit B.quit A.disable E.disable A.destroy B.destroy E.destroy"));
}

TEST_F(LifeCycleTest, AWakeUpTestsEachComponentAgainAtItsTurn)
{
    At("A.create", [](Component&) { B().SetActive(false); });
    At("C.create", [](Component& self) { self.SetEnabled(false); });
    BuildFamily();
    // B was switched off before its turn and gets nothing; C was created but had disabled itself
    // before it could be enabled.
    EXPECT_EQ(Trace(), "A.create C.create A.enable");

    At("B.create", [](Component& self) {
        self.GetObject().SetActive(false);
        self.GetObject().SetActive(true);
    });
    B().SetActive(true);
    B().SetActive(true);
    // Going off and on within its own create hook must still give a single enable, and the second
    // SetActive(true) changes nothing.
    EXPECT_EQ(Trace(), "B.create B.enable");
}

TEST_F(LifeCycleTest, WhatWakesDuringAFrameWaitsForItsFirstFrameHook)
{
    RunningFamily();
    At("B.frame", [this](Component&) { Make<Probe>("N"); });
    At("A.frame", [](Component&) { Scene::Find("A/C")->SetActive(false); });
    Step();
    // N is created and enabled at once but joins neither the frame nor the late hooks of this
    // frame. C is switched off before its turn and gets no frame hook.
    EXPECT_EQ(Trace(), "A.frame C.disable B.frame N.create N.enable A.late B.late");
    Step();
    EXPECT_EQ(Trace(), "N.first A.frame B.frame N.frame A.late B.late N.late");
}

TEST_F(LifeCycleTest, DestructionWaitsForTheFramesEndAndKeepsAllReadable)
{
    const Ref<SceneObject> family = RunningFamily();
    const Ref<SceneObject> child = B();
    At("A.disable", [&](Component&) {
        // The whole tree already counts as inactive when the first disable hook runs, and toggling
        // B now must add no hooks.
        EXPECT_FALSE(child->IsActiveInHierarchy());
        child->SetActive(false);
        child->SetActive(true);
    });
    At("C.destroy", [&](Component&) { EXPECT_TRUE(family && child); });
    Destroy(*family);
    Destroy(*family);
    EXPECT_EQ(Trace(), "");

    Step();
    // Destroying twice gives one teardown. All disable hooks come before the first destroy hook,
    // and the references stay valid up to the last one.
    EXPECT_EQ(Trace(), "A.disable B.disable C.disable A.destroy B.destroy C.destroy");
    EXPECT_FALSE(family || child);
    EXPECT_EQ(Scene::ObjectCount(), 0);
}

TEST_F(LifeCycleTest, AChildThatLeavesATeardownSurvives)
{
    SceneObject& family = RunningFamily();
    const Ref<SceneObject> child = B();
    At("B.disable", [](Component& self) { self.GetTransform().SetParent(nullptr); });
    DestroyNow(family);
    Trace();
    Step();
    ASSERT_TRUE(child);
    // B has left its parent in time and goes on as a root, without a second first-frame hook.
    EXPECT_EQ(Trace(), "B.frame B.late");
}

TEST_F(LifeCycleTest, HooksMayDestroyThemselvesTheirParentsAndOthers)
{
    RunningFamily();
    const Ref<Probe> other = Make<Probe>("N");
    // Here a child's teardown destroys its parent at once, and the teardown of C in turn asks for
    // N, all of which finishes within the same step.
    At("B.destroy", [](Component&) { DestroyNow(*Scene::Find("A")); });
    At("C.destroy", [&](Component&) { Destroy(other->GetObject()); });
    Destroy(B());
    Step();
    EXPECT_THAT(Trace(),
                testing::EndsWith("B.disable B.destroy A.disable C.disable A.destroy C.destroy N.disable N.destroy"));

    At("A.create", [](Component& self) { DestroyNow(self.GetObject()); });
    EXPECT_TRUE(BuildFamily().IsDestroyed());
    // B and C are never created, because A removes the family at its own create hook.
    EXPECT_EQ(Trace(), "A.create A.destroy");
    EXPECT_EQ(Scene::ObjectCount(), 0);
}

TEST_F(LifeCycleTest, AnErrorReachesTheCallerAfterTheOthersHaveRunOrIsLogged)
{
    At("A.create", [](Component&) { Fail("in create"); });
    EXPECT_EQ(support::ErrorOf([&] { BuildFamily(); }), "in create");
    // The error is held back until all others have woken, and A itself is still enabled.
    EXPECT_EQ(Trace(), "A.create B.create C.create A.enable B.enable C.enable");

    At("B.frame", [](Component&) { Fail("in frame"); });
    Step();
    ExpectError("in frame");
    EXPECT_THAT(Trace(), testing::HasSubstr("B.frame C.frame"));
}

TEST_F(LifeCycleTest, ReparentingUnderAnInactiveObjectDeactivates)
{
    RunningFamily();
    SceneObject& shelf = Build(R"({"active": false})");
    Transform& child = B().GetTransform();
    child.SetParent(&shelf.GetTransform());
    child.SetParent(nullptr);
    // B is only disabled and enabled again by the moves; it is not created a second time.
    EXPECT_EQ(Trace(), "B.disable B.enable");
    EXPECT_THROW(child.SetParent(&child), Error);
}

class Ticker final : public Component {
public:
    std::vector<float> StepTimes;

protected:
    void OnPhysicsStep() override { StepTimes.push_back(Time::Now()); }
};

TEST_F(LifeCycleTest, TimeIsCappedScaledAndSteppedEvenly)
{
    Ticker& ticker = Make<Ticker>();
    Step(1, 0.05f);
    // A frame of 0.05 s holds two steps of 0.02 s, and within a step the clock shows the time of
    // that step, not of the frame.
    EXPECT_THAT(ticker.StepTimes, testing::ElementsAre(0.02f, 0.04f));

    Step(1, 10.0f);
    EXPECT_EQ(Time::Delta(), Time::MaxDelta);

    Time::SetScale(0.0f);
    ticker.StepTimes.clear();
    // At scale 0 the frames still run, with the unscaled delta unchanged, but game time stands
    // still and no physics step comes due.
    EXPECT_EQ(support::CountAllocations([&] { Step(10); }), 0);
    EXPECT_EQ(Time::Delta(), 0.0f);
    EXPECT_EQ(Time::UnscaledDelta(), FrameTime);
    EXPECT_TRUE(ticker.StepTimes.empty());
}

}  // namespace
}  // namespace engine
