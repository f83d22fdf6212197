#pragma once

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace support {

/// The base of every test that needs an engine. Any logged error that the test has not taken fails it.
///
///     class PoolTest : public support::EngineTest {
///     protected:
///         PoolTest() : EngineTest(library::RegisterLibrary) {}
///     };
class EngineTest : public testing::Test, public Sandbox {
public:
    using Sandbox::Run;

    explicit EngineTest(Registration registration = nullptr);
    ~EngineTest() override;

    /// Expects that an error containing `text` has been logged, and takes all such errors.
    void ExpectError(std::string_view text);
    /// How many messages of any type have contained `text`.
    int CountLogged(std::string_view text) const;

protected:
    void OnEngineStarted() override;
    /// Quits while a derived fixture's members, which the last hooks may use, are still there.
    void TearDown() override;

private:
    void Listen();
    void Record(std::string_view message, std::string_view trace, engine::LogType type);

    std::vector<std::string> _messages;
    std::vector<std::string> _errors;
};

/// `EXPECT_TRUE(Near(position, {1, 0, 2}))`.
testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 0.001f);
testing::AssertionResult Near(engine::Color actual, engine::Color expected, float tolerance = 0.001f);

/// The message of the error that `call` throws; empty when it throws none.
std::string ErrorOf(const std::function<void()>& call);

}  // namespace support
