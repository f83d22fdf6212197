#pragma once

#include "engine/rendering/material.h"

#include <GLES3/gl3.h>

#include <map>

namespace engine {

/// The forms of a shader that the engine chooses, beside those that a material's keywords do.
struct ShaderForm {
    bool Skinned = false;
    bool BlendedBones = false;
    bool Shadows = false;

    friend auto operator<=>(const ShaderForm&, const ShaderForm&) = default;
};

/// One compiled form of a shader.
struct GlProgram {
    /// A uniform whose name begins with an underscore, and which property blocks therefore feed.
    struct Property {
        PropertyId Id;
        GLint Location = -1;
        GLenum Type = 0;
        int TextureUnit = 0;
        Vector4 Value;  ///< What GL holds, so that an unchanged one is not sent again.
    };

    static constexpr int ShadowMapUnit = 0;

    GLint Find(const char* name) const { return glGetUniformLocation(Name, name); }

    GLuint Name = 0;
    std::vector<Property> Properties;
    GLint Bones = -1;
    GLint BonesPerInstance = -1;
    int LastPass = -1;  ///< The pass whose camera, light and fog it holds.
};

/// Compiles each form of a shader on first use.
class GlPrograms {
public:
    /// A shader that does not compile throws once, naming its file; from then on the result is null.
    GlProgram* Get(const Material& material, ShaderForm form);

private:
    std::map<std::tuple<int, unsigned, ShaderForm>, GlProgram> _programs;
};

}  // namespace engine
