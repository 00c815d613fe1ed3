#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "zt_database/entities/table_specs.h"

// The declarations of a table written out one line per column, for the tests
// that hold each table against its reviewed layout: a type, default, bound or
// key that drifts shows as one differing line.

namespace zt_database::testing {

// One column as "field sql type null default required [len min..max] [extras]".
inline QString declarationLine(const Column& c) {
    QString type = columnTypeText(c.type()).mid(QStringLiteral("ColumnType.").size());
    QString def = QStringLiteral("-");
    if (c.spec().defaultValue) {
        def = QString::fromUtf8(c.spec().defaultValue);
        if (c.spec().defaultIsExpression && def == QLatin1String("CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)"))
            def = QStringLiteral("now");
    }
    QString text = QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(c.field(), c.sqlName(), type, c.isNullable() ? "null" : "not null", def,
                            c.isRequiredOnInsert() ? "required" : "optional");
    if (c.minLength() >= 0 || c.maxLength() >= 0) text += QStringLiteral(" len %1..%2").arg(c.minLength()).arg(c.maxLength());
    if (c.spec().constraintText) text += QLatin1Char(' ') + QString::fromUtf8(c.spec().constraintText);
    if (c.spec().references) text += QLatin1Char(' ') + QString::fromUtf8(c.spec().references);
    if (c.spec().autoIncrement) text += QStringLiteral(" autoincrement");
    if (c.isSecret()) text += QStringLiteral(" secret");  // emptied in the support snapshot
    if (c.isSealed()) text += QStringLiteral(" sealed");  // stored by the protected-column cipher
    return text;
}

// The SQL name of a field: snake case, every capital starting a new word.
inline QString snakeCaseOf(const QString& field) {
    QString out;
    for (const QChar ch : field) {
        if (ch.isUpper()) {
            out += QLatin1Char('_');
            out += ch.toLower();
        } else {
            out += ch;
        }
    }
    return out;
}

struct ReviewedLayout {
    const char* table;
    QStringList key;
    QStringList columns;
    // The table names its columns itself instead of by the snake-case rule.
    bool ownColumnNames = false;
};

// Every column line, the SQL names against the fields (unless the table
// names its own), and the key.
inline void expectReviewedLayout(const ReviewedLayout& layout) {
    SCOPED_TRACE(layout.table);
    const TableSpec* spec = tableSpecByName(QString::fromUtf8(layout.table));
    ASSERT_NE(spec, nullptr);
    const TableInfo table(nullptr, *spec);
    QStringList actual;
    for (const Column& c : table.columns()) {
        actual << declarationLine(c);
        if (!layout.ownColumnNames) {
            EXPECT_EQ(c.sqlName(), snakeCaseOf(c.field()));
        }
    }
    ASSERT_EQ(actual.size(), layout.columns.size());
    for (qsizetype i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], layout.columns[i]) << "column " << i + 1;
    EXPECT_EQ(table.primaryKey(), layout.key);
}

}  // namespace zt_database::testing
