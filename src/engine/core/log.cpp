/*
 * Write sends a message first to the console and then to the listeners, both governed by state
 * kept per engine. With no engine running it prints and goes no further.
 */
#include "engine/core/log.h"

#include "engine/core/per_engine.h"

#include <cstdio>

namespace engine::Log {
namespace {

struct State {
    Event<std::string_view, std::string_view, LogType> MessageReceived;
    bool Echoes = true;
    bool IsDelivering = false;
};

void Echo(LogType type, std::string_view message)
{
    std::FILE* stream = type == LogType::Log ? stdout : stderr;
    const char* prefix = type == LogType::Log ? "" : type == LogType::Warning ? "warning: " : "error: ";
    // A string_view need not end in a null, so its length goes along.
    std::fprintf(stream, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    std::fflush(stream);
}

std::string TraceOf(const std::source_location& place)
{
    const std::string_view path = place.file_name();
    // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole path.
    return fmt::format("{} ({}:{})\n", place.function_name(), path.substr(path.rfind('/') + 1), place.line());
}

}  // namespace

Event<std::string_view, std::string_view, LogType>& MessageReceived()
{
    return PerEngine<State>().MessageReceived;
}

void SetConsoleEcho(bool echo)
{
    PerEngine<State>().Echoes = echo;
}

void Write(LogType type, std::string_view message, std::source_location place)
{
    // PerEngine would throw here with no engine running.
    State* state = detail::HasEngine() ? &PerEngine<State>() : nullptr;
    if (!state || state->Echoes)
        Echo(type, message);
    // A message that a listener writes is printed but not delivered, or the listener could set
    // itself off without end.
    if (!state || state->IsDelivering)
        return;

    const auto dropErrors = [](auto&& listener) {
        try {
            listener();
        } catch (const std::exception&) {
            // Logging it would call the same listener again.
        }
    };
    state->IsDelivering = true;
    state->MessageReceived.RaiseThrough(dropErrors, message, TraceOf(place), type);
    state->IsDelivering = false;
}

void Exception(const std::exception& error, std::source_location place)
{
    Write(LogType::Exception, error.what(), place);
}

}  // namespace engine::Log
