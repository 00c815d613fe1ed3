#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_database/database/app_database.h"
#include "zt_database/entities/dining_rows.h"

namespace zt_database {

// The fine-dining event keys this terminal has sent or carried out, so that a
// frame delivered again (a resend after a dropped socket, a flushed row's
// echo, the server delivering twice) is recognised after its queued row is
// gone. A key keeps the kind it was first recorded with.
class DedoDodiSocketEventKeyDao {
public:
    static inline const QString kSent = QStringLiteral("sent");
    static inline const QString kApplied = QStringLiteral("applied");

    explicit DedoDodiSocketEventKeyDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

    // Nothing for an empty key or one already recorded.
    QCoro::Task<void> recordKey(QString eventKey, QString eventName, QString kind, qint64 atMillis);
    QCoro::Task<std::optional<QString>> kindOf(QString eventKey);
    // The recorded keys that start with the prefix, oldest first; the prefix
    // is compared as text, never as a pattern.
    QCoro::Task<QStringList> keysWithPrefix(QString prefix);
    QCoro::Task<void> deleteRecordedBefore(qint64 millis);

private:
    std::shared_ptr<AppDatabase> database_;
};

}  // namespace zt_database
