/*
 * Turns a subclass's commands into buttons, and opens or closes the panel by touch. Refresh does
 * the main work: it has ListMethods fill a new table, drops what cannot run, sorts the rest and
 * fills a button for each. It runs at creation, on Show and after each click, so the validators
 * are asked again once a command may have changed their answers.
 */
#include "library/debug/ui_debug_panel.h"

#include "engine/core/log.h"
#include "engine/data/type_builder.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "library/extenders/string_extender.h"
#include "library/ui/ui_utils.h"
#include <algorithm>

namespace library {

using namespace engine;

// Nothing and false differ: Refresh leaves the button's state alone for the first, and disables
// the button for the second.
std::optional<bool> UIDebugPanel::MethodTable::Validate(const Command& command) const
{
    const std::string& name = command.Attribute.Validate;
    if (name.empty())
        return {};

    const auto validator = std::ranges::find(_validators, name, &Validator::Name);
    if (validator == _validators.end()) {
        Log::Warning("Wrong validator function name \"{}\" for debug button \"{}\"", name, command.Name);
        return {};
    }
    // AddValidator leaves `Ask` empty unless the result is exactly bool, so a validator that
    // returns int ends here too.
    if (!validator->Ask) {
        Log::Warning("Wrong validator function return type \"{}\" for validator \"{}\", bool expected",
                     ShortTypeName(*validator->ResultType), name);
        return {};
    }
    return validator->Ask();
}

void UIDebugPanel::Describe(TypeBuilder<UIDebugPanel>& type)
{
    type.Field("_panel", &UIDebugPanel::_panel).Required();
    type.Field("_modelButton", &UIDebugPanel::_modelButton).Required();
    type.Method("Show", &UIDebugPanel::Show);
    type.Method("Hide", &UIDebugPanel::Hide);
}

void UIDebugPanel::Show()
{
    Refresh();
    Display(true);
}

void UIDebugPanel::OnCreate()
{
    if (Application::IsDebugBuild())
        Refresh();
    else
        Destroy(GetObject());
}

void UIDebugPanel::OnFrame()
{
    if (IsTriggered())
        Display(!_panel->IsActiveSelf());
}

// True only on the frame when the number of unfinished touches becomes the required one. The match
// is exact: with 4 required, counts of 3, 4, 4, 5, 4 trigger on the second frame and again on the
// last.
bool UIDebugPanel::IsTriggered()
{
    const bool isHeld = std::ranges::count(Input::Touches(), false, &Touch::IsOver) == _requiredTouches;
    const bool wasHeld = std::exchange(_sameTriggeringGesture, isHeld);
    return isHeld && !wasHeld;
}

void UIDebugPanel::Refresh()
{
    using Command = MethodTable::Command;

    MethodTable table;
    ListMethods(table);
    std::vector<Command> commands;
    for (const Command& command : table._commands) {
        if (command.Run)
            commands.push_back(command);
        else
            Log::Warning("Debug method \"{}\" has been skipped: Contains non-optional parameter(s)", command.Name);
    }
    // Orders 1, 0, 1 for A, B, C give B, A, C.
    std::ranges::stable_sort(commands, {}, [](const Command& command) { return command.Attribute.Order; });

    // The old buttons last until the frame's end, and would be drawn once beside the new ones.
    for (const Ref<SceneObject>& button : std::exchange(_buttons, {})) {
        if (button)
            button->SetActive(false);
    }

    const int firstPosition = _modelButton->GetTransform().SiblingIndex();
    const auto fill = [&](Button* button, Label* label, const Command& command, int index) {
        _buttons.emplace_back(button->GetObject());
        button->GetTransform().SetSiblingIndex(firstPosition + index);
        button->GetObject().SetName(command.Name + " Button");
        if (const std::optional<bool> isAllowed = table.Validate(command))
            button->SetInteractable(*isAllowed);
        // Without this, the new handler would join any that the button already has, and one click
        // would run them all.
        button->Clicked.Clear();
        // `run` is a copy, because the table and the sorted list are gone by the time of a click.
        button->Clicked.Add(*this, [this, run = command.Run] {
            run();
            Refresh();
        });
        if (label)
            label->SetText(command.Attribute.Name.value_or(ToTitle(command.Name)));
    };
    UIUtils::RefreshList(_modelButton->GetTransform(), commands, _modelButton.Get(),
                         _modelButton->GetComponentInChildren<Label>(Search::IncludeInactive), fill, true);
}

}  // namespace library
