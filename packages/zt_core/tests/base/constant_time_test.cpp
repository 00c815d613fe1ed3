#include <gtest/gtest.h>

#include <QByteArray>

#include "zt_core/utils/constant_time.h"

TEST(ConstantTime, EqualOnlyForTheSameBytesAndLength) {
    struct Case {
        QByteArray a;
        QByteArray b;
        bool equal;
    };
    const Case cases[] = {
        {"abc", "abc", true},
        {"", "", true},
        {"abc", "abd", false},
        {"abc", "ab", false},
        {"ab", "abc", false},
        // Lengths 256 apart: a comparison that folds the sizes into one byte
        // would call these equal.
        {"", QByteArray(256, 'a'), false},
        {"a", QByteArray("a") + QByteArray(256, '\0'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zt_core::constantTimeEquals(c.a, c.b), c.equal) << c.a.size() << " vs " << c.b.size();
    }
}
