#include "engine/rendering/shader.h"

#include "engine/data/assets.h"

#include <iterator>
#include <sstream>

namespace engine {
namespace {

constexpr int MaxIncludeDepth = 8;

template <class T>
T ReadWord(std::istream& words)
{
    T word{};
    if (!(words >> word))
        Fail("a pragma lacks its value, or has one of the wrong kind");
    return word;
}

bool ReadSwitch(std::istream& words)
{
    const auto word = ReadWord<std::string>(words);
    if (word != "on" && word != "off")
        Fail("expected on or off, found \"{}\"", word);
    return word == "on";
}

template <class Enum>
Enum ReadChoice(std::istream& words)
{
    return static_cast<Enum>(detail::ReadEnum(DataNode(ReadWord<std::string>(words)), DescribeEnum(Enum{})));
}

void ReadDefault(std::istream& words, PropertyBlock& defaults)
{
    const PropertyId id(ReadWord<std::string>(words));
    Vector4 value;
    for (int i = 0; i < 4 && words; ++i)
        words >> value[i];
    defaults.SetVector(id, value);
}

// With no quote both searches give npos, and with one quote both give its place, so one comparison
// rejects both. For `#include "a.glsl"` the quotes are at 9 and 16, and the 6 characters from 10
// are the path.
std::string_view IncludedPath(std::string_view line)
{
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (open == close)
        Fail("an include names its file in quotes: {}", line);
    return line.substr(open + 1, close - open - 1);
}

}  // namespace

std::unique_ptr<Asset> Shader::Import(std::string_view /*path*/, std::string_view bytes)
{
    auto shader = std::make_unique<Shader>();
    shader->Append(bytes, 0);
    if (Count(shader->_keywords) > MaxKeywords)
        Fail("a shader may have {} keywords", MaxKeywords);
    return shader;
}

void Shader::OnLoad()
{
    if (!_declaredName.empty())
        SetName(_declaredName);
}

void Shader::Append(std::string_view text, int depth)
{
    if (depth > MaxIncludeDepth)
        Fail("its includes form a cycle");

    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.starts_with("#include")) {
            // The compiler's messages then give the depth of inclusion, and the line within that file.
            _source += fmt::format("#line 1 {}\n", depth + 1);
            AppendIncluded(IncludedPath(line), depth + 1);
            // The next line of this file has number + 1, and the newline that ends this directive
            // is added below.
            _source += fmt::format("#line {} {}", number + 1, depth);
        } else if (!ReadPragma(line)) {
            _source += line;
        }
        _source += '\n';
    }
}

void Shader::AppendIncluded(std::string_view path, int depth)
{
    // Only the outermost file is named by the loader; an error further in names the file that holds it.
    try {
        Append(Assets::ReadFile(path), depth);
    } catch (const Error& error) {
        Fail("{}: {}", path, error.what());
    }
}

bool Shader::ReadPragma(std::string_view line)
{
    constexpr std::string_view Prefix = "#pragma ";
    if (!line.starts_with(Prefix))
        return false;

    std::istringstream words{std::string(line.substr(Prefix.size()))};
    const auto key = ReadWord<std::string>(words);
    if (key == "name")
        _declaredName = ReadWord<std::string>(words);
    else if (key == "queue")
        _state.Queue = ReadWord<int>(words);
    else if (key == "blend")
        _state.Blend = ReadChoice<BlendMode>(words);
    else if (key == "stencil")
        _state.Stencil = ReadChoice<StencilMode>(words);
    else if (key == "depth_test")
        _state.DepthTest = ReadSwitch(words);
    else if (key == "depth_write")
        _state.DepthWrite = ReadSwitch(words);
    else if (key == "color_write")
        _state.ColorWrite = ReadSwitch(words);
    else if (key == "two_sided")
        _state.TwoSided = ReadSwitch(words);
    else if (key == "lit")
        _isLit = ReadSwitch(words);
    else if (key == "property")
        ReadDefault(words, _defaults);
    else if (key == "keywords")
        _keywords.insert(_keywords.end(), std::istream_iterator<std::string>(words), {});
    else
        Fail("unknown pragma \"{}\"", key);
    return true;
}

}  // namespace engine
