/*
 * Turns any model into pooled carriers. Preload and both Spawn calls first get the original that
 * pairs this prototype with the model, then leave copying and recycling to the pool. Carriers
 * enter a per-engine list in OnSpawn and leave it in OnUnspawn, which lets UnspawnAll reach those
 * of every prototype.
 */
#include "game/items/poolable_object.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/renderer.h"
#include "library/pooling/pool.h"

namespace game {

using namespace engine;

using library::Pool;

namespace {

struct Carriers {
    /// By the instance ids of the prototype and the model.
    std::map<std::pair<int, int>, Ref<PoolableObject>> OriginalsTable;
    std::vector<Ref<PoolableObject>> SpawnedObjects;
};

}  // namespace

void PoolableObject::Describe(TypeBuilder<PoolableObject>& type)
{
    type.Field("_modelParent", &PoolableObject::_modelParent).Required().FormerlyNamed("_modelObject");
    type.Field("_model", &PoolableObject::_model);
}

void PoolableObject::Preload(const SceneObject& model, int count)
{
    Pool::Instance().Preload(GetOrCreateOriginal(model), count, true);
}

PoolableObject& PoolableObject::Spawn(const SceneObject& model, Transform* parent)
{
    return Pool::Instance().Spawn(GetOrCreateOriginal(model), parent);
}

PoolableObject& PoolableObject::Spawn(const SceneObject& model, Vector3 position, Quaternion rotation,
                                      Transform* parent)
{
    return Pool::Instance().Spawn(GetOrCreateOriginal(model), position, rotation, parent);
}

void PoolableObject::UnspawnAll()
{
    // OnUnspawn erases from the live list, so the loop walks a list that was moved out of it
    // first.
    for (const Ref<PoolableObject>& carrier : std::exchange(PerEngine<Carriers>().SpawnedObjects, {})) {
        if (carrier)
            carrier->Unspawn();
    }
}

PoolableObject& PoolableObject::GetOrCreateOriginal(const SceneObject& model)
{
    // A new pair gets an empty entry, which is filled in place through this reference.
    Ref<PoolableObject>& original = PerEngine<Carriers>().OriginalsTable[{InstanceId(), model.InstanceId()}];
    if (original)
        return *original;

    // Copied while inactive, so that no carrier wakes before it has its model.
    GetObject().SetActive(false);
    original = Instantiate(*this, &Pool::Instance().GetTransform());
    GetObject().SetActive(true);
    original->_model = Instantiate(model, &original->ModelParent()).GetTransform();
    return *original;
}

void PoolableObject::OnCreate()
{
    // The original got its model before any copy of it was made, so a waking copy finds the
    // model's renderers here.
    _renderers = _modelParent->GetObject().GetComponentsInChildren<Renderer>();
    for (const Ref<Renderer>& renderer : _renderers)
        renderer->SetReceivesShadows(false);
}

void PoolableObject::OnSpawn()
{
    PoolItem::OnSpawn();
    PerEngine<Carriers>().SpawnedObjects.emplace_back(*this);
}

void PoolableObject::OnUnspawn()
{
    PoolItem::OnUnspawn();
    std::erase(PerEngine<Carriers>().SpawnedObjects, this);
    // The pool hands this carrier out again, and a scale set during its last use must not carry
    // over.
    GetTransform().SetLocalScale(Vectors::One);
}

}  // namespace game
