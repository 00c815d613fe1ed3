#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace zt_core {

// The formats of the identifiers the terminal makes. Pure: the caller passes
// the stored counters and prefixes, and the time (now by default, so tests
// pass a fixed one).
struct IDGeneratorHelper {
    static QString generateOrderID(const QString& deviceNo, const QString& customPrefix, bool isNoCharge,
                                   qint64 lastNumber, const QDateTime& now = QDateTime::currentDateTime());
    // The last temporary number is used as given.
    static QString generateTempOrderID(qint64 lastTempNumber, const QDateTime& now = QDateTime::currentDateTime());
    static QString generateRefundOrderID(const QString& customRefundPrefix, const QString& deviceNo,
                                         qint64 lastRefundNumber, const QDateTime& now = QDateTime::currentDateTime());
    static QString generateSORefundOrderID(const QString& customRefundPrefix, const QString& deviceNo,
                                           const QDateTime& now = QDateTime::currentDateTime());
    static QString generateProformaOrderID(const QString& chainId, const QDateTime& now = QDateTime::currentDateTime());
    static QString generateSOID(const QString& chainId, const QDateTime& dateTime);
    static QString generateSQID(const QString& chainId, const QDateTime& dateTime);
    static QString generateIdempotencyKey(const QString& deviceNo, const QDateTime& now = QDateTime::currentDateTime());
    static QString yyyy(const QDateTime& now = QDateTime::currentDateTime());
};

}  // namespace zt_core
