#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <QStringList>

#include "zt_database/entities/table_info.h"

namespace zt_database::testing {

// One column as a table's column table gives it.
struct ColumnExpectation {
    const char* sql;
    ColumnType type;
    bool nullable;
    const char* defaultValue;  // SQL literal, or null
    int minLength;
    int maxLength;
};

// The declaration of `table` against its column table, column by column, and its key.
inline void expectDeclaredColumns(const TableInfo& table, const std::vector<ColumnExpectation>& expected,
                                  const QStringList& key) {
    SCOPED_TRACE(table.actualTableName().toStdString());
    ASSERT_EQ(table.columns().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Column& c = table.columns()[i];
        const ColumnExpectation& e = expected[i];
        SCOPED_TRACE(e.sql);
        EXPECT_EQ(c.sqlName(), QString::fromUtf8(e.sql));
        EXPECT_EQ(c.type(), e.type);
        EXPECT_EQ(c.isNullable(), e.nullable);
        EXPECT_EQ(QString::fromUtf8(c.spec().defaultValue ? c.spec().defaultValue : ""),
                  QString::fromUtf8(e.defaultValue ? e.defaultValue : ""));
        EXPECT_EQ(c.minLength(), e.minLength);
        EXPECT_EQ(c.maxLength(), e.maxLength);
    }
    EXPECT_EQ(table.primaryKey(), key);
}

}  // namespace zt_database::testing
