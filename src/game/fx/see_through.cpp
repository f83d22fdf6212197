/*
 * Makes linked scene objects see-through while an activator is inside one of their triggers.
 * Siblings share one Group, which holds their renderers, the objects to toggle and a list of
 * member and activator pairs in contact. Trigger events and disabled members or activators change
 * that list and end in Refresh, which acts when it turns empty or stops being so. Activators keep
 * the reverse record under the group's main script, so both sides have to change together.
 */
#include "game/fx/see_through.h"

#include <algorithm>
#include <numbers>
#include <unordered_map>

#include "engine/core/per_engine.h"
#include "engine/data/assets.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "game/game_resources.h"

namespace game {

using namespace engine;

namespace {

/// The see-through copy of each material, shared by all groups and never released.
struct SeeThroughMaterials {
    std::unordered_map<Ref<Material>, Ref<Material>> Copies;

    Ref<Material> CopyOf(Material& original)
    {
        // Indexing adds an empty reference for a material not seen before, which the next test
        // tells from a finished copy.
        Ref<Material>& copy = Copies[original];
        if (copy)
            return copy;

        // The copy starts from the shared see-through material and takes just the main texture and
        // its placement from the original.
        copy = Assets::Create<Material>(*GameResources::Instance().SeeThroughMaterial());
        if (Texture* texture = original.MainTexture()) {
            copy->SetMainTexture(texture);
            copy->SetMainTextureOffset(original.MainTextureOffset());
            copy->SetMainTextureScale(original.MainTextureScale());
        }
        return copy;
    }
};

template <class T>
void RemoveFirst(std::vector<T>& items, const T& item)
{
    // Removing a single match matters because an activator that touches two members is recorded
    // twice under the same main script. Leaving one of them must keep the other record.
    if (const auto found = std::ranges::find(items, item); found != items.end())
        items.erase(found);
}

/// Some may have gone already, when the group is being destroyed with its map.
void SetActive(const std::vector<Ref<SceneObject>>& objects, bool active)
{
    for (const Ref<SceneObject>& object : objects) {
        if (object)
            object->SetActive(active);
    }
}

}  // namespace

// The state that linked members share and own jointly. Its main script is the member that formed
// it, and it stands for the whole group in the activators' records.
class SeeThrough::Group {
public:
    explicit Group(SeeThrough& mainScript) : _mainScript(mainScript) {}

    std::span<const Entry> SeeThroughAndActivators() const { return _seeThroughAndActivators; }

    void Add(const SeeThrough& member)
    {
        for (const Ref<Renderer>& renderer : member._renderersToHide) {
            // A renderer without a material gets no swap and is left as it is.
            if (Material* original = renderer->SharedMaterial())
                _swaps.push_back({renderer, original, PerEngine<SeeThroughMaterials>().CopyOf(*original)});
        }
        std::ranges::copy(member._gameObjectsToHide, std::back_inserter(_gameObjectsToHide));
        std::ranges::copy(member._gameObjectsToShow, std::back_inserter(_gameObjectsToShow));
    }

    void ActivatorEntered(SeeThrough& member, SeeThroughActivator& activator)
    {
        activator.Add(_mainScript);
        _seeThroughAndActivators.push_back({member, activator});
        Refresh();
    }

    void ActivatorLeft(SeeThrough& member, SeeThroughActivator& activator)
    {
        activator.Remove(_mainScript);
        RemoveFirst(_seeThroughAndActivators, Entry{member, activator});
        Refresh();
    }

    void MemberDisabled(const SeeThrough& member)
    {
        Drop([&](const Entry& entry) { return entry.Member == &member; });
    }

    void OnActivatorExit(const SeeThroughActivator& activator)
    {
        Drop([&](const Entry& entry) { return entry.Activator == &activator; });
    }

    void Clear()
    {
        Drop([](const Entry&) { return true; });
    }

    void Refresh()
    {
        const bool isSeeThrough = !_seeThroughAndActivators.empty();
        // The exchange stores the new state and returns the old one. A second activator therefore
        // changes nothing, and the materials return when the last pair goes.
        if (std::exchange(_isSeeThrough, isSeeThrough) == isSeeThrough)
            return;

        for (const Swap& swap : _swaps) {
            if (swap.Target)
                swap.Target->SetSharedMaterial((isSeeThrough ? swap.Copy : swap.Original).Get());
        }
        SetActive(_gameObjectsToHide, !isSeeThrough);
        SetActive(_gameObjectsToShow, isSeeThrough);
    }

private:
    struct Swap {
        Ref<Renderer> Target;
        Ref<Material> Original;
        Ref<Material> Copy;
    };

    // Undoes the activators' records before erasing the pairs, because the pairs are what leads to
    // those activators.
    void Drop(const auto& matches)
    {
        for (const Entry& entry : _seeThroughAndActivators) {
            if (matches(entry) && entry.Activator)
                entry.Activator->Remove(_mainScript);
        }
        std::erase_if(_seeThroughAndActivators, matches);
        Refresh();
    }

    Ref<SeeThrough> _mainScript;
    std::vector<Ref<SceneObject>> _gameObjectsToHide;
    std::vector<Ref<SceneObject>> _gameObjectsToShow;
    std::vector<Swap> _swaps;
    std::vector<Entry> _seeThroughAndActivators;
    bool _isSeeThrough = false;
};

void SeeThroughActivator::Add(Ref<SeeThrough> seeThrough)
{
    _enteredSeeThrough.push_back(seeThrough);
}

void SeeThroughActivator::Remove(Ref<SeeThrough> seeThrough)
{
    RemoveFirst(_enteredSeeThrough, seeThrough);
}

void SeeThroughActivator::OnDisable()
{
    // The list is emptied before the loop because each call leads back to Remove on this
    // activator. Walking the member itself would erase from the vector during the loop.
    for (const Ref<SeeThrough>& seeThrough : std::exchange(_enteredSeeThrough, {})) {
        if (seeThrough)
            seeThrough->OnActivatorExit(*this);
    }
}

const Quaternion SeeThrough::CameraRotation = FromEuler(45.0f, 30.0f, 0.0f);

Vector2 SeeThrough::Size() const
{
    const auto* box = GetComponent<BoxCollider>();
    return box ? Vector2(box->Size()) : Vector2(0.0f);
}

void SeeThrough::SetSize(Vector2 size)
{
    // The camera looks down at 45 degrees, so its ray drops by a height over the square root of 2 times that length.
    const float depth = size.y + GetTransform().Position().y * std::numbers::sqrt2_v<float>;
    auto& box = RequireComponent<BoxCollider>();
    // The box starts at the object's origin in height and depth. For a height of 2 at world height
    // 1, the depth is about 3.41 and the centre (0, 1, 1.71).
    box.SetCenter({0.0f, size.y / 2.0f, depth / 2.0f});
    box.SetSize({size.x, size.y, depth});
}

std::span<const SeeThrough::Entry> SeeThrough::GroupSeeThroughAndActivators() const
{
    // Before a group is formed, the result is an empty span.
    return _group ? _group->SeeThroughAndActivators() : std::span<const Entry>();
}

void SeeThrough::OnActivatorExit(SeeThroughActivator& seeThroughActivator)
{
    _group->OnActivatorExit(seeThroughActivator);
}

void SeeThrough::Describe(TypeBuilder<SeeThrough>& type)
{
    type.Expects<Collider>();
    type.Field("_gameObjectsToHide", &SeeThrough::_gameObjectsToHide);
    type.Field("_gameObjectsToShow", &SeeThrough::_gameObjectsToShow);
    type.Field("_renderersToHide", &SeeThrough::_renderersToHide);
}

void SeeThrough::OnCreate()
{
    // A sibling created earlier may have filled in both the links and the group, and then neither
    // step is repeated.
    if (_linkedSeeThroughs.empty())
        LinkSiblings();
    if (!_group)
        FormGroup();
    // Just box colliders are turned to match the camera; an object with another shape keeps its
    // rotation.
    if (dynamic_cast<BoxCollider*>(&RequireComponent<Collider>()))
        GetTransform().SetRotation(CameraRotation);
}

void SeeThrough::OnEnable()
{
    // This uses the group without a test, so OnCreate must have run first.
    _group->Refresh();
}

void SeeThrough::OnDisable()
{
    // Contacts of the other members stay, so the group may remain see-through.
    _group->MemberDisabled(*this);
}

void SeeThrough::OnTriggerEnter(Collider& other)
{
    if (auto* activator = other.GetComponent<SeeThroughActivator>())
        _group->ActivatorEntered(*this, *activator);
}

void SeeThrough::OnTriggerExit(Collider& other)
{
    if (auto* activator = other.GetComponent<SeeThroughActivator>())
        _group->ActivatorLeft(*this, *activator);
}

void SeeThrough::LinkSiblings()
{
    Transform* parent = GetTransform().Parent();
    if (!parent)
        return;

    // The search also finds this component, which must not be linked to itself.
    _linkedSeeThroughs = parent->GetObject().GetComponentsInChildren<SeeThrough>();
    std::erase(_linkedSeeThroughs, this);
    for (const Ref<SeeThrough>& sibling : _linkedSeeThroughs) {
        // If A runs this first and finds B and C, then B receives A and C, and C receives A and B.
        sibling->_linkedSeeThroughs.emplace_back(this);
        std::ranges::remove_copy(_linkedSeeThroughs, std::back_inserter(sibling->_linkedSeeThroughs), sibling);
    }
}

void SeeThrough::FormGroup()
{
    // A late member finds its siblings in a group already. That one must be solid again before its materials are noted.
    for (const Ref<SeeThrough>& sibling : _linkedSeeThroughs) {
        // Siblings may share the old group, and clearing it again is harmless because its list is
        // then empty. Holding a pointer keeps it alive during the call.
        if (const std::shared_ptr<Group> old = sibling->_group)
            old->Clear();
    }

    _group = std::make_shared<Group>(*this);
    _group->Add(*this);
    for (const Ref<SeeThrough>& sibling : _linkedSeeThroughs) {
        // Replacing the last pointer to an old group destroys it, which is why its contacts were
        // cleared above.
        sibling->_group = _group;
        _group->Add(*sibling);
    }
}

}  // namespace game
