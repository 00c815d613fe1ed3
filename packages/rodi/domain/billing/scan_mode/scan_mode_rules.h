#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "zt_core/cart_calculation/cart_calculated_amount.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/scan_payload/barcode_payload_parser.h"
#include "zt_payment/domain/strategy/payment_meta.h"

namespace rodi {

// The pre-formatted texts of one scan-mode cart row; each empty when its
// amount is not above 0 or the line has no priced amounts yet.
struct ScanModeCartLineDisplay {
    QString taxText;
    QString discountText;
    QString unitPriceText;
    QString totalText;
};

// The positions, among the cart's new lines, of the lines the table shows:
// all of them for a blank filter, else those whose name or batch barcode
// contains the trimmed filter in any case. A row's position in the table
// maps back to the cart through this list.
std::vector<std::size_t> scanModeShownLineIndexes(const std::vector<std::shared_ptr<zt_core::CartItem>>& lines,
                                                  const QString& filter);

// One display per line, in order, from the priced view's amounts by line key.
std::vector<ScanModeCartLineDisplay> buildScanModeLineDisplays(
    const std::vector<std::shared_ptr<zt_core::CartItem>>& lines, const zt_core::LineAmounts& amounts,
    const QString& currency);

// What the footer shows, from the priced cart and all its new lines.
struct ScanModeFooterFigures {
    double subtotal = 0;
    double tax = 0;
    double taxPercent = 0;
    double discount = 0;
    double discountPercent = 0;
    double total = 0;
    int lineCount = 0;
    double totalQty = 0;

    static ScanModeFooterFigures from(const zt_core::AmountDetail& amount,
                                      const std::vector<std::shared_ptr<zt_core::CartItem>>& lines);
    bool hasItems() const { return lineCount > 0; }
    // "0 / 0 qty", "3 / 3.50 qty"
    QString totalItemsText() const;
};

// "18%", "12.3%"
QString scanModeFooterPercent(double value);
// "3 qty", "3.50 qty"
QString scanModeFooterQty(double value);
// The label of a percent tile: "TAX" or "TAX 18%" (the label given upper-cased).
QString scanModeStatLabel(const QString& label, double percent);
// The count control's figure: "3", "2.50".
QString scanModeCountQtyText(double qty);
// A weighed line's quantity: "1.25 Kg".
QString scanModeReadOnlyQtyText(const zt_core::CartItem& line);
// The row avatar's initials: "··" for a blank name, else the first letters
// of the first two words, upper-cased.
QString scanModeInitials(const QString& name);
// The trimmed barcode of the line's batch variant, empty without one.
QString scanModeLineBarcode(const zt_core::CartItem& line);

// ---- what a scan leads to ----

struct ScanShowMessage {
    QString message;
};
struct ScanChooseProduct {
    std::vector<zt_core::Product> products;
};
// Added at once with the scanned quantity (a piece product) or with the
// quantity the barcode carries (a weighed one, `resolveQuantity`).
struct ScanAddResolved {
    zt_core::Product product;
    std::optional<zt_core::BatchVariant> batchVariant;
    double price = 0;
    double quantity = 1;
    bool resolveQuantity = false;
    zt_core::ParsedBarcodePayload payload;
};
struct ScanTapProduct {
    zt_core::Product product;
};
struct ScanOpenVariantPage {
    zt_core::Product product;
    std::vector<zt_core::BatchVariant> batchVariants;
};
struct ScanDoNothing {};
using ScanOutcome =
    std::variant<ScanDoNothing, ScanShowMessage, ScanChooseProduct, ScanAddResolved, ScanTapProduct, ScanOpenVariantPage>;

inline constexpr const char* kScanWeightOnlyMessage = "This barcode format is supported only for weight items.";

// The outcome of one lookup answer, read with the payload of the scan that
// asked for it (none: quantity 1, no rule). `noProductFound` is the
// localised "No Product Found".
ScanOutcome decideScanOutcome(const BarcodeProductState& answer,
                              const std::optional<zt_core::ParsedBarcodePayload>& payload,
                              const QString& noProductFound);

// ---- the cart option answer ----

// The quick chip the cashier tapped.
enum class ScanModeCartOption { discount, loyalty, charges };

// A list that came back empty: the page that answered wants nothing applied.
struct ScanModeEmptyList {};
// What the option menu answered; a text or anything else is `std::monostate`.
using ScanModeOptionAnswer = std::variant<std::monostate, zt_core::DiscountPtr, zt_payment::LoyaltyPaymentMeta,
                                          std::vector<zt_core::ApplyCharge>, std::vector<zt_core::DiscountPtr>,
                                          ScanModeEmptyList>;

// What the page does with an answer: replace the discounts, replace the
// charges, show a message, or nothing.
struct ScanModeOptionEffect {
    enum class Kind { none, discounts, charges, message } kind = Kind::none;
    std::vector<zt_core::DiscountPtr> discounts;
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;
    std::vector<zt_core::ApplyCharge> charges;
    QString message;
};

inline constexpr const char* kScanLoyaltyOnPaymentOnly = "Loyalty payment can only be made on the Payment page.";

// An empty list clears what the tapped option concerns: the discounts after
// "Discount" (and "Loyalty"), the charges after "Charges".
ScanModeOptionEffect scanModeOptionEffect(ScanModeCartOption tapped, const ScanModeOptionAnswer& answer);

}  // namespace rodi
