/*
 * Turns the bytes of a recording into a list of records. Load reads the file into memory and gives
 * it to Parse, which checks the header and then reads record after record. A wrong header is an
 * error; trouble after it is only noted in the result.
 */
#include "platform/session/SessionFile.h"

#include <fstream>
#include <sstream>

namespace Platform {

bool SessionFile::Load(const std::string& path, SessionFile* file, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open recording " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!Parse(ss.str(), file, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

bool SessionFile::Parse(const std::string& bytes, SessionFile* file, std::string* error) {
    *file = {};
    if (bytes.size() < kSessionHeaderSize || std::string_view(bytes).substr(0, 8) != kSessionMagic) {
        *error = "not a harlowpine recording";
        return false;
    }
    uint32_t version = 0;
    // The lowest byte comes first: 2, 1, 0, 0 is 2 + 256 = 258. The cast to uint8_t keeps bytes
    // above 127 from turning negative.
    for (int i = 0; i < 4; ++i)
        version |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[8 + i])) << (8 * i);
    if (version != kSessionVersion) {
        *error = "recording format version " + std::to_string(version) + "; this build reads version " +
                 std::to_string(kSessionVersion) + " only";
        return false;
    }
    size_t at = kSessionHeaderSize;
    bool ended = false;
    while (at < bytes.size()) {
        bool bad = false;
        auto r = ReadSessionRecord(bytes, at, &bad);
        if (!r) {
            // Still a success: callers must look at Cut to learn that the records stop early.
            file->Cut = true;
            file->Note = std::string(bad ? "damaged record" : "cut inside a record") + " at byte " +
                         std::to_string(at) + " (after frame " + std::to_string(file->LastFrame) + ")";
            return true;
        }
        if (r->Kind == SessionKind::Frame) file->LastFrame = r->Frame;
        if (r->Kind == SessionKind::End) ended = true;
        file->Records.push_back(std::move(*r));
    }
    // Each record was whole, but the session never reached its End.
    if (!ended) {
        file->Cut = true;
        file->Note =
            "ends without the end of the session (after frame " + std::to_string(file->LastFrame) + ")";
    }
    return true;
}

} // namespace Platform
