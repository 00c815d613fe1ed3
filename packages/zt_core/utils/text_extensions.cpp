/*
 * Capitalises display text and appends ids to paths.
 */
#include "zt_core/utils/text_extensions.h"

namespace zt_core {

QString toNormalCase(const QString& text) {
    if (text.isEmpty()) return text;
    // Each extra space yields an empty piece, which the join turns back into that space.
    QStringList pieces = text.toLower().split(' ');
    for (QString& piece : pieces) {
        if (!piece.isEmpty()) piece[0] = piece[0].toUpper();
    }
    return pieces.join(' ');
}

QString params(const QString& path, const QString& value) { return path + "/" + value; }
QString params(const QString& path, qint64 value) { return path + "/" + QString::number(value); }

}  // namespace zt_core
