/*
 * Ties another component's enabled state to this object's visibility callbacks. Nothing sets it
 * beforehand, so the target keeps its own state until the first callback.
 */
#include "library/utils/enable_when_visible.h"

#include "engine/data/type_builder.h"

namespace library {

using namespace engine;

void EnableWhenVisible::Describe(TypeBuilder<EnableWhenVisible>& type)
{
    type.Field("_targetScript", &EnableWhenVisible::_targetScript).Required();
}

void EnableWhenVisible::OnBecameVisible()
{
    if (_targetScript)
        _targetScript->SetEnabled(true);
}

void EnableWhenVisible::OnBecameInvisible()
{
    if (_targetScript)
        _targetScript->SetEnabled(false);
}

}  // namespace library
