#pragma once

#include "engine/core/log.h"

#include <exception>

namespace engine {

/// Lets a job of several calls finish before an error reaches its caller. Errors after the first are logged.
class FirstError {
public:
    template <class Call>
    void Run(Call&& call)
    {
        try {
            call();
        } catch (const std::exception& error) {
            if (_error)
                Log::Exception(error);
            else
                _error = std::current_exception();
        }
    }

    void Rethrow() const
    {
        if (_error)
            std::rethrow_exception(_error);
    }

private:
    std::exception_ptr _error;
};

}  // namespace engine
