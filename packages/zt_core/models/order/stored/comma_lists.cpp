/*
 * Splits comma-separated texts and reads single pieces as numbers or ids. The splitters build on
 * one another: splitAligned keeps positions, splitCompact drops its empty pieces, and
 * uniqueCompact and idList filter further, so only splitAligned and splitRaw results can be
 * matched by index with a parallel list.
 */
#include "zt_core/models/order/stored/comma_lists.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

QStringList CommaLists::splitAligned(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    QStringList pieces = trimmed.split(QLatin1Char(','));
    // Pieces are trimmed but kept when empty: "5, ,9" gives "5", "" and "9", so 9 still sits at
    // index 2.
    for (QString& piece : pieces) piece = piece.trimmed();
    return pieces;
}

QStringList CommaLists::splitCompact(const QString& text) {
    QStringList out;
    for (const QString& piece : splitAligned(text)) {
        if (!piece.isEmpty()) out << piece;
    }
    return out;
}

QStringList CommaLists::splitRaw(const QString& text) { return text.split(QLatin1Char(',')); }

QString CommaLists::at(const QStringList& pieces, qsizetype index) {
    // A shorter parallel list reads as empty text past its end; the index must not be negative.
    return index < pieces.size() ? pieces.at(index) : QString();
}

double CommaLists::number(const QString& text, double fallback) {
    return parseFiniteRealText(text.toStdString()).value_or(fallback);
}

double CommaLists::percentage(const QString& text, double fallback) {
    QString bare = text;
    bare.remove(QLatin1Char('%'));
    return number(bare, fallback);
}

std::optional<qint64> CommaLists::integer(const QString& text) { return parseIntegerText(text.toStdString()); }

QStringList CommaLists::uniqueCompact(const QString& text) {
    QStringList out;
    for (const QString& piece : splitCompact(text)) {
        if (!out.contains(piece)) out << piece;
    }
    return out;
}

QStringList CommaLists::idList(const QString& text) {
    QStringList out = uniqueCompact(text);
    // Compares text, so "0" goes but "00" would stay.
    out.removeAll(QStringLiteral("0"));
    return out;
}

// A missing or non-array list gives empty text. Entries with ids 4, 0 and 7 give "4,7"; repeats
// are kept.
QString CommaLists::listedIds(const Json& object, std::string_view listKey, std::string_view idKey) {
    if (!object.is_object()) return {};
    const auto list = object.find(listKey);
    if (list == object.end() || !list->is_array()) return {};
    QStringList ids;
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        // Read as the tax entry itself reads its id: the till posts a number,
        // the back office may send the same id as text.
        const qint64 id = MapParse::parseInt(entry, idKey, 0);
        if (id > 0) ids << QString::number(id);
    }
    return ids.join(QLatin1Char(','));
}

}  // namespace zt_core
