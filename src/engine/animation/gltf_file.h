#pragma once

#include "engine/core/error.h"
#include "engine/math/quaternion.h"

#include <tiny_gltf.h>

namespace engine {

/// A parsed .glb with checked access to its numbers. Only the importer's sources include this.
class GltfFile {
public:
    /// Throws the reason for a broken file.
    explicit GltfFile(std::string_view bytes);

    const tinygltf::Model& Document() const { return _document; }

    /// The accessor's elements of `minWidth` to `maxWidth` numbers. A missing fourth is 1, other missing ones are 0.
    std::vector<Vector4> ReadVectors(int accessor, int minWidth, int maxWidth) const;
    std::vector<Vector4> ReadVectors(int accessor, int width) const { return ReadVectors(accessor, width, width); }
    std::vector<Matrix4> ReadMatrices(int accessor) const;
    std::vector<int> ReadIndices(int accessor) const;

    /// An item of one of the document's lists, by an index that the file gave.
    template <class T>
    static const T& Item(const std::vector<T>& list, int index, std::string_view kind)
    {
        if (index < 0 || index >= Count(list))
            Fail("there is no {} {}", kind, index);
        return list[index];
    }

private:
    struct Numbers {
        std::vector<double> Values;
        int Width = 0;
    };

    Numbers ReadNumbers(int accessor, int minWidth, int maxWidth) const;

    tinygltf::Model _document;
};

/// glTF is right-handed and our world is left-handed: everything is mirrored in x.
namespace Mirror {
inline constexpr Vector4 Vector{-1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Rotation{1.0f, -1.0f, -1.0f, 1.0f};
}  // namespace Mirror

}  // namespace engine
