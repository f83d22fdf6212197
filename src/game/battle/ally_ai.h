#pragma once

#include "game/battle/wave_brain.h"

namespace game {

/// Drives a summoned minion: it attacks the nearest enemy in sight, and otherwise walks home.
class AllyAI final : public WaveBrain {
public:
    static constexpr float SightRange = 15.0f;  // edge to edge

    /// Its home.
    engine::Vector3 InitialPosition() const { return _initialPosition; }
    void SetInitialPosition(engine::Vector3 position) { _initialPosition = position; }
    /// It thinks only once its summoner has set this.
    bool IsInitialized() const { return _isInitialized; }
    void SetIsInitialized(bool isInitialized) { _isInitialized = isInitialized; }

protected:
    void OnFrame() override;
    void UpdateAI() override;

private:
    engine::Vector3 _initialPosition;
    bool _isInitialized = false;
};

}  // namespace game
