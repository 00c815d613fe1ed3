#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace zt_l10n::testing {

// One message file of messages/ as its JSON object ("en" is app_en.arb).
inline QJsonObject messageFile(const QString& code) {
    QFile file(QStringLiteral(ZT_L10N_MESSAGES_DIR "/app_%1.arb").arg(code));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline bool isMessageKey(const QString& key) { return !key.startsWith(u'@'); }

}  // namespace zt_l10n::testing
