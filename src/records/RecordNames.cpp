/*
 * Builds the names of the files kept beside FILE and reads back what they say. stemOf() fits
 * FILE's name into the folder's name limit, and the name builders put a leading dot and a suffix
 * around that stem. journalStemOf() undoes that for any name found in a folder. journalHeader(),
 * journalProcess() and holdsNoClick() write and recognise a journal's opening lines.
 * lastClickTime() and lastLineTime() scan text backwards for the millisecond a line starts with.
 */
#include "records/RecordNames.h"

#include "sim/SessionRecord.h"
#include "sim/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>

namespace ostravel::records {

namespace {

constexpr std::string_view kJournalSuffix = ".ostravel-journal";
constexpr std::string_view kRecordSuffix = ".ostravel-record";
constexpr std::string_view kNewSuffix = ".ostravel-new-";
constexpr std::size_t kRandomChars = 6;
// The longest suffix: a journal's with its slot number, "-16".
constexpr std::size_t kLongestSuffix = kJournalSuffix.size() + 3;
// A slot number of at most two digits keeps "-N" within the three characters reserved for it.
static_assert(kJournalSlots <= 99 && kNewSuffix.size() + kRandomChars <= kLongestSuffix &&
                  kRecordSuffix.size() <= kLongestSuffix,
              "every suffix fits the room stemOf() leaves");
constexpr std::size_t kHashChars = 16;

constexpr std::string_view kHeaderStart = "# Ostravel journal, process ";
constexpr std::string_view kSeedWord = "seed ";

// An empty word is not a number, so a line starting with a space gives no time.
bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number `line` starts with, before a space; -1 when it starts otherwise.
long long leadingTime(std::string_view line)
{
    // With no space the whole line is the word: "1200 click" gives 1200, "1200" gives 1200, "x 5"
    // gives -1.
    const std::string_view word = line.substr(0, line.find(' '));
    long long time = -1;
    return allDigits(word) && sim::parseNumber(word, time) ? time : -1;
}

}  // namespace

std::string hashName(std::string_view text)
{
    // FNV-1a, 64 bits.
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211u;
    }
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string name(kHashChars, '0');
    // Filled from the right, four bits at a time, so the 16 digits use all 64 bits, most
    // significant first.
    for (std::size_t i = kHashChars; i-- > 0; hash >>= 4)
        name[i] = kDigits[hash & 0xf];
    return name;
}

std::string stemOf(std::string_view name, long nameMax)
{
    // A limit of zero or below, meaning unknown, is taken as 255.
    const std::size_t limit = nameMax > 0 ? static_cast<std::size_t>(nameMax) : 255;
    // One byte goes to the leading dot. With limit 255 and a 20-byte longest suffix, room is 234.
    // A 234-byte name stays whole, and a longer one becomes 217 bytes, "~" and 16 hex digits, 234
    // in all.
    const std::size_t room = limit > 1 + kLongestSuffix ? limit - 1 - kLongestSuffix : 0;
    if (name.size() <= room)
        return std::string(name);
    std::size_t keep = room > kHashChars + 1 ? room - kHashChars - 1 : 0;
    // name[keep] is the first byte dropped. While it is a continuation byte (10xxxxxx), the cut
    // would split a character, so keep moves back to its lead byte.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xc0) == 0x80)
        --keep;  // not inside a UTF-8 character
    return std::string(name.substr(0, keep)) + "~" + hashName(name);
}

std::string journalName(const std::string& stem, int slot)
{
    std::string name = "." + stem;
    name += kJournalSuffix;
    // Slot 0 has no number and slot 1 gets "-2", so the numbers run 2 to kJournalSlots, as
    // journalStemOf() accepts.
    if (slot != 0)
        name.append("-").append(std::to_string(slot + 1));
    return name;
}

std::string recordTempName(const std::string& stem)
{
    return "." + stem + std::string(kRecordSuffix);
}

std::string newJournalTempName(const std::string& stem)
{
    constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Seeded once per process; the name only has to differ from others in the folder.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
    std::string name = "." + stem + std::string(kNewSuffix);
    for (std::size_t i = 0; i < kRandomChars; ++i)
        name += kChars[pick(random)];
    return name;
}

std::optional<std::string> journalStemOf(std::string_view name)
{
    if (name.size() < 2 || name.front() != '.')
        return std::nullopt;
    // at > 1 demands at least one stem character between the dot and the suffix.
    if (const std::size_t at = name.rfind(kJournalSuffix); at != std::string_view::npos && at > 1) {
        const std::string_view slot = name.substr(at + kJournalSuffix.size());
        int number = 0;
        // Accepts no number, or "-N" with N from 2 to kJournalSlots and no leading zero. So
        // ".a.ostravel-journal-3" gives "a", while "-1" and "-02" give nothing.
        if (slot.empty() || (slot.front() == '-' && allDigits(slot.substr(1)) && slot[1] != '0' &&
                             sim::parseNumber(slot.substr(1), number) && number >= 2 && number <= kJournalSlots))
            return std::string(name.substr(1, at - 1));
    }
    if (const std::size_t at = name.rfind(kNewSuffix); at != std::string_view::npos && at > 1) {
        const std::string_view random = name.substr(at + kNewSuffix.size());
        if (random.size() == kRandomChars && std::all_of(random.begin(), random.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c));
            }))
            return std::string(name.substr(1, at - 1));
    }
    return std::nullopt;
}

std::string journalHeader(pid_t process, const std::string& path)
{
    return std::string(kHeaderStart) + std::to_string(process) + ": the clicks of a game recording to " +
           sim::quoted(path) +
           ", as they happen. Should the game end without its record, this file replays the session up to its last "
           "click, and ostravel-sim --recover makes it a record.\n";
}

std::optional<pid_t> journalProcess(std::string_view head)
{
    if (!head.starts_with(kHeaderStart))
        return std::nullopt;
    head.remove_prefix(kHeaderStart.size());
    const std::size_t colon = head.find(':');
    pid_t process = 0;
    // The last test rejects a colon that lies past the first newline: the process number must end
    // on the header line itself.
    if (colon == std::string_view::npos || !allDigits(head.substr(0, colon)) ||
        !sim::parseNumber(head.substr(0, colon), process) || head.substr(0, head.find('\n')).size() < colon)
        return std::nullopt;
    return process;
}

bool holdsNoClick(std::string_view head)
{
    const std::size_t newline = head.find('\n');
    if (!journalProcess(head) || newline == std::string_view::npos)
        return false;
    // Nothing after the header but "seed N\n", as the game writes them.
    const std::string_view rest = head.substr(newline + 1);
    // The rest must be exactly "seed N\n". "seed 7\n" passes, but a following click line puts a
    // newline among the digits and fails, as does "seed \n".
    return rest.starts_with(kSeedWord) && rest.ends_with('\n') &&
           allDigits(rest.substr(kSeedWord.size(), rest.size() - kSeedWord.size() - 1));
}

bool isRecordStart(std::string_view head)
{
    // Requires the newline straight after the first line, so a longer line sharing its start does
    // not count.
    return head.starts_with(sim::SessionRecord::kFirstLine) &&
           head.substr(sim::SessionRecord::kFirstLine.size()).starts_with('\n');
}

long long lastClickTime(std::string_view text)
{
    // Whole lines only: a line with no newline after it may be cut short.
    text = text.substr(0, text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1);
    while (!text.empty()) {
        text.remove_suffix(1);  // the newline
        const std::size_t start = text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1;
        const std::string_view line = text.substr(start);
        // Only lines that contain " click " and start with a number count; others are skipped
        // going backwards.
        if (line.find(" click ") != std::string_view::npos && leadingTime(line) >= 0)
            return leadingTime(line);
        text = text.substr(0, start);
    }
    return -1;
}

long long lastLineTime(std::string_view lines)
{
    // A final newline is dropped, so the last line is the one before it rather than an empty one.
    if (lines.ends_with('\n'))
        lines.remove_suffix(1);
    const std::size_t newline = lines.rfind('\n');
    return leadingTime(newline == std::string_view::npos ? lines : lines.substr(newline + 1));
}

}  // namespace ostravel::records
