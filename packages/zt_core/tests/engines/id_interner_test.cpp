#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "zt_core/promotion_engine/id_interner.h"

using zt_core::IdInterner;

// Two ids share a number exactly when their texts are equal, whether a text
// is read as its decimal value or kept as text.
TEST(IdInterner, EqualTextsShareANumberAndNoOthersDo) {
    const QString ids[] = {"7",   "007", "07", "0",  "00", "-7", "+7", "7a", "a7", "",
                           "123456789012345678", "1234567890123456789", "९", "7 ", " 7"};
    IdInterner interner;
    for (const QString& id : ids) EXPECT_EQ(interner.find(id), -1) << id.toStdString();
    std::vector<int> numbers;
    for (const QString& id : ids) numbers.push_back(interner.intern(id));
    const int count = static_cast<int>(std::size(ids));
    EXPECT_EQ(interner.size(), count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(ids[i].toStdString());
        EXPECT_EQ(numbers[std::size_t(i)], i);  // in order of first sight
        EXPECT_EQ(interner.find(ids[i]), i);
        EXPECT_EQ(interner.intern(QString(ids[i])), i);  // a copy of the text, not the same string
    }
    EXPECT_EQ(interner.size(), count);
}

// Many decimal ids whose values differ only in their high bits, past several
// growths of the table: each keeps the number of its first sight, and ids
// never interned stay unknown, whether the table was reserved or grew.
TEST(IdInterner, ManyDecimalIdsKeepTheirNumbersAcrossTheTableGrowing) {
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "reserved" : "grown");
        IdInterner interner;
        if (reserved) interner.reserve(5000);
        EXPECT_EQ(interner.find(QStringLiteral("1")), -1) << "an empty table";
        for (int i = 0; i < 5000; ++i) EXPECT_EQ(interner.intern(QString::number(qint64(i) << 32)), i);
        for (int i = 0; i < 5000; ++i) EXPECT_EQ(interner.intern(QString::number(qint64(i) << 32)), i);
        for (int i = 0; i < 5000; ++i) EXPECT_EQ(interner.find(QString::number(qint64(i) << 32)), i);
        for (int i = 1; i < 50; ++i) EXPECT_EQ(interner.find(QString::number(i)), -1);
        EXPECT_EQ(interner.size(), 5000);
    }
}
