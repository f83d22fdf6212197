#pragma once

#include "engine/data/asset.h"
#include "engine/rendering/bitmap.h"

namespace engine {

struct TextureSettings {
    /// One byte a pixel, which shaders read as red, instead of four.
    bool SingleChannel = false;
    /// How many halved copies are kept for drawing it small.
    int MipLevels = 0;
    bool Repeats = false;
};

/// Pixels that shaders sample, smoothly filtered, with (0, 0) at the bottom left.
///
/// One made in code (`Assets::Create<Texture>(size, settings)`) starts as zeros and may be written at any time; the
/// changed rows reach the graphics device with the next draw that uses it.
class Texture : public Asset {
public:
    static constexpr int MaxSize = 4096;

    explicit Texture(Vector2Int size, TextureSettings settings = {});

    static Texture& White();

    Vector2Int Size() const { return _size; }
    const TextureSettings& Settings() const { return _settings; }
    int BytesPerPixel() const { return _settings.SingleChannel ? 1 : 4; }

    /// Replaces a rectangle with tightly packed rows, the bottom one first.
    void Write(Vector2Int corner, Vector2Int size, std::span<const std::uint8_t> bytes);
    void Write(Vector2Int corner, const Bitmap& bitmap);
    std::span<const std::uint8_t> Bytes() const;

    struct Rows {
        int First = 0;
        int End = 0;
    };

    /// For the back end: the rows written since it last asked.
    Rows TakeChangedRows() const;

protected:
    Texture() = default;

    void SetSize(Vector2Int size);
    /// What the texture holds at first. It is asked for on first use, so a run that draws nothing never pays for it.
    virtual std::vector<std::uint8_t> MakeBytes() const;

private:
    Vector2Int _size;
    TextureSettings _settings;
    mutable std::vector<std::uint8_t> _bytes;
    mutable Rows _changedRows;
};

/// A texture that a camera draws into. In data: {"type": "RenderTexture", "_resolution": [256, 256]}.
class RenderTexture final : public Texture {
public:
    RenderTexture() { SetSize(_resolution); }

    void OnLoad() override { SetSize(_resolution); }

    static void Describe(TypeBuilder<RenderTexture>& type);

private:
    Vector2Int _resolution{256, 256};
};

}  // namespace engine
