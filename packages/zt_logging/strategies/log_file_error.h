#pragma once

#include <stdexcept>

namespace zt_logging {

// A log file or folder that cannot be made, read, written or removed: a
// failure of the machine, not a bug. A runtime_error, so older catch sites
// keep working.
class LogFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zt_logging
