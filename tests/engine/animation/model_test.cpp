/*
 * Checks what becomes of a binary glTF file on import: its meshes, node tree and clips. The tests
 * up to the broken files pack TriangleJson with TriangleNumbers, some after editing the JSON text,
 * store the result as an asset and load it by path, where "#Name" picks one mesh or clip. The
 * later ones damage or animate the character models. Positions, normals and translations arrive
 * with x negated, so expected signs differ from the file's numbers.
 */
#include "engine/animation/model.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/math/random.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using support::ErrorOf;
using support::Near;
using testing::AllOf;
using testing::HasSubstr;

/// A triangle facing +z under a placed node, with a clip that has one track of each interpolation.
constexpr std::string_view TriangleJson = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Pivot", "translation": [1, 2, 3], "rotation": [0, 0.70710678, 0, 0.70710678], "children": [1]},
            {"name": "A/B", "mesh": 0, "matrix": [2,0,0,0, 0,2,0,0, 0,0,2,0, 1,0,0,1]}],
  "meshes": [{"name": "Sail", "primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.2140411, 1, 0, 1]}}],
  "animations": [{"name": "Wave",
    "samplers": [{"input": 1, "output": 2, "interpolation": "STEP"},
                 {"input": 1, "output": 3, "interpolation": "CUBICSPLINE"}],
    "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}},
                 {"sampler": 1, "target": {"node": 0, "path": "scale"}}]}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                {"bufferView": 0, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "SCALAR"},
                {"bufferView": 0, "componentType": 5126, "count": 2, "type": "VEC3"},
                {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 6, "type": "VEC3"}],
  "bufferViews": [{"buffer": 0, "byteLength": 108}], "buffers": [{"byteLength": 108}]})";

// The accessors overlap in these 27 floats (108 bytes). The first nine are the triangle's corners,
// and the first two corners double as the STEP values. Floats 2 and 3, at byte 8, are the key
// times 0 and 1. From byte 36 come in-tangent, value and out-tangent for each CUBICSPLINE key:
// scale 1, then scale 3, with zero tangents.
constexpr float TriangleNumbers[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 3, 3, 3, 0, 0, 0};

// Builds a 12-byte header, then a JSON and a BIN chunk, each led by its length and type. The word
// lambda copies an integer's bytes as they lie in memory, so it needs a little-endian host, the
// byte order glTF uses.
std::string Pack(std::string json)
{
    const auto word = [](std::size_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        return std::string(reinterpret_cast<const char*>(&bits), sizeof bits);
    };
    // Chunks must end on a multiple of four bytes: 1001 characters are padded to 1004. The 108
    // bytes of numbers already fit.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    const std::string numbers(reinterpret_cast<const char*>(TriangleNumbers), sizeof TriangleNumbers);
    const std::string chunks =
        word(json.size()) + "JSON" + json + word(numbers.size()) + std::string("BIN\0", 4) + numbers;
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

Vector3 FaceNormal(const Mesh& mesh, std::size_t firstIndex)
{
    const auto corner = [&](std::size_t i) { return mesh.Vertices()[mesh.Triangles()[firstIndex + i]]; };
    return Normalized(Cross(corner(1) - corner(0), corner(2) - corner(0)));
}

using ModelTest = support::EngineTest;

TEST_F(ModelTest, IsMirroredIntoOurWorldWithItsFacesOutward)
{
    WriteAsset("boat.glb", Pack(std::string(TriangleJson)));
    const Transform& root = Build(R"({"children": {"Boat": {"extends": "boat.glb"}}})").GetTransform();
    const Transform& sail = *root.Find("Boat/Pivot/A_B");
    const Mesh& mesh = *sail.GetObject().RequireComponent<MeshRenderer>().GetMesh();

    EXPECT_EQ(&mesh, &Assets::Load<Mesh>("boat.glb#Sail"));
    // Vertex 1 is (1, 0, 0). The matrix makes it (3, 0, 0), the pivot's quarter turn about y (0,
    // 0, -3), its translation (1, 2, 0), and the mirroring (-1, 2, 0).
    EXPECT_TRUE(Near(sail.TransformPoint(mesh.Vertices()[1]), {-1, 2, 0})) << "(1, 2, 0) in the file's world";
    // Negating x alone would turn the face towards -z, so the import also has to reverse the order
    // of the triangle's indices.
    EXPECT_TRUE(Near(FaceNormal(mesh, 0), Vectors::Forward));
    EXPECT_TRUE(Near(mesh.Normals()[0], Vectors::Forward));
    // The file's factor is linear, and 0.2140411 is 0.5 in sRGB. The material's color ends up on
    // the vertices.
    EXPECT_TRUE(Near(mesh.Colors()[0], Color(0.5f, 1.0f, 0.0f)));
}

// Both primitives merge into one mesh of 3 + 3 vertices. The appended accessor 4 gives vertex 1
// the normal (1, 1, 1), while vertex 4 belongs to the primitive that has none.
TEST_F(ModelTest, APrimitiveWithoutNormalsLeavesTheOthersTheirOwn)
{
    std::string json(TriangleJson);
    const std::string_view from = R"("primitives": [{"attributes": {"POSITION": 0}, "material": 0}])";
    json.replace(json.find(from), from.size(),
                 R"("primitives": [{"attributes": {"POSITION": 0, "NORMAL": 4}}, {"attributes": {"POSITION": 0}}])");
    const std::string_view lastAccessor = R"("count": 6, "type": "VEC3"})";
    json.insert(json.find(lastAccessor) + lastAccessor.size(),
                R"(, {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "VEC3"})");
    WriteAsset("sails.glb", Pack(json));
    const Mesh& mesh = Assets::Load<Mesh>("sails.glb#Sail");

    ASSERT_EQ(mesh.Normals().size(), 6u);
    EXPECT_TRUE(Near(mesh.Normals()[1], {-1, 1, 1})) << "(1, 1, 1) in the file";
    EXPECT_TRUE(Near(mesh.Normals()[4], Vectors::Forward)) << "from the face";
}

TEST_F(ModelTest, AFileWithoutASceneStillOffersItsMeshes)
{
    std::string json(TriangleJson);
    const std::string_view scenes = R"("scenes": [{"nodes": [0]}],)";
    json.erase(json.find(scenes), scenes.size());
    WriteAsset("parts.glb", Pack(json));

    EXPECT_EQ(Assets::Load<Mesh>("parts.glb#Sail").Vertices().size(), 3u);
    const Transform& root = Build(R"({"children": {"Parts": {"extends": "parts.glb"}}})").GetTransform();
    EXPECT_EQ(root.Find("Parts")->ChildCount(), 0);
}

TEST_F(ModelTest, ClipsKeepTheirInterpolation)
{
    WriteAsset("boat.glb", Pack(std::string(TriangleJson)));
    const AnimationClip& clip = Assets::Load<AnimationClip>("boat.glb#Wave");
    const AnimationTrack& stepped = clip.Tracks().at(0);

    EXPECT_EQ(clip.Length(), 1.0f);
    EXPECT_EQ(stepped.Path, "Pivot/A_B");
    EXPECT_EQ(stepped.Sample(0.99f).x, 0.0f);
    EXPECT_EQ(stepped.Sample(1.0f).x, -1.0f);
    // With zero tangents the curve is 1 + 2 * (3t^2 - 2t^3), which at 0.25 is 1 + 2 * 0.15625. A
    // linear track would give 1.5.
    EXPECT_NEAR(clip.Tracks().at(1).Sample(0.25f).x, 1.3125f, 0.001f);
}

TEST_F(ModelTest, ABrokenFileIsAnErrorThatNamesIt)
{
    struct Case {
        std::string_view From, To, Reason;
    };
    // The count of 2^64 - 1 no longer fits in 64 bits once multiplied by an element's 12 bytes.
    // Two output values are too few because CUBICSPLINE takes three per key.
    const Case cases[] = {
        {R"("asset": {)", R"("asset": [)", "not a readable"},
        {R"("count": 3)", R"("count": 300)", "outside its buffer"},
        {R"("count": 3)", R"("count": 18446744073709551615)", "outside its buffer"},
        {R"("count": 3)", R"("count": 2)", "whole triangles"},
        {R"("buffer": 0, "byteLength": 108)", R"("buffer": 0, "byteLength": 999)", "outside its buffer"},
        {R"("POSITION": 0)", R"("POSITION": 1)", "wrong type"},
        {R"("POSITION": 0)", R"("POSITION": 77)", "no accessor 77"},
        {R"("children": [1])", R"("children": [0])", "twice"},
        {R"("mesh": 0)", R"("mesh": 5)", "no mesh 5"},
        {R"("node": 1)", R"("node": 9)", "no node 9"},
        {R"("output": 3)", R"("output": 2)", "2 values for 2 times"},
        {R"([{"byteLength": 108}])", R"([{"byteLength": 108, "uri": "/etc/passwd"}])", "not a readable"},
    };
    int number = 0;
    for (const Case& broken : cases) {
        std::string json(TriangleJson);
        // If From no longer occurs in the JSON, find returns npos and replace throws
        // std::out_of_range, so no case can quietly load the intact file.
        json.replace(json.find(broken.From), broken.From.size(), broken.To);
        const std::string path = fmt::format("broken{}.glb", ++number);
        WriteAsset(path, Pack(json));
        EXPECT_THAT(ErrorOf([&] { Assets::Load<Model>(path); }), AllOf(HasSubstr(path), HasSubstr(broken.Reason)));
    }
}

// A damaged file may import or give an error, so the loop ignores what ErrorOf returns and only a
// crash fails it. The constant seed repeats the same damage on every run.
TEST_F(ModelTest, DamageAnywhereInAFileNeverCrashes)
{
    const std::string whole = Assets::ReadFile("models/characters/grunt_1.glb");
    const int jsonEnd = static_cast<int>(whole.find("BIN"));
    RandomGenerator random(1);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = whole;
        // Digits are changed to digits, which leaves the JSON readable and its indices and sizes wrong.
        for (int i = 0; i < 3; ++i)
            bytes[bytes.find_first_of("0123456789", random.Range(20, jsonEnd - 20))] =
                "0123456789"[random.Range(0, 10)];
        // Every fourth round aims at the first 20 bytes, the file header and the JSON chunk's
        // header, which a position drawn from the whole file would seldom hit.
        bytes[random.Range(0, round % 4 == 0 ? 20 : Count(bytes))] = static_cast<char>(random.Range(0, 256));
        ErrorOf([&] { Model::Import("damaged.glb", bytes); });
    }
    for (std::size_t length : {0, 11, 20, jsonEnd + 4})
        EXPECT_NE(ErrorOf([&] { Model::Import("short.glb", whole.substr(0, length)); }), "");
}

TEST_F(ModelTest, OneControllerMovesEachModelsOwnSkeleton)
{
    WriteAsset("walk.json", R"({"type": "AnimatorController",
                                "_layers": [{"States": [{"Name": "Walk", "ModelClip": "Walk", "Loops": true}]}]})");
    for (std::string name : {"quick_1", "boss_snow"}) {
        const std::string path = "models/characters/" + name + ".glb";
        auto& animator = Build<Animator>(R"({"extends": ")" + path +
                                         R"(", "components": {"Animator": {"_controller": "walk.json"}}})");
        const auto& skin = *animator.GetComponentInChildren<SkinnedMeshRenderer>();
        const Mesh& mesh = *skin.GetMesh();
        ASSERT_EQ(skin.Bones().size(), mesh.BindPoses().size());
        for (std::size_t i = 0; i < skin.Bones().size(); ++i) {
            // At rest a bone's matrix undoes its bind pose, so the point must come back unchanged.
            // This has to run before Step() starts moving the bones.
            const Vector4 point = skin.Bones()[i]->LocalToWorld() * mesh.BindPoses()[i] * Vector4(1, 2, 3, 1);
            EXPECT_TRUE(Near(Vector3(point), {1, 2, 3})) << "the rest pose moves no vertex";
        }
        EXPECT_GT(Dot(FaceNormal(mesh, 0), mesh.Normals()[mesh.Triangles()[0]]), 0.0f);

        const Transform& leg = *animator.GetTransform().Find("Root/Hips/LegL");
        EXPECT_LT(leg.Position().x, 0.0f) << "a character that faces +z has its left at -x";
        // One step takes the leg from its rest pose into the walk, so the angle measured below is
        // movement within the clip.
        Step();
        const Quaternion before = leg.LocalRotation();
        Step(5);
        EXPECT_GT(Angle(before, leg.LocalRotation()), 3.0f);
        EXPECT_EQ(animator.CurrentState().Length, Assets::Load<AnimationClip>(path + "#Walk").Length());
    }
}

// At z = -50 the character is behind the camera. Its state time runs past the end of the clip
// while the Root bone keeps its rest rotation. Once moved into view at z = 10, it is posed for the
// time that passed meanwhile.
TEST_F(ModelTest, AnUnseenCharacterCanKeepTimeWithoutBeingPosed)
{
    auto& animator = Build<Animator>(R"({"extends": "models/characters/grunt_1.glb", "position": [0, 0, -50],
        "components": {"Animator": {"_culling": "SkipPoseWhenUnseen", "_controller": {"type": "AnimatorController",
            "_layers": [{"States": [{"Name": "Die", "ModelClip": "Death"}]}]}}}})");
    const Transform& root = *animator.GetTransform().Find("Root");
    Build(R"({"components": {"Camera": {}}})");
    Run(1.0f);
    EXPECT_GT(animator.CurrentState().NormalizedTime, 1.0f);
    EXPECT_EQ(Angle(root.LocalRotation(), NoRotation), 0.0f);

    animator.GetTransform().SetPosition({0, 0, 10});
    Step(2);
    EXPECT_GT(Angle(root.LocalRotation(), NoRotation), 45.0f);
}

}  // namespace
}  // namespace engine
