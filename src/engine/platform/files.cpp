/*
 * Wraps POSIX descriptors for reading, appending to and replacing whole files. Each operation
 * opens a short-lived OpenFile, whose destructor closes the descriptor even when a step throws.
 * Failed calls go through FailTo, which turns errno into the message.
 */
#include "engine/platform/files.h"

#include "engine/core/error.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace engine::Files {
namespace {

// Call it straight after the failed call: errno is read first, before building the message can
// change it.
[[noreturn]] void FailTo(std::string_view action, const std::filesystem::path& path)
{
    const char* reason = std::strerror(errno);
    Fail("Cannot {} {}: {}", action, path.string(), reason);
}

class OpenFile {
public:
    OpenFile(const std::filesystem::path& path, int flags)
        : _path(path), _descriptor(open(path.c_str(), flags | O_CLOEXEC, 0644))
    {
        // Throwing here means that the destructor does not run, so a descriptor of -1 is never
        // closed.
        if (_descriptor < 0)
            FailTo("open", path);
    }

    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(_descriptor); }

    std::string ReadAll() const
    {
        std::string bytes;
        std::array<char, 1 << 16> buffer;
        // A count of 0 is the end of the file and ends the loop. A read that a signal interrupted
        // is tried again.
        while (const ssize_t count = read(_descriptor, buffer.data(), buffer.size())) {
            if (count > 0)
                bytes.append(buffer.data(), static_cast<std::size_t>(count));
            else if (errno != EINTR)
                FailTo("read", _path);
        }
        return bytes;
    }

    void WriteAll(std::string_view bytes) const
    {
        // One write may take only part: if 4 of 10 bytes go out, the next round sends the other 6.
        while (!bytes.empty()) {
            const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
            if (count >= 0)
                bytes.remove_prefix(static_cast<std::size_t>(count));
            else if (errno != EINTR)
                FailTo("write", _path);
        }
    }

    void Sync() const
    {
        if (fsync(_descriptor) != 0)
            FailTo("sync", _path);
    }

private:
    std::filesystem::path _path;
    int _descriptor;
};

}  // namespace

std::string Read(const std::filesystem::path& path)
{
    return OpenFile(path, O_RDONLY).ReadAll();
}

void Append(const std::filesystem::path& path, std::string_view bytes)
{
    OpenFile(path, O_WRONLY | O_CREAT | O_APPEND).WriteAll(bytes);
}

void Replace(const std::filesystem::path& path, std::string_view bytes)
{
    // The temporary lies in the same folder, since a rename is atomic only within one file system.
    const std::filesystem::path temporary = path.string() + ".tmp";
    try {
        const OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
        file.WriteAll(bytes);
        // The contents must be on the disk before the rename, or a crash could leave the new name
        // on an incomplete file.
        file.Sync();
        if (rename(temporary.c_str(), path.c_str()) != 0)
            FailTo("replace", path);
    } catch (const Error&) {
        unlink(temporary.c_str());
        throw;
    }
    // Syncing the folder makes the rename itself last. The path is made absolute because a bare
    // file name has an empty parent.
    OpenFile(std::filesystem::absolute(path).parent_path(), O_RDONLY | O_DIRECTORY).Sync();
}

}  // namespace engine::Files
