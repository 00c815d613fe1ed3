/*
 * Turns a stored proforma into display texts and into the parameter that opens it in cart billing.
 * The text functions each work from their arguments alone and keep no state. billingParam converts
 * the lines to cart items and relies on the two collect functions for charge and discount ids
 * without repeats.
 */
#include "rodi/domain/sales_documents/proforma/proforma_detail_rules.h"

#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/order/stored/comma_lists.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"
#include "zt_core/utils/date_pattern.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/name_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/text_extensions.h"

namespace rodi {

namespace {

// Adds ids in the order they are first met. The same list is passed in for each source, so repeats
// are dropped across sources as well as within one text.
void addIds(QStringList& out, const QString& text) {
    for (const QString& id : zt_core::CommaLists::idList(text)) {
        if (!out.contains(id)) out << id;
    }
}

}  // namespace

// The summary's charges come first, then those of the lines: 7 and 9 in the summary with 9 and 12
// on a line give 7, 9, 12.
QStringList ProformaDetailRules::collectChargeIds(const ProformaData& proforma) {
    QStringList out;
    addIds(out, proforma.summary.additionalChargeIDs);
    for (const zt_core::PIDetail& line : proforma.items) addIds(out, line.additionalChargeIDs);
    return out;
}

// Discounts are gathered from the lines alone; the summary is not consulted.
QStringList ProformaDetailRules::collectDiscountIds(const ProformaData& proforma) {
    QStringList out;
    for (const zt_core::PIDetail& line : proforma.items) addIds(out, line.discountIDs);
    return out;
}

QString ProformaDetailRules::statusText(const QString& status) {
    const QString shown = status.trimmed();
    // The prefix is five characters long, hence mid(5): " PIST_OPEN " becomes "OPEN". Trimming
    // comes first because a leading blank would hide the prefix, and a status without it is shown
    // trimmed but otherwise unchanged.
    return shown.startsWith(QLatin1String("PIST_")) ? shown.mid(5) : shown;
}

QString ProformaDetailRules::itemCountText(int count) {
    if (count == 0) return QStringLiteral("No items");
    if (count == 1) return QStringLiteral("1 item");
    return QStringLiteral("%1 items").arg(count);
}

QString ProformaDetailRules::lineName(const zt_core::PIDetail& line) {
    QString name = zt_core::toNormalCase(line.productName);
    if (!line.batchVariantName.isEmpty()) {
        name += QStringLiteral(" (") + zt_core::toNormalCase(line.batchVariantName) + QLatin1Char(')');
    }
    return name;
}

QString ProformaDetailRules::quantityText(double quantity) {
    return QLatin1Char('x') + zt_core::NumberFormatter::qty(quantity);
}

// Without a customer the name is empty, and absent middle or last names are passed on as empty
// text.
QString ProformaDetailRules::customerName(const ProformaData& proforma) {
    if (!proforma.customer) return {};
    const zt_core::CustomerInfo& info = proforma.customer->info;
    return zt_core::buildFullName(info.firstName, info.middleName.value_or(QString()),
                                  info.lastName.value_or(QString()));
}

QString ProformaDetailRules::customerPhone(const ProformaData& proforma) {
    return proforma.customer ? proforma.customer->info.phone : QString();
}

ProformaDetailRules::CreationTime ProformaDetailRules::creationTime(const QString& creationTimeLocal) {
    if (creationTimeLocal.trimmed().isEmpty()) return {};
    // The office writes "yyyy-MM-dd HH:mm:ss"; an ISO text with its "T" reads too.
    QString iso = creationTimeLocal.trimmed();
    const qsizetype blank = iso.indexOf(QLatin1Char(' '));
    // Only the first blank is replaced, so "2024-05-01 10:20:30" becomes "2024-05-01T10:20:30"
    // before parsing.
    if (blank >= 0) iso[blank] = QLatin1Char('T');
    const std::optional<QDateTime> moment = zt_core::DatePattern::parseIso(iso);
    // Text that cannot be read as a date is shown as it came, in the date part, with the time left
    // empty.
    if (!moment || !moment->isValid()) return {creationTimeLocal, QString()};
    // A moment carrying UTC or an offset is shifted to the device's zone; one already in local
    // time is unchanged.
    const QDateTime local = moment->toLocalTime();
    return {zt_core::DateTimeUtils::displayOrderDate(local), zt_core::DateTimeUtils::displayOrderTime(local)};
}

// Settling and processing carry the same items, customer and ids; settle changes just the flag and
// the title. The customer field is left at its default when the proforma has none.
std::shared_ptr<InitialCartBillingParam> ProformaDetailRules::billingParam(const ProformaData& proforma, bool settle) {
    auto param = std::make_shared<InitialCartBillingParam>();
    for (const zt_core::PIDetail& line : proforma.items) param->items.push_back(zt_core::piDetailToCartItem(line));
    if (proforma.customer) param->customer = zt_core::SelectedCustomer::fromCustomerDetail(*proforma.customer);
    param->discountIds = collectDiscountIds(proforma);
    param->chargeIds = collectChargeIds(proforma);
    param->isSettleOrder = settle;
    param->titleText = settle ? QStringLiteral("Settle Order (PI)") : QStringLiteral("Process Order (PI)");
    return param;
}

}  // namespace rodi
