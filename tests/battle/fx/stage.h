#pragma once

#include "library/camera/target_camera.h"
#include "support/sandbox.h"

namespace support {

/// A pooled puff that is over within half a second.
inline constexpr std::string_view PuffData = R"({"components": {
    "PoolableParticleFX": {},
    "ParticleSystem": {"_duration": 0.1, "_reportsStop": true, "_bursts": [{"Count": 10}], "_lifetime": 0.3,
                       "_speed": 3, "_size": 0.6},
    "ParticleRenderer": {"_sprite": "sprites/fx/smoke_puff.svg"}}})";

/// A camera rig that looks down on the origin and has come to rest.
class Stage {
public:
    explicit Stage(Sandbox& sandbox) : _sandbox(sandbox), _rig(sandbox.Build<library::TargetCamera>(RigData))
    {
        sandbox.Run(2.0f);
    }

    /// Runs for a while, and says whether the camera shook meanwhile.
    bool Shakes(float seconds = 0.1f) const
    {
        return _sandbox.RunUntil([this] { return std::abs(_rig.TargetHeight() - _rig.CurrentPosition().y) > 0.005f; },
                                 seconds);
    }

private:
    static constexpr std::string_view RigData = R"({
        "components": {"TargetCamera": {"_targetTransform": "./Pivot", "_positionTransform": "./Pivot/Eye",
            "_mainCamera": "./Pivot/Eye", "_uiCamera": "./Spare", "_reflectionCamera": "./Spare"}},
        "children": {
            "Pivot": {"rotation": [35, 0, 0], "children": {"Eye": {"tag": "MainCamera", "position": [0, 0, -12],
                "components": {"Camera": {"_fieldOfView": 36, "_backgroundColor": "#4f8f48"}}}}},
            "Spare": {"components": {"Camera": {"enabled": false}}}}})";

    Sandbox& _sandbox;
    library::TargetCamera& _rig;
};

}  // namespace support
