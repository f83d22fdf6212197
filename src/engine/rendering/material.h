#pragma once

#include "engine/rendering/shader.h"

#include <optional>

namespace engine {

/// A shader with values for its properties, enabled keywords, and changes to its state.
///
/// Loaded ones are shared. In code, `Assets::Create<Material>(shader)` makes one and `Assets::Create<Material>(other)`
/// a copy; a material may also be a member of its only user.
class Material final : public Asset {
public:
    Material();
    explicit Material(Shader& shader);
    explicit Material(const Material& other);

    Shader& GetShader() const { return *_shader; }
    /// Keeps the values and the keywords.
    void SetShader(Shader& shader);

    /// It is set here, or the shader has a default for it.
    bool HasProperty(PropertyId id) const;
    float GetFloat(PropertyId id) const { return Holder(id).GetFloat(id); }
    Color GetColor(PropertyId id) const { return Holder(id).GetColor(id); }
    Vector4 GetVector(PropertyId id) const { return Holder(id).GetVector(id); }
    Texture* GetTexture(PropertyId id) const { return _properties.GetTexture(id); }
    void SetFloat(PropertyId id, float value) { _properties.SetFloat(id, value); }
    void SetColor(PropertyId id, Color value) { _properties.SetColor(id, value); }
    void SetVector(PropertyId id, Vector4 value) { _properties.SetVector(id, value); }
    /// A texture "_Name" also switches the keyword "HAS_Name", so that a shader need not sample what is not there.
    void SetTexture(PropertyId id, Texture* texture);
    const PropertyBlock& Properties() const { return _properties; }
    /// Replaces all values.
    void SetProperties(const PropertyBlock& properties);

    // "_Color", "_MainTex", and "_MainTexTiling" (scale in x and y, offset in z and w).
    Color MainColor() const;
    void SetMainColor(Color color);
    Texture* MainTexture() const;
    void SetMainTexture(Texture* texture);
    Vector2 MainTextureScale() const;
    void SetMainTextureScale(Vector2 scale);
    Vector2 MainTextureOffset() const;
    void SetMainTextureOffset(Vector2 offset);

    bool IsKeywordEnabled(std::string_view keyword) const;
    void SetKeyword(std::string_view keyword, bool enabled);
    /// One bit for each of the shader's keywords.
    unsigned KeywordBits() const { return _keywordBits; }

    /// The shader's state with this material's changes.
    RenderState State() const;
    /// Gives the same picture: the shader, keywords, state and values are equal. Copies of one material, such as each
    /// character keeps for its own effects, thus still share draw calls until they change.
    bool DrawsLike(const Material& other) const;
    void SetRenderQueue(int queue) { _queue = queue; }
    void SetBlend(BlendMode blend) { _blend = blend; }
    void SetDepthTest(bool depthTest) { _depthTest = depthTest; }

    void OnLoad() override;

    static void Describe(TypeBuilder<Material>& type);

private:
    const PropertyBlock& Holder(PropertyId id) const;
    void RefreshKeywordBits();

    Ref<Shader> _shader;
    PropertyBlock _properties;
    std::vector<std::string> _keywords;
    std::optional<int> _queue;
    std::optional<BlendMode> _blend;
    std::optional<bool> _depthTest;
    std::optional<bool> _depthWrite;
    std::optional<bool> _twoSided;
    unsigned _keywordBits = 0;
};

}  // namespace engine
