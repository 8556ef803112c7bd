#include "sim/Script.h"

#include <charconv>
#include <sstream>

namespace ostravel::sim {

namespace {

std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", pos);
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(" \t\r", start);
        if (end == std::string_view::npos)
            end = line.size();
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

std::optional<runtime::Millis> parseTime(std::string_view word)
{
    runtime::Millis value = 0;
    if (word.empty() || word.front() < '0' || word.front() > '9')
        return std::nullopt;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

std::string quoted(std::string_view word)
{
    std::string text = "'";
    for (char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f)
            text += '?';  // keep the message on one printable line
        else
            text += c;
    }
    return text + "'";
}

}  // namespace

ParsedScript parseScript(std::istream& in, const ScriptVocabulary& names)
{
    ParsedScript result;
    auto fail = [&result](int line, std::string message) {
        result.events.clear();
        result.error = ScriptError{line, std::move(message)};
        return result;
    };

    std::string text;
    int lineNumber = 0;
    runtime::Millis lastTime = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        const std::vector<std::string_view> words = splitWords(text);
        if (words.empty() || words.front().front() == '#')
            continue;

        ScriptEvent event;
        event.line = lineNumber;
        const auto time = parseTime(words[0]);
        if (!time)
            return fail(lineNumber, "malformed time " + quoted(words[0]) + " (a whole number of milliseconds)");
        if (*time < lastTime)
            return fail(lineNumber, "time " + std::to_string(*time) + " goes back before " + std::to_string(lastTime));
        event.time = lastTime = *time;

        if (words.size() < 2)
            return fail(lineNumber, "missing command after the time");
        const std::string_view command = words[1];
        std::size_t expectedWords = 2;
        if (command == "click") {
            if (words.size() < 4)
                return fail(lineNumber, "click needs a window and a control");
            if (!names.hasWindow(words[2]))
                return fail(lineNumber, "unknown window " + quoted(words[2]));
            if (!names.hasButton(words[2], words[3]))
                return fail(lineNumber, "unknown control " + quoted(words[3]) + " on " + quoted(words[2]));
            event.kind = ScriptEvent::Kind::Click;
            event.window = words[2];
            event.control = words[3];
            expectedWords = 4;
        } else if (command == "dump") {
            event.kind = ScriptEvent::Kind::Dump;
        } else if (command == "end") {
            event.kind = ScriptEvent::Kind::End;
        } else {
            return fail(lineNumber, "unknown command " + quoted(command));
        }
        if (words.size() > expectedWords)
            return fail(lineNumber, "unexpected " + quoted(words[expectedWords]) + " at the end of the line");
        result.events.push_back(std::move(event));
    }
    if (in.bad())
        return fail(0, "read error");
    return result;
}

}  // namespace ostravel::sim
