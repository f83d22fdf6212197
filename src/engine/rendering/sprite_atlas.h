#pragma once

#include "engine/rendering/sprite.h"

namespace engine {

/// Packs pictures on to shared pages, in shelves. Nothing is ever taken off. One lives in each engine.
class SpriteAtlas {
public:
    static constexpr int PageSize = 2048;
    static constexpr int MipLevels = 3;

    SpriteAtlas();

    AtlasRegion Add(const Bitmap& bitmap);
    const AtlasRegion& White() const { return _white; }

private:
    struct Shelf {
        Texture* Page;
        Vector2Int Free;  // the corner of what is left of it
        int Height;
    };

    Shelf& FindShelf(Vector2Int size);
    Texture& AddPage(Vector2Int size);

    std::vector<std::unique_ptr<Texture>> _pages;
    std::vector<Shelf> _shelves;
    AtlasRegion _white;
};

}  // namespace engine
