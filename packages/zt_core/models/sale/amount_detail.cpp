#include "zt_core/models/sale/amount_detail.h"

#include <utility>

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

// Insertion-ordered merge: entries of `first` (a later duplicate replaces the
// earlier one in its place), then each entry of `second` added to the entry of
// the same key or appended.
template <typename T, typename KeyOf>
std::vector<T> mergeByKey(const std::vector<T>& first, const std::vector<T>& second, KeyOf keyOf) {
    std::vector<T> out;
    auto find = [&](const T& item) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (keyOf(out[i]) == keyOf(item)) return static_cast<std::ptrdiff_t>(i);
        }
        return std::ptrdiff_t(-1);
    };
    for (const T& item : first) {
        const auto at = find(item);
        if (at >= 0) {
            out[std::size_t(at)] = item;
        } else {
            out.push_back(item);
        }
    }
    for (const T& item : second) {
        const auto at = find(item);
        if (at >= 0) {
            out[std::size_t(at)] = out[std::size_t(at)] + item;
        } else {
            out.push_back(item);
        }
    }
    return out;
}

double amountOrZero(const Json& map, std::string_view key) {
    return MapParse::optionalNumberAsDouble(map, key).value_or(0.0);
}

}  // namespace

AmountDetail::AmountDetail(Fields fields) : f_(std::move(fields)) {
    f_.total = NumberFormatter::roundDouble(f_.total);
}

AmountDetail AmountDetail::amount(double value) {
    Fields f;
    f.subtotal = value;
    f.total = value;
    return AmountDetail(std::move(f));
}

AmountDetail AmountDetail::fromJson(const Json& map) {
    Fields f;
    f.total = amountOrZero(map, "total");
    f.subtotal = amountOrZero(map, "subtotal");
    f.basePrice = amountOrZero(map, "basePrice");
    f.totalTax = amountOrZero(map, "totalTax");
    f.totalDiscount = amountOrZero(map, "totalDiscount");
    f.totalCharge = amountOrZero(map, "totalCharge");
    f.rounding = amountOrZero(map, "rounding");
    f.taxes = MapParse::listOrEmpty(map, "taxes", CalculatedTax::fromJson);
    f.discounts = MapParse::listOrEmpty(map, "discounts", AppliedAmount::fromJson);
    f.charges = MapParse::listOrEmpty(map, "charges", AppliedAmount::fromJson);
    f.orderCharges = MapParse::listOrEmpty(map, "orderCharges", AppliedAmount::fromJson);
    return AmountDetail(std::move(f));
}

Json AmountDetail::toJson() const {
    Json j = Json::object();
    j["total"] = f_.total;
    j["subtotal"] = f_.subtotal;
    j["basePrice"] = f_.basePrice;
    j["totalTax"] = f_.totalTax;
    j["totalDiscount"] = f_.totalDiscount;
    j["totalCharge"] = f_.totalCharge;
    j["rounding"] = f_.rounding;
    j["taxes"] = field::listToJson(f_.taxes);
    j["discounts"] = field::listToJson(f_.discounts);
    j["charges"] = field::listToJson(f_.charges);
    j["orderCharges"] = field::listToJson(f_.orderCharges);
    return j;
}

AmountDetail AmountDetail::operator+(const AmountDetail& other) const {
    const Fields& a = f_;
    const Fields& b = other.f_;
    Fields sum;
    sum.taxes = mergeByKey(a.taxes, b.taxes, [](const CalculatedTax& t) { return t.taxID; });
    sum.discounts = mergeByKey(a.discounts, b.discounts, [](const AppliedAmount& d) { return d.name; });
    sum.charges = mergeByKey(a.charges, b.charges, [](const AppliedAmount& c) { return c.name; });
    sum.total = a.total + b.total;
    sum.subtotal = a.subtotal + b.subtotal;
    sum.basePrice = a.basePrice + b.basePrice;
    sum.totalTax = a.totalTax + b.totalTax;
    sum.totalDiscount = a.totalDiscount + b.totalDiscount;
    sum.totalCharge = a.totalCharge + b.totalCharge;
    sum.rounding = a.rounding + b.rounding;
    sum.orderLevelCharge = a.orderLevelCharge + b.orderLevelCharge;
    sum.productLevelCharge = a.productLevelCharge + b.productLevelCharge;
    sum.grossBillDecimal = a.grossBillDecimal + b.grossBillDecimal;
    return AmountDetail(std::move(sum));
}

double AmountDetail::netBill() const {
    return NumberFormatter::roundDouble(f_.subtotal - f_.totalDiscount + f_.totalCharge);
}

QString AmountDetail::displayAmount(const QString& currency) const {
    return NumberFormatter::price(f_.total, currency);
}

std::vector<AppliedAmount> AmountDetail::taxBreakups() const {
    std::vector<AppliedAmount> out;
    out.reserve(f_.taxes.size());
    for (const CalculatedTax& t : f_.taxes) out.push_back(AppliedAmount{t.nameOnBill.value_or(QString()), t.taxValue, {}});
    return out;
}

QString AmountDetail::toString() const {
    auto num = [](double v) { return doubleToQString(v); };
    auto entries = [](const std::vector<AppliedAmount>& list) {
        QStringList parts;
        for (const AppliedAmount& a : list) parts << a.toString();
        return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
    };
    QStringList taxes;
    for (const CalculatedTax& t : f_.taxes) taxes << num(t.taxValue) + QLatin1Char(' ') + t.nameOnBill.value_or(QString());
    const QString indent(6, QLatin1Char(' '));
    QString out = QStringLiteral("AmountDetail{\n");
    out += indent + QStringLiteral("Sub Total Amount : ") + num(f_.subtotal) + QLatin1Char('\n');
    out += indent + QStringLiteral("Total Amount : ") + num(f_.total) + QLatin1Char('\n');
    out += indent + QStringLiteral("Total Tax : ") + num(f_.totalTax) + QLatin1Char('\n');
    out += indent + QStringLiteral("Rounding : ") + num(f_.rounding) + QLatin1Char('\n');
    out += indent + QStringLiteral("Taxes : [") + taxes.join(QStringLiteral(", ")) + QStringLiteral("]\n");
    out += indent + QStringLiteral("Discounts : ") + entries(f_.discounts) + QLatin1Char('\n');
    out += indent + QStringLiteral("Charges : ") + entries(f_.charges) + QLatin1Char('\n');
    out += QLatin1Char('}');
    return out;
}

}  // namespace zt_core
