#pragma once

// What a failed post of a sales-order document tells about the back office.

namespace rodi {

// The code of an answer that came but could not be read (not a JSON object,
// or not the reply's shape): the back office may have acted on it.
inline constexpr int kUnreadableAnswerCode = 444;

// A failure whose answer the back office stated (its refusal, a client
// error) recorded nothing; any other (no answer, an answer that could not be
// read, a server fault) may have.
inline bool mayHaveBeenRecorded(int code) { return code < 200 || code >= 500 || code == kUnreadableAnswerCode; }

}  // namespace rodi
