#pragma once

namespace rodi {

// A body saying "status" false inside a success: its code is the success's.
inline bool refusedInsideSuccess(int code) { return code >= 200 && code < 300; }

// The back office read the document and refused it: a client error, or a
// body saying "status" false inside a success (its code is the success's),
// as against a post lost, timed out or failed on its side, which may yet have
// booked. Unauthorised and throttled answers are refusals a retry can
// overcome; 444 is an answer that could not be read, not a refusal.
inline bool refusedByBackOffice(int code) {
    if (refusedInsideSuccess(code)) return true;
    return code >= 400 && code < 500 && code != 401 && code != 408 && code != 429 && code != 444;
}

}  // namespace rodi
