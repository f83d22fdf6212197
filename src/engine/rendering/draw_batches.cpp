/*
 * Joins neighbouring items of a sorted or hand-ordered DrawList into draw calls. Build walks the
 * list once, and CanShareCall compares each item with the first of the latest batch, so equal
 * items that lie apart stay apart. Mesh and skinned items join as instances by adding matrices,
 * the other kinds by adding indices. Batches point into the list, which must stay unchanged while
 * they are used.
 */
#include "engine/rendering/draw_batches.h"

#include "engine/core/error.h"
#include "engine/rendering/material.h"
#include "engine/rendering/mesh.h"

namespace engine {
namespace {

using Kind = DrawList::Kind;

// The same pointer, null included, is equal without a look inside; two different blocks are
// compared by content.
bool HaveEqualProperties(const DrawList::Item& a, const DrawList::Item& b)
{
    return a.Properties == b.Properties || (a.Properties && b.Properties && *a.Properties == *b.Properties);
}

bool CanShareCall(const DrawBatches::Batch& batch, const DrawList::Item& b)
{
    const DrawList::Item& a = *batch.First;
    const bool isInstanced = a.Type == Kind::Mesh || a.Type == Kind::SkinnedMesh;
    // Instances of one call all draw the same index range, so a different part of the mesh needs
    // its own call.
    if (a.Type != b.Type || (isInstanced && a.FirstIndex != b.FirstIndex))
        return false;
    // The bones of all the call's instances share one array in the shader.
    if (a.Type == Kind::SkinnedMesh && batch.MatrixCount + b.MatrixCount > Mesh::MaxBones)
        return false;
    return (a.Surface == b.Surface || a.Surface->DrawsLike(*b.Surface)) && a.Shape == b.Shape &&
           a.MainTexture == b.MainTexture && a.State == b.State && a.IsMirrored == b.IsMirrored &&
           a.ReceivesShadows == b.ReceivesShadows && a.Clip == b.Clip && HaveEqualProperties(a, b);
}

}  // namespace

int DrawBatches::Batch::InstanceCount() const
{
    switch (First->Type) {
    case Kind::Mesh: return MatrixCount;
    // With 20 bones an instance, 60 matrices make 3 instances.
    case Kind::SkinnedMesh: return MatrixCount / First->MatrixCount;
    default: return 1;
    }
}

void DrawBatches::Build(const DrawList& list)
{
    Calls.clear();
    Indices.clear();
    Matrices.clear();
    for (int position = 0; position < list.ItemCount(); ++position) {
        const DrawList::Item& item = list.ItemAt(position);
        const bool isNew = Calls.empty() || !CanShareCall(Calls.back(), item);
        Batch& batch = isNew ? Calls.emplace_back(Batch{&item, Count(Indices), 0, Count(Matrices), 0}) : Calls.back();

        const bool joinsIndices = item.Type == Kind::Triangles || item.Type == Kind::CombinedMesh;
        if (joinsIndices) {
            // Triangles have no mesh and read the list's own indices, which already count from the
            // start of its vertices.
            const int* first = (!item.Shape              ? list.Indices().data()
                                : item.UsesPositionsOnly ? item.Shape->PositionTriangles().data()
                                                         : item.Shape->Triangles().data()) +
                               item.FirstIndex;
            Indices.insert(Indices.end(), first, first + item.IndexCount);
            batch.IndexCount += item.IndexCount;
        } else {
            // Joined instances repeat the same range, so it is set and not added up: three copies
            // of a 36-index mesh keep 36 indices and gain matrices.
            batch.FirstIndex = item.FirstIndex;
            batch.IndexCount = item.IndexCount;
        }

        // Indices joined to a batch bring no matrix. The call uses its first item's placement, so
        // joined ranges of a combined mesh must share it.
        if (isNew || !joinsIndices) {
            // Transposing turns rows into columns, and the conversion to three columns drops the
            // last row.
            for (const Matrix4& matrix : list.Matrices().subspan(item.FirstMatrix, item.MatrixCount))
                Matrices.emplace_back(glm::transpose(matrix));
            batch.MatrixCount += item.MatrixCount;
        }
    }
}

}  // namespace engine
