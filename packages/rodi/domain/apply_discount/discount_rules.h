#pragma once

// The rules of the discount list page and the item discount page that need no
// widget: the input rules of the value fields, the percentage normalising and
// cap, the custom discounts made on the spot and what Apply returns.

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/models/discount/base_discount.h"
#include "zt_core/promotion_engine/discount_item.h"
#include "zt_core/utils/validation/text_input_formatter.h"

namespace rodi {

// An empty text, or one that reads as a number from 0 to 100; anything else
// keeps the previous text.
class PercentageInputFormatter : public zt_core::TextInputFormatter {
public:
    static bool accepts(const QString& text);
    zt_core::TextEditingValue formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                               const zt_core::TextEditingValue& newValue) const override;
};

// Digits with at most one point while decimals are allowed, digits only
// otherwise; asked at every edit, since the page's choice changes.
class DecimalForAbsoluteFormatter : public zt_core::TextInputFormatter {
public:
    explicit DecimalForAbsoluteFormatter(std::function<bool()> allowDecimal) : allowDecimal_(std::move(allowDecimal)) {}
    static bool accepts(const QString& text, bool allowDecimal);
    zt_core::TextEditingValue formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                               const zt_core::TextEditingValue& newValue) const override;

private:
    std::function<bool()> allowDecimal_;
};

// The value fields' input chain: with a percentage digits only, then the
// percentage rule; with an amount only digits and points. The discount list
// page puts DecimalForAbsoluteFormatter in front of both.
zt_core::InputFormatters percentageFieldFormatters();
zt_core::InputFormatters amountFieldFormatters();

struct DiscountValueText {
    // The trimmed text as a decimal number, or none.
    static std::optional<double> read(const QString& text);
    // The text a value takes when the type becomes a percentage: the whole
    // number clamped to 0..100; 0 only from "0" itself, otherwise empty. None
    // when the text is no number (left as it is).
    static std::optional<QString> normalizedForPercentage(const QString& text);
    // What the percentage cap puts into the field after a change, or none to
    // leave it: a whole number above 100 becomes "100"; a text with a point is
    // always rewritten as its whole number (empty unless it is "0").
    static std::optional<QString> percentageCap(const QString& text);
    static double clampPercentage(double value);
};

// A discount made on the spot has an id that reads as a negative whole number
// (DiscountGuardRules::isRuntimeCustomDiscount): "-" and the milliseconds since the epoch.
QString customDiscountId(qint64 nowMillis);

// A copy of the discount with the code set (records are shared values).
zt_core::DiscountPtr withCouponCode(const zt_core::BaseDiscount& discount, const QString& code);

// The applied discounts as the page starts from them.
struct AppliedDiscountSplit {
    std::vector<zt_core::DiscountPtr> selected;  // not vouchers
    std::vector<zt_core::DiscountPtr> coupons;   // vouchers
    static AppliedDiscountSplit of(const std::vector<zt_core::DiscountPtr>& applied);
};

// The custom discounts among the applied ones, one per id (or per name when
// the id is empty), the first of each kept.
std::vector<zt_core::DiscountPtr> uniqueCustomDiscounts(const std::vector<zt_core::DiscountPtr>& applied);

// The discounts not among the applicable ones (by id), in order.
std::vector<zt_core::DiscountPtr> otherDiscounts(const std::vector<zt_core::DiscountPtr>& all,
                                                 const std::vector<zt_core::DiscountPtr>& applicable);

// The discounts whose display name holds the trimmed query in any case.
std::vector<zt_core::DiscountPtr> filterDiscountsByName(const std::vector<zt_core::DiscountPtr>& discounts,
                                                        const QString& query);

// The quick custom discount: one manual order discount named "Discount".
std::shared_ptr<zt_core::OrderDiscount> buildQuickCustomDiscount(zt_core::AdjustmentType type, double value,
                                                                 qint64 nowMillis);

// What Apply does on the discount list page.
struct ApplyCloseWith {
    std::vector<zt_core::DiscountPtr> discounts;
};
struct ApplyNotAuthorised {};
using ApplyOutcome = std::variant<ApplyCloseWith, ApplyNotAuthorised>;
ApplyOutcome resolveDiscountApply(const std::vector<zt_core::DiscountPtr>& selected,
                                  const std::vector<zt_core::DiscountPtr>& coupons, const QString& valueText,
                                  zt_core::AdjustmentType type, bool realtimeAllowed, qint64 nowMillis);

inline const QString kNotAuthorisedRealtimeDiscount = QStringLiteral(
    "You are not authorised to apply a real-time discount. Pick a predefined discount on the right instead.");
inline const QString kRealtimeDiscountPermission = QStringLiteral("ENABLE_REALTIME_DISCOUNT");

// A tile's value: "10.0%" for a percentage, "50.0 Off" otherwise.
QString discountTileValue(const zt_core::DiscountItem& item);
// A level as the tiles write it: "PRODUCT", "ORDER" or "PROMOTIONAL".
QString discountLevelLabel(zt_core::DiscountLevel level);

// ---- the item discount page ----

struct ItemDiscountForm {
    QString name;
    QString valueText;
    zt_core::AdjustmentType type = zt_core::AdjustmentType::absolute;
    zt_core::AdjustmentScope scope = zt_core::AdjustmentScope::product;
    bool applyOnMRP = false;
    QList<qint64> productIds;  // a list: two lines of one product count twice
};

struct ItemDiscountRules {
    // The fields' messages, or none when valid.
    static std::optional<QString> validateName(const QString& name);
    static std::optional<QString> validateValue(const QString& text, zt_core::AdjustmentType type);
    // The header of the product section.
    static QString appliedOnHeader(qsizetype selected, qsizetype lines);
    // The discount the page saves: an order discount over "ALL", or a
    // product discount over the selected ids. Expects a validated form.
    static zt_core::DiscountPtr build(const ItemDiscountForm& form, qint64 nowMillis);

    static inline const QString kSelectProduct = QStringLiteral("Please select at least one product to apply discount");
};

}  // namespace rodi
