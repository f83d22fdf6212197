/*
 * Opens font files through FreeType and turns glyph outlines into signed distance fields.
 * Font::Get opens a typeface's font at its first use and keeps it per engine. MakeField then works
 * in texels: Flattener cuts the outline into segments, MeasureDistances finds how far each texel
 * is from the edges that WithoutBuriedEdges keeps, and WindingSteps gives the sign, row by row.
 * Find and MakeField both load into the face's one glyph slot, so a result must be read from it
 * before the next load.
 */
#include "engine/text/font.h"

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/data/assets.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

struct FontFile {
    const char* AssetPath;  // where an install keeps it
    const char* BuildPath;  // where the build found it
};

// Typeface values index this array, so its order must follow the enum: Body, then Title.
constexpr FontFile FontFiles[] = {{"fonts/body.otf", GRIDHOLD_BODY_FONT}, {"fonts/title.otf", GRIDHOLD_TITLE_FONT}};

struct OpenFonts {
    std::unique_ptr<Font> ByTypeface[std::size(FontFiles)];
};

// The installed asset wins; the build's path is tried only when that asset does not exist.
std::unique_ptr<Font> Open(const FontFile& file)
{
    if (Assets::Exists(file.AssetPath))
        return std::make_unique<Font>(file.AssetPath, Assets::ReadFile(file.AssetPath));

    std::ifstream stream(file.BuildPath, std::ios::binary);
    if (!stream)
        Fail("{}: the font is missing", file.AssetPath);
    return std::make_unique<Font>(file.BuildPath, std::string(std::istreambuf_iterator<char>(stream), {}));
}

struct Segment {
    Vector2 From;
    Vector2 To;

    /// The x at which it passes that height, if it does.
    std::optional<float> Crossing(float y) const
    {
        // An end exactly on y counts as below it, so where an outline passes through a corner on
        // that height, only one of the two segments crosses. A horizontal segment never does,
        // which also keeps the divisor below from being zero.
        if ((From.y <= y) == (To.y <= y))
            return std::nullopt;
        // From (2, 1) to (4, 5), y = 2 lies a quarter of the way along, so x is 2.5.
        return LerpUnclamped(From.x, To.x, (y - From.y) / (To.y - From.y));
    }

    /// What a crossing adds to the winding number.
    int Turn() const { return To.y > From.y ? 1 : -1; }
};

/// Turns a glyph's curves into short straight segments, in texels.
class Flattener {
public:
    static std::vector<Segment> Flatten(FT_Outline& outline, float scale)
    {
        const FT_Outline_Funcs steps{.move_to = MoveTo, .line_to = LineTo, .conic_to = ConicTo, .cubic_to = CubicTo};
        Flattener flattener(scale);
        // FreeType hands the last argument back to each callback as `user`. It ends each contour
        // with a line or curve back to its start, so the segments form closed loops.
        FT_Outline_Decompose(&outline, &steps, &flattener);
        return std::move(flattener._segments);
    }

private:
    static constexpr float PieceLength = 1.0f;  // texels

    explicit Flattener(float scale) : _scale(scale) {}

    static int MoveTo(const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<Flattener*>(user);
        self._pen = self.Point(to);
        return 0;
    }

    static int LineTo(const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<Flattener*>(user);
        const Vector2 end = self.Point(to);
        // A straight line goes through AddCurve too, with its control points at the thirds, so
        // that it is cut into short pieces that WithoutBuriedEdges can judge one by one.
        self.AddCurve(Lerp(self._pen, end, 1.0f / 3.0f), Lerp(self._pen, end, 2.0f / 3.0f), end);
        return 0;
    }

    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<Flattener*>(user);
        const Vector2 middle = self.Point(control);
        const Vector2 end = self.Point(to);
        // A quadratic curve equals the cubic whose control points lie two thirds of the way from
        // each end to the quadratic's own.
        self.AddCurve((self._pen + 2.0f * middle) / 3.0f, (end + 2.0f * middle) / 3.0f, end);
        return 0;
    }

    static int CubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<Flattener*>(user);
        self.AddCurve(self.Point(first), self.Point(second), self.Point(to));
        return 0;
    }

    Vector2 Point(const FT_Vector* point) const { return Vector2(point->x, point->y) * _scale; }

    void AddLine(Vector2 to)
    {
        // A segment without length would make MeasureDistances divide by zero and give
        // WithoutBuriedEdges no direction to probe in.
        if (to != _pen)
            _segments.push_back({_pen, to});
        _pen = to;
    }

    void AddCurve(Vector2 b, Vector2 c, Vector2 d)
    {
        // AddLine moves the pen, so the start of the curve is copied first.
        const Vector2 a = _pen;
        // The path through the control points is at least as long as the curve, so pieces average
        // at most one texel: a path of 9.5 texels gives 10 pieces.
        const int pieces = std::max(2, CeilToInt((Distance(a, b) + Distance(b, c) + Distance(c, d)) / PieceLength));
        for (int i = 1; i < pieces; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(pieces);
            const float s = 1.0f - t;
            AddLine(s * s * s * a + 3.0f * s * s * t * b + 3.0f * s * t * t * c + t * t * t * d);
        }
        // The end is used as given, not computed at t = 1, so that neighbouring curves meet
        // exactly and contours stay closed.
        AddLine(d);
    }

    float _scale;
    Vector2 _pen;
    std::vector<Segment> _segments;
};

// Sums the turns of the segments crossed at the point or to its left. Nonzero means inside, so
// strokes that overlap in the same direction stay solid.
bool IsInside(const std::vector<Segment>& segments, Vector2 point)
{
    int winding = 0;
    for (const Segment& segment : segments) {
        if (const std::optional<float> x = segment.Crossing(point.y); x && *x <= point.x)
            winding += segment.Turn();
    }
    return winding != 0;
}

/// Letters may be made of strokes that overlap. An edge with ink on both sides would show as a seam.
std::vector<Segment> WithoutBuriedEdges(const std::vector<Segment>& segments)
{
    constexpr float ProbeDistance = 0.05f;  // texels

    std::vector<Segment> exposed;
    for (const auto& [from, to] : segments) {
        const Vector2 middle = (from + to) * 0.5f;
        const Vector2 aside = Normalized(Vector2(to.y - from.y, from.x - to.x)) * ProbeDistance;
        // An edge stays if either side of it is outside. The result may have gaps, so it serves
        // for distances only; winding needs the full list.
        if (!IsInside(segments, middle + aside) || !IsInside(segments, middle - aside))
            exposed.push_back({from, to});
    }
    return exposed;
}

/// The squared distance from each texel's centre to the nearest segment, up to `reach`.
std::vector<float> MeasureDistances(const std::vector<Segment>& segments, Vector2Int size, float reach)
{
    std::vector<float> distances(size.x * size.y, reach * reach);
    for (const auto& [from, to] : segments) {
        // Only texels in the segment's bounding box, widened by the reach and clipped to the
        // field, can get closer than the starting value.
        const Vector2Int low = glm::max(Vector2Int(glm::min(from, to) - reach), 0);
        const Vector2Int high = glm::min(Vector2Int(glm::max(from, to) + reach), size - 1);
        const float alongX = to.x - from.x;
        const float alongY = to.y - from.y;
        const float inverseSquare = 1.0f / (alongX * alongX + alongY * alongY);
        for (int y = low.y; y <= high.y; ++y) {
            const float dy = static_cast<float>(y) + 0.5f - from.y;
            for (int x = low.x; x <= high.x; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - from.x;
                // Clamping makes a texel beyond either end measure to that end, not to the endless
                // line through the segment.
                const float t = Clamp01((dx * alongX + dy * alongY) * inverseSquare);
                const float offX = dx - alongX * t;
                const float offY = dy - alongY * t;
                float& nearest = distances[y * size.x + x];
                nearest = std::min(nearest, offX * offX + offY * offY);
            }
        }
    }
    return distances;
}

/// For each texel of a row, by how much the winding number changes just before it.
std::vector<int> WindingSteps(const std::vector<Segment>& segments, int row, int width)
{
    // The extra slot takes crossings to the right of the last texel's centre, which change no
    // texel in the row.
    std::vector<int> steps(width + 1);
    for (const Segment& segment : segments) {
        // A crossing counts from the first texel whose centre is not left of it: x = 3.2 gives
        // CeilToInt(2.7) = 3, whose centre is at 3.5.
        if (const std::optional<float> x = segment.Crossing(static_cast<float>(row) + 0.5f))
            steps[Clamp(CeilToInt(*x - 0.5f), 0, width)] += segment.Turn();
    }
    return steps;
}

}  // namespace

Font& Font::Get(Typeface typeface)
{
    const auto index = static_cast<std::size_t>(typeface);
    std::unique_ptr<Font>& font = PerEngine<OpenFonts>().ByTypeface[index];
    if (!font)
        font = Open(FontFiles[index]);
    return *font;
}

Font::Font(std::string_view name, std::string bytes) : _bytes(std::move(bytes))
{
    if (FT_Init_FreeType(&_library) != 0)
        Fail("{}: FreeType did not start", name);
    // The face keeps pointing into these bytes, so the pointer must come from the member, after
    // the move.
    const auto* data = reinterpret_cast<const FT_Byte*>(_bytes.data());
    if (FT_New_Memory_Face(_library, data, static_cast<FT_Long>(_bytes.size()), 0, &_face) != 0 ||
        !FT_IS_SCALABLE(_face)) {
        // The destructor does not run for a Font whose constructor did not finish, so the library
        // is freed here.
        FT_Done_FreeType(_library);
        Fail("{}: not a font with outlines", name);
    }

    _emsPerUnit = 1.0f / _face->units_per_EM;
    // If the 'H' does not load, the default cap height from the class stays.
    if (FT_Load_Char(_face, 'H', FT_LOAD_NO_SCALE) == 0)
        _capHeight = static_cast<float>(_face->glyph->metrics.horiBearingY) * _emsPerUnit;
}

Font::~Font()
{
    // This closes the face along with its library. Members are destroyed after this body, so the
    // face never outlives its bytes.
    FT_Done_FreeType(_library);
}

Font::Glyph Font::Find(char32_t character)
{
    // A glyph that fails to load is remembered too, with an advance of zero, and is not tried
    // again.
    const auto [entry, isNew] = _glyphs.try_emplace(character);
    Glyph& glyph = entry->second;
    if (isNew) {
        glyph.Index = FT_Get_Char_Index(_face, character);
        if (FT_Load_Glyph(_face, glyph.Index, FT_LOAD_NO_SCALE) == 0)
            glyph.Advance = static_cast<float>(_face->glyph->metrics.horiAdvance) * _emsPerUnit;
    }
    return glyph;
}

// Takes glyph indices, as Find returns them, not characters.
float Font::Kerning(std::uint32_t left, std::uint32_t right) const
{
    FT_Vector kerning{};
    FT_Get_Kerning(_face, left, right, FT_KERNING_UNSCALED, &kerning);
    return static_cast<float>(kerning.x) * _emsPerUnit;
}

DistanceField Font::MakeField(std::uint32_t index) const
{
    constexpr float Reach = DistanceField::Reach * DistanceField::TexelsPerEm;

    if (FT_Load_Glyph(_face, index, FT_LOAD_NO_SCALE) != 0)
        return {};
    // The outline is in font units: with 1000 units to the em, one unit becomes 0.064 texels.
    std::vector<Segment> segments = Flattener::Flatten(_face->glyph->outline, _emsPerUnit * DistanceField::TexelsPerEm);
    if (segments.empty())
        return {};

    Vector2 low(Infinity);
    Vector2 high(-Infinity);
    for (const Segment& segment : segments) {
        // Ends are enough for the bounds, because in a closed loop each segment's start is
        // another's end.
        low = glm::min(low, segment.To);
        high = glm::max(high, segment.To);
    }
    // Bounds are whole texels with room for the reach of 14.08: ink from x = 3.4 to 35.7 gives -11
    // to 50, a field 61 wide. The segments are then shifted to count from its corner.
    low = glm::floor(low - Reach);
    high = glm::ceil(high + Reach);
    for (Segment& segment : segments)
        segment = {segment.From - low, segment.To - low};

    DistanceField field;
    field.Size = Vector2Int(high - low);
    field.Area = Rect::FromCorners(low / DistanceField::TexelsPerEm, high / DistanceField::TexelsPerEm);
    const std::vector<float> distances = MeasureDistances(WithoutBuriedEdges(segments), field.Size, Reach);
    field.Texels.reserve(distances.size());
    for (int y = 0; y < field.Size.y; ++y) {
        const std::vector<int> steps = WindingSteps(segments, y, field.Size.x);
        int winding = 0;
        for (int x = 0; x < field.Size.x; ++x) {
            winding += steps[x];
            // The edge gives 128. Full reach inside gives 255.5, clamped to 255; half the reach
            // outside gives 64.25, stored as 64; full reach outside gives 0.5, stored as 0.
            const float depth = std::sqrt(distances[y * field.Size.x + x]) / Reach * (winding != 0 ? 1.0f : -1.0f);
            field.Texels.push_back(static_cast<std::uint8_t>(Clamp(128.0f + depth * 127.5f, 0.0f, 255.0f)));
        }
    }
    return field;
}

}  // namespace engine
