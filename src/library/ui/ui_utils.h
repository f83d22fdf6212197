#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <ranges>

namespace library::UIUtils {

inline constexpr int BlockerSortingOrder = 30000;

/// Marks a copy that RefreshList made, and carries the model's references over to the copy's own parts.
class UIUtilsItem final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> Objects;

    static void Describe(engine::TypeBuilder<UIUtilsItem>& type);
};

/// An active, invisible object that takes every hit on the root canvas above `target`. The caller switches it.
engine::SceneObject& CreateBlocker(const engine::Component& target);

namespace detail {
using Fill = std::function<void(const UIUtilsItem& copy, int index)>;

void RefreshList(engine::Transform& model, int count, const Fill& fill, bool destroyInstancesOnly,
                 std::vector<engine::Ref<engine::Object>> references);
}  // namespace detail

template <class Data, class First, class Second>
using Refresher = std::function<void(First* first, Second* second, const Data& item, int index)>;

/// Hides `model`, destroys its siblings (or only earlier copies), and shows one fresh copy of it for each item.
///
/// `refresher` fills each copy before it is shown, and gets that copy's counterparts of `first` and `second`.
template <class List, class First, class Second>
void RefreshList(engine::Transform& model, const List& dataList, First* first, Second* second,
                 const std::type_identity_t<Refresher<std::ranges::range_value_t<List>, First, Second>>& refresher = {},
                 bool destroyInstancesOnly = false)
{
    // The refresher may change the caller's list.
    const std::vector<std::ranges::range_value_t<List>> items(std::begin(dataList), std::end(dataList));
    const auto fill = [&](const UIUtilsItem& copy, int index) {
        if (refresher) {
            refresher(dynamic_cast<First*>(copy.Objects[0].Get()), dynamic_cast<Second*>(copy.Objects[1].Get()),
                      items[static_cast<std::size_t>(index)], index);
        }
    };
    detail::RefreshList(model, static_cast<int>(items.size()), fill, destroyInstancesOnly, {first, second});
}

}  // namespace library::UIUtils
