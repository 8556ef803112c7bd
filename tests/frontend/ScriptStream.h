#pragma once

#include "frontend/session/TimedInput.h"
#include "sim/ByteSource.h"
#include "sim/GameVocabulary.h"
#include "sim/Script.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace ostravel::frontend::tests {

// A new input source as HACKING's worked example builds one: timed lines read
// as their bytes arrive, as from a socket, bounded like every script. It
// reads whatever bytes are ready; until a line has come, no line can fall
// before the last one read, and the game waits there. Its owner calls
// bytesArrived() when more may have come.
class ScriptStream final : public TimedInput {
public:
    explicit ScriptStream(std::unique_ptr<sim::ByteSource> bytes)
        : bytes_(std::move(bytes)), counted_(*bytes_), reader_(counted_, sim::gameVocabulary())
    {
    }

    NextLine next() override
    {
        pull();
        if (line_)
            return NextLine::of(*line_);
        return reader_.waiting() ? NextLine::notYet(lastTime_) : NextLine::over();
    }
    void pop() override
    {
        lastTime_ = line_->time;
        line_.reset();
    }
    // The bytes may have come since it last looked.
    bool settle() override
    {
        pull();
        return line_.has_value() || !reader_.waiting();
    }

    void bytesArrived() { askForWake(); }

private:
    // Counts the bytes read, so that reading stops once none are ready.
    class Counted final : public sim::ByteSource {
    public:
        explicit Counted(sim::ByteSource& bytes) : bytes_(bytes) {}
        std::size_t read(std::span<char> buffer, std::string& failure) override
        {
            const std::size_t count = bytes_.read(buffer, failure);
            if (count != kWouldBlock)
                total += count;
            return count;
        }
        std::size_t total = 0;

    private:
        sim::ByteSource& bytes_;
    };

    void pull()
    {
        while (!line_) {
            const std::size_t before = counted_.total;
            line_ = reader_.next();
            if (!reader_.waiting() || counted_.total == before)
                return;
        }
    }

    std::unique_ptr<sim::ByteSource> bytes_;
    Counted counted_;
    sim::ScriptReader reader_;
    std::optional<sim::ScriptEvent> line_;
    runtime::Millis lastTime_ = 0;
};

// Bytes that arrive when the test says so; none ready meanwhile.
class Pipe final : public sim::ByteSource {
public:
    void write(const std::string& text) { held_ += text; }
    void close() { closed_ = true; }

    std::size_t read(std::span<char> buffer, std::string&) override
    {
        if (held_.empty())
            return closed_ ? 0 : kWouldBlock;
        const std::size_t count = std::min(buffer.size(), held_.size());
        std::memcpy(buffer.data(), held_.data(), count);
        held_.erase(0, count);
        return count;
    }

private:
    std::string held_;
    bool closed_ = false;
};

}  // namespace ostravel::frontend::tests
