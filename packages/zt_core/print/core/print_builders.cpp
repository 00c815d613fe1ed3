/*
 * Collects the parts of a receipt or a kitchen ticket and turns them into one print record.
 * Callers fill the public fields directly and use the chained setters for the header and billing
 * parts, in any order, before calling build(). Required parts are held as optionals, so build()
 * can tell a part that was never set from one that is set but blank. build() is const and copies,
 * which leaves the builder usable for another record.
 */
#include "zt_core/print/core/print_builders.h"

#include <stdexcept>

namespace zt_core {

// Works on a full copy, so the original ticket keeps its lines and one ticket can be split into
// several.
KotPrintData KotPrintData::copyWith(std::vector<PrintKotItem> newItems) const {
    KotPrintData copy = *this;
    copy.items = std::move(newItems);
    return copy;
}

OrderPrintBuilder& OrderPrintBuilder::header(const QString& secondText, const QString& title) {
    // The title comes second in the parameters but first in HeaderText; secondText lands in its
    // tableName field and the invoice number stays empty.
    header_ = HeaderText{title, secondText, QString()};
    return *this;
}

OrderPrintBuilder& OrderPrintBuilder::billing(const QString& billNumber, const QString& billTime,
                                              const QString& orderType, const QString& printTime,
                                              const QString& userName, const QString& counterName,
                                              const QString& billNumberLabel, const QString& billTimeLabel,
                                              const QString& remark) {
    // The values follow the field order of BillingInfoPrintData, not the parameter order:
    // orderType, for one, moves behind counterName. They are QStrings throughout, so a swapped
    // pair would still compile and print under the wrong label.
    billing_ = BillingInfoPrintData{billNumber, billTime,  printTime,       userName,     counterName,
                                    orderType,  remark,    billNumberLabel, billTimeLabel};
    return *this;
}

OrderPrintBuilder& OrderPrintBuilder::itemSummary(int count, double quantity) {
    // When this setter is not called both values stay unset, and the record falls back to counting
    // and adding up its items.
    itemCount_ = count;
    itemQuantity_ = quantity;
    return *this;
}

OrderPrintBuilder& OrderPrintBuilder::numReceiptPrints(std::optional<qint64> count) {
    // An absent count means one print; a given count, zero included, is passed on as it is.
    numReceiptPrints_ = static_cast<int>(count.value_or(1));
    return *this;
}

OrderPrintData OrderPrintBuilder::build() const {
    if (!store || !header_ || !billing_ || !amountDetail) throw std::runtime_error("Missing required print fields!");
    OrderPrintData data;
    data.store = *store;
    data.header = *header_;
    data.billing = *billing_;
    data.items = items;
    data.amounts = *amountDetail;
    data.payments = payments;
    data.customer = customer;
    data.modifierItem = modifierItem;
    data.irnQRCode = irnQRCode;
    data.loyaltyInfo = loyaltyInfo;
    data.numReceiptPrints = numReceiptPrints_;
    data.paymentQrCode = paymentQrCode;
    data.itemCount = itemCount_;
    data.itemQuantity = itemQuantity_;
    return data;
}

KotPrintBuilder& KotPrintBuilder::setHeader(const QString& title, const QString& tableName) {
    header_ = HeaderText{title, tableName, QString()};
    return *this;
}

KotPrintBuilder& KotPrintBuilder::setBillingInfo(const QString& billNumber, const QString& billTime,
                                                 const QString& userName, const QString& orderType,
                                                 const QString& printTime, const QString& remark) {
    // Kitchen tickets pass an empty counter name, and the two labels keep the defaults declared in
    // the struct.
    billing_ = BillingInfoPrintData{billNumber, billTime, printTime, userName, QString(), orderType, remark};
    return *this;
}

KotPrintData KotPrintBuilder::build() const {
    // The orderType given to setBillingInfo goes into the billing part only; the public orderType
    // field must be set separately or this check throws.
    if (!header_ || !billing_ || !orderType || !serverName) {
        throw std::runtime_error("KotPrintDataBuilder: Missing fields before build()");
    }
    return KotPrintData{*header_, *billing_, items, *orderType, *serverName, voidReason};
}

}  // namespace zt_core
