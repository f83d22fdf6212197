#pragma once

#include "engine/core/event.h"

#include <fmt/core.h>

#include <exception>
#include <source_location>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

namespace Log {

/// A checked format text that remembers where it was written; that place becomes the message's trace.
template <class... Args>
struct Format {
    template <class Text>
    consteval Format(const Text& text, std::source_location place = std::source_location::current())
        : Checked(text), Place(place)
    {
    }

    fmt::format_string<Args...> Checked;
    std::source_location Place;
};

/// Raised with the message, its trace and its type. An error in a listener is dropped, and the others still hear.
Event<std::string_view, std::string_view, LogType>& MessageReceived();

/// Whether messages are also printed: errors and warnings to standard error, the rest to standard output.
void SetConsoleEcho(bool echo);

void Write(LogType type, std::string_view message, std::source_location place = std::source_location::current());
void Exception(const std::exception& error, std::source_location place = std::source_location::current());

template <class... Args>
void Info(Format<std::type_identity_t<Args>...> format, Args&&... args)
{
    Write(LogType::Log, fmt::vformat(format.Checked, fmt::make_format_args(args...)), format.Place);
}

template <class... Args>
void Warning(Format<std::type_identity_t<Args>...> format, Args&&... args)
{
    Write(LogType::Warning, fmt::vformat(format.Checked, fmt::make_format_args(args...)), format.Place);
}

template <class... Args>
void Error(Format<std::type_identity_t<Args>...> format, Args&&... args)
{
    Write(LogType::Error, fmt::vformat(format.Checked, fmt::make_format_args(args...)), format.Place);
}

/// Runs game code on behalf of the frame loop: an error is logged, and the frame goes on.
template <class Call>
void Guarded(Call&& call, std::source_location place = std::source_location::current())
{
    try {
        call();
    } catch (const std::exception& error) {
        Exception(error, place);
    }
}

}  // namespace Log
}  // namespace engine
