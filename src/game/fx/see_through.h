#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/rendering/renderer.h"

namespace game {

class SeeThrough;

/// Marks a moving object that scenery must not hide. It belongs beside a collider.
class SeeThroughActivator final : public engine::Component {
public:
    void Add(engine::Ref<SeeThrough> seeThrough);
    /// Removes one entry.
    void Remove(engine::Ref<SeeThrough> seeThrough);

protected:
    void OnDisable() override;

private:
    std::vector<engine::Ref<SeeThrough>> _enteredSeeThrough;  // the main member of the group, for each trigger entered
};

/// Scenery with a trigger over the ground that it hides from the camera.
///
/// All that lie under one parent form a group, which is see-through while an activator is in any of their triggers.
class SeeThrough final : public engine::Component {
public:
    /// One entry of an activator into a member's trigger.
    struct Entry {
        engine::Ref<SeeThrough> Member;
        engine::Ref<SeeThroughActivator> Activator;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    /// What a box trigger is turned to.
    static const engine::Quaternion CameraRotation;

    /// The box trigger's width and height on the screen; zero without a box.
    engine::Vector2 Size() const;
    /// Also makes the box deep enough to reach the ground behind the scenery.
    void SetSize(engine::Vector2 size);

    std::span<const Entry> GroupSeeThroughAndActivators() const;
    void OnActivatorExit(SeeThroughActivator& seeThroughActivator);

    static void Describe(engine::TypeBuilder<SeeThrough>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    class Group;

    void LinkSiblings();
    void FormGroup();

    std::vector<engine::Ref<engine::SceneObject>> _gameObjectsToHide;
    std::vector<engine::Ref<engine::SceneObject>> _gameObjectsToShow;
    std::vector<engine::Ref<engine::Renderer>> _renderersToHide;

    std::vector<engine::Ref<SeeThrough>> _linkedSeeThroughs;
    std::shared_ptr<Group> _group;
};

}  // namespace game
