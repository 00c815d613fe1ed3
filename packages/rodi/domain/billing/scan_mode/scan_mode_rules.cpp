/*
 * Turns cart lines, priced amounts, barcode answers and option answers into what scan mode shows
 * or does next. The row displays and the footer figures are read from amounts that were priced
 * beforehand; only unit prices and percentages are worked out here, by division. decideScanOutcome
 * and scanModeOptionEffect each map one variant to a value that names the next step and leave
 * carrying it out to the caller. No function keeps cart or scan state between calls, so they can
 * be called in any order.
 */
#include "rodi/domain/billing/scan_mode/scan_mode_rules.h"

#include <cmath>

#include <QRegularExpression>
#include <QStringList>

#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/utils/number_formatter.h"

namespace rodi {

namespace {

// The finite test matters: the floor of infinity equals infinity, so without it an infinite value
// would reach the casts to qint64 below. NaN already fails the equality.
bool scanIsWhole(double value) { return std::floor(value) == value && std::isfinite(value); }

QString scanPriceIfPositive(double amount, const QString& currency) {
    return amount > 0 ? zt_core::NumberFormatter::price(amount, currency) : QString();
}

}  // namespace

QString scanModeLineBarcode(const zt_core::CartItem& line) {
    if (!line.batchVariant || !line.batchVariant->barcode) return {};
    return line.batchVariant->barcode->trimmed();
}

std::vector<std::size_t> scanModeShownLineIndexes(const std::vector<std::shared_ptr<zt_core::CartItem>>& lines,
                                                  const QString& filter) {
    const QString wanted = filter.trimmed().toLower();
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = *lines[i];
        if (wanted.isEmpty() || line.name.toLower().contains(wanted) ||
            scanModeLineBarcode(line).toLower().contains(wanted)) {
            out.push_back(i);
        }
    }
    return out;
}

std::vector<ScanModeCartLineDisplay> buildScanModeLineDisplays(
    const std::vector<std::shared_ptr<zt_core::CartItem>>& lines, const zt_core::LineAmounts& amounts,
    const QString& currency) {
    std::vector<ScanModeCartLineDisplay> out;
    out.reserve(lines.size());
    for (const auto& line : lines) {
        ScanModeCartLineDisplay display;
        // A line without an entry keeps its empty texts but still gets a display, so displays and
        // lines stay matched by position.
        const auto found = amounts.constFind(zt_core::lineItemKey(*line));
        if (found != amounts.constEnd()) {
            const zt_core::AmountDetail& a = found.value();
            display.taxText = scanPriceIfPositive(a.totalTax(), currency);
            display.discountText = scanPriceIfPositive(a.totalDiscount(), currency);
            display.totalText = scanPriceIfPositive(a.total(), currency);
            // The unit price is the subtotal spread over the base quantity: a subtotal of 50 for a
            // base quantity of 0.5 shows 100. A base quantity of 0 leaves the text empty instead
            // of dividing by zero.
            const double base = line->baseQuantity();
            if (a.subtotal() > 0 && base > 0) {
                display.unitPriceText = zt_core::NumberFormatter::price(a.subtotal() / base, currency);
            }
        }
        out.push_back(std::move(display));
    }
    return out;
}

ScanModeFooterFigures ScanModeFooterFigures::from(const zt_core::AmountDetail& amount,
                                                  const std::vector<std::shared_ptr<zt_core::CartItem>>& lines) {
    ScanModeFooterFigures f;
    f.subtotal = amount.subtotal();
    f.tax = amount.totalTax();
    f.discount = amount.totalDiscount();
    f.total = amount.total();
    // Both percentages are effective rates over the whole cart: a tax of 15 on a subtotal of 200
    // gives 7.5. A subtotal of 0 or less gives 0 and avoids the division.
    f.taxPercent = f.subtotal > 0 ? f.tax / f.subtotal * 100 : 0;
    f.discountPercent = f.subtotal > 0 ? f.discount / f.subtotal * 100 : 0;
    f.lineCount = static_cast<int>(lines.size());
    // Quantities are added as they stand, whatever their units: 2 pieces and 1.5 of a weighed item
    // make 3.5 over 2 lines.
    for (const auto& line : lines) f.totalQty += line->qty;
    return f;
}

QString ScanModeFooterFigures::totalItemsText() const {
    return QStringLiteral("%1 / %2").arg(lineCount).arg(scanModeFooterQty(totalQty));
}

QString scanModeFooterPercent(double value) {
    // The test sees the value before rounding, so 18 shows as 18% while 18.04 is not whole and
    // shows as 18.0%.
    if (scanIsWhole(value)) return QString::number(static_cast<qint64>(value)) + QLatin1Char('%');
    return QString::number(value, 'f', 1) + QLatin1Char('%');
}

QString scanModeFooterQty(double value) {
    if (scanIsWhole(value)) return QString::number(static_cast<qint64>(value)) + QStringLiteral(" qty");
    return QString::number(value, 'f', 2) + QStringLiteral(" qty");
}

QString scanModeStatLabel(const QString& label, double percent) {
    const QString upper = label.toUpper();
    return percent > 0 ? upper + QLatin1Char(' ') + scanModeFooterPercent(percent) : upper;
}

QString scanModeCountQtyText(double qty) {
    return scanIsWhole(qty) ? QString::number(static_cast<qint64>(qty)) : QString::number(qty, 'f', 2);
}

QString scanModeReadOnlyQtyText(const zt_core::CartItem& line) {
    QString text = zt_core::NumberFormatter::qty(line.qty);
    const QString unit = line.unit ? line.unit->shortText() : QString();
    if (!unit.isEmpty()) text += QLatin1Char(' ') + unit;
    return text;
}

QString scanModeInitials(const QString& name) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Splitting an empty string still yields one empty part, so a blank name is caught by the test
    // on the first part, not by the list being empty. Trimming first keeps a leading blank from
    // making that part empty for a real name.
    const QStringList parts = name.trimmed().split(blanks);
    if (parts.isEmpty() || parts.front().isEmpty()) return QStringLiteral("\u00B7\u00B7");
    QString out = parts.front().left(1).toUpper();
    // Words after the second are ignored: "red apple juice" gives "RA", and a single word gives
    // one letter.
    if (parts.size() >= 2 && !parts[1].isEmpty()) out += parts[1].left(1).toUpper();
    return out;
}

ScanOutcome decideScanOutcome(const BarcodeProductState& answer,
                              const std::optional<zt_core::ParsedBarcodePayload>& payload,
                              const QString& noProductFound) {
    const double scannedQty = payload ? payload->quantityValue : 1.0;
    const bool weightScan = payload && payload->isWeighed();
    const auto soldByPiece = [](const zt_core::Product& p) { return p.measurement.soldIn == 1; };
    // Without a payload one is made from the product id, so ScanAddResolved has a payload to carry
    // in either case.
    const auto rawFor = [&payload](qint64 id) {
        return payload ? *payload : zt_core::ParsedBarcodePayload::raw(QString::number(id));
    };
    if (const auto* error = std::get_if<BarcodeResultError>(&answer)) return ScanShowMessage{error->message};
    if (std::holds_alternative<EmptyBarcodeResult>(answer)) return ScanShowMessage{noProductFound};
    if (const auto* list = std::get_if<ShowProductList>(&answer)) return ScanChooseProduct{list->products};
    if (const auto* variant = std::get_if<AddToCartBatchVariant>(&answer)) {
        // A weight read off a barcode cannot be a count of pieces, so a piece product is turned
        // down before anything is added.
        if (weightScan && soldByPiece(variant->product)) return ScanShowMessage{QString::fromLatin1(kScanWeightOnlyMessage)};
        // The variant's own price wins when it is above 0: a variant at 0 of a product at 40 is
        // added at 40.
        const double variantPrice = variant->batchVariant.sellingPrice;
        ScanAddResolved add{variant->product, variant->batchVariant,
                            variantPrice > 0 ? variantPrice : variant->product.price, scannedQty,
                            !soldByPiece(variant->product), rawFor(variant->batchVariant.productId)};
        return add;
    }
    if (const auto* product = std::get_if<AddToCartProduct>(&answer)) {
        if (weightScan && soldByPiece(product->product)) return ScanShowMessage{QString::fromLatin1(kScanWeightOnlyMessage)};
        // ScanTapProduct carries only the product, so a scan with a barcode rule or a quantity
        // other than 1 must be added directly or that information would be lost. A plain scan of
        // quantity 1 is treated as a tap.
        if ((payload && payload->rule) || scannedQty != 1.0) {
            return ScanAddResolved{product->product, std::nullopt, product->product.price, scannedQty,
                                   !soldByPiece(product->product), rawFor(product->product.id)};
        }
        return ScanTapProduct{product->product};
    }
    if (const auto* variants = std::get_if<ShowBarcodeBatchVariantList>(&answer)) {
        return ScanOpenVariantPage{variants->product, variants->batchVariants};
    }
    return ScanDoNothing{};
}

ScanModeOptionEffect scanModeOptionEffect(ScanModeCartOption tapped, const ScanModeOptionAnswer& answer) {
    using Kind = ScanModeOptionEffect::Kind;
    ScanModeOptionEffect effect;
    if (const auto* one = std::get_if<zt_core::DiscountPtr>(&answer)) {
        // A null discount leaves the kind at none, which asks for no change, unlike an empty
        // discount list.
        if (!*one) return effect;
        effect.kind = Kind::discounts;
        effect.discounts = {*one};
    } else if (const auto* loyalty = std::get_if<zt_payment::LoyaltyPaymentMeta>(&answer)) {
        // Loyalty spent as a payment ends in a message and changes nothing; otherwise it becomes a
        // discount that travels with its id and points.
        if (loyalty->isPayment()) {
            effect.kind = Kind::message;
            effect.message = QString::fromLatin1(kScanLoyaltyOnPaymentOnly);
            return effect;
        }
        effect.kind = Kind::discounts;
        effect.discounts = {loyalty->buildDiscount()};
        effect.loyaltyId = loyalty->loyaltyId;
        effect.loyaltyPoints = loyalty->pointsUsed;
    } else if (const auto* charges = std::get_if<std::vector<zt_core::ApplyCharge>>(&answer)) {
        effect.kind = Kind::charges;
        effect.charges = *charges;
    } else if (const auto* discounts = std::get_if<std::vector<zt_core::DiscountPtr>>(&answer)) {
        effect.kind = Kind::discounts;
        effect.discounts = *discounts;
    } else if (std::holds_alternative<ScanModeEmptyList>(answer)) {
        // The empty answer does not say which list it concerns, so the tapped option decides. The
        // kind is set while the vectors stay empty, which tells the caller to replace with
        // nothing; kind none would leave the cart alone.
        effect.kind = tapped == ScanModeCartOption::charges ? Kind::charges : Kind::discounts;
    }
    return effect;
}

}  // namespace rodi
