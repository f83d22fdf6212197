/*
 * Builds shapes with a fill mesh and outlines and checks their geometry, limits and colours. Areas
 * are computed from the mesh triangles and from the outline points separately, then compared with
 * the formula, so fill and outline must agree with each other as well. Vertex counts pin down how
 * finely a shape is divided. The setters are judged by the version and vertices of the mesh they
 * leave behind.
 */
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/mesh_renderer.h"
#include "library/fx/shapes/circle_shape.h"
#include "library/fx/shapes/cone_shape.h"
#include "library/fx/shapes/rectangle_shape.h"
#include "library/fx/shapes/ring_shape.h"
#include "library/register.h"
#include "support/engine_test.h"

namespace library {
namespace {

using namespace engine;
using support::Near;

class ShapeTest : public support::EngineTest {
protected:
    ShapeTest() : EngineTest(RegisterLibrary) {}

    /// With a fill and two lines, of which only a ring writes the second.
    template <class T = Shape>
    T& Add(std::string_view type, std::string_view fields = "")
    {
        // Doubled braces are literal ones in this format string. The extra fields bring their own
        // comma, as an empty set of fields must not leave one behind, and part 3 is used for both
        // lines.
        return Build<T>(fmt::format(R"({{
            "components": {{
                "MeshRenderer": {{"_materials": ["materials/unlit.json"]}},
                "{0}": {{"_meshRenderer": ".", "_lineRenderers": ["./Outline", "./Second"]{1}{2}}}}},
            "children": {{"Outline": {3}, "Second": {3}}}}})",
                                    type, fields.empty() ? "" : ", ", fields,
                                    R"({"components": {"LineRenderer": {"_materials": ["materials/unlit.json"]}}})"));
    }

    static const Mesh& MeshOf(const Shape& shape) { return *shape.RequireComponent<MeshRenderer>().GetMesh(); }

    static LineRenderer& Line(const Shape& shape, std::string_view name = "Outline")
    {
        return shape.GetTransform().Find(name)->GetObject().RequireComponent<LineRenderer>();
    }

    /// Triangles that face down count against it.
    static float FilledArea(const Mesh& mesh)
    {
        float area = 0.0f;
        for (std::size_t i = 0; i < mesh.Triangles().size(); i += 3) {
            const auto corner = [&](std::size_t k) { return mesh.Vertices()[mesh.Triangles()[i + k]]; };
            // Half the y part of the cross product is the triangle's area seen from above, with
            // its sign given by the winding.
            area += Cross(corner(1) - corner(0), corner(2) - corner(0)).y / 2;
        }
        return area;
    }

    static float EnclosedArea(const LineRenderer& line)
    {
        // Points are taken to world space, since a line may lie in a turned space of its own. The
        // index wraps round, so the last point is joined to the first and the outline is closed.
        const auto at = [&](std::size_t i) {
            return line.GetTransform().TransformPoint(line.Points()[i % line.Points().size()]);
        };
        float area = 0.0f;
        for (std::size_t i = 0; i < line.Points().size(); ++i) {
            EXPECT_NEAR(at(i).y, Shape::AltitudeShift, 1e-4f);
            area += Cross(at(i), at(i + 1)).y / 2;
        }
        // The sum over the edges is positive or negative depending on the direction of the
        // outline, which does not matter here.
        return std::abs(area);
    }
};

TEST_F(ShapeTest, TheFillFacesUpAndTheOutlineLiesAroundItAtAnySize)
{
    // Rim points lie at most 0.2 apart: radius 1 gives 6.28 / 0.2, rounded up to 32, and radius 0
    // still keeps 3. A ring has three times its segments plus 2, so an outer radius of 17 with 535
    // segments gives 1607. The default cone is a quarter of a disc of radius 4, hence the area of
    // 4 Pi.
    const struct {
        std::string_view Type, Fields;
        int Vertices;
        float Area;
    } cases[] = {
        {"CircleShape", "", 32, Pi},
        {"CircleShape", R"("_radius": 0)", 3, 0},
        {"CircleShape", R"("_radius": 40)", 1257, Pi * 1600},
        {"RingShape", "", 113, 2 * Pi * 0.3f},
        {"RingShape", R"("_radius": 16, "_width": 2)", 1607, 2 * Pi * 32},
        {"ConeShape", "", 33, Pi * 4},
        {"ConeShape", R"("_innerRadius": 2)", 64, Pi * 3},
        {"ConeShape", R"("_innerRadius": 0.1, "_angle": 0)", 4, 0},
        {"ConeShape", R"("_radius": 30, "_innerRadius": 10, "_angle": 360)", 1886, Pi * 800},
        {"RectangleShape", R"("_width": 2)", 4, 8},
    };
    for (const auto& [type, fields, vertices, area] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", type, fields));
        const Shape& shape = Add(type, fields);
        const float inner = EnclosedArea(Line(shape));
        // A ring is bounded by two lines, and the second is the outer one, so its area is the
        // difference between them.
        const float outlined = type == "RingShape" ? EnclosedArea(Line(shape, "Second")) - inner : inner;

        EXPECT_EQ(std::ssize(MeshOf(shape).Vertices()), vertices);
        // A polygon covers slightly less than the curve it follows, hence the 2 percent. The small
        // constant keeps the check meaningful where the area is 0.
        EXPECT_NEAR(FilledArea(MeshOf(shape)), area, area * 0.02f + 1e-5f);
        EXPECT_NEAR(outlined, area, area * 0.02f + 1e-5f);
    }
}

TEST_F(ShapeTest, SettersClampAndRedrawOnlyOnAChange)
{
    auto& ring = Add<RingShape>("RingShape");
    const int version = MeshOf(ring).Version();
    // The new radius differs from the default 1 by rounding error alone, and the width of 0.3 is
    // the default, so neither may rebuild the mesh.
    ring.SetRadius(1.0000005f);
    ring.SetWidth(0.3f);
    EXPECT_EQ(MeshOf(ring).Version(), version);
    ring.SetRadius(20);
    ring.SetWidth(0);
    // The radius is held to 16 and the width to at least 0.01. Half the width is added to the
    // outer edge, which gives 16.005.
    EXPECT_NEAR(MeshOf(ring).Vertices()[0].x, 16.005f, 1e-4f);
    // With a radius of 0 the ring collapses to the origin despite the least width, and keeps 3
    // times 3 plus 2 vertices.
    ring.Set(0, 0);
    EXPECT_EQ(MeshOf(ring).Vertices(), std::vector(11, Vectors::Zero));

    auto& cone = Add<ConeShape>("ConeShape");
    cone.SetAngle(400);
    // NaN leaves a value as it was: the radius keeps its default of 4 and the angle the 360 to
    // which 400 was cut.
    cone.Set(NaN, 0.6f, NaN);
    EXPECT_EQ(Vector3(cone.Radius(), cone.InnerRadius(), cone.Angle()), Vector3(4, 0.6f, 360));

    auto& rectangle = Add<RectangleShape>("RectangleShape");
    EXPECT_EQ(MeshOf(rectangle).Vertices()[0], Vector3(0.5f, 0, -2));
    // The default rectangle is centred and runs from -2 to 2. With the last argument true it
    // starts at the origin and runs to 4.
    rectangle.Set(4, 1, true);
    EXPECT_EQ(MeshOf(rectangle).Vertices()[2], Vector3(-0.5f, 0, 4));
}

TEST_F(ShapeTest, ColoursReachOnlyThisShapesOwnParts)
{
    Shape& shape = Add("CircleShape");
    shape.SetFillColor(Colors::Red);
    // No colour means no change, so the red set before it remains.
    shape.SetFillColor(std::nullopt);
    shape.SetOutlineColor(Colors::Blue);
    EXPECT_EQ(shape.FillColor(), Colors::Red);
    EXPECT_EQ(Line(shape, "Second").EndColor(), Colors::Blue);
    EXPECT_EQ(shape.OutlineColor(), Colors::White);
    // A second shape with the same material file is still white, so the red did not reach the
    // shared material.
    EXPECT_EQ(Add("CircleShape").FillColor(), Colors::White);

    // A shape without renderers accepts the setters. Its getters return an empty optional, and the
    // check below tests for that and not for a colour.
    auto& bare = Make<CircleShape>();
    bare.SetRadius(3);
    bare.SetFillColor(Colors::Red);
    EXPECT_FALSE(bare.FillColor() || bare.OutlineColor());
}

TEST_F(ShapeTest, TheDirectionLineFollowsTheSizeAndGoesWhenUnwanted)
{
    auto& cone = Add<ConeShape>("ConeShape", R"("_innerRadius": 0.6)");
    cone.SetDrawDirection(true);
    // The line already exists and has to follow the new radius. It reaches 0.5 past both edges:
    // from 0.6 - 0.5 = 0.1 to 5 + 0.5 = 5.5.
    cone.SetRadius(5);
    const LineRenderer& line = Line(cone, "DirectionLine");
    EXPECT_TRUE(Near(line.GetTransform().TransformPoint(line.Points().at(0)), {0, 0.01f, 0.1f}));
    EXPECT_TRUE(Near(line.GetTransform().TransformPoint(line.Points().at(1)), {0, 0.01f, 5.5f}));
    cone.SetDrawDirection(false);
    EXPECT_EQ(cone.GetTransform().Find("DirectionLine"), nullptr);

    auto& rectangle = Add<RectangleShape>("RectangleShape");
    rectangle.SetDrawDirection(true);
    rectangle.SetLength(6);
    // These points are in the line's own space, where y runs along the length of the rectangle.
    EXPECT_EQ(Line(rectangle, "DirectionLine").Points(), (std::vector<Vector3>{{0, 0, 0}, {0, 6, 0}}));

    // The direction line depends on an outline, so asking for one on a cone without any raises an
    // error that names it.
    EXPECT_THAT(support::ErrorOf([&] { Make<ConeShape>().SetDrawDirection(true); }), testing::HasSubstr("Outline"));
}

}  // namespace
}  // namespace library
