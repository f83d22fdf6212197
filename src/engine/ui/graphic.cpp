/*
 * Keeps a graphic's quads between frames, and builds them again only when they are marked stale or
 * the area differs from the one they were built for. CanvasMesh calls RefreshQuads before it reads
 * them, and tells new quads from old by the revision. Enabling or disabling a graphic also
 * invalidates the layout.
 */
#include "engine/ui/graphic.h"

#include "engine/core/per_engine.h"
#include "engine/data/assets.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/material.h"
#include "engine/ui/layout.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& type)
{
    type.Base<CanvasPart>();
    type.Field("_color", &Graphic::_color);
    type.Field("_takesHits", &Graphic::_takesHits);
    type.Field("_hitPadding", &Graphic::_hitPadding);
    type.Field("_material", &Graphic::_material);
    type.Method("SetColor", &Graphic::SetColor);
    type.Method("SetAlpha", &Graphic::SetAlpha);
}

Material& Graphic::DefaultMaterial()
{
    // Filled on first use and held per engine, so graphics without a material of their own share
    // one.
    struct Cache {
        Ref<Material> Loaded = Assets::Load<Material>("materials/ui.json");
    };
    return *PerEngine<Cache>().Loaded;
}

Rect Graphic::HitArea() const
{
    const Rect area = GetRectTransform().LocalRect();
    // The size grows by twice the padding because the corner has already moved out by one. From 0
    // to 100 with a padding of 10 becomes -10 to 110.
    return {area.Min - _hitPadding, area.Size + 2.0f * _hitPadding};
}

Material& Graphic::GetMaterial() const
{
    return _material ? *_material : DefaultMaterial();
}

void Graphic::SetMaterial(Material* material)
{
    _material = material;
}

void Graphic::OnEnable()
{
    // Loaded with the scene, so that its shader is among those that are warmed up.
    DefaultMaterial();
    Layout::Invalidate(GetRectTransform());
}

void Graphic::OnDisable()
{
    Layout::Invalidate(GetRectTransform());
}

void Graphic::RefreshQuads(const Rect& area)
{
    if (!_areQuadsStale && area == _builtArea)
        return;
    _areQuadsStale = false;
    _builtArea = area;
    ++_revision;
    _quads.clear();
    Build(area, _quads);
}

}  // namespace engine
