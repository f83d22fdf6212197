/*
 * Turns draw lists and full-screen passes into OpenGL calls on the framebuffer that is bound. A
 * list is first batched and uploaded whole; then each batch picks a program, gets its uniforms,
 * textures, render state and geometry, and is drawn. OpenGL keeps its state from one call to the
 * next, so blending, stencil, clip, depth and culling are set anew for each draw, while uniforms,
 * which belong to a program, are sent again just when the pass or the value has changed. Draw
 * calls and triangles are counted along the way until the statistics are taken.
 */
#include "engine/rendering/gl/gl_painter.h"

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/processor_clock.h"
#include "engine/core/time.h"
#include "engine/rendering/mesh.h"
#include "engine/rendering/texture.h"

#include <algorithm>

namespace engine {
namespace {

using Kind = DrawList::Kind;

const PropertyId MainTextureId("_MainTex");
const PropertyId CameraDepthId("_CameraDepth");
const PropertyId StencilId("_Stencil");

template <class T>
void Stream(GLenum kind, GLuint buffer, std::span<const T> values)
{
    glBindBuffer(kind, buffer);
    // Replaces the buffer's whole storage, so the driver can supply fresh memory instead of
    // waiting for draws that still read the old contents.
    glBufferData(kind, std::ssize(std::as_bytes(values)), values.data(), GL_STREAM_DRAW);
}

void Switch(GLenum capability, bool isOn)
{
    isOn ? glEnable(capability) : glDisable(capability);
}

// The first block that has the property wins: the draw's own, then the material's, the globals and
// the shader's defaults. A draw without its own block has null there, which is skipped. The result
// points into the block and is null when none has the property.
const PropertyBlock::Entry* FindProperty(const DrawList::Item& item, PropertyId id)
{
    const std::array<const PropertyBlock*, 4> blocks{item.Properties, &item.Surface->Properties(), &Graphics::Globals(),
                                                     &item.Surface->GetShader().Defaults()};
    for (const PropertyBlock* block : blocks) {
        if (const PropertyBlock::Entry* entry = block ? block->Find(id) : nullptr)
            return entry;
    }
    return nullptr;
}

void SetValue(GlProgram::Property& property, Vector4 value)
{
    // A uniform keeps its value in its program between draws, so an equal value need not be sent.
    // The program must be the one in use, because glUniform writes to that one.
    if (std::exchange(property.Value, value) == value)
        return;
    switch (property.Type) {
    case GL_FLOAT: return glUniform1fv(property.Location, 1, &value.x);
    case GL_FLOAT_VEC2: return glUniform2fv(property.Location, 1, &value.x);
    case GL_FLOAT_VEC3: return glUniform3fv(property.Location, 1, &value.x);
    default: return glUniform4fv(property.Location, 1, &value.x);
    }
}

void SetBlend(BlendMode mode)
{
    const auto set = [](GLenum source, GLenum destination) {
        // Alpha is blended alike in all modes, as coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
        // (1 - 0.5) = 0.75.
        glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    };
    Switch(GL_BLEND, mode != BlendMode::Opaque);
    switch (mode) {
    case BlendMode::Opaque: return;
    case BlendMode::Alpha: return set(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Premultiplied: return set(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Additive: return set(GL_SRC_ALPHA, GL_ONE);
    case BlendMode::Multiply: return set(GL_DST_COLOR, GL_ZERO);
    }
}

// A writing draw passes the stencil test everywhere and stores its reference where the depth test
// passes as well. Other draws pass where the stored value equals their reference and change
// nothing. A missing property counts as reference 0.
void SetStencil(const DrawList::Item& item)
{
    Switch(GL_STENCIL_TEST, item.State.Stencil != StencilMode::Off);
    if (item.State.Stencil == StencilMode::Off)
        return;
    const PropertyBlock::Entry* value = FindProperty(item, StencilId);
    const bool writes = item.State.Stencil == StencilMode::Write;
    glStencilFunc(writes ? GL_ALWAYS : GL_EQUAL, value ? RoundToInt(value->Value.x) : 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, writes ? GL_REPLACE : GL_KEEP);
}

void SetClip(const std::optional<Rect>& clip)
{
    Switch(GL_SCISSOR_TEST, clip.has_value());
    if (!clip)
        return;
    const auto pixel = [](float place) { return Clamp(RoundToInt(place), 0, 1 << 15); };
    const Vector2Int min{pixel(clip->Min.x), pixel(clip->Min.y)};
    // Rounding corners instead of sizes lets neighbouring clips meet without a gap. A reversed
    // clip from 10.6 to 8 gives 8 - 11 = -3, which is raised to 0, because glScissor rejects
    // negative sizes; it then cuts away everything.
    const Vector2Int size = glm::max(Vector2Int{pixel(clip->Max().x), pixel(clip->Max().y)} - min, 0);
    glScissor(min.x, min.y, size.x, size.y);
}

/// The factors of the shaders' one formula for all kinds of fog.
Vector4 FogFactors(const EnvironmentSettings& air, bool isFoggy)
{
    switch (isFoggy && air.Fog ? air.FogFalloff : FogMode::None) {
    case FogMode::Linear: {
        // The lower limit prevents a division by zero when fog starts and ends at the same
        // distance.
        const float span = std::max(air.FogEnd - air.FogStart, 0.001f);
        // As distance * x + y this falls from 1 at the start to 0 at the end. With 10 and 50 the
        // span is 40, so distance 30 gives -0.75 + 1.25 = 0.5. The other modes keep that part at 1
        // and put their density in z or w.
        return {-1.0f / span, air.FogEnd / span, 0.0f, 0.0f};
    }
    case FogMode::Exponential: return {0.0f, 1.0f, air.FogDensity, 0.0f};
    case FogMode::ExponentialSquared: return {0.0f, 1.0f, 0.0f, air.FogDensity * air.FogDensity};
    default: return {0.0f, 1.0f, 0.0f, 0.0f};
    }
}

// Needs the program to be in use. OpenGL ignores a write to location -1, its answer for a uniform
// that a program does not have, so one set of calls can serve different shaders.
void SetPassUniforms(const GlProgram& program, const View& view, const PassSettings& settings)
{
    const EnvironmentSettings& air = Graphics::Environment();
    const auto rgb = [](Color color) { return Vector3(color.r, color.g, color.b); };
    // The shader receives these as an array in this order, ground first, with alpha dropped so
    // that the colours lie three floats apart.
    const std::array ambient{rgb(air.AmbientGround), rgb(air.AmbientEquator), rgb(air.AmbientSky)};
    const Vector4 fog = FogFactors(air, settings.HasFog);

    glUniformMatrix4fv(program.Find("uWorldToClip"), 1, GL_FALSE, &view.WorldToClip[0].x);
    glUniform3fv(program.Find("uCameraPosition"), 1, &view.Position.x);
    glUniform1f(program.Find("uTime"), Time::Now());
    glUniform4fv(program.Find("uFog"), 1, &fog.x);
    glUniform3fv(program.Find("uFogColor"), 1, &air.FogColor.r);
    glUniform3fv(program.Find("uAmbient"), Count(ambient), &ambient[0].x);
    glUniform3fv(program.Find("uToLight"), 1, &settings.Sun.ToLight.x);
    glUniform3fv(program.Find("uLightColor"), 1, &settings.Sun.Tint.r);
    glUniformMatrix4fv(program.Find("uWorldToShadow"), 1, GL_FALSE, &settings.WorldToShadow[0].x);
    glUniform1f(program.Find("uShadowStrength"), settings.Sun.ShadowStrength);
    glUniform1f(program.Find("uShadowTexel"), settings.Sun.ShadowTexel);
}

}  // namespace

GlPainter::GlPainter()
{
    for (GLuint* buffer : {&_streamVertices, &_streamIndices, &_streamMatrices})
        glGenBuffers(1, buffer);
    glGenVertexArrays(1, &_emptyLayout);
    glGenVertexArrays(1, &_streamLayout);
    // The vertex array remembers the buffer bound at each SetAttribute, so later uploads merely
    // refill that buffer and the layout stays valid.
    glBindVertexArray(_streamLayout);
    glBindBuffer(GL_ARRAY_BUFFER, _streamVertices);
    SetAttribute(Attribute::Position, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Position));
    SetAttribute(Attribute::UV, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, UV));
    SetAttribute(Attribute::Tint, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Tint));
    SetAttribute(Attribute::Custom, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Custom));
    SetAttribute(Attribute::Custom2, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Custom2));

    // Streamed vertices are in the world already and have no normal, so they take these constants.
    const Matrix4 identity(1.0f);
    // Constant attribute values belong to the context and not to a vertex array, so setting them
    // once is enough. Three rows suffice, as the fourth of a world matrix is 0, 0, 0, 1.
    for (int row = 0; row < 3; ++row)
        glVertexAttrib4fv(Attribute::ToWorld + row, &identity[row].x);
    glVertexAttrib3fv(Attribute::Normal, &Vectors::Up.x);
    // Lets a surface that is drawn again at the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void GlPainter::Clear(std::optional<Color> color)
{
    // glClear obeys the scissor and the colour and depth masks, so what the last draw left must be
    // reset first.
    SetState({}, true);
    if (color)
        glClearColor(color->r, color->g, color->b, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

void GlPainter::Paint(const DrawList& list, const PassSettings& settings)
{
    // A new number makes the uniforms of the last pass stale in all programs at once.
    ++_pass;
    Upload(list);
    // Bound once for the whole list: material textures use units above this one, so the draws do
    // not displace it.
    glActiveTexture(GL_TEXTURE0 + GlProgram::ShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, settings.ShadowMap);
    for (const DrawBatches::Batch& batch : _batches.Calls)
        Log::Guarded([&] { Paint(batch, list.GetView(), settings); });
    SetClip({});  // it would cut copies between targets too
}

// Draws one triangle over the bound target, with the given picture as "_MainTex". It does not go
// through SetPassUniforms, so an effect cannot rely on values such as uTime being current.
void GlPainter::PaintFullScreen(const Material& material, GLuint picture, Vector2Int size)
{
    GlProgram* program = _programs.Get(material, {});
    if (!program)
        return;
    const DrawList::Item item{.Surface = &material, .State = material.State()};
    glUseProgram(program->Name);
    glUniform2f(program->Find("uPixel"), 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
    SetProperties(*program, item, picture);
    SetState(item, false);
    // No buffer feeds the three vertices, which leaves the vertex shader gl_VertexID to tell the
    // corners apart.
    glBindVertexArray(_emptyLayout);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_statistics.DrawCalls;
    ++_statistics.Triangles;
}

void GlPainter::Upload(const DrawList& list)
{
    const double start = ThreadProcessorSeconds();
    _batches.Build(list);
    _statistics.PlanningSeconds += ThreadProcessorSeconds() - start;
    // The element buffer binding is stored in the bound vertex array, so this must come before the
    // indices are uploaded, or a mesh's layout would take them over.
    glBindVertexArray(_streamLayout);
    Stream(GL_ARRAY_BUFFER, _streamVertices, list.Vertices());
    Stream<int>(GL_ELEMENT_ARRAY_BUFFER, _streamIndices, _batches.Indices);
    Stream<PackedMatrix>(GL_ARRAY_BUFFER, _streamMatrices, _batches.Matrices);
}

void GlPainter::Paint(const DrawBatches::Batch& batch, const View& view, const PassSettings& settings)
{
    // The first item stands for the whole batch: material, state and properties are taken from it
    // alone.
    const DrawList::Item& item = *batch.First;
    const bool isSkinned = item.Type == Kind::SkinnedMesh;
    const bool isShadowed = settings.ShadowMap != 0 && item.ReceivesShadows && item.Surface->GetShader().IsLit();
    // The mesh is asked about its bones for skinned draws alone, since streamed triangles need not
    // have one.
    GlProgram* program = _programs.Get(*item.Surface, {isSkinned, isSkinned && item.Shape->BlendsBones(), isShadowed});
    if (!program)
        return;

    glUseProgram(program->Name);
    // A program that serves five batches of a pass gets the pass's uniforms at the first and skips
    // them at the other four.
    if (std::exchange(program->LastPass, _pass) != _pass)
        SetPassUniforms(*program, view, settings);
    if (isSkinned) {
        // A matrix is sent as three vectors. Two instances with 10 bones each make 20 matrices and
        // 60 vectors, and the 10 tells the shader how far apart the instances' bones lie.
        glUniform4fv(program->Bones, 3 * batch.MatrixCount, &_batches.Matrices[batch.FirstMatrix][0].x);
        glUniform1i(program->BonesPerInstance, item.MatrixCount);
    }
    SetProperties(*program, item, 0);
    SetState(item, settings.HasDepth);
    BindGeometry(batch);

    const int instances = batch.InstanceCount();
    // With an element buffer bound, this pointer is a byte offset: first index 300 becomes 1200.
    glDrawElementsInstanced(GL_TRIANGLES, batch.IndexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(sizeof(int) * batch.FirstIndex), instances);
    ++_statistics.DrawCalls;
    _statistics.Triangles += instances * batch.IndexCount / 3;
}

void GlPainter::BindGeometry(const DrawBatches::Batch& batch)
{
    const DrawList::Item& item = *batch.First;
    if (item.Type == Kind::Triangles) {
        glBindVertexArray(_streamLayout);
        return;
    }

    if (item.Type == Kind::CombinedMesh) {
        _resources.Bind(*item.Shape);
        // Combined meshes use the mesh's vertices with streamed indices. This binding stays in the
        // mesh's vertex array, which is why the plain path below binds the mesh's own indices
        // again each time.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _streamIndices);
    } else if (item.UsesPositionsOnly) {
        _resources.BindPositionsOnly(*item.Shape);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _resources.Bind(*item.Shape).Indices);
    }
    // A skinned mesh gets its matrices as uniforms, not as instance attributes.
    if (item.Type == Kind::SkinnedMesh)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, _streamMatrices);
    for (GLuint row = 0; row < 3; ++row) {
        // OpenGL ES 3.0 cannot start a draw at a later instance, so the attributes themselves are
        // moved to the batch's first matrix. With 48 bytes a matrix, matrix 5 has its rows at 240,
        // 256 and 272.
        SetAttribute(Attribute::ToWorld + row, 4, GL_FLOAT, sizeof(PackedMatrix),
                     sizeof(PackedMatrix) * batch.FirstMatrix + sizeof(Vector4) * row);
    }
}

// Fills all properties the program has, also those that nobody gives, with zero or a white
// texture. Programs are shared between materials, so a skipped one would keep the value of an
// earlier draw.
void GlPainter::SetProperties(GlProgram& program, const DrawList::Item& item, GLuint picture)
{
    for (GlProgram::Property& property : program.Properties) {
        const PropertyBlock::Entry* entry = FindProperty(item, property.Id);
        if (property.Type != GL_SAMPLER_2D) {
            SetValue(property, entry ? entry->Value : Vector4());
            continue;
        }

        // A texture is bound to the active unit, so the unit is chosen first. A picture passed in
        // comes before the item's own texture, and both come before what the property blocks hold.
        glActiveTexture(GL_TEXTURE0 + property.TextureUnit);
        if (property.Id == MainTextureId && picture != 0)
            glBindTexture(GL_TEXTURE_2D, picture);
        else if (property.Id == MainTextureId && item.MainTexture)
            _resources.Bind(*item.MainTexture);
        else if (property.Id == CameraDepthId && _cameraDepth != 0)
            glBindTexture(GL_TEXTURE_2D, _cameraDepth);
        else
            _resources.Bind(entry && entry->Map ? *entry->Map : Texture::White());
    }
}

void GlPainter::SetState(const DrawList::Item& item, bool hasDepth)
{
    const RenderState& state = item.State;
    SetBlend(state.Blend);
    SetStencil(item);
    SetClip(item.Clip);
    // With the test off OpenGL writes no depth either, whatever the mask below says.
    Switch(GL_DEPTH_TEST, hasDepth && state.DepthTest);
    Switch(GL_CULL_FACE, !state.TwoSided);
    // Front faces run clockwise; mirroring reverses that, and culling would otherwise remove the
    // wrong side.
    glFrontFace(item.IsMirrored ? GL_CCW : GL_CW);
    glDepthMask(state.DepthWrite);
    glColorMask(state.ColorWrite, state.ColorWrite, state.ColorWrite, state.ColorWrite);
}

}  // namespace engine
