#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

// The formats of the identifiers the terminal makes. Pure: the caller passes
// the stored counters and prefixes, and the time (by default the one clock of DateTimeUtils,
// which tests fix).
struct IDGeneratorHelper {
    static QString generateOrderID(const QString& deviceNo, const QString& customPrefix, bool isNoCharge,
                                   qint64 lastNumber, const QDateTime& now = DateTimeUtils::now());
    // The last temporary number is used as given.
    static QString generateTempOrderID(qint64 lastTempNumber, const QDateTime& now = DateTimeUtils::now());
    static QString generateRefundOrderID(const QString& customRefundPrefix, const QString& deviceNo,
                                         qint64 lastRefundNumber, const QDateTime& now = DateTimeUtils::now());
    static QString generateSORefundOrderID(const QString& customRefundPrefix, const QString& deviceNo,
                                           const QDateTime& now = DateTimeUtils::now());
    static QString generateProformaOrderID(const QString& chainId, const QDateTime& now = DateTimeUtils::now());
    static QString generateSOID(const QString& chainId, const QDateTime& dateTime);
    static QString generateSQID(const QString& chainId, const QDateTime& dateTime);
    static QString generateIdempotencyKey(const QString& deviceNo, const QDateTime& now = DateTimeUtils::now());
    static QString yyyy(const QDateTime& now = DateTimeUtils::now());
};

}  // namespace zt_core
