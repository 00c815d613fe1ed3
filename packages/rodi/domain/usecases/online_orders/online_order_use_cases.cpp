/*
 * Turns online-order replies into the app's own order, cart and list models, and sends order
 * status changes back. In the detail path, mapDetail reads the first invoice, converts and checks
 * each line, folds identical lines into one and gathers the taxes by id; toCartItem later turns
 * such a line into a cart item. Both status use cases build the same request and go through one
 * send, which picks the repository by order type and turns a refusal inside a delivered reply into
 * an error. The repository calls run through resourceOf and take the chain id from the session.
 * Mapping problems are thrown as runtime errors, so one bad line fails the whole detail instead of
 * being left out.
 */
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "rodi/domain/adapters/online_order_adapter.h"
#include "rodi/domain/adapters/online_order_parse.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/repository/online_store_repository.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"

namespace rodi {

namespace {

// The session's store id, 0 without one: the online-order bodies carry it
// as they are, so a missing store is the back office's to refuse.
qint64 onlineOrderStoreId() { return zt_auth::SessionManager::instance().storeID().value_or(0); }

// Brings the reply's modifiers to unit prices. No list gives no modifiers, but one entry without
// its ids, names or remarks throws, and with it the whole order detail fails. The remarks must be
// present although they are not copied.
std::vector<OnlineOrderItemModifier> onlineOrderModifiers(const std::optional<std::vector<zt_core::PIModifierDto>>& list) {
    std::vector<OnlineOrderItemModifier> out;
    if (!list) return out;
    for (const zt_core::PIModifierDto& m : *list) {
        if (!m.modifierGroupID || !m.modifierID || !m.modifierName || !m.modifierGroupName || !m.modifierRemarks) {
            throw std::runtime_error("Modifier data is incomplete");
        }
        // Price and value are divided by the quantity: quantity 2 and price 30 give a unit price
        // of 15. A missing or zero quantity divides by 1, so the amounts stay as received and no
        // infinity or NaN gets into the totals; the stored quantity still says 0.
        const double quantity = m.modifierQuantity.value_or(0);
        const double divisor = quantity == 0 ? 1.0 : quantity;
        OnlineOrderItemModifier out1;
        out1.modifierGroupId = *m.modifierGroupID;
        out1.modifierId = *m.modifierID;
        out1.modifierName = *m.modifierName;
        out1.unitPrice = m.modifierPrice.value_or(0) / divisor;
        out1.unitValue = m.modifierValue.value_or(0) / divisor;
        out1.modifierGroupName = *m.modifierGroupName;
        out1.quantity = quantity;
        // Taken over as received: unlike the price and the value, it is not divided by the
        // quantity.
        out1.actualPrice = m.modifierActualPrice;
        out.push_back(std::move(out1));
    }
    return out;
}

// A text that is equal for two lines with the same add-ons, used as the last part of the line key
// in mapDetail. Group 3, modifier 7, quantity 2 and unit value 15 give "3_7_2_15"; several are
// joined with "|".
QString onlineOrderModifierKey(const std::vector<OnlineOrderItemModifier>& modifiers) {
    if (modifiers.empty()) return QStringLiteral("no_modifiers");
    QStringList parts;
    for (const OnlineOrderItemModifier& m : modifiers) {
        // The same add-on in another quantity or at another price is another line.
        parts << QString::number(m.modifierGroupId) + QLatin1Char('_') + QString::number(m.modifierId) +
                     QLatin1Char('_') + QString::number(m.quantity) + QLatin1Char('_') + QString::number(m.unitValue);
    }
    // Sorted so that the order in which the reply lists the add-ons does not matter: "A, B" and
    // "B, A" must give one key, or identical lines would stay apart.
    parts.sort();
    return parts.join(QLatin1Char('|'));
}

// Copies one reply line field by field. The caller passes the modifier total because it is summed
// from the same modifiers that are moved in here. `parts` is left unset: it gets entries only once
// a second line is merged in.
OnlineOrderItemUi onlineOrderLine(const zt_core::OnlinePIDetailDto& d, double modifierTotal,
                                  std::vector<OnlineOrderItemModifier> modifiers) {
    OnlineOrderItemUi l;
    l.id = d.ID;
    l.storeId = d.storeID;
    l.proformaInvoiceId = d.proformaInvoiceID;
    l.piSubId = d.PISubID;
    l.productType = d.productType;
    l.productId = d.productID;
    l.productName = d.productName;
    l.variantId = d.variantID;
    l.variantName = d.variantName;
    l.hsnOrSacCode = d.HSNOrSACCode;
    l.sizeId = d.sizeID;
    l.sizeName = d.sizeName;
    l.colourId = d.colourID;
    l.colourName = d.colourName;
    l.styleId = d.styleID;
    l.styleName = d.styleName;
    l.sizeVariant = d.sizeVariant;
    l.incomeHead = d.incomeHead;
    l.costCentre = d.costCentre;
    l.productBasePrice = d.productBasePrice;
    l.productActualPrice = d.productActualPrice;
    l.measurementUnitId = d.measurementUnitID;
    l.soldIn = d.soldIn;
    l.quantityOrdered = d.quantityOrdered;
    l.productValue = d.productValue;
    l.additionalChargeIds = d.additionalChargeIDs;
    l.additionalChargeNames = d.additionalChargeNames;
    l.additionalChargePrices = d.additionalChargePrices;
    l.additionalChargeValues = d.additionalChargeValues;
    l.totalChargeValue = d.totalChargeValue;
    l.discountIds = d.discountIDs;
    l.discountTotalValue = d.discountTotalValue;
    l.discountType = d.discountType;
    l.discountNames = d.discountNames;
    l.discountValues = d.discountValues;
    l.discountRemarks = d.discountRemarks;
    l.voucherId = d.voucherID;
    l.itemSales = d.itemSales;
    l.taxableValue = d.taxableValue;
    l.taxIds = d.taxIDs;
    l.priceIncludesTaxes = d.priceIncludesTaxes;
    l.taxNames = d.taxNames;
    l.taxPercentages = d.taxPercentages;
    l.taxValues = d.taxValues;
    l.totalTaxValue = d.totalTaxValue;
    l.modifierTotal = modifierTotal;
    l.piTimeUtc = d.PITimeUTC;
    l.piTimeLocal = d.PITimeLocal;
    l.timezone = d.timezone;
    l.status = d.status;
    l.posDate = d.posDate;
    l.subCategory = d.subCategory;
    l.category = d.category;
    l.categoryId = d.categoryID;
    l.subCategoryId = d.subCategoryID;
    l.categoryName = d.categoryName;
    l.subCategoryName = d.subCategoryName;
    l.brandId = d.brandID;
    l.brandName = d.brandName;
    l.departmentId = d.departmentID;
    l.departmentName = d.departmentName;
    l.barcode = d.barcode;
    l.sku = d.sku;
    l.voucherCode = d.voucherCode;
    l.isOpenItem = d.isOpenItem;
    l.isActive = d.isActive;
    l.batchVariantId = d.batchVariantID;
    l.batchVariantName = d.batchVariantName;
    l.mrp = d.MRP;
    l.extraDetails = d.extraDetails;
    l.quantityAccepted = d.quantityAccepted;
    l.quantityRejected = d.quantityRejected;
    l.enablePricingSlabs = d.enablePricingSlabs;
    l.printerIds = d.printerIDs;
    l.allowVariablePricing = d.allowVariablePricing;
    l.modifiers = std::move(modifiers);
    return l;
}

// Aligned comma lists keyed by the first: the `kept` lists take the first
// line's entry of an id, the `summed` list adds the values of one id. Ids new
// in the second lists follow in their order. A kept list stops at its first
// missing entry, so the positions it does write stay aligned.
struct OnlineOrderAlignedLists {
    QStringList ids;
    // One list per kept text, for instance names and percentages; position i in each belongs to
    // ids[i]. Both sides of a merge must hold the same texts in the same order, since they are
    // matched by index.
    std::vector<QStringList> kept;
    QStringList summed;
};

// Collects both sides into one entry per id, in order of first appearance, then writes the entries
// back as aligned lists. Ids 5,6 with sums 1.5,2 merged with ids 6,7 and sums 3,4 give ids 5,6,7
// and sums 1.5,5,4. An id repeated within one side is folded the same way.
OnlineOrderAlignedLists onlineOrderMergeById(const OnlineOrderAlignedLists& a, const OnlineOrderAlignedLists& b) {
    struct Entry {
        QString id;
        std::vector<std::optional<QString>> kept;
        std::optional<double> sum;
    };
    std::vector<Entry> entries;
    const auto add = [&entries](const OnlineOrderAlignedLists& lists) {
        for (qsizetype i = 0; i < lists.ids.size(); ++i) {
            auto found = std::find_if(entries.begin(), entries.end(),
                                      [&](const Entry& e) { return e.id == lists.ids[i]; });
            // A value missing at the end of a short list is kept apart from a value of 0: it adds
            // nothing here and, if no other line supplies one, closes the summed list below.
            const std::optional<double> value =
                i < lists.summed.size() ? std::optional<double>(parseDoubleSafe(lists.summed[i])) : std::nullopt;
            if (found != entries.end()) {
                // An entry that had no value so far starts from 0 and takes this one. Only the sum
                // is completed this way; a kept text missing on the first occurrence of the id is
                // not filled in from a later one.
                if (value) found->sum = found->sum.value_or(0) + *value;
                continue;
            }
            Entry e{lists.ids[i], {}, value};
            for (const QStringList& list : lists.kept) {
                e.kept.push_back(i < list.size() ? std::optional<QString>(list[i]) : std::nullopt);
            }
            entries.push_back(std::move(e));
        }
    };
    add(a);
    add(b);
    OnlineOrderAlignedLists out;
    out.kept.resize(a.kept.size());
    // Once a list is closed it stays closed. With ids 1,2,3 and names X, missing, Z only "X" is
    // written, because "X,Z" would read as if Z belonged to id 2.
    std::vector<bool> keptOpen(a.kept.size(), true);
    bool summedOpen = true;
    for (const Entry& e : entries) {
        out.ids << e.id;
        for (std::size_t k = 0; k < out.kept.size(); ++k) {
            if (keptOpen[k] && k < e.kept.size() && e.kept[k]) {
                out.kept[k] << *e.kept[k];
            } else {
                keptOpen[k] = false;
            }
        }
        if (summedOpen && e.sum) {
            // The sum goes back to text because the lines hold comma texts; when a third identical
            // line joins, this text is split and parsed again.
            out.summed << zt_core::doubleToQString(*e.sum);
        } else {
            summedOpen = false;
        }
    }
    return out;
}

// Rewrites the four tax texts of `into` with both lines' taxes merged by id. Names and percentages
// keep the first entry, the values add up: tax 5 with 9 on one line and 4.5 on the other ends as
// one tax 5 with 13.5.
void onlineOrderMergeTaxTexts(OnlineOrderItemUi& into, const OnlineOrderItemUi& line) {
    // Cut to the shortest of the four, as the tax readers do.
    const auto lists = [](const OnlineOrderItemUi& l) {
        QStringList ids = splitCsv(l.taxIds), names = splitCsv(l.taxNames), pcts = splitCsv(l.taxPercentages),
                    values = splitCsv(l.taxValues);
        // Taking the shortest length drops a tax that lacks any of its four parts, so the merge
        // sees complete taxes only. Three ids with two percentages leave two taxes.
        const qsizetype n = std::min({ids.size(), names.size(), pcts.size(), values.size()});
        return OnlineOrderAlignedLists{ids.mid(0, n), {names.mid(0, n), pcts.mid(0, n)}, values.mid(0, n)};
    };
    const OnlineOrderAlignedLists merged = onlineOrderMergeById(lists(into), lists(line));
    into.taxIds = merged.ids.join(QLatin1Char(','));
    // The positions follow the order in which `lists` fills them: 0 is the names, 1 the
    // percentages. Both exist even for a line without taxes, as empty lists.
    into.taxNames = merged.kept[0].join(QLatin1Char(','));
    into.taxPercentages = merged.kept[1].join(QLatin1Char(','));
    into.taxValues = merged.summed.join(QLatin1Char(','));
}

// The same merge for the additional charges, but without cutting to the shortest list: a charge
// that has an id and no name or price keeps its id, and the merge ends the short lists at the gap.
void onlineOrderMergeChargeTexts(OnlineOrderItemUi& into, const OnlineOrderItemUi& line) {
    const auto lists = [](const OnlineOrderItemUi& l) {
        return OnlineOrderAlignedLists{splitCsv(l.additionalChargeIds),
                                       {splitCsv(l.additionalChargeNames), splitCsv(l.additionalChargePrices)},
                                       splitCsv(l.additionalChargeValues)};
    };
    const OnlineOrderAlignedLists merged = onlineOrderMergeById(lists(into), lists(line));
    into.additionalChargeIds = merged.ids.join(QLatin1Char(','));
    into.additionalChargeNames = merged.kept[0].join(QLatin1Char(','));
    into.additionalChargePrices = merged.kept[1].join(QLatin1Char(','));
    into.additionalChargeValues = merged.summed.join(QLatin1Char(','));
}

// The reply's quantities are what the bill is made of: none below 0, and
// no more accepted and rejected than were ordered. A reply that breaks them
// is refused with its reason rather than billed at some multiple.
void onlineOrderCheckQuantities(const OnlineOrderItemUi& line) {
    // Does not return: it throws with the product name in the text, so the checks below need no
    // return of their own.
    const auto refuse = [&line](const QString& why) {
        throw std::runtime_error(("The order's line " + line.productName + QStringLiteral(" ") + why).toStdString());
    };
    if (line.quantityOrdered < 0 || line.quantityAccepted < 0 || line.quantityRejected < 0) {
        refuse(QStringLiteral("has a quantity below 0."));
    }
    // Each is 0 or more: ordered - rejected cannot overflow.
    if (line.quantityRejected > line.quantityOrdered || line.quantityAccepted > line.quantityOrdered - line.quantityRejected) {
        // With 3 ordered, 2 rejected leave room for 1 accepted, so accepting 2 is refused.
        // Accepting and rejecting less than was ordered passes.
        refuse(QStringLiteral("accepts %1 and rejects %2 of %3 ordered.")
                   .arg(line.quantityAccepted)
                   .arg(line.quantityRejected)
                   .arg(line.quantityOrdered));
    }
}

// A second identical line joins the first: every quantity and amount adds up
// and the money lists merge by id; the rest stays the first line's. Lines
// join only with equal modifiers, and modifiers are per unit: the merged line
// keeps the first line's, once, or each unit would be billed, shown and
// cooked with every line's add-ons.
void onlineOrderMergeLine(OnlineOrderItemUi& into, const OnlineOrderItemUi& line) {
    // The three quantities are summed in a copy first, so that an overflow throws while `into` is
    // still unchanged. Each line has passed the quantity check before it comes here, and the sums
    // keep its rule: accepted plus rejected stays within ordered.
    OnlineOrderItemUi merged = into;
    if (__builtin_add_overflow(into.quantityOrdered, line.quantityOrdered, &merged.quantityOrdered) ||
        __builtin_add_overflow(into.quantityAccepted, line.quantityAccepted, &merged.quantityAccepted) ||
        __builtin_add_overflow(into.quantityRejected, line.quantityRejected, &merged.quantityRejected)) {
        throw std::runtime_error(("The order's quantities of " + line.productName + " are too large to add up.")
                                     .toStdString());
    }
    // Must run before the ordered quantity is overwritten, since the first part records the first
    // line's own quantity. Lines of 2, 3 and 1 end with ordered 6 and the parts 2, 3 and 1, each
    // under its own sub id; a line that was never merged has no parts.
    if (into.parts.empty()) into.parts.push_back({into.piSubId, into.quantityOrdered});
    into.parts.push_back({line.piSubId, line.quantityOrdered});
    into.quantityOrdered = merged.quantityOrdered;
    into.quantityAccepted = merged.quantityAccepted;
    into.quantityRejected = merged.quantityRejected;
    // The amounts are totals of the whole line, so they add up. modifierTotal is absent here
    // because it is built from unit values and stays the first line's.
    into.productValue += line.productValue;
    into.itemSales += line.itemSales;
    into.taxableValue += line.taxableValue;
    into.totalTaxValue += line.totalTaxValue;
    into.totalChargeValue += line.totalChargeValue;
    into.discountTotalValue += line.discountTotalValue;
    onlineOrderMergeTaxTexts(into, line);
    onlineOrderMergeChargeTexts(into, line);
}

// Adds one set of tax texts to the running list, matching by tax id: a known id is summed into its
// entry, a new one goes to the end. mapDetail calls it for the reply's lines and then for the
// summary, so the list covers both.
void onlineOrderMergeTaxes(std::vector<zt_core::CalculatedTax>& taxes, const QString& ids, const QString& names,
                           const QString& percentages, const QString& values) {
    for (zt_core::CalculatedTax& tax : csvTaxes(ids, names, percentages, values)) {
        auto found = std::find_if(taxes.begin(), taxes.end(),
                                  [&tax](const zt_core::CalculatedTax& t) { return t.taxID == tax.taxID; });
        if (found != taxes.end()) {
            *found = *found + tax;
        } else {
            taxes.push_back(std::move(tax));
        }
    }
}

// The first entry says who the customer is, while each entry, the first included, adds an address.
// An empty list gives empty id and name texts and no addresses.
zt_core::OrderCustomerInfo onlineOrderCustomer(const std::vector<zt_core::OnlineOrderCustomerInfoDto>& all) {
    zt_core::OrderCustomerInfo c;
    const zt_core::OnlineOrderCustomerInfoDto* first = all.empty() ? nullptr : &all.front();
    c.customerId = first ? QString::number(first->customerID) : QString();
    // The parts there are, one blank between two: no middle name leaves no
    // double blank on the detail, the sale and the slip.
    QStringList names;
    if (first) {
        // Parts that are blank or only spaces are skipped and the others trimmed: "A", " ", "B"
        // gives "A B".
        for (const QString& part : {first->firstName, first->middleName, first->lastName}) {
            if (!part.trimmed().isEmpty()) names << part.trimmed();
        }
    }
    c.customerName = names.join(QLatin1Char(' '));
    if (first) {
        c.phone = first->displayPhone();
        c.phoneCode = first->phoneCode;
        c.email = first->email;
        c.gstNumber = first->gstNumber;
        c.panNumber = first->panNumber;
    }
    // The address takes its phone from its own entry's customerPhone, whereas the customer's phone
    // above comes from the first entry's displayPhone. Each address is marked as billing.
    for (const zt_core::OnlineOrderCustomerInfoDto& e : all) {
        zt_core::CustomerAddress a;
        a.addressLine1 = e.addressLine1;
        a.addressLine2 = e.addressLine2;
        a.city = e.city;
        a.state = e.state;
        a.country = e.country;
        a.pincode = QString::number(e.pincode);
        a.phone = e.customerPhone;
        a.addressType = zt_core::AddressType::billing;
        c.addresses.push_back(std::move(a));
    }
    return c;
}

}  // namespace

// Maps the reply's type to the text shown, ignoring case. An unknown or empty type falls through
// to "Dine In", which is also what an invoice without a summary gets.
QString FetchOnlineOrderDetailUseCase::mapOrderType(const QString& text) {
    const QString t = text.toLower();
    if (t == QLatin1String("takeaway")) return QStringLiteral("Takeaway");
    if (t == QLatin1String("home_delivery")) return QStringLiteral("Home Delivery");
    if (t == QLatin1String("online_order")) return QStringLiteral("Online Order");
    return QStringLiteral("Dine In");
}

// Builds the order from the first invoice and ignores further ones. Without an invoice it throws;
// without a summary it still returns the lines, with empty texts and zero amounts for what the
// summary would have given.
OnlineOrderUiModel FetchOnlineOrderDetailUseCase::mapDetail(const zt_core::FetchOnlineOrdersDetailResponseDto& response) {
    if (response.invoice.empty()) throw std::runtime_error("Invoice data is missing");
    const zt_core::InvoiceDto& invoice = response.invoice.front();
    // Points into `response` and may be null, so each use below tests it first.
    const zt_core::OnlinePiSummaryDto* summary = invoice.PISummary.empty() ? nullptr : &invoice.PISummary.front();

    OnlineOrderUiModel m;
    // Runs parallel to m.items: keys[i] is the key of m.items[i]. Both must grow together, because
    // the index found in one is used in the other.
    std::vector<QString> keys;
    for (const zt_core::OnlinePIDetailDto& d : invoice.PIDetail) {
        std::vector<OnlineOrderItemModifier> modifiers = onlineOrderModifiers(d.PIModifiers);
        // Lines count as identical when product, batch, size, style, variant, colour and modifiers
        // all agree. Names and prices of the product itself are not part of the key, so a merged
        // line shows those of the first.
        const QString key = QStringList{QString::number(d.productID), QString::number(d.batchVariantID),
                                        QString::number(d.sizeID), QString::number(d.styleID),
                                        QString::number(d.variantID), QString::number(d.colourID),
                                        onlineOrderModifierKey(modifiers)}
                                .join(QLatin1Char('_'));
        // Summed before the modifiers are moved into the line, after which the local list can no
        // longer be relied on.
        double modifierTotal = 0;
        for (const OnlineOrderItemModifier& mod : modifiers) modifierTotal += mod.unitValue;
        OnlineOrderItemUi line = onlineOrderLine(d, modifierTotal, std::move(modifiers));
        // Checked per reply line, before any merging: added to a good line, a bad one could
        // otherwise hide in the sum, such as 1 accepted of 0 ordered joined to 1 accepted of 5.
        onlineOrderCheckQuantities(line);
        const auto found = std::find(keys.begin(), keys.end(), key);
        if (found == keys.end()) {
            keys.push_back(key);
            m.items.push_back(std::move(line));
        } else {
            onlineOrderMergeLine(m.items[std::size_t(found - keys.begin())], line);
        }
        // Reads from the reply line `d`, not from `line`: that one may have been moved into
        // m.items by now. Taking the merged item instead would count the taxes of its earlier
        // lines again.
        onlineOrderMergeTaxes(m.taxList, d.taxIDs, d.taxNames, d.taxPercentages, d.taxValues);
        m.itemSales += d.itemSales;
        m.totalDiscount += d.discountTotalValue;
    }
    // The order's own taxes join the same list after the lines' taxes, so a tax id used by both
    // shows once with the sum.
    if (summary) {
        onlineOrderMergeTaxes(m.taxList, summary->PITaxIDs, summary->PITaxNames, summary->PITaxPercentages,
                              summary->PITaxValues);
    }

    m.proformaInvoiceId = summary ? summary->proformaInvoiceID : QString();
    m.orderType = mapOrderType(summary ? summary->PIType : QString());
    m.status = summary ? summary->status : QString();
    m.integrationChannel = summary ? summary->integrationChannel : QString();
    // Without a summary there is no creation time to read, so the order is dated with the moment
    // of mapping.
    m.createdAt = summary ? summary->creationTime() : zt_core::DateTimeUtils::now();
    m.grossBill = summary ? summary->grossBill : 0;
    // Counts the lines after merging, neither reply lines nor units: two identical lines of 3
    // units each count as 1.
    m.itemCount = int(m.items.size());
    m.totalCharge = summary ? summary->totalChargeValue : 0;
    m.taxes = summary ? summary->taxes : 0;
    m.rounding = summary ? summary->rounding : 0;
    m.customer = onlineOrderCustomer(invoice.customerInfo);
    for (const zt_core::OrderDeliveryTrackerDto& t : invoice.orderDeliveryTracker) {
        m.statusHistory.push_back({t.orderStatus, t.logTimeLocal});
    }
    for (const zt_core::PIPaymentDto& p : invoice.PIPayment) {
        m.payments.push_back({p.paymentType, p.paymentSubID, p.amount, p.partyName, p.transactionID, p.lastFourDigits,
                              p.cardHolderName, p.expDate, p.creditNoteID});
    }
    if (summary) m.aggregatorOrderId = summary->aggregatorOrderID;
    m.remarks = summary ? summary->PIRemarks : QString();
    m.billingUsername = summary ? summary->billingUsername : QString();
    if (summary) m.rider = {summary->deliveryUser, summary->deliveryUserPhone, summary->riderOTP};
    // The order-level charge exists only when the summary names charge ids; otherwise orderCharge
    // stays unset. It also carries the summary's tax ids, the same ones whose values were merged
    // into the tax list above.
    if (summary && !summary->additionalChargeIDs.isEmpty()) {
        m.orderCharge = OnlineOrderCharge{summary->additionalChargeIDs, summary->additionalChargeNames,
                                          summary->additionalChargePrices, summary->PITaxIDs};
    }
    return m;
}

QCoro::Task<zt_core::Resource<OnlineOrderUiModel>> FetchOnlineOrderDetailUseCase::fetchOnlineOrderDetail(
    zt_core::FetchOnlineOrderDetailRequest request) {
    // mapDetail runs inside the task, so what it throws for a missing invoice, an incomplete
    // modifier or a bad quantity surfaces through the awaited task, together with errors of the
    // call itself.
    return resourceOf<OnlineOrderUiModel>(
        orders_,
        [request](zt_data_source::OrderRepository& r) -> QCoro::Task<OnlineOrderUiModel> {
            auto call = r.fetchOnlineOrderDetail(sessionChainId(), request);
            const zt_core::FetchOnlineOrdersDetailResponseDto reply = co_await std::move(call);
            co_return mapDetail(reply);
        });
}

// Builds a cart item from an order line. The modifiers are the ones the caller passes; those
// stored on the line are not read. preferAccepted chooses between the adapter's billed quantity
// and the full ordered quantity.
zt_core::CartItem OnlineOrderItemUiExt::toCartItem(const OnlineOrderItemUi& line,
                                                   std::vector<zt_core::SelectedModifier> selectedModifiers,
                                                   bool preferAccepted) {
    zt_core::CartItem item;
    item.productId = line.productId;
    item.name = line.productName;
    item.actualPrice = line.productActualPrice;
    item.price = line.productBasePrice;
    item.qty = double(preferAccepted ? OnlineOrderAdapter::billedQuantity(line) : line.quantityOrdered);
    item.priceIncludesTaxes = line.priceIncludesTaxes > 0;
    // The ids as received: not trimmed, only empty parts dropped.
    for (const QString& id : line.taxIds.split(QLatin1Char(','))) {
        // The text "5,,6" gives the ids 5 and 6. Splitting an empty text yields one empty part, so
        // without this test a line without taxes would get a tax with an empty id.
        if (!id.isEmpty()) item.taxIds << id;
    }
    for (const QString& id : line.additionalChargeIds.split(QLatin1Char(','))) {
        if (!id.isEmpty()) item.chargeIds << id;
    }
    // A text that is not an integer counts as 1, while soldInValue keeps the text as received, so
    // nothing of the original is lost.
    item.soldIn = zt_core::parseIntegerText(line.soldIn.toStdString()).value_or(1);
    item.soldInValue = line.soldIn;
    // An id below 1 means the line has no batch, and the item's batch fields stay unset.
    if (line.batchVariantId >= 1) {
        zt_core::BatchVariant batch;
        batch.id = line.batchVariantId;
        batch.productId = line.productId;
        batch.name = line.batchVariantName;
        // The billed quantity is used here whatever preferAccepted says, so with preferAccepted
        // off this may differ from item.qty.
        batch.inventory = double(OnlineOrderAdapter::billedQuantity(line));
        batch.mrp = line.mrp;
        batch.sellingPrice = line.productBasePrice;
        batch.costPrice = 0;
        batch.serialNumber = QString();
        batch.barcode = line.barcode;
        batch.manufacturingDate = QString();
        batch.expiryDate = QString();
        batch.productName = line.productName;
        // The ten attributes are set to an empty text instead of being left without a value, so
        // code that tests the optional finds one.
        for (std::optional<QString>* a : {&batch.attribute1, &batch.attribute2, &batch.attribute3, &batch.attribute4,
                                          &batch.attribute5, &batch.attribute6, &batch.attribute7, &batch.attribute8,
                                          &batch.attribute9, &batch.attribute10}) {
            *a = QString();
        }
        item.batchVariantId = line.batchVariantId;
        item.batchVariant = std::move(batch);
    }
    item.modifiers = std::move(selectedModifiers);
    item.allowVariablePricing = line.allowVariablePricing == 1;
    item.piNumber = line.proformaInvoiceId;
    item.mrp = line.mrp;
    item.categoryId = line.categoryId;
    return item;
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::ListItemData<zt_core::ProformaOrderInfo>>>>
FetchOnlineOrderUseCase::fetchOnlineOrders(zt_core::FetchOnlineOrdersRequest request) {
    using Rows = std::vector<zt_core::ListItemData<zt_core::ProformaOrderInfo>>;
    return resourceOf<Rows>(orders_, [request](zt_data_source::OrderRepository& r) -> QCoro::Task<Rows> {
        auto call = r.fetchOnlineOrders(sessionChainId(), request);
        const zt_core::OnlineOrdersResponseDTO reply = co_await std::move(call);
        // A reply without a data list is an error, whereas a list with no orders is a valid answer
        // and gives no rows.
        if (!reply.data) throw std::runtime_error("The online order list has no data");
        Rows rows;
        for (const zt_core::ProformaOrderInfo& o : *reply.data) {
            // Each row holds the fields a list shows plus the whole order `o`, so an opened row
            // has the full order at hand. The values are given by position and must follow the
            // member order of ListItemData.
            rows.push_back({o.proformaInvoiceID, o.grossBill, o.status, o, o.PICreationTimeLocal, o.deliveryPlatform});
        }
        co_return rows;
    });
}

// Shared by both status use cases. It reads the session's store at the moment of the call and
// sends it as text, "0" when there is no store. Product count and amount go out as the caller gave
// them.
zt_core::OnlineOrderStatusRequest UpdateOnlineOrderStatusUseCase::buildRequest(const QString& message,
                                                                               OnlineOrderStatus status,
                                                                               qint64 productCount,
                                                                               const QString& proformaInvoiceId,
                                                                               double amount,
                                                                               zt_core::Json itemTrackers) {
    zt_core::OnlineOrderStatusRequest r;
    r.storeID = QString::number(onlineOrderStoreId());
    r.proformaInvoiceID = proformaInvoiceId;
    r.productCount = productCount;
    r.orderStatus = statusText(status);
    r.amount = amount;
    r.message = message;
    r.itemTrackerList = std::move(itemTrackers);
    return r;
}

// Sends one status change and reads the answer. It works on its own copies of the repositories and
// the request and touches no member, which lets the order-detail use case call it too.
QCoro::Task<zt_core::Resource<zt_core::UpdateOnlineOrderStatusResponse>> UpdateOnlineOrderStatusUseCase::send(
    std::shared_ptr<zt_data_source::ThirdPartyOrderRepository> aggregator,
    std::shared_ptr<zt_data_source::OrderRepository> orders, OnlineOrderType type,
    zt_core::OnlineOrderStatusRequest request) {
    using Answer = zt_core::UpdateOnlineOrderStatusResponse;
    zt_core::Resource<Answer> answer;
    // One order type goes to the third-party repository and any other type to the order
    // repository. Only one branch runs, so each repository is moved at most once.
    if (type == OnlineOrderType::urbanPiper) {
        auto sending = resourceOf<Answer>(std::move(aggregator), [request](zt_data_source::ThirdPartyOrderRepository& r) {
            return r.updateOnlineOrderStatus(sessionChainId(), request);
        });
        answer = co_await std::move(sending);
    } else {
        auto sending = resourceOf<Answer>(std::move(orders), [request](zt_data_source::OrderRepository& r) {
            return r.updateOnlineOrderStatus(sessionChainId(), request);
        });
        answer = co_await std::move(sending);
    }
    // A change the back office refused inside a delivered reply did not
    // happen: every caller reads it as the failure it is, with its message.
    if (const auto* delivered = std::get_if<zt_core::Result<Answer>>(&answer)) {
        // Reached only when the call itself succeeded. An answer without an inner response, or
        // with one that is no error, passes through unchanged, as does a call that failed.
        const auto& inner = delivered->data.response;
        if (inner && inner->isError()) {
            // A message of only spaces is replaced by a fixed text so the user is told something;
            // any other message is passed on untrimmed. The code is -1 for both.
            co_return zt_core::Error<Answer>{inner->message.trimmed().isEmpty() ? QStringLiteral("Status change not allowed")
                                                                                 : inner->message,
                                             -1};
        }
    }
    co_return answer;
}

// The change for an order as a whole: it carries an empty item tracker array, where the
// order-detail variant below passes the caller's trackers.
QCoro::Task<zt_core::Resource<zt_core::UpdateOnlineOrderStatusResponse>>
UpdateOnlineOrderStatusUseCase::updateOnlineOrderStatus(QString message, OnlineOrderStatus status, OnlineOrderType type,
                                                        qint64 productCount, QString proformaInvoiceId, double amount) {
    return send(aggregator_, orders_, type,
                buildRequest(message, status, productCount, proformaInvoiceId, amount, zt_core::Json::array()));
}

QCoro::Task<zt_core::Resource<zt_core::UpdateOnlineOrderStatusResponse>>
UpdateOnlineOrderStatusUseCaseForOrderDetail::updateOnlineOrderStatus(QString message, OnlineOrderStatus status,
                                                                      OnlineOrderType type, qint64 productCount,
                                                                      QString proformaInvoiceId, double amount,
                                                                      zt_core::Json itemTrackerList) {
    // Reuses the builder and the sender of the other use case, so routing and the treatment of
    // refused changes are the same for both.
    return UpdateOnlineOrderStatusUseCase::send(
        aggregator_, orders_, type,
        UpdateOnlineOrderStatusUseCase::buildRequest(message, status, productCount, proformaInvoiceId, amount,
                                                     std::move(itemTrackerList)));
}

// Hands the repository's answer on without mapping it. The chain id is read from the session when
// the lambda runs, not passed in by the caller; getEStoreStats below does the same.
QCoro::Task<zt_core::Resource<zt_core::EStoreSettingData>> EStoreUseCase::getEStoreSetting(
    zt_core::EStoreSettingRequest request) {
    return resourceOf<zt_core::EStoreSettingData>(estore_, [request](zt_data_source::EStoreRepository& r) {
        return r.getEStoreSetting(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::EStoreStatsData>> EStoreUseCase::getEStoreStats(
    zt_core::EStoreStatsRequest request) {
    return resourceOf<zt_core::EStoreStatsData>(estore_, [request](zt_data_source::EStoreRepository& r) {
        return r.getEStoreStats(sessionChainId(), request);
    });
}

}  // namespace rodi
