/*
 * Hands out the invoice number of a sale by moving a stored counter on, and keeps the finished
 * text beside it.
 */
#include "zt_core/order_creation/invoice_generator.h"

#include "zt_core/utils/id_generator_helper.h"

namespace zt_core {

QCoro::Task<QString> InvoiceGenerator::generateInvoiceNumber(bool isNoCharge) {
    if (isNoCharge) co_return QStringLiteral("0");
    // Used up at once: a sale that is never posted still consumes its number.
    const QString key = QStringLiteral("lastInvoiceNumber");
    // A counter not stored yet counts as 0. A refusal throws here, before anything is written.
    const qint64 n = IDGeneratorHelper::nextNumber(prefs_->getInt(key, 0).value_or(0), key);
    prefs_->putInt(key, n);
    const bool unique = prefs_->getInt(QStringLiteral("enable_uniqe_invoice_no"), 0).value_or(0) > 0;
    // With 41 stored and device number 7 the text is "7-42", otherwise "42"; the counter itself
    // stays a plain number.
    const QString text = unique ? prefs_->getString(QStringLiteral("device_no")).value_or(QString()) + "-" +
                                      QString::number(n)
                                : QString::number(n);
    prefs_->putString(QStringLiteral("lastInvoiceID"), text);
    co_return text;
}

}  // namespace zt_core
