/*
 * Copies the main camera's viewing direction to the object, so that it lies parallel to the screen
 * instead of pointing at the camera. The camera is looked up when first needed, then remembered.
 */
#include "library/fx/billboard.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/camera.h"
#include "engine/scene/scene.h"

namespace library {

using namespace engine;

void Billboard::Describe(TypeBuilder<Billboard>& type)
{
    type.Field("_mode", &Billboard::_mode);
}

void Billboard::OnLateFrame()
{
    if (_cameraTransform || FindCamera())
        GetTransform().SetForward(WantedForward());
}

bool Billboard::FindCamera()
{
    const Camera* camera = Camera::Main();
    if (!camera)
        return false;
    _cameraTransform = camera->GetTransform();
    // Has to be read before OnLateFrame first turns the object.
    _initialForward = GetTransform().Forward();
    if (GetObject().IsStatic())
        Destroy(*this);
    // Also true after the removal of a static object's billboard, so that its single turn still
    // takes place.
    return true;
}

Vector3 Billboard::WantedForward() const
{
    const Vector3 view = _cameraTransform->Forward();
    switch (_mode) {
    case ModeType::Default: return view;
    case ModeType::Vertical: return {view.x, 0.0f, view.z};
    case ModeType::Static: return _initialForward;
    }
    return GetTransform().Forward();
}

}  // namespace library
