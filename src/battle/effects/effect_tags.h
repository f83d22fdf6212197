#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class DataNode;
class DataReader;
}  // namespace engine

namespace battle {

class EffectTag;

/// A list of tags and their mask. In data: a list of tag assets, or {"_tags": [...]}.
class EffectTags {
public:
    EffectTags() = default;
    explicit EffectTags(std::vector<engine::Ref<EffectTag>> tags) : _tags(std::move(tags)) {}

    const std::vector<engine::Ref<EffectTag>>& Values() const { return _tags; }
    int Count() const { return static_cast<int>(_tags.size()); }
    /// Worked out once, so not to be asked before the tags have been loaded.
    std::uint32_t Mask() const;

    static void Describe(engine::TypeBuilder<EffectTags>& type);
    void Read(const engine::DataNode& node, engine::DataReader& reader);

protected:
    /// Reads either form into `self`, which is this object as a `type`.
    void ReadAs(const engine::TypeInfo& type, void* self, const engine::DataNode& node, engine::DataReader& reader);

private:
    std::vector<engine::Ref<EffectTag>> _tags;
    mutable std::optional<std::uint32_t> _mask;
};

/// A filter on tag masks. In data: a list of tags that must all be there, or {"_tags": [...], "_mode": "Any"}.
class MatchingEffectTags : public EffectTags {
public:
    enum class ModeType { All = 0, Any = 1 };

    MatchingEffectTags() = default;
    explicit MatchingEffectTags(std::vector<engine::Ref<EffectTag>> tags, ModeType mode = ModeType::All)
        : EffectTags(std::move(tags)), _mode(mode)
    {
    }

    /// Ask a filter of required tags with `valueIfEmpty` true, and one of forbidden tags with false.
    bool Match(std::uint32_t mask, bool valueIfEmpty) const;

    static void Describe(engine::TypeBuilder<MatchingEffectTags>& type);
    void Read(const engine::DataNode& node, engine::DataReader& reader);

private:
    ModeType _mode = ModeType::All;
};

ENUM_NAMES(MatchingEffectTags::ModeType, All, Any)

}  // namespace battle
