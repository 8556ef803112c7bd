#pragma once

#include <string>

namespace ostravel::app {

// Where a recorded session goes. The file is written whole or not at all: to
// a new file beside it, synced, then renamed over it, so that a crash, a kill
// or a full disk never leaves half a file where a record should be.
class RecordFile {
public:
    // Empty when a record can be written at `path`; otherwise why not. Leaves
    // nothing behind.
    static std::string checkWritable(const std::string& path);

    // Writes `text` at `path`; empty on success, otherwise why it failed (and
    // the file at `path`, if any, is as it was).
    static std::string write(const std::string& path, const std::string& text);
};

}  // namespace ostravel::app
