#pragma once

#include "engine/scene/component.h"
#include <functional>
#include <optional>
#include <typeinfo>

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace library {

/// A hidden panel of developer commands, which a touch of four fingers opens and closes.
///
/// A subclass lists its commands, and each gets a copy of the model button. Outside a debug build the panel destroys
/// its object at creation.
class UIDebugPanel : public engine::Component {
public:
    struct DebugAttribute {
        std::optional<std::string> Name = {};  ///< The label; by default the command's name in title words.
        int Order = 0;                         ///< Ascending; equal ones stand as they are listed.
        std::string Validate = {};             ///< The name of the validator that says whether it can be pressed.
    };

    /// What a panel offers. An entry that cannot be used is reported with a warning when the buttons are made.
    class MethodTable {
    public:
        /// Any parameters of `call` need default values.
        template <class Call>
        void AddCommand(std::string name, Call call, DebugAttribute attribute)
        {
            Command& command = _commands.emplace_back(Command{std::move(name), std::move(attribute), {}});
            if constexpr (std::is_invocable_v<Call>)
                command.Run = std::move(call);
        }

        template <class Call>
        void AddCommand(std::string name, Call call)
        {
            AddCommand(std::move(name), std::move(call), DebugAttribute());
        }

        /// `call` returns bool.
        template <class Call>
        void AddValidator(std::string name, Call call)
        {
            using Result = std::invoke_result_t<Call>;
            Validator& validator = _validators.emplace_back(Validator{std::move(name), &typeid(Result), {}});
            if constexpr (std::is_same_v<Result, bool>)
                validator.Ask = std::move(call);
        }

    private:
        friend class UIDebugPanel;

        struct Command {
            std::string Name;
            DebugAttribute Attribute;
            std::function<void()> Run;
        };

        struct Validator {
            std::string Name;
            const std::type_info* ResultType;
            std::function<bool()> Ask;
        };

        /// Nothing when the command has no usable validator.
        std::optional<bool> Validate(const Command& command) const;

        std::vector<Command> _commands;
        std::vector<Validator> _validators;
    };

    /// Also makes the buttons anew, which the gesture does not.
    void Show();
    void Hide() { Display(false); }

    static void Describe(engine::TypeBuilder<UIDebugPanel>& type);

protected:
    UIDebugPanel() = default;

    int RequiredTouches() const { return _requiredTouches; }
    void SetRequiredTouches(int count) { _requiredTouches = count; }

    /// The calls may capture `this`.
    virtual void ListMethods(MethodTable& table) = 0;

    void OnCreate() override;
    void OnFrame() override;

private:
    void Display(bool active) const { _panel->SetActive(active); }
    bool IsTriggered();
    void Refresh();

    engine::Ref<engine::SceneObject> _panel;
    engine::Ref<engine::Button> _modelButton;  // with a label on or below it

    std::vector<engine::Ref<engine::SceneObject>> _buttons;
    int _requiredTouches = 4;
    bool _sameTriggeringGesture = false;
};

}  // namespace library
