#pragma once

namespace zt_core {

// While one lives, the straight reading of texts (readJsonText) keeps its
// simdjson parsers for the next text instead of freeing each with its text.
// A download reads its pages one after another, and every new parser's
// buffers are faulted in afresh (most of it stage 1 writing the structure
// index of a megabytes-long page). A parser kept grows to the largest text it
// read, within the same depth limit; all of them are freed when the last
// KeptTextParsers ends, so none outlives the download that held them.
class KeptTextParsers {
public:
    KeptTextParsers();
    ~KeptTextParsers();
    KeptTextParsers(const KeptTextParsers&) = delete;
    KeptTextParsers& operator=(const KeptTextParsers&) = delete;

    // Parsers kept now, idle between two texts (for tests and benchmarks).
    static int idleForTesting();
};

}  // namespace zt_core
