/*
 * Builds identifiers by joining a prefix, a device or chain number and a part that changes from
 * call to call. That part is either a counter moved on by nextNumber or the given moment, as epoch
 * milliseconds or a local stamp. No counter is kept here: the caller must store the new number
 * itself, or the next call issues the same one.
 */
#include "zt_core/utils/id_generator_helper.h"

namespace zt_core {

namespace {

QString epochMs(const QDateTime& now) { return QString::number(now.toMSecsSinceEpoch()); }

// Fourteen local digits, the back office's compact stamp.
QString serverStamp(const QDateTime& dateTime) {
    // Converted first, so a UTC moment is stamped with the local date and hour.
    return dateTime.toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString refundPrefix(const QString& customRefundPrefix, const QDateTime& now) {
    // Without a custom prefix, the four-digit local year takes its place.
    return customRefundPrefix.isEmpty() ? IDGeneratorHelper::yyyy(now) : customRefundPrefix;
}

}  // namespace

qint64 IDGeneratorHelper::nextNumber(qint64 last, const QString& name) {
    // Checked before the addition, because overflowing a signed integer is undefined behaviour. A
    // last number one below the largest still passes and yields the largest, which then has no
    // successor.
    if (!isUsableCounter(last)) {
        throw CounterExhaustedError(QStringLiteral("The counter \"%1\" is at its largest value (%2): no further "
                                                   "number can be issued")
                                        .arg(name)
                                        .arg(last)
                                        .toStdString());
    }
    return last + 1;
}

QString IDGeneratorHelper::generateOrderID(const QString& deviceNo, const QString& customPrefix, bool isNoCharge,
                                           qint64 lastNumber, const QDateTime& now) {
    const QString next = QString::number(nextNumber(lastNumber, QStringLiteral("order number")));
    // The custom form carries no date: prefix "INV", device "03" and last number 41 give
    // "INV-03-42", or "NCINV-03-42" when there is no charge. Without a prefix, 5 March 2025 gives
    // "OR0320250305-42".
    if (!customPrefix.isEmpty()) {
        return (isNoCharge ? QStringLiteral("NC") : QString()) + customPrefix + "-" + deviceNo + "-" + next;
    }
    return (isNoCharge ? QStringLiteral("NC") : QStringLiteral("OR")) + deviceNo +
           now.toLocalTime().toString(QStringLiteral("yyyyMMdd")) + "-" + next;
}

QString IDGeneratorHelper::generateTempOrderID(qint64 lastTempNumber, const QDateTime& now) {
    return "TO" + epochMs(now) + "-" + QString::number(lastTempNumber);
}

QString IDGeneratorHelper::generateRefundOrderID(const QString& customRefundPrefix, const QString& deviceNo,
                                                 qint64 lastRefundNumber, const QDateTime& now) {
    const qint64 next = nextNumber(lastRefundNumber, QStringLiteral("refund number"));
    // With no custom prefix, device "03" and last number 9 in 2025 give "REF202503-10".
    return "REF" + refundPrefix(customRefundPrefix, now) + deviceNo + "-" + QString::number(next);
}

QString IDGeneratorHelper::generateSORefundOrderID(const QString& customRefundPrefix, const QString& deviceNo,
                                                   const QDateTime& now) {
    // Uses no counter, so unlike generateRefundOrderID it can't throw CounterExhaustedError.
    return "REF" + refundPrefix(customRefundPrefix, now) + deviceNo + "-" + epochMs(now);
}

QString IDGeneratorHelper::generateProformaOrderID(const QString& chainId, const QDateTime& now) {
    return "PI" + chainId + epochMs(now);
}

QString IDGeneratorHelper::generateSOID(const QString& chainId, const QDateTime& dateTime) {
    return "SO-" + chainId + "-" + serverStamp(dateTime);
}

QString IDGeneratorHelper::generateSQID(const QString& chainId, const QDateTime& dateTime) {
    return "SQ-" + chainId + "-" + serverStamp(dateTime);
}

QString IDGeneratorHelper::generateIdempotencyKey(const QString& deviceNo, const QDateTime& now) {
    // A call one millisecond later gives another key, so a caller that repeats a request has to
    // keep the first key.
    return deviceNo + epochMs(now);
}

QString IDGeneratorHelper::yyyy(const QDateTime& now) {
    return now.toLocalTime().toString(QStringLiteral("yyyy"));
}

}  // namespace zt_core
