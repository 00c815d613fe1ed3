#include "zt_core/models/restaurant/split_bill_amount_snapshot.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"

namespace zt_core {

std::optional<SplitBillAmountSnapshot> SplitBillAmountSnapshot::fromEventText(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    const Json json = parseJsonText(text.toStdString());
    if (!json.is_object()) return std::nullopt;
    const double subtotal = MapParse::parseDouble(json, "subtotal");
    SplitBillAmountSnapshot snapshot;
    snapshot.amount = AmountDetail({.total = MapParse::parseDouble(json, "total"),
                                    .subtotal = subtotal,
                                    .basePrice = MapParse::parseDoubleOrNull(json, "basePrice").value_or(subtotal),
                                    .totalTax = MapParse::parseDouble(json, "totalTax"),
                                    .totalDiscount = MapParse::parseDouble(json, "totalDiscount"),
                                    .totalCharge = MapParse::parseDouble(json, "totalCharge"),
                                    .rounding = MapParse::parseDouble(json, "rounding")});
    snapshot.discountDetails = MapParse::optionalText(json, "discountDetails");
    snapshot.chargesDetails = MapParse::optionalText(json, "chargesDetails");
    return snapshot;
}

}  // namespace zt_core
