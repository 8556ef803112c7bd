#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ostravel::sim {

// Where a script's bytes come from: a file, standard input, a pipe or socket
// that may have nothing ready, or a string.
class ByteSource {
public:
    // What read() returns when no bytes are ready yet but more may come.
    static constexpr std::size_t kWouldBlock = static_cast<std::size_t>(-1);

    virtual ~ByteSource() = default;

    // Fills the start of `buffer` with the next bytes and returns how many;
    // 0 at the end; kWouldBlock when a non-blocking source has none ready.
    // A failure also returns 0, with `failure` saying why.
    virtual std::size_t read(std::span<char> buffer, std::string& failure) = 0;
};

// The bytes of a string the caller keeps alive.
class StringSource final : public ByteSource {
public:
    explicit StringSource(std::string_view text) : rest_(text) {}

    std::size_t read(std::span<char> buffer, std::string& failure) override;

private:
    std::string_view rest_;
};

// A file read with read(2): one opened by path, standard input, or any
// descriptor; one opened O_NONBLOCK would block rather than wait.
class FileSource final : public ByteSource {
public:
    // Standard input, left open at the end.
    static FileSource standardInput() { return FileSource(0, false, 0); }
    // Opens `path`; if that fails, the first read reports why.
    static FileSource open(const char* path);
    // Reads `fd` and closes it at the end.
    static FileSource adopt(int fd) { return FileSource(fd, true, 0); }

    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t read(std::span<char> buffer, std::string& failure) override;

private:
    FileSource(int fd, bool owned, int openError) : fd_(fd), owned_(owned), openError_(openError) {}

    int fd_;
    bool owned_;
    int openError_;  // errno from open(2), or 0
};

}  // namespace ostravel::sim
