#pragma once

#include "engine/scene/component.h"

namespace library {

/// Lets clip events, which can only call methods on the animator's own object, raise events that data wires anywhere.
///
/// An index outside its list is logged and otherwise ignored.
class AnimationEventUtils final : public engine::Component {
public:
    template <class T>
    struct Entry {
        bool UseDifferentData = false;
        T Data{};
        engine::Event<T> Event;

        static void Describe(engine::TypeBuilder<Entry>& type);
    };

    void InvokeEventAt(int index);
    void InvokeIntEventAt(int index);
    void InvokeFloatEventAt(int index);
    void InvokeStringEventAt(int index);
    void InvokeObjectEventAt(int index);

    void InvokeAllEvents();
    void InvokeAllIntEvents();
    void InvokeAllFloatEvents();
    void InvokeAllStringEvents();
    void InvokeAllObjectEvents();

    static void Describe(engine::TypeBuilder<AnimationEventUtils>& type);

private:
    std::vector<engine::Event<>> _events;

    std::vector<Entry<int>> _intEvents;
    bool _useGlobalIntData = false;
    int _globalIntData = 0;

    std::vector<Entry<float>> _floatEvents;
    bool _useGlobalFloatData = false;
    float _globalFloatData = 0.0f;

    std::vector<Entry<std::string>> _stringEvents;
    bool _useGlobalStringData = false;
    std::string _globalStringData;

    std::vector<Entry<engine::Ref<engine::SceneObject>>> _objectEvents;
    bool _useGlobalObjectData = false;
    engine::Ref<engine::SceneObject> _globalObjectData;
};

}  // namespace library
