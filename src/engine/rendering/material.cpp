/*
 * Lays a material's own values, keywords and state changes over those of its shader. Value lookups
 * other than textures fall back to the shader's defaults, and State fills each unset option from
 * the shader. Keywords are kept as strings and mirrored in a bit mask, which has to be rebuilt
 * whenever the keywords or the shader change. Setting or loading textures switches their "HAS"
 * keywords.
 */
#include "engine/rendering/material.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/render_scene.h"
#include "engine/rendering/texture.h"

#include <algorithm>

namespace engine {
namespace {

const PropertyId ColorId("_Color");
const PropertyId MainTextureId("_MainTex");
const PropertyId TilingId("_MainTexTiling");

Vector4 TilingOf(const Material& material)
{
    // Without a value here or in the shader, the scale is 1 and the offset 0.
    return material.HasProperty(TilingId) ? material.GetVector(TilingId) : Vector4(1.0f, 1.0f, 0.0f, 0.0f);
}

}  // namespace

// Leaves the shader empty, so one must be set or loaded before State or a fallback to defaults is
// used.
Material::Material() = default;

Material::Material(Shader& shader) : _shader(shader)
{
    SetName(shader.Name());
}

// The asset base starts afresh and only the name is carried over. The bits can be copied because
// shader and keywords are the same.
Material::Material(const Material& other)
    : Asset(), _shader(other._shader), _properties(other._properties), _keywords(other._keywords), _queue(other._queue),
      _blend(other._blend), _depthTest(other._depthTest), _depthWrite(other._depthWrite), _twoSided(other._twoSided),
      _keywordBits(other._keywordBits)
{
    SetName(other.Name());
}

void Material::SetShader(Shader& shader)
{
    _shader = shader;
    // Bits follow the order of the shader's keyword list, so the same keywords may need other bits
    // now.
    RefreshKeywordBits();
}

bool Material::HasProperty(PropertyId id) const
{
    return Holder(id).Find(id) != nullptr;
}

void Material::SetTexture(PropertyId id, Texture* texture)
{
    _properties.SetTexture(id, texture);
    SetKeyword("HAS" + id.Name(), texture != nullptr);
}

void Material::SetProperties(const PropertyBlock& properties)
{
    // The old values are kept so that their textures are visited too. If only the old block had a
    // "_MainTex", GetTexture now finds none and "HAS_MainTex" is switched off.
    const PropertyBlock previous = std::exchange(_properties, properties);
    for (const PropertyBlock* block : {&previous, &properties}) {
        for (const PropertyBlock::Entry& entry : block->Entries()) {
            if (entry.Map)
                SetKeyword("HAS" + entry.Id.Name(), GetTexture(entry.Id) != nullptr);
        }
    }
}

Color Material::MainColor() const
{
    return GetColor(ColorId);
}

void Material::SetMainColor(Color color)
{
    SetColor(ColorId, color);
}

Texture* Material::MainTexture() const
{
    return GetTexture(MainTextureId);
}

void Material::SetMainTexture(Texture* texture)
{
    SetTexture(MainTextureId, texture);
}

Vector2 Material::MainTextureScale() const
{
    return Vector2(TilingOf(*this));
}

void Material::SetMainTextureScale(Vector2 scale)
{
    // Scale and offset share one vector, so each setter writes the other half back. With an offset
    // of (0.5, 0), a scale of (2, 2) stores (2, 2, 0.5, 0).
    SetVector(TilingId, {scale, MainTextureOffset()});
}

Vector2 Material::MainTextureOffset() const
{
    const Vector4 tiling = TilingOf(*this);
    return {tiling.z, tiling.w};
}

void Material::SetMainTextureOffset(Vector2 offset)
{
    SetVector(TilingId, {MainTextureScale(), offset});
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

void Material::SetKeyword(std::string_view keyword, bool enabled)
{
    // Also keeps a keyword from entering the list twice.
    if (enabled == IsKeywordEnabled(keyword))
        return;
    if (enabled)
        _keywords.emplace_back(keyword);
    else
        std::erase(_keywords, keyword);
    RefreshKeywordBits();
}

RenderState Material::State() const
{
    RenderState state = _shader->State();
    state.Queue = _queue.value_or(state.Queue);
    state.Blend = _blend.value_or(state.Blend);
    state.DepthTest = _depthTest.value_or(state.DepthTest);
    state.DepthWrite = _depthWrite.value_or(state.DepthWrite);
    state.TwoSided = _twoSided.value_or(state.TwoSided);
    return state;
}

bool Material::DrawsLike(const Material& other) const
{
    // Compares bits and not names, so keywords that the shader does not know make no difference.
    return _shader == other._shader && _keywordBits == other._keywordBits && State() == other.State() &&
           _properties == other._properties;
}

void Material::OnLoad()
{
    // Loaded values have not passed through SetTexture, so their keywords are switched on here.
    for (const PropertyBlock::Entry& entry : _properties.Entries()) {
        if (entry.Map)
            SetKeyword("HAS" + entry.Id.Name(), true);
    }
    // SetKeyword refreshes only on a change, which leaves out keywords that were loaded directly.
    RefreshKeywordBits();
    PerEngine<RenderScene>().LoadedMaterials.emplace_back(*this);
}

void Material::Describe(TypeBuilder<Material>& type)
{
    // Required because the methods dereference the shader unchecked. The keyword bits are not
    // described, since OnLoad derives them.
    type.Field("_shader", &Material::_shader).Required();
    type.Field("_properties", &Material::_properties);
    type.Field("_keywords", &Material::_keywords);
    type.Field("_queue", &Material::_queue);
    type.Field("_blend", &Material::_blend);
    type.Field("_depthTest", &Material::_depthTest);
    type.Field("_depthWrite", &Material::_depthWrite);
    type.Field("_twoSided", &Material::_twoSided);
}

const PropertyBlock& Material::Holder(PropertyId id) const
{
    return _properties.Find(id) ? _properties : _shader->Defaults();
}

void Material::RefreshKeywordBits()
{
    _keywordBits = 0;
    const std::vector<std::string>& known = _shader->Keywords();
    // Bit i stands for the shader's keyword i: with the first and third of three enabled, the mask
    // is 1 + 4 = 5. The mask has room for 32 keywords, and a larger shift would be undefined.
    for (std::size_t i = 0; i < known.size(); ++i)
        _keywordBits |= IsKeywordEnabled(known[i]) ? 1u << i : 0u;
}

}  // namespace engine
