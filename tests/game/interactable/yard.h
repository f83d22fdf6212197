/*
 * Writes a small scene and its assets as JSON, and gives tests handles to what stands in it. The
 * constructor only writes; BootYard loads the scene, and until it has run there is no "Yard"
 * object for Part to search. Hero, HeroPosition and CurrentName go through Part on each call, so
 * they read the live scene and keep no state here. YardPlayTest boots the yard in its own
 * constructor and then plays on it by touch.
 */
#pragma once

#include "engine/platform/screen.h"
#include "game/characters/game_character.h"
#include "game/input/player_input.h"
#include "game/ui/ui_level_start.h"
#include "support/finger.h"
#include "support/game/game_test.h"
#include "support/game/interactables.h"

namespace game {

/// A yard of the base-builder layer beside the shipped game, in a scene of its own: a ground, the player's character
/// at (40, 0, 0) facing +z, a second character just ahead of it, an NPC to the front left, a crate of three hits to the
/// front right, a spot beyond them both, a marker, and the shipped HUD with a joystick panel and a move cursor. The
/// camera looks at the yard from behind the character, without turning, so that up on the screen is +z.
///
/// The wave game's start screen, which would cover the joystick, is put away after the boot.
class YardTest : public support::GameTest {
protected:
    // Has to match the position of "Yard" in SceneData, where "Hero" gives no offset of its own.
    // Tests measure walking from here, so moving one without the other breaks their distances.
    static constexpr engine::Vector3 HeroStart{40.0f, 0.0f, 0.0f};

    YardTest() : GameTest(support::RegisterGameWithInteractables)
    {
        // Overrides two fields of the melee prefab and takes the rest from it. The "Swing" ability
        // in SceneData names this path as its projectile.
        WriteAsset("yard/swing.json", R"(
            // Strikes just in front of the one who swings.
            {"extends": "Prefabs/Shots/melee.json",
             "components": {"StationaryProjectile": {"_spawnPosition": "SourceFront", "_spawnDirection": "ParentDirection"}}})");
        WriteAsset("yard/look.json", R"(
            {"extends": "models/characters/minion.glb", "components": {
                "Animator": {"_controller": "animations/character.json"},
                "CharacterAnimation": {"_characterAnimationInfo": "animations/character_info.json"}},
             "children": {"Body": {"components": {"SkinnedMeshRenderer": {"_materials": ["materials/toon_character.json"]}}}}})");
        // A plain cube that "Surface", the crate's "Model" and the spot's "Mark" extend, each with
        // its own scale and colour.
        WriteAsset("yard/block.json", R"(
            {"components": {"MeshRenderer": {"_mesh": "models/cubes/cube.glb#Body", "_materials": ["materials/toon.json"]}}})");
        WriteAsset("scenes/yard.json", SceneData);
    }

    /// Loads the scene, and lets the yard settle and the HUD fade in.
    void BootYard()
    {
        engine::Scene::Load("scenes/yard.json");
        // These frames come before the first use of the HUD, so that the loaded scene has started
        // by then.
        Step(4);
        UI().GetUILevelStart().GetObject().SetActive(false);
        // Waits by the HUD's own constant, so the wait follows if the length of the fade is
        // changed.
        Run(GameUI::StartFadeDuration);
    }

    // Paths are relative to "Yard", so "Crate/Body" works but nothing under "HUD" can be reached.
    // A yard that is not loaded and a wrong path end in the same failure message.
    static engine::SceneObject& Part(std::string_view path)
    {
        engine::SceneObject* yard = engine::Scene::Find("Yard");
        engine::Transform* part = yard ? yard->GetTransform().Find(path) : nullptr;
        // The return below dereferences the part, so this relies on Fail not coming back.
        if (!part)
            engine::Fail("The yard has no {}", path);
        return part->GetObject();
    }
    // The component is asked of the object that the path names: an ActionRangeTarget is found with
    // "Crate/Body", not with "Crate".
    template <class T>
    static T& Part(std::string_view path)
    {
        return *engine::Ref(Part(path).GetComponent<T>());
    }

    static GameCharacter& Hero() { return Part<GameCharacter>("Hero"); }
    static PlayerInput& Input() { return Part<PlayerInput>("Hero"); }
    // A world position, unlike those under "Yard" in SceneData: the NPC's x of -2 there is 38
    // here.
    static engine::Vector3 HeroPosition() { return Hero().GetTransform().Position(); }
    static std::string CurrentName()
    {
        // Null while nothing is in reach, which becomes "none" so that tests can compare names
        // without a check of their own.
        const Interactable* current = Hero().CurrentInteractable();
        return current ? current->Name() : "none";
    }

    /// A point on the screen, from fractions of its width and height.
    static engine::Vector2 OnScreen(float x, float y)
    {
        return {x * static_cast<float>(engine::Screen::Width()), y * static_cast<float>(engine::Screen::Height())};
    }
    /// Where the joystick is pressed: low on the screen, clear of the HUD's widgets.
    static engine::Vector2 StickHome() { return OnScreen(0.5f, 0.15f); }
    /// A stick push from its home, in screen widths.
    static engine::Vector2 Push(float x, float y)
    {
        // Both axes are scaled by the width, so equal pushes cover equal distances whatever the
        // screen's shape. On a screen 360 wide, Push(0, 0.1) lies 36 pixels above the home, and
        // Push(0.016, 0) not quite 6 pixels beside it, which turns the character without walking
        // it.
        return StickHome() + engine::Vector2(x, y) * static_cast<float>(engine::Screen::Width());
    }

private:
    // The distances carry the tests. At x 0 and z 6.5 within the yard, the character is 2 from
    // both the NPC and the crate, inside their reach of 2.2, so turning decides between them. The
    // crate's "Body" begins at x 1.5, beyond the character's range of 1.3, so swings wait until it
    // walks closer. The spot, at z 11 with a radius of 1, stays out of reach from there. The
    // second character stands 0.35 to the right of the path, so it is pushed to the right.
    static constexpr std::string_view SceneData = R"({
      "children": {
        "[GAME]": {"extends": "Prefabs/[GAME].json"},
        "[TARGET-CAMERA]": {"extends": "Prefabs/[TARGET-CAMERA].json", "children": {
          "Pivot": {"position": [40, 0, 4], "rotation": [50, 0, 0], "children": {"Eye": {"position": [0, 0, -20]}}}
        }},
        "HUD": {"extends": "Prefabs/UI/hud.json", "children": {"Screen": {"children": {
          "Joystick": {"active": true,
            "components": {"RectTransform": {"_anchors": "Stretch"}, "UIImage": {"_color": "#00000000"},
                           "UIPlayerInput": {"_moveCursor": "./Stick"}},
            "children": {"Stick": {
              "components": {"RectTransform": {"_size": [400, 400]}, "CanvasGroup": {},
                             "UIImage": {"_sprite": "sprites/ui/energy_ring_back.svg"},
                             "UIMoveCursor": {"_joystickCursor": "./Knob"}},
              "children": {"Knob": {"components": {"RectTransform": {"_size": [110, 110]},
                                                   "UIImage": {"_sprite": "sprites/ui/button_round_blue.svg"}}}}
            }}
          }
        }}}},
        "Yard": {"position": [40, 0, 0], "children": {
          "Ground": {"layer": "Terrain.Ground",
            "components": {"BoxCollider": {"_center": [0, -0.5, 5], "_size": [16, 1, 24]}},
            "children": {"Surface": {"extends": "yard/block.json", "layer": "Terrain.Ground", "position": [0, -0.1, 5], "scale": [10.6, 0.1, 16],
              "components": {"MeshRenderer": {"_materials": [{"type": "Material", "extends": "materials/toon.json", "_properties": {"_Color": "#7fb069"}}]}}}}},

          "Hero": {"layer": "CharacterPhysic.Default",
            "components": {
              "CharacterController": {}, "CharacterControllerNavigator": {"_size": "Small"},
              "BattleActorStats": {"Team": "Ally", "Radius": 0.3, "MaxHPBase": 100, "AttackPowerBase": 10, "_actions": ["./Swing"]},
              "BattleActor": {},
              "GameCharacter": {"_actionRange": "./Range"},
              "PlayerInfo": {},
              "PushCharacter": {}
            },
            "children": {
              // Without a cooldown, so that it can start again as soon as it ends.
              "Swing": {"components": {"AbilityAction": {"_cooldownDurationMinMax": 0, "_recoveringDuration": 0.15,
                "_spawns": [{"_animationDuration": 0.35, "_projectileGroups": [{"Projectile": "yard/swing.json"}]}]}}},
              "Model": {"extends": ["models/characters/minion.glb", "Prefabs/Characters/look.json"]},
              "Range": {"active": false, "components": {"SphereCollider": {"_isTrigger": true, "_radius": 1.3}, "ActionRange": {}}}
            }},

          "Buddy": {"layer": "CharacterPhysic.Default", "position": [0.35, 0, 2.5], "rotation": [0, 180, 0],
            "components": {"CharacterController": {}, "CharacterControllerNavigator": {"_size": "Small"}},
            "children": {"Model": {"extends": "yard/look.json"}}},

          "Elder": {"layer": "ObstaclePhysic.High", "position": [-2, 0, 6.5], "rotation": [0, 90, 0],
            "components": {"CapsuleCollider": {"_center": [0, 0.8, 0], "_height": 1.6, "_radius": 0.35},
                           "NPCInteractable": {"_trigger": "./Reach"}},
            "children": {
              "Reach": {"components": {"SphereCollider": {"_isTrigger": true, "_radius": 2.2}}},
              "Model": {"extends": "yard/look.json"}
            }},

          "Crate": {"layer": "ObstaclePhysic.High", "position": [2, 0, 6.5],
            "components": {"BoxCollider": {"_center": [0, 0.4, 0], "_size": [0.8, 0.8, 0.8]},
                           "Crate": {"_trigger": "./Reach", "_actionRangeCollider": "./Body", "_actionRangeTarget": "./Body"}},
            "children": {
              "Reach": {"components": {"SphereCollider": {"_isTrigger": true, "_radius": 2.2}}},
              "Body": {"layer": "CharacterHitEffectTrigger", "position": [0, 0.4, 0],
                       "components": {"BoxCollider": {"_size": [1, 1, 1]}, "ActionRangeTarget": {}}},
              "Model": {"extends": "yard/block.json", "position": [0, 0.4, 0], "scale": 0.55,
                        "components": {"MeshRenderer": {"_materials": [{"type": "Material", "extends": "materials/toon.json", "_properties": {"_Color": "#a0673a"}}]}}}
            }},

          "Spot": {"position": [0, 0, 11],
            "components": {"SphereCollider": {"_isTrigger": true, "_radius": 1}, "Spot": {"_trigger": "."}},
            "children": {"Mark": {"extends": "yard/block.json", "scale": [1.2, 0.03, 1.2],
              "components": {"MeshRenderer": {"_materials": [{"type": "Material", "extends": "materials/toon.json", "_properties": {"_Color": "#f2c14e"}}]}}}}},

          "Marker": {"active": false, "position": [0, 3, 0], "rotation": [45, 0, 45], "scale": 0.18,
            "components": {
              "MeshRenderer": {"_mesh": "models/cubes/cube.glb#Body",
                               "_materials": [{"type": "Material", "extends": "materials/unlit.json", "_properties": {"_Color": "#ffffff"}}]},
              "UIInteractableTarget": {"_renderer": ".", "_attackColor": "#ff3b30"}
            }}
        }}
      }
    })";
};

}  // namespace game
