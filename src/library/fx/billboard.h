#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace library {

/// Turns its object the way the main camera looks, late in each frame. On a static object it does so once, and then
/// removes itself.
class Billboard final : public engine::Component {
public:
    enum class ModeType {
        Default = 0,
        Vertical = 1,  ///< Stays upright.
        Static = 2,    ///< Keeps the direction that it had when it first found the camera.
    };

    static void Describe(engine::TypeBuilder<Billboard>& type);

protected:
    void OnLateFrame() override;

private:
    bool FindCamera();
    engine::Vector3 WantedForward() const;

    ModeType _mode = ModeType::Default;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Vector3 _initialForward;
};

using BillboardMode = Billboard::ModeType;
ENUM_NAMES(BillboardMode, Default, Vertical, Static)

}  // namespace library
