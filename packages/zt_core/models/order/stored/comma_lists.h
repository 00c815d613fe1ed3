#pragma once

#include <optional>
#include <string_view>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// Stored orders carry the taxes, discounts and charges of a line as parallel
// comma-separated texts (names in one, amounts in another). These read them.
struct CommaLists {
    // Trimmed; empty text gives no pieces; every piece trimmed, empty pieces
    // kept so the lists stay parallel.
    static QStringList splitAligned(const QString& text);
    // Trimmed; empty text gives no pieces; pieces trimmed and empty ones dropped.
    static QStringList splitCompact(const QString& text);
    // Split as it is: the empty text gives one empty piece.
    static QStringList splitRaw(const QString& text);

    // The piece at `index`, the empty text past the end.
    static QString at(const QStringList& pieces, qsizetype index);
    // A decimal number, `fallback` when the text is not one.
    static double number(const QString& text, double fallback = 0);
    // The same with every "%" removed first.
    static double percentage(const QString& text, double fallback = 0);
    // A whole number, or none.
    static std::optional<qint64> integer(const QString& text);
    // Pieces trimmed, empty ones dropped, repeats dropped keeping the first
    // ("5, 5" gives one 5).
    static QStringList uniqueCompact(const QString& text);
    // The same without "0" ("3, 3,0,,7" gives 3 and 7): the id lists of
    // sales-order lines.
    static QStringList idList(const QString& text);
    // The positive whole ids of the objects listed under `listKey`, "1,2"
    // (a line's "taxes" when its "taxIDs" text is empty, as the till posts
    // its lines); anything else in the list is skipped.
    static QString listedIds(const Json& object, std::string_view listKey, std::string_view idKey);
};

}  // namespace zt_core
