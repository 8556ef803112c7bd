#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ostravel::sim {

// Where a script's bytes come from: a file, standard input or a string.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Fills the start of `buffer` with the next bytes and returns how many;
    // 0 at the end. A failure also returns 0, with `failure` saying why.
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

// A file read with read(2): one opened by path, or standard input.
class FileSource final : public ByteSource {
public:
    // Standard input, left open at the end.
    static FileSource standardInput() { return FileSource(0, false, 0); }
    // Opens `path`; if that fails, the first read reports why.
    static FileSource open(const char* path);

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
