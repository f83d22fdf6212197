/*
 * Draws a frame plan with OpenGL into targets of its own and copies the result to the window in a
 * separate step. Cameras without a target texture build up one shared screen picture in plan
 * order, while the others draw into an offscreen pair and have the result copied into their
 * texture. Both ways share one sequence: shadow map, clear, scene, depth copy, anti-aliasing,
 * effects. A full-screen pass swaps the two pictures of a pair, so the front one holds the latest
 * result, and that is what the overlay is drawn on and what reading and presenting use.
 */
#include "engine/rendering/gl/gl_backend.h"

#include "engine/data/assets.h"
#include "engine/rendering/gl/gl_painter.h"
#include "engine/rendering/gl/gl_target.h"
#include "engine/rendering/texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <utility>

namespace engine {
namespace {

/// A picture, and a second one that full-screen passes swap it with.
struct PicturePair {
    GlTarget Front{GlTarget::Kind::Picture};
    GlTarget Back{GlTarget::Kind::Picture};
};

class GlBackend final : public GraphicsBackend {
public:
    bool IsAvailable() const override { return true; }
    void Adapt(QualitySettings& quality) const override;
    void Prepare(const Texture& texture) override { _painter.Resources().Bind(texture); }
    DrawStatistics Draw(const FramePlan& plan) override;
    void Finish() override { glFinish(); }
    Bitmap ReadPicture() override;
    void Present(Rect area) override;

private:
    PassSettings DrawShadows(const CameraPass& pass);
    void DrawCamera(const CameraPass& pass, PicturePair& pictures, Vector2Int size, bool isFirst);
    void DrawIntoTexture(const CameraPass& pass);
    void ApplyEffect(const Material& material, PicturePair& pictures);

    GlPainter _painter;
    Material _edgeFilter{Assets::Load<Shader>("shaders/edge_filter.glsl")};
    // Outlives Draw, because ReadPicture and Present take the finished frame from it. The
    // offscreen pair is separate so that a camera with a texture target, planned between two
    // screen cameras, leaves the screen's picture alone.
    PicturePair _screen;
    PicturePair _offscreen;
    GlTarget _multisampled{GlTarget::Kind::Multisampled};
    GlTarget _cameraDepth{GlTarget::Kind::Depth};
    GlTarget _shadowMap{GlTarget::Kind::Shadow};
    // Sums the shadow passes of all cameras in a frame; Draw hands it over and sets it back to 0.
    int _shadowDrawCalls = 0;
};

void GlBackend::Adapt(QualitySettings& quality) const
{
    const std::string_view device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // These are Mesa's software rasterizers, where each sample and shadow texel costs processor
    // time, so multisampling gives way to a filter.
    if (device.starts_with("llvmpipe") || device.starts_with("softpipe")) {
        quality.ShadowMapSize = 1536;
        quality.Edges = AntiAliasing::EdgeFilter;
    }
}

DrawStatistics GlBackend::Draw(const FramePlan& plan)
{
    _painter.Resources().ReleaseUnused();
    bool isBlank = true;
    for (const CameraPass& pass : plan.Cameras) {
        // The flag changes with the first camera that draws to the screen, so cameras with a
        // texture target before it do not take its place as first.
        if (pass.Target)
            DrawIntoTexture(pass);
        else
            DrawCamera(pass, _screen, plan.Size, std::exchange(isBlank, false));
    }

    // The last camera may have left another target bound. Without any screen camera the clear is
    // needed too, or the overlay would land on the previous frame.
    _screen.Front.Bind(plan.Size);
    if (isBlank)
        _painter.Clear(Colors::Black);
    // Has to be read before TakeStatistics, which sets the counts back to 0. With 40 calls before
    // the overlay and 46 after it, the overlay made 6.
    const int callsBefore = _painter.DrawCalls();
    _painter.Paint(plan.Overlay, {.HasDepth = false});

    DrawStatistics statistics = _painter.TakeStatistics();
    statistics.OverlayDrawCalls = statistics.DrawCalls - callsBefore;
    statistics.ShadowDrawCalls = std::exchange(_shadowDrawCalls, 0);
    return statistics;
}

Bitmap GlBackend::ReadPicture()
{
    Bitmap picture(_screen.Front.Size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _screen.Front.Framebuffer());
    glReadPixels(0, 0, picture.Width(), picture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
    // Clearing and blending leave varying alpha in the target, so the copy is made opaque.
    for (Pixel& pixel : picture.Pixels())
        pixel.a = 255;
    return picture;
}

void GlBackend::Present(Rect area)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Blackens what the area does not cover, and also switches off the scissor test, which would
    // cut the blit.
    _painter.Clear(Colors::Black);
    // Framebuffer 0 is the window itself, so there is no picture to copy yet.
    if (_screen.Front.Framebuffer() == 0)
        return;
    const Vector2Int size = _screen.Front.Size();
    // Both corners are rounded instead of corner and size: 10.4 to 110.7 becomes 10 to 111.
    const Vector2Int min(glm::round(area.Min));
    const Vector2Int max(glm::round(area.Max()));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _screen.Front.Framebuffer());
    glBlitFramebuffer(0, 0, size.x, size.y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

// Draws the casters from the light's view and returns the settings for the camera's own draws.
// Without shadows the map's name stays 0, which makes the painter choose programs without them.
PassSettings GlBackend::DrawShadows(const CameraPass& pass)
{
    PassSettings settings{.Sun = pass.Sun, .HasFog = true};
    if (pass.Sun.ShadowStrength <= 0.0f)
        return settings;

    const int callsBefore = _painter.DrawCalls();
    _shadowMap.Bind(Vector2Int(Graphics::Quality().ShadowMapSize));
    _painter.Clear({});
    // Pushes the stored depths away from the light, so that lit surfaces do not shade themselves
    // through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 4.0f);
    _painter.Paint(pass.Casters, {});
    glDisable(GL_POLYGON_OFFSET_FILL);
    _shadowDrawCalls += _painter.DrawCalls() - callsBefore;

    // Takes clip space to texture space by halving and then adding 0.5: -1 becomes 0, and 1
    // becomes 1.
    const Matrix4 clipToTexture = glm::scale(glm::translate(Matrix4(1.0f), Vector3(0.5f)), Vector3(0.5f));
    settings.WorldToShadow = clipToTexture * pass.Casters.GetView().WorldToClip;
    settings.ShadowMap = _shadowMap.TextureName();
    return settings;
}

void GlBackend::DrawCamera(const CameraPass& pass, PicturePair& pictures, Vector2Int size, bool isFirst)
{
    // Only a camera that starts the screen's picture afresh is anti-aliased: the others draw over its result.
    const bool startsPicture = isFirst || pass.Background;
    if (!startsPicture && pass.Draws.ItemCount() == 0 && pass.Effects.empty())
        return;
    // Comes before the target is bound, because it binds the shadow map as its own target.
    const PassSettings settings = DrawShadows(pass);
    const AntiAliasing edges = startsPicture && !pass.Target ? Graphics::Quality().Edges : AntiAliasing::Off;

    GlTarget& target = edges == AntiAliasing::Multisampling ? _multisampled : pictures.Front;
    target.Bind(size);
    // Without a colour, depth and stencil are still cleared, so this camera's draws go over the
    // earlier picture whatever its depth was.
    _painter.Clear(startsPicture ? std::optional(pass.Background.value_or(Colors::Black)) : std::nullopt);
    _painter.Paint(pass.Draws, settings);
    // The copy is taken after the scene and before the effects, so the effects can read this
    // camera's depth.
    if (pass.PublishesDepth) {
        target.CopyTo(_cameraDepth, GL_DEPTH_BUFFER_BIT);
        _painter.SetCameraDepth(_cameraDepth.TextureName());
    }
    if (edges == AntiAliasing::Multisampling)
        target.CopyTo(pictures.Front, GL_COLOR_BUFFER_BIT);
    else if (edges == AntiAliasing::EdgeFilter)
        ApplyEffect(_edgeFilter, pictures);
    for (const Material* effect : pass.Effects)
        ApplyEffect(*effect, pictures);
}

void GlBackend::DrawIntoTexture(const CameraPass& pass)
{
    const Vector2Int size = pass.Target->Size();
    DrawCamera(pass, _offscreen, size, true);
    _offscreen.Front.Bind(size);
    // The copy reads the bound framebuffer and writes into the bound texture, so both binds are
    // needed. It allocates nothing: the texture must already have storage of this size.
    _painter.Resources().Bind(*pass.Target);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size.x, size.y);
}

// Reads one picture while writing the other, since a texture must not be sampled while it is the
// target. The swap lets the next effect read this one's result.
void GlBackend::ApplyEffect(const Material& material, PicturePair& pictures)
{
    pictures.Back.Bind(pictures.Front.Size());
    _painter.PaintFullScreen(material, pictures.Front.TextureName(), pictures.Front.Size());
    std::swap(pictures.Front, pictures.Back);
}

}  // namespace

std::unique_ptr<GraphicsBackend> MakeGlBackend()
{
    return std::make_unique<GlBackend>();
}

}  // namespace engine
