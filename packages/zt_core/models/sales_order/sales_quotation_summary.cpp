/*
 * Reads a sales quotation: the field table fills the plain members, then a hook takes the customer
 * from the first entry of "customers". A missing, empty or differently shaped list leaves the
 * customer defaults in place.
 */
#include "zt_core/models/sales_order/sales_quotation_summary.h"

#include "zt_core/json/json_parse.h"

namespace zt_core {

namespace {

void salesQuotationCustomer(SalesQuotationSummary& s, const Json& json) {
    const Json* value = MapParse::lookup(json, "customers");
    if (!value) return;
    // Text is decoded first, so both forms pass the same shape check below.
    Json decoded = value->is_string() ? parseJsonText(value->get<std::string>()) : *value;
    if (!decoded.is_array() || decoded.empty() || !decoded.front().is_object()) return;
    const Json& first = decoded.front();
    try {
        QString name = MapParse::parseString(first, "customerName").trimmed();
        // Blank parts are dropped before joining, so a lone last name gets no leading space.
        if (name.isEmpty()) {
            QStringList parts;
            for (const char* key : {"firstName", "lastName"}) {
                const QString part = MapParse::parseString(first, key).trimmed();
                if (!part.isEmpty()) parts << part;
            }
            name = parts.join(QLatin1Char(' ')).trimmed();
        }
        // With no name found the member stays null rather than becoming an empty text.
        if (!name.isEmpty()) s.customerName = name;
        // The order matters: an exception skips every read after it, so moving a line changes
        // which members survive.
        s.customerPhone = MapParse::optionalText(first, "phone");
        s.customerID = MapParse::optionalNumberAsInt(first, "customerID").value_or(-1);
        s.customerEmail = MapParse::optionalText(first, "email");
        s.customerCountryCode = MapParse::optionalText(first, "countryCode");
        s.customerGstNumber = MapParse::optionalText(first, "gstNumber");
        s.customerPan = MapParse::optionalText(first, "panNumber");
        s.customerAddresses = lenientObjects(MapParse::lookup(first, "customerAddress"), &CustomerAddress::fromJson);
    } catch (const std::exception&) {
        // The customer block is optional: a broken one leaves the rest at its defaults.
    }
}

}  // namespace

ZT_DEFINE_FROM_JSON(SalesQuotationSummary, ZT_SALES_QUOTATION_SUMMARY_FIELDS, salesQuotationCustomer)

}  // namespace zt_core
