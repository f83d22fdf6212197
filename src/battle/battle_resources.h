/*
 * Gives battle code one place to fetch effects, prefabs, cursors, flash curves and particles from.
 * The singleton base supplies access to the table, Describe exposes the private fields to the type
 * builder, and the const getters return what those fields hold. Most slots are references,
 * returned by value; the flash curves are returned by const reference to the table's own data. The
 * getters change nothing, so their order does not matter.
 */
#pragma once

#include "engine/math/curve.h"
#include "library/utils/singleton.h"

namespace library {
// A declaration is enough for this and the types below, as the table just holds references to
// them. Curve is stored by value and needs its header.
class PoolItem;
}

namespace battle {

class ArrowCursor;
class CircleCursor;
class ConeCursor;
class ControlEffect;
class Effect;
class EffectTag;
class HitFX;
class ParticleSystemEmitter;
class RectangleCursor;
class RingCursor;
class UIHealthBarDynamic;
class UIHitPopup;
class UIThreatMeter;
class WaterReflectionFX;

/// The battle's read-only table of shared assets. Readers copy or spawn its originals and never change them.
///
/// The table checks nothing: an empty slot is its reader's concern.
class BattleResources final : public library::Singleton<BattleResources> {
public:
    // Settings for the singleton base. The table is a prefab that is not instantiated, so a change
    // made through a getter's result would reach the original and its later readers.
    static constexpr library::SingletonOptions Options{
        .Name = "BATTLE-RESOURCES", .IsPrefab = true, .DontInstantiate = true};

    engine::Ref<Effect> PausedEffect() const { return _pausedEffect; }
    engine::Ref<Effect> PassCharacterEffect() const { return _passCharacterEffect; }
    engine::Ref<Effect> PassHitEffect() const { return _passHitEffect; }
    engine::Ref<Effect> KOEffect() const { return _koEffect; }
    engine::Ref<Effect> TornadoSlowEffect() const { return _tornadoSlowEffect; }
    // Typed as ControlEffect, unlike the slots above, so a reader can use that class's own methods
    // without a cast.
    engine::Ref<ControlEffect> PushCharacterDepenetration() const { return _pushCharacterDepenetration; }
    engine::Ref<EffectTag> FatigueEffectTag() const { return _fatigueEffectTag; }
    engine::Ref<EffectTag> WaterEffectTag() const { return _waterEffectTag; }

    // One slot for each side; the choice between them is the caller's, since the table knows
    // nothing about characters.
    engine::Ref<UIHealthBarDynamic> HealthBarPlayerPrefab() const { return _healthBarPlayerPrefab; }
    engine::Ref<UIHealthBarDynamic> HealthBarAllyPrefab() const { return _healthBarAllyPrefab; }
    engine::Ref<UIHealthBarDynamic> HealthBarEnemyPrefab() const { return _healthBarEnemyPrefab; }
    engine::Ref<UIHitPopup> HitPopupPrefab() const { return _hitPopupPrefab; }
    engine::Ref<UIHitPopup> HitPopupCriticalHitPrefab() const { return _hitPopupCriticalHitPrefab; }
    engine::Ref<UIHitPopup> HitPopupRedPrefab() const { return _hitPopupRedPrefab; }
    engine::Ref<UIHitPopup> HitPopupGreenPrefab() const { return _hitPopupGreenPrefab; }
    engine::Ref<UIHitPopup> HitPopupBluePrefab() const { return _hitPopupBluePrefab; }
    engine::Ref<UIThreatMeter> ThreatMeterPrefab() const { return _threatMeterPrefab; }

    // Typed by shape, so a caller that chooses a shape at run time has to call a different getter
    // in each case.
    engine::Ref<ArrowCursor> ArrowAimCursor() const { return _arrowAimCursor; }
    engine::Ref<CircleCursor> CircleAimCursor() const { return _circleAimCursor; }
    engine::Ref<ConeCursor> ConeAimCursor() const { return _coneAimCursor; }
    engine::Ref<RectangleCursor> RectangleAimCursor() const { return _rectangleAimCursor; }
    engine::Ref<RingCursor> RingAimCursor() const { return _ringAimCursor; }
    // Has the same type as the aim getter of that shape, so the compiler cannot tell when the
    // wrong set is used.
    engine::Ref<ArrowCursor> ArrowDangerCursor() const { return _arrowDangerCursor; }
    engine::Ref<CircleCursor> CircleDangerCursor() const { return _circleDangerCursor; }
    engine::Ref<ConeCursor> ConeDangerCursor() const { return _coneDangerCursor; }
    engine::Ref<RectangleCursor> RectangleDangerCursor() const { return _rectangleDangerCursor; }
    engine::Ref<RingCursor> RingDangerCursor() const { return _ringDangerCursor; }

    // Flash strength over time: for a heal, an ordinary hit and a critical one.
    const engine::Curve& SoftFlash() const { return _softFlash; }
    // A reference into the table: it is valid as long as the table is, and a caller that needs the
    // curve for longer has to copy it.
    const engine::Curve& FastFlash() const { return _fastFlash; }
    const engine::Curve& HeavyFlash() const { return _heavyFlash; }

    engine::Ref<library::PoolItem> BarrierFieldPrefab() const { return _barrierFieldPrefab; }
    engine::Ref<WaterReflectionFX> WaterReflectionPrefab() const { return _waterReflectionPrefab; }
    engine::Ref<ParticleSystemEmitter> CastAlly() const { return _castAlly; }
    engine::Ref<ParticleSystemEmitter> CastEnemy() const { return _castEnemy; }
    engine::Ref<HitFX> Fatigue() const { return _fatigue; }
    engine::Ref<HitFX> Block() const { return _block; }

    // A member of the class because it takes pointers to private fields. A field added below stays
    // unknown to the builder until it gets a line there.
    static void Describe(engine::TypeBuilder<BattleResources>& type);

private:
    // No field has an initialiser here. Until a value comes in through the pointers that Describe
    // hands over, a slot is as its default constructor leaves it.
    engine::Ref<Effect> _pausedEffect;
    engine::Ref<Effect> _passCharacterEffect;
    engine::Ref<Effect> _passHitEffect;
    engine::Ref<Effect> _koEffect;
    engine::Ref<Effect> _tornadoSlowEffect;
    engine::Ref<ControlEffect> _pushCharacterDepenetration;
    engine::Ref<EffectTag> _fatigueEffectTag;
    engine::Ref<EffectTag> _waterEffectTag;
    engine::Ref<UIHealthBarDynamic> _healthBarPlayerPrefab;
    engine::Ref<UIHealthBarDynamic> _healthBarAllyPrefab;
    engine::Ref<UIHealthBarDynamic> _healthBarEnemyPrefab;
    engine::Ref<UIHitPopup> _hitPopupPrefab;
    engine::Ref<UIHitPopup> _hitPopupCriticalHitPrefab;
    engine::Ref<UIHitPopup> _hitPopupRedPrefab;
    engine::Ref<UIHitPopup> _hitPopupGreenPrefab;
    engine::Ref<UIHitPopup> _hitPopupBluePrefab;
    engine::Ref<UIThreatMeter> _threatMeterPrefab;
    engine::Ref<ArrowCursor> _arrowAimCursor;
    engine::Ref<CircleCursor> _circleAimCursor;
    engine::Ref<ConeCursor> _coneAimCursor;
    engine::Ref<RectangleCursor> _rectangleAimCursor;
    engine::Ref<RingCursor> _ringAimCursor;
    engine::Ref<ArrowCursor> _arrowDangerCursor;
    engine::Ref<CircleCursor> _circleDangerCursor;
    engine::Ref<ConeCursor> _coneDangerCursor;
    engine::Ref<RectangleCursor> _rectangleDangerCursor;
    engine::Ref<RingCursor> _ringDangerCursor;
    // Held by value, so there is no empty reference to test for; an unset curve is a
    // default-constructed one.
    engine::Curve _softFlash;
    engine::Curve _fastFlash;
    engine::Curve _heavyFlash;
    engine::Ref<library::PoolItem> _barrierFieldPrefab;
    engine::Ref<WaterReflectionFX> _waterReflectionPrefab;
    engine::Ref<ParticleSystemEmitter> _castAlly;
    engine::Ref<ParticleSystemEmitter> _castEnemy;
    engine::Ref<HitFX> _fatigue;
    engine::Ref<HitFX> _block;
};

}  // namespace battle
