/*
 * Collects the engine's log during a test and turns leftover errors into failures. Every message
 * is kept for counting, while errors also go into a second list, from which ExpectError takes
 * those a test foresees. What remains there when the fixture is destroyed is reported.
 */
#include "support/engine_test.h"

#include <algorithm>

namespace support {

using namespace engine;

namespace {

// The lambda holds a view, not a copy, so it must be used while the text is still alive.
auto Containing(std::string_view text)
{
    return [text](const std::string& message) { return message.find(text) != std::string::npos; };
}

testing::AssertionResult NearVector(Vector4 actual, Vector4 expected, float tolerance)
{
    // The tolerance bounds the distance over all four parts together, not each part alone. A NaN
    // fails, since its comparison is false.
    if (glm::distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("({}, {}, {}, {}) is not within {} of ({}, {}, {}, {})", actual.x,
                                                      actual.y, actual.z, actual.w, tolerance, expected.x, expected.y,
                                                      expected.z, expected.w);
}

}  // namespace

EngineTest::EngineTest(Registration registration) : Sandbox(registration)
{
    // A virtual call made while the Sandbox base is under construction cannot reach
    // OnEngineStarted of this class, so the first subscription is made here.
    Listen();
}

EngineTest::~EngineTest()
{
    // Stopping comes before the report, so that errors logged while quitting are included, even if
    // a fixture's own TearDown did not stop the engine.
    StopEngine();
    constexpr std::size_t MostReported = 5;
    for (std::size_t i = 0; i < std::min(_errors.size(), MostReported); ++i)
        ADD_FAILURE() << "Logged error " << i + 1 << " of " << _errors.size() << ": " << _errors[i];
}

void EngineTest::ExpectError(std::string_view text)
{
    EXPECT_GT(std::erase_if(_errors, Containing(text)), 0u) << "No logged error contains: " << text;
}

int EngineTest::CountLogged(std::string_view text) const
{
    // Errors already taken by ExpectError still count, because they are removed only from the
    // other list.
    return static_cast<int>(std::ranges::count_if(_messages, Containing(text)));
}

void EngineTest::OnEngineStarted()
{
    Listen();
}

void EngineTest::TearDown()
{
    StopEngine();
}

void EngineTest::Listen()
{
    Log::MessageReceived().Add(*this, &EngineTest::Record);
}

void EngineTest::Record(std::string_view message, std::string_view trace, LogType type)
{
    _messages.emplace_back(message);
    if (type != LogType::Log && type != LogType::Warning)
        _errors.push_back(fmt::format("{}\n{}", message, trace));
}

testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance)
{
    return NearVector({actual, 0.0f}, {expected, 0.0f}, tolerance);
}

testing::AssertionResult Near(Color actual, Color expected, float tolerance)
{
    return NearVector({actual.r, actual.g, actual.b, actual.a}, {expected.r, expected.g, expected.b, expected.a},
                      tolerance);
}

std::string ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    // An exception not derived from std::exception is not caught and reaches the caller.
    return {};
}

}  // namespace support
