/*
 * Builds the five shipped cursor prefabs for tests and points each at one shared aim. The
 * constructor spawns the caster and hands it to the aim component, and every cursor created
 * afterwards asks that component for its source and aimed position. Cursors come back hidden, so a
 * test calls Display itself when it wants one to show.
 */
#pragma once

#include "battle/actions/battle_actor_target_provider.h"
#include "battle/ui/arrow_cursor.h"
#include "battle/ui/circle_cursor.h"
#include "battle/ui/cone_cursor.h"
#include "battle/ui/rectangle_cursor.h"
#include "battle/ui/ring_cursor.h"
#include "support/battle/battle_test.h"

namespace support {

/// Stands in for an action.
class TestAim final : public engine::Component, public battle::IBattleActorTargetProvider {
public:
    engine::Ref<battle::BattleActor> Caster;
    engine::Vector3 Target{0.0f, 0.0f, 4.0f};

    battle::BattleActor* Source() const override { return Caster.Get(); }
    engine::Vector3 AimedPosition() const override { return Target; }
};

/// A caster at the origin who aims the shipped cursors along +z. Every one of them reaches 4 units far.
class CursorTest : public BattleTest {
protected:
    static constexpr std::string_view Kinds[] = {"arrow", "circle", "cone", "rectangle", "ring"};

    // The aim member is declared further down but is already constructed when this body runs.
    CursorTest() { aim.Caster = SpawnActor(Player); }

    /// Set up and hidden, as an action leaves it.
    battle::AbilityCursor& AddAim(std::string_view kind) { return Add(kind, "aim", std::nullopt); }
    battle::AbilityCursor& AddDanger(std::string_view kind, float duration = 1.0f)
    {
        return Add(kind, "danger", duration);
    }

    TestAim& aim = Make<TestAim>("Action");

private:
    battle::AbilityCursor& Add(std::string_view kind, std::string_view role, std::optional<float> dangerDuration)
    {
        using namespace battle;
        const std::string path = fmt::format("Prefabs/Cursors/{}_{}.json", kind, role);
        AbilityCursor& cursor = engine::Instantiate(engine::Assets::Load<AbilityCursor>(path), &aim.GetTransform());
        // Each kind has its own size setters, so the concrete type decides which apply. A kind
        // without a branch here would keep its prefab's size and might not reach 4.
        if (auto* arrow = dynamic_cast<ArrowCursor*>(&cursor)) {
            arrow->SetLength(4);
            arrow->SetWidth(1);
        } else if (auto* circle = dynamic_cast<CircleCursor*>(&cursor)) {
            circle->SetRadius(4);
        } else if (auto* cone = dynamic_cast<ConeCursor*>(&cursor)) {
            cone->SetRadius(4);
            cone->SetAngle(70);
        } else if (auto* rectangle = dynamic_cast<RectangleCursor*>(&cursor)) {
            rectangle->SetLength(4);
            rectangle->SetWidth(2);
        } else if (auto* ring = dynamic_cast<RingCursor*>(&cursor)) {
            // The band is centred on the radius, so it spans 2 to 4 and leaves the caster's
            // surroundings uncovered.
            ring->SetRadius(3);
            ring->SetWidth(2);
            ring->SetAimMode(ActionAimMode::Self);
        }

        cursor.SetGameCharacterTargetProvider(&aim);
        // An empty duration marks an aim cursor, which keeps the display state of its prefab.
        if (dangerDuration) {
            cursor.SetDisplayState(AbilityCursorDisplayState::Danger);
            cursor.SetDangerDuration(*dangerDuration);
        }
        cursor.Hide();
        cursor.GetTransform().SetParent(host.UIParent.Get());
        return cursor;
    }
};

}  // namespace support
