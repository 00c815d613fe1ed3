#pragma once

#include <stdexcept>

namespace zt_core {

// A failure of a call that is neither the transport's (HttpException) nor an
// error answer (ErrorResponse): an answer that does not fit the call, a result
// with neither data nor error, the inspector's store failing. A bug of the
// caller stays a logic_error; this is a runtime_error, so older catch sites
// keep working.
class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zt_core
