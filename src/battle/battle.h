#pragma once

#include "battle/actions/action_step.h"
#include "library/utils/singleton.h"

#include <vector>

namespace battle {

class BattleAction;
class BattleActor;
struct HitResult;

/// The registry of the actors that have finished spawning, the battle's pause switch, and its event hub.
class Battle final : public library::Singleton<Battle> {
public:
    /// The registry's own list: walk it from the end where actors may unregister.
    using ActorList = std::vector<engine::Ref<BattleActor>>;

    static constexpr library::SingletonOptions Options{.Name = "BATTLE", .IsPrefab = true};

    engine::Event<Battle&, BattleActor&> ActorRegistered;
    engine::Event<Battle&, BattleActor&> ActorUnregistered;
    /// The target, the result, the damage position and the source.
    engine::Event<Battle&, BattleActor&, const HitResult&, engine::Vector3, BattleActor*> ActorPostHit;
    /// The killer and the killed.
    engine::Event<Battle&, BattleActor*, BattleActor&> ActorKilled;
    /// The actor, its action and the previous step.
    engine::Event<Battle&, BattleActor&, BattleAction&, ActionStep> ActionStepChanged;
    engine::Event<Battle&> IsPausedChanged;

    engine::Transform* CharactersTransform() const { return _charactersTransform.Get(); }
    engine::Transform* ProjectilesTransform() const { return _projectilesTransform.Get(); }
    engine::Transform* ItemObjectsTransform() const { return _itemObjectsTransform.Get(); }
    engine::Transform* FXTransform() const { return _fxTransform.Get(); }

    bool DebugMode() const { return false; }
    bool IsPaused() const { return _isPaused; }
    /// Holds the actors with the paused effect. Time and physics go on.
    void SetIsPaused(bool isPaused);
    /// When above 0, it replaces the power scale factor of every actor but the player's as that finishes spawning.
    float PSF() const { return _psf; }
    void SetPSF(float psf) { _psf = psf; }

    BattleActor* Player() const;
    /// In the order of registration.
    const ActorList& Characters() const { return _characters; }
    /// The player included.
    const ActorList& AllyCharacters() const { return _allyCharacters; }
    const ActorList& EnemyCharacters() const { return _enemyCharacters; }
    const ActorList& GetAllyCharacters(const BattleActor& gameCharacter) const;
    const ActorList& GetEnemyCharacters(const BattleActor& gameCharacter) const;

    void RegisterActor(BattleActor& actor);
    /// Does nothing for an actor that is not listed.
    void UnregisterActor(BattleActor& actor);

    void NotifyCharacterPostHit(BattleActor& target, const HitResult& hitResult, engine::Vector3 damagePosition,
                                BattleActor* source);
    void NotifyCharacterKilled(BattleActor* killer, BattleActor& killed);
    void NotifyActionStepChanged(BattleActor& source, BattleAction& action, ActionStep previousStep);

    static void Describe(engine::TypeBuilder<Battle>& type);

protected:
    void OnDestroy() override;

private:
    ActorList* ListOfSide(const BattleActor& actor);

    engine::Ref<engine::Transform> _charactersTransform;
    engine::Ref<engine::Transform> _projectilesTransform;
    engine::Ref<engine::Transform> _itemObjectsTransform;
    engine::Ref<engine::Transform> _fxTransform;

    engine::Ref<BattleActor> _player;
    ActorList _characters;
    ActorList _allyCharacters;
    ActorList _enemyCharacters;
    float _psf = -1.0f;
    bool _isPaused = false;
};

}  // namespace battle
