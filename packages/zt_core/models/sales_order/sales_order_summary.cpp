/*
 * Fills a sales order summary from JSON and rebuilds its taxes and charges from comma-separated
 * texts. The field table is read first, then a hook fills gaps in the customer data. The
 * order-level methods work on the stored texts at each call and cache nothing: the taxes feed both
 * the charges and the typed tax list, and the charges feed the net sum.
 */
#include "zt_core/models/sales_order/sales_order_summary.h"

#include "zt_core/models/order/stored/comma_lists.h"

namespace zt_core {

namespace {

// The name falls back to "fullname", then to the "customers" object's first
// and last name; the phone to "phone", then to that object's phone.
void salesOrderSummaryCustomer(SalesOrderSummary& summary, const Json& json) {
    const Json* customers = MapParse::lookup(json, "customers");
    const bool hasCustomers = customers && customers->is_object();
    if (!summary.customerName) summary.customerName = MapParse::optionalText(json, "fullname");
    // An object with both names blank gives an empty text here, not null; trimming also removes
    // the joining space when one name is missing.
    if (!summary.customerName && hasCustomers) {
        summary.customerName = (MapParse::parseString(*customers, "firstName") + QLatin1Char(' ') +
                                MapParse::parseString(*customers, "lastName"))
                                   .trimmed();
    }
    if (!summary.customerPhone) summary.customerPhone = MapParse::optionalText(json, "phone");
    if (!summary.customerPhone && hasCustomers) summary.customerPhone = MapParse::optionalText(*customers, "phone");
    // There is no top-level fallback for this one: without a "customers" object it keeps its
    // default of -1.
    if (hasCustomers) summary.customerAccountID = MapParse::optionalNumberAsInt(*customers, "customerAccountID").value_or(-1);
}

}  // namespace

ZT_DEFINE_FROM_JSON(SalesOrderSummary, ZT_SALES_ORDER_SUMMARY_FIELDS, salesOrderSummaryCustomer)

bool SalesOrderSummary::isInvoiced() const {
    // A missing status counts as empty, and case and outer spaces are ignored, so " pending " is
    // still not invoiced.
    const QString status = invoiceStatus.value_or(QString()).trimmed().toUpper();
    return !status.isEmpty() && status != QLatin1String("PENDING");
}

// The id list sets the length, and the same index in the other three lists describes the same tax.
// An id that is 0 or not an integer skips that position without shifting the rest: ids "0,7" yield
// one tax, with name, value and rate from index 1.
std::vector<Json> SalesOrderSummary::orderChargeTaxes() const {
    const QStringList ids = CommaLists::splitAligned(salesOrderTaxIDs);
    const QStringList names = CommaLists::splitAligned(salesOrderTaxNames);
    const QStringList values = CommaLists::splitAligned(salesOrderTaxValues);
    const QStringList rates = CommaLists::splitAligned(salesOrderTaxPercentages);
    std::vector<Json> out;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qint64 id = CommaLists::integer(ids.at(i)).value_or(0);
        if (id == 0) continue;
        const QString name = CommaLists::at(names, i);
        out.push_back(Json{{"taxID", id},
                           {"accountID", -1},
                           {"accountName", ""},
                           {"taxValue", CommaLists::number(CommaLists::at(values, i))},
                           {"taxPercentage", CommaLists::percentage(CommaLists::at(rates, i))},
                           {"nameOnBill", name},
                           {"taxName", name},
                           {"isIGST", false}});
    }
    return out;
}

// Goes through the JSON form so that both views of the taxes share one set of skipping and parsing
// rules.
std::vector<CalculatedTax> SalesOrderSummary::orderChargeCalculatedTaxes() const {
    std::vector<CalculatedTax> out;
    for (const Json& tax : orderChargeTaxes()) out.push_back(CalculatedTax::fromJson(tax));
    return out;
}

std::vector<Json> SalesOrderSummary::orderLevelCharges() const {
    const QStringList ids = CommaLists::splitAligned(additionalChargeIDs);
    const QStringList names = CommaLists::splitAligned(additionalChargeNames);
    const QStringList prices = CommaLists::splitAligned(additionalChargePrices);
    const QStringList rates = CommaLists::splitAligned(additionalChargeValues);
    std::vector<Json> out;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qint64 id = CommaLists::integer(ids.at(i)).value_or(0);
        if (id == 0) continue;
        const double price = CommaLists::number(CommaLists::at(prices, i));
        if (price == 0) continue;
        const QString rateText = CommaLists::at(rates, i);
        const bool percentage = rateText.contains(QLatin1Char('%'));
        double rate = CommaLists::percentage(rateText);
        // A flat charge whose rate text gives 0 takes its price as the value: price 40 becomes
        // value 40, "ABSOLUTE". A text with a percent sign keeps its rate, even 0.
        if (!percentage && rate == 0) rate = price;
        Json taxes = Json::array();
        // The index is the position in the id list, not in the result. With ids "0,7" charge 7 is
        // the first one returned but sits at index 1, so its tax list is empty.
        if (i == 0) {
            for (Json& tax : orderChargeTaxes()) taxes.push_back(std::move(tax));
        }
        out.push_back(Json{{"additionalChargeID", id},
                           {"additionalChargeName", CommaLists::at(names, i)},
                           {"accountID", -1},
                           {"accountName", ""},
                           {"additionalChargePrice", price},
                           {"additionalChargeValue", rate},
                           {"appliedOnLevel", "ORDER"},
                           {"chargeType", percentage ? "PERCENTAGE" : "ABSOLUTE"},
                           {"taxes", std::move(taxes)}});
    }
    return out;
}

// Adds prices only, leaving out the taxes attached to the charges. Prices of 40 and 10 give 50;
// with no charges the sum is 0.
double SalesOrderSummary::orderLevelChargeNet() const {
    double sum = 0;
    for (const Json& charge : orderLevelCharges()) sum += MapParse::parseDouble(charge, "additionalChargePrice");
    return sum;
}

}  // namespace zt_core
