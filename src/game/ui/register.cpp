/*
 * Enters the HUD's component classes in the engine's type registry through a single function,
 * which only names the classes and says nothing of their fields or methods.
 */
#include "engine/data/type_registry.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_ad_button.h"
#include "game/ui/ui_app_rating_request_popup.h"
#include "game/ui/ui_energy.h"
#include "game/ui/ui_game_debug.h"
#include "game/ui/ui_interactable_target.h"
#include "game/ui/ui_item.h"
#include "game/ui/ui_items.h"
#include "game/ui/ui_level.h"
#include "game/ui/ui_level_end.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_info.h"
#include "game/ui/ui_level_start.h"
#include "game/ui/ui_levels.h"
#include "game/ui/ui_menu.h"
#include "game/ui/ui_move_cursor.h"
#include "game/ui/ui_player_input.h"
#include "game/ui/ui_qte_bar.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_text_popup.h"
#include "game/ui/ui_tutorial_interactive.h"
#include "game/ui/ui_tutorial_interactive_step.h"
#include "game/ui/ui_tutorial_popup.h"
#include "game/ui/ui_tutorial_tap_here.h"
#include "game/ui/ui_upgrade.h"
#include "game/ui/ui_upgrade_item.h"
#include "game/ui/ui_worldspace_popup.h"

namespace game {

// The registry comes from the caller and nothing is kept here, so the moment of registration is
// the caller's choice. A component added to this list needs its header among the includes above,
// and each class stands in exactly one of the calls below, which together name the same classes as
// those headers.
void RegisterUI(engine::TypeRegistry& types)
{
    types.Add<GameUI, UIMenu, UISettings, UIAppRatingRequestPopup, UITextPopup>();
    types.Add<UIEnergy, UIItem, UIItems, UILevel, UILevelInfo, UILevels>();
    types.Add<UILevelEnd, UILevelFailed, UILevelStart, UIUpgrade, UIUpgradeItem>();
    types.Add<UITutorialInteractive, UITutorialInteractiveStep, UITutorialPopup, UITutorialTapHere>();
    types.Add<UIAdButton, UIGameDebug, UIWorldspacePopup>();
    types.Add<UIPlayerInput, UIMoveCursor, UIQTEBar, UIInteractableTarget>();
}

}  // namespace game
