#pragma once

#include "support/TemporaryFolder.h"

#include <fstream>
#include <string>

namespace testsupport {

// Files written into a temporary folder for one test; for the core's tests, which link no Qt.
class WrittenFiles {
public:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string PathOf(const std::string& name) const { return (folder_.Path() / name).string(); }

private:
    TemporaryFolder folder_;
};

} // namespace testsupport
