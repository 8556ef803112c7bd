// The names and first lines by which a recording game knows its own files
// beside FILE: clean-up may touch a file only when both prove it the game's.

#include "records/RecordNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ostravel::records::tests {
namespace {

struct Name {
    std::string label;  // the case's part of the test name
    std::string name;
    std::optional<std::string> stem;  // the FILE stem it belongs to; none for a name that is not the game's
};

class JournalNames : public ::testing::TestWithParam<Name> {};

TEST_P(JournalNames, AreKnownByTheirExactPattern)
{
    EXPECT_EQ(journalStemOf(GetParam().name), GetParam().stem);
}

INSTANTIATE_TEST_SUITE_P(Cases, JournalNames,
                         ::testing::Values(Name{"FirstSlot", ".r.txt.ostravel-journal", "r.txt"},
                                           Name{"SecondSlot", ".r.txt.ostravel-journal-2", "r.txt"},
                                           Name{"LastSlot", ".r.txt.ostravel-journal-16", "r.txt"},
                                           Name{"StemWithASpace", ".a b.ostravel-journal", "a b"},
                                           Name{"RecordBeingWritten", ".r.txt.ostravel-new-aZ09xy", "r.txt"},
                                           // The old pattern, and near misses, are not the game's.
                                           Name{"OldPattern", ".ostravel-abc123", std::nullopt},
                                           Name{"OldSessionPattern", ".ostravel-abc123.session", std::nullopt},
                                           Name{"NoLeadingDot", "r.txt.ostravel-journal", std::nullopt},
                                           Name{"EmptyStem", "..ostravel-journal", std::nullopt},
                                           Name{"SlotOne", ".r.txt.ostravel-journal-1", std::nullopt},
                                           Name{"SlotPastTheLast", ".r.txt.ostravel-journal-17", std::nullopt},
                                           Name{"SlotWithALeadingZero", ".r.txt.ostravel-journal-02", std::nullopt},
                                           Name{"MoreAfterTheSuffix", ".r.txt.ostravel-journal.bak", std::nullopt},
                                           Name{"ShortTag", ".r.txt.ostravel-new-abc", std::nullopt},
                                           Name{"TagWithADash", ".r.txt.ostravel-new-abc-de", std::nullopt},
                                           Name{"OtherSuffix", ".r.txt.ostravel-record", std::nullopt}),
                         [](const auto& info) { return info.param.label; });

TEST(JournalNames, FollowFromFilesNameWithinTheNameLimit)
{
    EXPECT_EQ(journalName("r.txt", 0), ".r.txt.ostravel-journal");
    EXPECT_EQ(journalName("r.txt", 15), ".r.txt.ostravel-journal-16");
    EXPECT_EQ(recordTempName("r.txt"), ".r.txt.ostravel-record");
    EXPECT_EQ(stemOf("r.txt", 255), "r.txt");

    // Two 255-byte names that share their first 250 bytes part, and every
    // name made from them fits.
    const std::string first = std::string(250, 'n') + ".txt1";
    const std::string second = std::string(250, 'n') + ".txt2";
    EXPECT_NE(stemOf(first, 255), stemOf(second, 255));
    EXPECT_EQ(stemOf(first, 255), stemOf(first, 255));
    for (const std::string& name : {journalName(stemOf(first, 255), 15), newJournalTempName(stemOf(first, 255)),
                                    recordTempName(stemOf(first, 255))})
        EXPECT_LE(name.size(), 255u) << name;
    EXPECT_EQ(journalStemOf(journalName(stemOf(first, 255), 15)), stemOf(first, 255));

    // Cut before a character, never inside one: a name of two-byte
    // characters keeps an even number of its bytes.
    std::string wide;
    for (int i = 0; i < 120; ++i)
        wide += "\xc3\xa9";
    const std::string stem = stemOf(wide, 255);
    EXPECT_EQ(stem.find('~') % 2, 0u) << stem;
    EXPECT_LE(journalName(stem, 15).size(), 255u);
}

TEST(JournalHeaders, ProveTheGameMadeTheFile)
{
    const std::string header = journalHeader(4242, "/home/a/r.txt");
    EXPECT_EQ(journalProcess(header), 4242);
    EXPECT_EQ(journalProcess(header + "seed 1\n0 click Form1 Command1\n"), 4242);
    EXPECT_EQ(journalProcess("mine\n"), std::nullopt);
    EXPECT_EQ(journalProcess("# Ostravel journal, process x: not one\n"), std::nullopt);
    EXPECT_EQ(journalProcess("# Ostravel journal, process 12\n: the colon on the next line\n"), std::nullopt);
    EXPECT_EQ(journalProcess(""), std::nullopt);

    // Only a header and its seed line hold no click; anything more, or less,
    // is kept.
    EXPECT_TRUE(holdsNoClick(header + "seed 77\n"));
    EXPECT_FALSE(holdsNoClick(header + "seed 77\n0 click Form1 Command1\n"));
    EXPECT_FALSE(holdsNoClick(header + "seed 77\n0 cl"));
    EXPECT_FALSE(holdsNoClick(header + "seed 77"));
    EXPECT_FALSE(holdsNoClick(header));
    EXPECT_FALSE(holdsNoClick("# not the game's\nseed 77\n"));

    EXPECT_TRUE(
        isRecordStart("# An Ostravel session: replay it with ostravel --replay FILE, or ostravel-sim FILE.\nseed 1\n"));
    EXPECT_FALSE(isRecordStart("# An Ostravel session: mine\n"));
}

TEST(JournalTimes, AreTheLastWholeClicksAndLines)
{
    EXPECT_EQ(lastClickTime("seed 1\n0 click Form1 Command1\n150 click LEVEL1 Command2\n300 click LEV"), 150);
    EXPECT_EQ(lastClickTime("seed 1\n0 click Form1 Command1\n"), 0);
    EXPECT_EQ(lastClickTime("# header\nseed 1\n"), -1);
    EXPECT_EQ(lastLineTime("150 click LEVEL1 Command2\n"), 150);
    EXPECT_EQ(lastLineTime("seed 1\n0 dump\n900 end\n"), 900);
    EXPECT_EQ(lastLineTime("# header\nseed 1\n"), -1);
}

}  // namespace
}  // namespace ostravel::records::tests
