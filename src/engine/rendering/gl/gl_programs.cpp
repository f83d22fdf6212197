/*
 * Builds shader programs on first request and keeps them by shader, keyword bits and form. Both
 * stages come from one source text, in which definitions placed ahead of it switch the variants.
 * After linking, the uniforms are listed once, with their locations and texture units, so that the
 * painter can go through them at each draw without asking OpenGL for names.
 */
#include "engine/rendering/gl/gl_programs.h"

#include "engine/core/error.h"
#include "engine/core/frame_costs.h"

namespace engine {
namespace {

using Message = std::array<char, 2048>;

// Yields one line for each switch that is on, so a skinned, shadowed form starts with the lines
// for SKINNED and SHADOWS, followed by the material's enabled keywords.
std::string Definitions(const Material& material, ShaderForm form)
{
    std::string text;
    const auto define = [&](std::string_view name, bool isOn) {
        if (isOn)
            text += fmt::format("#define {}\n", name);
    };
    define("SKINNED", form.Skinned);
    define("BLENDED_BONES", form.BlendedBones);
    define("SHADOWS", form.Shadows);
    for (const std::string& keyword : material.GetShader().Keywords())
        define(keyword, material.IsKeywordEnabled(keyword));
    return text;
}

void AttachStage(GLuint program, GLenum kind, const Shader& shader, std::string_view definitions)
{
    // The version has to be the first line, so the definitions go between it and the source.
    // Fragment shaders have no default precision for floats, hence the precision line, and the
    // line directive makes error messages count from the source's own first line.
    const std::string source =
        fmt::format("#version 300 es\n#define {}\n{}precision highp float;\n#line 1\n{}",
                    kind == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", definitions, shader.Source());
    const char* text = source.c_str();
    const GLuint stage = glCreateShader(kind);
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    glAttachShader(program, stage);
    glDeleteShader(stage);  // it lasts as long as the program

    GLint isCompiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        // Filled with zeros, so it reads as empty text when the driver gives no log; a longer log
        // is cut to fit.
        Message message{};
        glGetShaderInfoLog(stage, Count(message), nullptr, message.data());
        Fail("{} does not compile: {}", shader.Path(), message.data());
    }
}

GLuint Link(const Shader& shader, std::string_view definitions)
{
    const GLuint program = glCreateProgram();
    AttachStage(program, GL_VERTEX_SHADER, shader, definitions);
    AttachStage(program, GL_FRAGMENT_SHADER, shader, definitions);
    glLinkProgram(program);

    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        Message message{};
        glGetProgramInfoLog(program, Count(message), nullptr, message.data());
        Fail("{} does not link: {}", shader.Path(), message.data());
    }
    return program;
}

void FindUniforms(GlProgram& program)
{
    // Sampler units are set through glUniform, which writes to the program in use.
    glUseProgram(program.Name);
    program.Bones = program.Find("uBones");
    program.BonesPerInstance = program.Find("uBonesPerInstance");
    glUniform1i(program.Find("uShadowMap"), GlProgram::ShadowMapUnit);

    GLint count = 0;
    glGetProgramiv(program.Name, GL_ACTIVE_UNIFORMS, &count);
    // Counting starts at the shadow map's unit, so the first texture gets the one after it and
    // none shares it.
    int lastUnit = GlProgram::ShadowMapUnit;
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.Name, i, Count(name), nullptr, &size, &type, name.data());
        // A leading underscore marks material properties. The engine's own uniforms, such as
        // uTime, are set by name elsewhere and left out here.
        if (name[0] != '_')
            continue;
        GlProgram::Property property{PropertyId(name.data()), program.Find(name.data()), type};
        if (type == GL_SAMPLER_2D) {
            property.TextureUnit = ++lastUnit;
            glUniform1i(property.Location, property.TextureUnit);
        }
        program.Properties.push_back(property);
    }
}

}  // namespace

GlProgram* GlPrograms::Get(const Material& material, ShaderForm form)
{
    const Shader& shader = material.GetShader();
    // The entry is made before compiling. If Link throws, the entry stays behind without a name,
    // so later requests return null instead of compiling the same failing source at each draw.
    const auto [place, isNew] = _programs.try_emplace({shader.InstanceId(), material.KeywordBits(), form});
    GlProgram& program = place->second;
    if (isNew) {
        const FrameCosts::Measure compiling(FrameCost::ShaderCompiling);
        program.Name = Link(shader, Definitions(material, form));
        FindUniforms(program);
    }
    return program.Name != 0 ? &program : nullptr;
}

}  // namespace engine
