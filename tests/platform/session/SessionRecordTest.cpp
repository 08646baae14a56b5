// The recording format: what the writer puts down the reader gets back, a
// file cut short keeps what came before the cut, and a file of another
// version or kind is refused with the reason.
#include "platform/session/SessionFile.h"
#include "platform/session/SessionRecord.h"
#include "platform/session/SessionWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
using Platform::SessionFile;
using Platform::SessionKind;
using Platform::SessionRecord;
using Platform::SessionWriter;
using TestSupport::TempDir;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One record of every kind, with the fields each kind uses: negative and
// large numbers, text with zero bytes and multi-byte letters, big bodies.
std::vector<SessionRecord> EveryKind() {
    // The length is passed because the data starts with a zero byte; without it the string would
    // end there and be empty. The 8 counts four escaped bytes and the four letters.
    const std::string binary("\0\x01\xff\x80zero", 8);
    return {
        {SessionKind::Meta, 0, 0, 0, 0, "server-host", "127.0.0.1"},
        {SessionKind::Frame, 0, 0, 0x3c888889, 0, "", ""},
        {SessionKind::LinkConnect, 0, 0, 0, 0, "game", "ws://127.0.0.1:5003/"},
        {SessionKind::LinkOpen, 3, 0, 0, 0, "", ""},
        {SessionKind::LinkText, 4, 1, 0, 0, "", "CHAT#-1#สวัสดี#Somchai#"},
        {SessionKind::LinkBinary, 4, 1, 0, 0, "", binary},
        {SessionKind::LinkFailed, 5, 2, 0, 0, "", "connection refused"},
        {SessionKind::LinkClosed, 6, 1, 1006, 0, "", "lost"},
        {SessionKind::LinkSendText, 7, 0, 1, 0, "", "LOGIN#guest#"},
        {SessionKind::LinkSendBinary, 7, 1, 0, 0, "", binary},
        {SessionKind::LinkClose, 8, 0, -1, 0, "", ""},
        {SessionKind::HttpGet, 9, 12, 0, 0, "", std::string(40, 'a')},
        {SessionKind::HttpAnswer, 10, 12, 200, 0, "", std::string(300000, '\x89')},
        {SessionKind::HttpAnswer, 11, 13, 0, 13, "timed out", ""},
        {SessionKind::Pref, 0, 0, 2, 0, "DeviceId", "0123456789abcdef0123456789abcdef"},
        {SessionKind::Pref, 0, 0, 1, -2147483648LL, "HideRealName", ""},
        {SessionKind::Wall, 12, 0, 1798000000123456789LL, 25200, "", ""},
        {SessionKind::Sound, 13, 4, 1, 0, "", ""},
        {SessionKind::Input, 14, 0, 0, 0, "down", "640 360 1 1"},
        {SessionKind::Inject, 15, 0, 0, 0, "", "type DialogGame/InputChat สวัสดี"},
        {SessionKind::Shot, 16, 0, 0, 0, "", "out/01.png"},
        {SessionKind::Check, 17, 0, 0, 0, "state", "{\"money\":1000}"},
        {SessionKind::End, 18446744073709551615ULL, 0, 0, 0, "", ""},
    };
}

// Builds a whole recording in memory, header first and then the records in order, so that tests
// can cut or damage single bytes without going through a file.
std::string Recorded(const std::vector<SessionRecord>& records) {
    std::string bytes = Platform::SessionHeader();
    for (const auto& r : records)
        Platform::AppendSessionRecord(r, bytes);
    return bytes;
}

// Writes the table through a real file and reads it back. The first loop runs from 1 to the first
// unknown number, so it covers each kind only while the kinds are numbered without gaps. A new
// kind without a row in the table fails here.
TEST(SessionRecord, EveryKindComesBackAsWritten) {
    const auto records = EveryKind();
    // Every kind the format knows is in the table.
    for (uint8_t k = 1; Platform::IsKnownSessionKind(k); ++k)
        EXPECT_TRUE(std::any_of(records.begin(), records.end(), [k](const SessionRecord& r) {
            return static_cast<uint8_t>(r.Kind) == k;
        })) << Platform::SessionKindName(static_cast<SessionKind>(k));

    TempDir dir;
    SessionWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(dir / "s.hprec", 0, &error)) << error;
    for (const auto& r : records) {
        writer.Add(r);
        // Flushing after each record makes a write error stop the test at the record that caused
        // it.
        ASSERT_TRUE(writer.Flush()) << writer.Error();
    }
    writer.Close();
    SessionFile file;
    ASSERT_TRUE(SessionFile::Load(dir / "s.hprec", &file, &error)) << error;
    // The table ends with an End record, and that is what marks the recording as complete.
    EXPECT_FALSE(file.Cut) << file.Note;
    ASSERT_EQ(file.Records.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(file.Records[i], records[i]) << Platform::SessionKindName(records[i].Kind);
}

// Parses the recording once for each possible length, from the bare header to one byte short of
// the whole.
TEST(SessionRecord, AFileCutAnywhereKeepsTheRecordsBeforeTheCut) {
    auto records = EveryKind();
    // Index 12 is the answer with the 300000-byte body, so this depends on the order of the table.
    // Left in, it would add some 300000 more parses, each on a large copy.
    records.erase(records.begin() + 12); // the big body: cuts inside the small records are enough
    const std::string whole = Recorded(records);
    std::vector<size_t> ends; // where each record ends
    {
        std::string b = Platform::SessionHeader();
        for (const auto& r : records) {
            Platform::AppendSessionRecord(r, b);
            ends.push_back(b.size());
        }
    }
    // The full length is left out, so the End record is never whole and Cut must be true at each
    // step.
    for (size_t cut = Platform::kSessionHeaderSize; cut < whole.size(); ++cut) {
        SessionFile file;
        std::string error;
        ASSERT_TRUE(SessionFile::Parse(whole.substr(0, cut), &file, &error)) << cut << ": " << error;
        // Counts the records that end at or before the cut. If records ended at 30 and 50, a cut
        // at 49 would keep 1 and a cut at 50 would keep 2.
        const size_t whole_records = std::upper_bound(ends.begin(), ends.end(), cut) - ends.begin();
        ASSERT_EQ(file.Records.size(), whole_records) << "cut at " << cut;
        for (size_t i = 0; i < whole_records; ++i)
            ASSERT_EQ(file.Records[i], records[i]);
        EXPECT_TRUE(file.Cut) << cut;
        // A cut between records leaves nothing half read, so the note can only say that the end is
        // missing. The header's own end is not in the list and has to be tested separately.
        const bool onBoundary =
            cut == Platform::kSessionHeaderSize || std::count(ends.begin(), ends.end(), cut);
        EXPECT_NE(file.Note.find(onBoundary ? "without the end" : "cut inside a record"), std::string::npos)
            << cut << ": " << file.Note;
    }
}

TEST(SessionRecord, OtherVersionsAndOtherFilesAreRefusedWithTheReason) {
    struct Case {
        std::string Bytes;
        const char* Says;
    };
    std::string v2 = Recorded(EveryKind());
    // Byte 8 of the header holds the format version.
    v2[8] = 2;
    std::string damaged = Recorded(EveryKind());
    // The first byte after the header is the first record's kind.
    damaged[Platform::kSessionHeaderSize] = 99; // an unknown kind
    const Case cases[] = {
        {v2, "recording format version 2; this build reads version 1 only"},
        {"PNG\r\n\x1a\n and so on", "not a harlowpine recording"},
        {"", "not a harlowpine recording"},
    };
    for (const auto& c : cases) {
        SessionFile file;
        std::string error;
        EXPECT_FALSE(SessionFile::Parse(c.Bytes, &file, &error));
        EXPECT_EQ(error, c.Says);
    }
    SessionFile file;
    std::string error;
    // A bad header refuses the file, but a bad record does not: parsing succeeds and keeps what
    // came before the damage. Here the very first record is damaged, so nothing is left and the
    // note gives the reason.
    ASSERT_TRUE(SessionFile::Parse(damaged, &file, &error)) << error;
    EXPECT_TRUE(file.Records.empty());
    EXPECT_NE(file.Note.find("damaged record"), std::string::npos) << file.Note;
    EXPECT_FALSE(SessionFile::Load("/nonexistent/x.hprec", &file, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// The bound is 200 bytes and the loop offers up to 100 frames, far more than fit.
TEST(SessionWriter, StopsAtItsBoundAndKeepsTheFramesBefore) {
    TempDir dir;
    SessionWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(dir / "s.hprec", 200, &error)) << error;
    SessionRecord frame{SessionKind::Frame, 0, 0, 0x3c888889, 0, "", ""};
    int written = 0;
    for (; written < 100; ++written) {
        frame.Frame = static_cast<uint64_t>(written);
        writer.Add(frame);
        // Leaves before the increment, so written counts just the frames that were flushed in
        // full. The record count read back below must equal it.
        if (!writer.Flush()) break;
    }
    EXPECT_LT(written, 100);
    EXPECT_TRUE(writer.Stopped());
    EXPECT_NE(writer.Error().find("reached its bound of 200 bytes"), std::string::npos) << writer.Error();
    writer.Add(frame); // ignored from now on
    writer.Close();
    const std::string bytes = ReadAll(dir / "s.hprec");
    // The frame that would pass the bound is left out whole, so the file stays within 200 bytes
    // and still parses.
    EXPECT_LE(bytes.size(), 200u);
    SessionFile file;
    ASSERT_TRUE(SessionFile::Parse(bytes, &file, &error)) << error;
    EXPECT_EQ(file.Records.size(), static_cast<size_t>(written));
    // No End record was written, so a reader can tell that the recording stopped early.
    EXPECT_TRUE(file.Cut);
}

TEST(SessionWriter, AFullDiskIsSaidSo) {
    // On Linux this device can be opened, but each write to it fails as if no space were left.
    // Other systems may lack it, so the test is skipped there.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    SessionWriter writer;
    std::string error;
    // The failure already shows at Open, which means the header is written out there and not held
    // back until the first Flush.
    EXPECT_FALSE(writer.Open("/dev/full", 0, &error));
    EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
    // The same writer is used again after a failed Open, and the message must now name the new
    // cause and not the full disk.
    EXPECT_FALSE(writer.Open("/nonexistent/dir/s.hprec", 0, &error));
    EXPECT_NE(error.find("cannot write recording"), std::string::npos) << error;
}

} // namespace
