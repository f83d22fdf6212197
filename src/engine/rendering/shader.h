#pragma once

#include "engine/core/enum_names.h"
#include "engine/data/asset.h"
#include "engine/rendering/property_block.h"

#include <memory>

namespace engine {

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply };
ENUM_NAMES(BlendMode, Opaque, Alpha, Premultiplied, Additive, Multiply)

/// What a draw does with the stencil buffer; the value is its property "_Stencil".
enum class StencilMode { Off, Write, Equal };
ENUM_NAMES(StencilMode, Off, Write, Equal)

/// Lower queues are drawn first. Above LastOpaque, draws go by sorting layer, sorting order, then far to near.
namespace RenderQueue {
inline constexpr int Opaque = 2000;
inline constexpr int LastOpaque = 2500;
inline constexpr int Transparent = 3000;
}  // namespace RenderQueue

struct RenderState {
    int Queue = RenderQueue::Opaque;
    BlendMode Blend = BlendMode::Opaque;
    StencilMode Stencil = StencilMode::Off;
    bool DepthTest = true;
    bool DepthWrite = true;
    bool ColorWrite = true;
    bool TwoSided = false;

    friend bool operator==(const RenderState&, const RenderState&) = default;
};

/// A .glsl file: both stages in GLSL ES 3.00, under `#ifdef VERTEX` and `#ifdef FRAGMENT`, and pragmas that give its
/// name, state, keywords and defaults. docs/engine/rendering.md has the format.
class Shader final : public Asset {
public:
    static constexpr int MaxKeywords = 16;

    static std::unique_ptr<Asset> Import(std::string_view path, std::string_view bytes);

    void OnLoad() override;

    /// With its includes filled in.
    const std::string& Source() const { return _source; }
    const RenderState& State() const { return _state; }
    const PropertyBlock& Defaults() const { return _defaults; }
    /// Each set of these that a material enables is compiled as a program of its own.
    const std::vector<std::string>& Keywords() const { return _keywords; }
    /// It lights what it draws, and so has forms for shadows and for skinned meshes that are worth warming up.
    bool IsLit() const { return _isLit; }

private:
    void Append(std::string_view text, int depth);
    void AppendIncluded(std::string_view path, int depth);
    bool ReadPragma(std::string_view line);

    std::string _source;
    std::string _declaredName;
    RenderState _state;
    PropertyBlock _defaults;
    std::vector<std::string> _keywords;
    bool _isLit = false;
};

}  // namespace engine
