#pragma once
#include "platform/session/SessionRecord.h"

#include <string>
#include <vector>

namespace Platform {

// A recorded session read whole: its records in file order. A file cut off
// inside a record (a crash, a full disk, the size bound) keeps the records
// before the cut and says so in Note.
struct SessionFile {
    std::vector<SessionRecord> Records;
    bool Cut = false; // ends inside a record or without the End record
    std::string Note; // why the file is cut, for the replay's report
    uint64_t LastFrame = 0;

    // False and a reason for a missing file, one that is not a recording, or
    // a recording of another format version.
    static bool Load(const std::string& path, SessionFile* file, std::string* error);
    static bool Parse(const std::string& bytes, SessionFile* file, std::string* error);
};

} // namespace Platform
