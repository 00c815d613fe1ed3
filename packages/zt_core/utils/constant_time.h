#pragma once

#include <QByteArrayView>

namespace zt_core {

// Whether two secrets (digests, verifiers) are equal, looking at every byte
// of the longer one whatever differs first, so the time taken tells nothing
// of where they differ. Texts of different length are never equal.
inline bool constantTimeEquals(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::max(a.size(), b.size());
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0u;
        const unsigned y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0u;
        diff |= x ^ y;
    }
    return diff == 0;
}

}  // namespace zt_core
