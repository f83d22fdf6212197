#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataNode;
class DataReader;
class Texture;

/// The name of a shader property as a number that holds for the whole process. Make it once and keep it:
///
///     const PropertyId TintId("_Tint");
class PropertyId {
public:
    explicit PropertyId(std::string_view name);

    const std::string& Name() const;

    friend bool operator==(PropertyId, PropertyId) = default;

private:
    int _index;
};

/// Values for a shader's uniforms. A draw takes each from the renderer's block, else from the material, else from the
/// global block, else from the shader's defaults.
///
/// In data: a map from names to a number, a list of numbers, a "#colour" or the path of a texture.
///
/// A block that holds anything keeps room for a few entries, also as a copy, so that a renderer given a block with one
/// more entry than before takes it without allocating.
class PropertyBlock {
public:
    struct Entry {
        PropertyId Id;
        Vector4 Value;
        Ref<Texture> Map;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    PropertyBlock() = default;
    PropertyBlock(const PropertyBlock& other) { *this = other; }
    PropertyBlock(PropertyBlock&&) noexcept = default;
    PropertyBlock& operator=(const PropertyBlock& other);
    PropertyBlock& operator=(PropertyBlock&&) noexcept = default;
    ~PropertyBlock() = default;

    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0.0f, 0.0f, 0.0f}); }
    void SetColor(PropertyId id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetVector(PropertyId id, Vector4 value);
    /// No texture is drawn as white.
    void SetTexture(PropertyId id, Texture* texture);
    void Clear() { _entries.clear(); }

    // What is not set reads as zeros, or as no texture.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    Texture* GetTexture(PropertyId id) const;

    const Entry* Find(PropertyId id) const;
    const std::vector<Entry>& Entries() const { return _entries; }
    bool IsEmpty() const { return _entries.empty(); }

    void Read(const DataNode& node, DataReader& reader);

    friend bool operator==(const PropertyBlock&, const PropertyBlock&) = default;

private:
    static constexpr std::size_t Room = 4;

    Entry& FindOrAdd(PropertyId id);

    std::vector<Entry> _entries;
};

}  // namespace engine
