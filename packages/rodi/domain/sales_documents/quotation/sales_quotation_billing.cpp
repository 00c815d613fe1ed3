/*
 * Works out what can be done with a quotation and prefills the billing screen from it. Two sources
 * run through it: the detail reply, which may lack its summary, and the summary from the list.
 * Status, expiry and notes prefer the reply and fall back to the list, the customer and the
 * quotation id come from the list, and charges, discounts and channel come from the reply. Editing
 * and converting share one base parameter and then set their own title, mode and id field.
 */
#include "rodi/domain/sales_documents/quotation/sales_quotation_billing.h"

#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "zt_core/models/order/stored/comma_lists.h"

namespace rodi {

QString quotationStatusOf(const std::optional<zt_core::SalesQuotationSummary>& replied,
                          const zt_core::SalesQuotationSummary& listed) {
    std::optional<QString> status = replied ? replied->quotationStatus : std::nullopt;
    // The fallback applies only when the reply has no status at all. An empty one counts as given,
    // so it hides a listed "APPROVED" and the quotation reads as pending.
    if (!status) status = listed.quotationStatus;
    return status.value_or(QString()).trimmed().toUpper();
}

// A blank status is treated as pending. Only an approved quotation can reach the sales order step,
// and any other status, such as "REJECTED", offers no action.
SalesQuotationActions quotationActions(const std::optional<zt_core::SalesQuotationSummary>& replied,
                                       const zt_core::SalesQuotationSummary& listed) {
    const QString status = quotationStatusOf(replied, listed);
    if (status.isEmpty() || status == QLatin1String("PENDING")) return SalesQuotationActions::pending;
    if (status == QLatin1String("APPROVED")) {
        // Read from the reply's separate status field, not from quotationStatus. Without a reply
        // an approved quotation therefore still offers to create the order.
        const bool processed = replied && replied->status && replied->status->trimmed().toUpper() == QLatin1String("PROCESSED");
        return processed ? SalesQuotationActions::processed : SalesQuotationActions::createSalesOrder;
    }
    return SalesQuotationActions::none;
}

// Only a quotation still waiting for a decision can show as expired: an approved one past its date
// does not, nor does a processed one. The time is passed in, so the result depends on the
// arguments and not on the clock.
bool quotationShowsExpired(const zt_core::SalesQuotationSummary& quotation, const QDateTime& now) {
    if (quotation.isProcessed()) return false;
    const QString status = quotation.quotationStatus.value_or(QString()).trimmed().toUpper();
    if (!status.isEmpty() && status != QLatin1String("PENDING")) return false;
    return SalesDetailFormat::isExpired(quotation.expiryDate, now);
}

// The summary's ids come first, then the new ones from each line in line order: "3,5" with lines
// "5,7" and "3" gives 3, 5, 7.
QStringList mergedQuotationIds(const QString& summaryIds, const std::vector<QString>& lineIds) {
    QStringList out = zt_core::CommaLists::idList(summaryIds);
    for (const QString& line : lineIds) {
        for (const QString& id : zt_core::CommaLists::idList(line)) {
            if (!out.contains(id)) out << id;
        }
    }
    return out;
}

QStringList quotationChargeIds(const zt_core::SalesQuotationDetailResponse& response) {
    std::vector<QString> lines;
    for (const auto& line : response.items) lines.push_back(line.additionalChargeIDs);
    // A reply without a summary counts as one with no ids, so the lines' ids are still collected.
    return mergedQuotationIds(response.summary ? response.summary->additionalChargeIDs : QString(), lines);
}

QStringList quotationDiscountIds(const zt_core::SalesQuotationDetailResponse& response) {
    std::vector<QString> lines;
    for (const auto& line : response.items) lines.push_back(line.discountIDs);
    return mergedQuotationIds(response.summary ? response.summary->discountIDs : QString(), lines);
}

std::optional<zt_core::SelectedCustomer> quotationCustomer(const zt_core::SalesQuotationSummary& quotation) {
    // The name decides: without one there is no customer, even if an id or a phone number is
    // present.
    if (!quotation.customerName || quotation.customerName->isEmpty()) return std::nullopt;
    zt_core::SelectedCustomer customer;
    customer.id = quotation.customerID;
    // The quotation has the name as one text, so all of it goes into the first name and is not
    // split.
    customer.firstName = *quotation.customerName;
    customer.phone = quotation.customerPhone.value_or(QString());
    customer.phoneCode = quotation.customerCountryCode;
    customer.email = quotation.customerEmail;
    customer.gstNumber = quotation.customerGstNumber;
    customer.panNumber = quotation.customerPan;
    customer.address = quotation.customerAddresses;
    return customer;
}

// The listed expiry is used only when the reply has none. A text in the reply is the one that gets
// read, even if the list holds another.
std::optional<QDateTime> quotationValidity(const zt_core::SalesQuotationDetailResponse& response,
                                           const zt_core::SalesQuotationSummary& listed) {
    std::optional<QString> expiry = response.summary ? response.summary->expiryDate : std::nullopt;
    if (!expiry) expiry = listed.expiryDate;
    return SalesDetailFormat::readTime(expiry);
}

namespace {

// What editing and converting have in common. The lines have to be cart lines already, as they are
// moved in unchanged.
std::shared_ptr<InitialCartBillingParam> sqBaseParam(const zt_core::SalesQuotationDetailResponse& response,
                                                   const zt_core::SalesQuotationSummary& listed,
                                                   std::vector<zt_core::CartItem> lines) {
    auto param = std::make_shared<InitialCartBillingParam>();
    param->items = std::move(lines);
    param->customer = quotationCustomer(listed);
    param->discountIds = quotationDiscountIds(response);
    // Rebuilt from the document's items rather than from the cart lines, and passed along beside
    // the discount ids.
    param->discounts = zt_core::SalesOrderItem::reconstructAppliedDiscounts(response.items);
    param->chargeIds = quotationChargeIds(response);
    param->isSettleOrder = false;
    // Without a summary the channel keeps the parameter's default.
    if (response.summary) param->channelId = response.summary->channelID;
    return param;
}

}  // namespace

std::shared_ptr<InitialCartBillingParam> editQuotationParam(const zt_core::SalesQuotationDetailResponse& response,
                                                            const zt_core::SalesQuotationSummary& listed,
                                                            std::vector<zt_core::CartItem> lines) {
    auto param = sqBaseParam(response, listed, std::move(lines));
    param->titleText = QStringLiteral("Edit Quotation");
    param->mode = BillingMode::salesQuotation;
    // The id goes into quotationId here, whereas a conversion puts it into sourceQuotationId.
    // Together with the mode this tells a quotation being edited from one that a new order is made
    // from.
    param->quotationId = listed.salesQuotationID;
    param->expiryDate = quotationValidity(response, listed);
    // Notes present in the reply win even when empty, so notes that were cleared do not come back
    // from the list.
    param->notes = response.summary && response.summary->notes ? response.summary->notes : listed.notes;
    return param;
}

// The expiry date and the notes are not set here; beyond the base, the order gets only its title,
// its mode and the id of the quotation it comes from.
std::shared_ptr<InitialCartBillingParam> convertQuotationParam(const zt_core::SalesQuotationDetailResponse& response,
                                                               const zt_core::SalesQuotationSummary& listed,
                                                               std::vector<zt_core::CartItem> lines) {
    auto param = sqBaseParam(response, listed, std::move(lines));
    param->titleText = QStringLiteral("Create Sales Order");
    param->mode = BillingMode::salesOrder;
    param->sourceQuotationId = listed.salesQuotationID;
    return param;
}

}  // namespace rodi
