#pragma once

#include <limits>
#include <stdexcept>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

// A counter at the largest integer has no next number. The terminal refuses
// to issue one rather than wrap to a number it has already used.
class CounterExhaustedError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// The formats of the identifiers the terminal makes. Pure: the caller passes
// the stored counters and prefixes, and the time (by default the one clock of DateTimeUtils,
// which tests fix).
struct IDGeneratorHelper {
    static constexpr qint64 kLargestCounter = std::numeric_limits<qint64>::max();
    // Whether a counter may hold `value`: it must still have a next number.
    static bool isUsableCounter(qint64 value) { return value < kLargestCounter; }
    // The number after `last` of the counter `name`; a CounterExhaustedError
    // naming the counter when there is none.
    static qint64 nextNumber(qint64 last, const QString& name);
    // The order and refund numbers are the one after the last; both refuse
    // (CounterExhaustedError) a last number that has no next one.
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
