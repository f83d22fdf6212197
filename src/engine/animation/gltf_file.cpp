/*
 * Parses a binary glTF file from memory and hands out the contents of its accessors as numbers,
 * vectors, matrices or indices. The constructor leaves a parsed document behind or fails.
 * ReadNumbers then does all checking of types and bounds, and the other readers only reshape its
 * result. Numbers travel as double because that holds every component type exactly, including
 * 32-bit indices, which a float would round above 16777216.
 */
#include "engine/animation/gltf_file.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

/// The parser's check of the binary chunk's length forgets the chunk's header, and may read that far past the end.
constexpr std::size_t ParserOverrun = 8;

/// A model is one file: whatever else it names is not looked for.
tinygltf::FsCallbacks NoFiles()
{
    return {
        .FileExists = [](const std::string&, void*) { return false; },
        .ExpandFilePath = [](const std::string& path, void*) { return path; },
        .ReadWholeFile = [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; }};
}

// Copies the bytes instead of casting the pointer, since they need not be aligned for T.
// Normalized integers are divided by their largest value: an unsigned byte of 255 becomes 1. A
// signed byte of -128 would give about -1.008, so the result is held at -1.
template <class T>
double Decode(const unsigned char* bytes, bool isNormalized)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    const auto number = static_cast<double>(value);
    return isNormalized ? std::max(number / std::numeric_limits<T>::max(), -1.0) : number;
}

// The normalized flag matters only for 8-bit and 16-bit integers; the wider types ignore it.
double Decode(const unsigned char* bytes, const tinygltf::Accessor& accessor)
{
    switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return Decode<std::int8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Decode<std::uint8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return Decode<std::int16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Decode<std::uint16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Decode<std::uint32_t>(bytes, false);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return Decode<float>(bytes, false);
    default: Fail("{} is no kind of number that glTF allows", accessor.componentType);
    }
}

/// Whether `length` bytes from `offset` lie within `size`, without overflowing.
bool Fits(std::size_t offset, std::size_t length, std::size_t size)
{
    // The first test keeps the subtraction from wrapping. With a size of 10 and an offset of 8, a
    // length of 2 fits and one of 3 does not.
    return offset <= size && length <= size - offset;
}

}  // namespace

GltfFile::GltfFile(std::string_view bytes)
{
    // The extra bytes are zero and belong to the buffer only; the parser is still told the real
    // length.
    std::vector<unsigned char> padded(bytes.size() + ParserOverrun);
    std::ranges::copy(bytes, padded.begin());

    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(NoFiles());
    // Reports success without decoding, so images in the file neither cost time nor make the parse
    // fail.
    parser.SetImageLoader([](auto...) { return true; }, nullptr);  // colours come from the vertices

    std::string error;
    std::string warning;
    bool isParsed = false;
    // An exception from the parser leaves isParsed false, so it ends in the same message as an
    // ordinary parse error.
    try {
        isParsed = parser.LoadBinaryFromMemory(&_document, &error, &warning, padded.data(),
                                               static_cast<unsigned>(bytes.size()));
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    if (!isParsed)
        Fail("not a readable binary glTF file: {}", error);
    // Only extensions that the file declares indispensable are refused; those it merely uses are
    // passed over.
    if (!_document.extensionsRequired.empty())
        Fail("the glTF extension {} is not supported", _document.extensionsRequired.front());
}

// Returns the components of all elements one after another, Width for each. The caller gives the
// range of widths that it can use.
GltfFile::Numbers GltfFile::ReadNumbers(int index, int minWidth, int maxWidth) const
{
    const tinygltf::Accessor& accessor = Item(_document.accessors, index, "accessor");
    if (accessor.sparse.isSparse)
        Fail("accessor {} is sparse, which is not supported", index);
    const tinygltf::BufferView& view = Item(_document.bufferViews, accessor.bufferView, "buffer view");
    const std::vector<unsigned char>& buffer = Item(_document.buffers, view.buffer, "buffer").data;

    // For types that it does not know tinygltf answers -1, which the checks below turn away.
    const int width = tinygltf::GetNumComponentsInType(accessor.type);
    const int numberSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    if (width < minWidth || width > maxWidth || numberSize <= 0)
        Fail("accessor {} has the wrong type for its use", index);

    const std::size_t elementSize = static_cast<std::size_t>(width) * static_cast<std::size_t>(numberSize);
    // A stride of 0 means that the elements are packed without gaps.
    const std::size_t stride = view.byteStride > 0 ? view.byteStride : elementSize;
    // The order matters: the view must lie in the buffer, and a count of 0 must be caught before 1
    // is subtracted from it. As each element takes at least a byte, a count above the view's
    // length is refused before it is multiplied. The last element needs no gap after it: three
    // elements of 12 bytes with a stride of 16 need 2 * 16 + 12 = 44 bytes.
    if (!Fits(view.byteOffset, view.byteLength, buffer.size()) || accessor.count == 0 ||
        accessor.count > view.byteLength ||
        !Fits(accessor.byteOffset, (accessor.count - 1) * stride + elementSize, view.byteLength))
        Fail("accessor {} is empty or reaches outside its buffer", index);

    Numbers numbers{.Width = width};
    numbers.Values.reserve(accessor.count * width);
    const unsigned char* first = buffer.data() + view.byteOffset + accessor.byteOffset;
    for (std::size_t element = 0; element < accessor.count; ++element) {
        for (int i = 0; i < width; ++i) {
            const double value = Decode(first + element * stride + i * numberSize, accessor);
            // Only float components can be NaN or infinite. Stopping them here spares every caller
            // the check.
            if (!std::isfinite(value))
                Fail("accessor {} holds a number that is not finite", index);
            numbers.Values.push_back(value);
        }
    }
    return numbers;
}

// Components that the file lacks keep their defaults of 0, 0, 0 and 1, so a vector of three gets a
// w of 1 and a single number ends up in x.
std::vector<Vector4> GltfFile::ReadVectors(int accessor, int minWidth, int maxWidth) const
{
    const auto [values, width] = ReadNumbers(accessor, minWidth, maxWidth);
    std::vector<Vector4> vectors(values.size() / width, Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    // With a width of 3, value 7 goes to component 1 of vector 2.
    for (int i = 0; i < Count(values); ++i)
        vectors[i / width][i % width] = static_cast<float>(values[i]);
    return vectors;
}

// glTF stores matrices column by column, and the middle index is the column. Value 14 goes to
// column 3, row 2 of the first matrix, which is the z of its translation.
std::vector<Matrix4> GltfFile::ReadMatrices(int accessor) const
{
    const std::vector<double> values = ReadNumbers(accessor, 16, 16).Values;
    std::vector<Matrix4> matrices(values.size() / 16);
    for (int i = 0; i < Count(values); ++i)
        matrices[i / 16][i / 4 % 4][i % 4] = static_cast<float>(values[i]);
    return matrices;
}

// Accepts only accessors with a single component per element.
std::vector<int> GltfFile::ReadIndices(int accessor) const
{
    const std::vector<double> values = ReadNumbers(accessor, 1, 1).Values;
    std::vector<int> indices(values.size());
    std::ranges::transform(values, indices.begin(), TruncateToInt);
    return indices;
}

}  // namespace engine
