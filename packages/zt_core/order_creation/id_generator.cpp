/*
 * Makes the ids of orders, refunds and other records from counters and prefixes kept in the app's
 * preferences, leaving their format to IDGeneratorHelper. An ordinary order id is made without
 * moving its counter; advanceOrderNumber() does that as a separate step.
 */
#include "zt_core/order_creation/id_generator.h"

#include "zt_core/utils/id_generator_helper.h"

namespace zt_core {

IDGenerator::IDGenerator(std::shared_ptr<AppPreference> prefs, std::function<QString()> chainId)
    : prefs_(std::move(prefs)), chainId_(std::move(chainId)) {}

// A counter that was never stored reads as 0.
qint64 IDGenerator::counter(const QString& key) const { return prefs_->getInt(key, 0).value_or(0); }

QString IDGenerator::text(const QString& key) const { return prefs_->getString(key).value_or(QString()); }

// With 41 stored, an ordinary order is built from 41 and the store stays at 41, so calling again
// before advanceOrderNumber() uses the same count. A table order is built from 41 too but leaves
// 42 behind.
QString IDGenerator::generateOrderID(bool isDedoDodi, bool isNoCharge) {
    const QString key = isNoCharge ? QStringLiteral("lastNCOrderID") : QStringLiteral("lastOrderNumber");
    const qint64 last = counter(key);
    IDGeneratorHelper::nextNumber(last, key);  // refused before anything is made of it
    const QString id = IDGeneratorHelper::generateOrderID(text(QStringLiteral("device_no")),
                                                          text(QStringLiteral("customOrderPrefix")), isNoCharge, last);
    // A table order is numbered when its first ticket goes to the kitchen,
    // long before it is paid: the number is taken at once.
    if (isDedoDodi) prefs_->putInt(key, last + 1);
    return id;
}

void IDGenerator::advanceOrderNumber(bool isNoCharge) {
    advance(isNoCharge ? QStringLiteral("lastNCOrderID") : QStringLiteral("lastOrderNumber"));
}

// Reads the counter afresh, so it moves on from the value stored now, not from the one an id was
// built with.
void IDGenerator::advance(const QString& key) { prefs_->putInt(key, IDGeneratorHelper::nextNumber(counter(key), key)); }

// Reads its own counter and does not move it.
QString IDGenerator::generateRefundOrderId() const {
    const QString key = QStringLiteral("lastRefundOrderID");
    const qint64 last = counter(key);
    IDGeneratorHelper::nextNumber(last, key);
    return IDGeneratorHelper::generateRefundOrderID(text(QStringLiteral("customRefundOrderPrefix")),
                                                    text(QStringLiteral("device_no")), last);
}

QString IDGenerator::generateSORefundOrderId() const {
    return IDGeneratorHelper::generateSORefundOrderID(text(QStringLiteral("customRefundOrderPrefix")),
                                                      text(QStringLiteral("device_no")));
}

QString IDGenerator::generateTempOrderID() const {
    return IDGeneratorHelper::generateTempOrderID(counter(QStringLiteral("lastTempOrderNumber")));
}

QString IDGenerator::generateProformaInvoiceID() const {
    // Without a chain id callback the id is built from an empty text.
    return IDGeneratorHelper::generateProformaOrderID(chainId_ ? chainId_() : QString());
}

QString IDGenerator::generateIdempotencyKey() const {
    return IDGeneratorHelper::generateIdempotencyKey(text(QStringLiteral("device_no")));
}

}  // namespace zt_core
