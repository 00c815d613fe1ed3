#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/models/restaurant/menu_option.h"

namespace zt_data_source {
class DiscountRepository;
}

namespace rodi {

// The shown texts of the sale's secondary actions; the screens pass the
// message catalogue's, the English ones stand otherwise.
struct BillingMenuTexts {
    QString discount = QStringLiteral("Discount");
    QString loyalty = QStringLiteral("Loyalty");
    QString charges = QStringLiteral("Charges");
    QString hold = QStringLiteral("Hold");
    QString voidAction = QStringLiteral("Void");
    QString proformaInvoice = QStringLiteral("Proforma Invoice");
    QString splitBill = QStringLiteral("Split Bill");
    QString more = QStringLiteral("More");
};

// What the offered actions depend on, besides the sale itself.
struct BillingMenuInputs {
    bool includeSplitBill = false;
    bool includeVoid = false;
    const BillingParam* param = nullptr;
    std::optional<zt_core::TableStatus> tableStatus;
    // The session's device type is "DEV_SLAVE_TERMINAL".
    bool secondaryTerminal = false;
    // The store setting "enableProformaInvoice" > 0.
    bool proformaSetting = false;
};

// The secondary actions of a sale. Only the decisions live here; the screens
// draw the bar and the sheet and run what the cashier chose.
struct OptionMenuHelper {
    using Options = std::vector<std::pair<QString, QString>>;  // label -> icon, in display order

    // A table order is a fine-dine table sale or a running quick-service
    // order; it is locked once its bill is printed (table) or while it runs.
    static bool isTableOrder(const BillingParam* param);
    static bool isLocked(const BillingParam* param, std::optional<zt_core::TableStatus> status);

    // The action bar; the menu itself checks no permission (Void is gated
    // when it is run).
    static Options buildBillingActionBarOptions(const BillingMenuInputs& in, const BillingMenuTexts& texts = {});
    // The "More" sheet of a sale with a billing param: the bar without More,
    // with the sheet's own icons.
    static std::vector<zt_core::MenuOption> buildBillingMoreSheetOptions(const BillingMenuInputs& in,
                                                                         const BillingMenuTexts& texts = {});
    // Proforma is never offered on large windows nor for a fine-dine table.
    static bool showProformaInBillingMore(bool isLarge, const BillingParam* param, bool proformaSetting);

    // The coupon discounts to release: one per trimmed, lower-cased code,
    // the first kept.
    static std::vector<zt_core::DiscountPtr> couponsToRelease(const std::vector<zt_core::DiscountPtr>& applied);
    // Unblocks each coupon's trimmed code on the back office, skipping a
    // code whose release is already under way in this process; the answers
    // are not examined. Completes with the codes it asked for.
    static QCoro::Task<QStringList> unblockCoupons(std::vector<zt_core::DiscountPtr> applied, qint64 chainId,
                                                   std::shared_ptr<zt_data_source::DiscountRepository> discounts);
    // The same, each code released by `release` (its answer is not examined
    // either); the in-progress codes are the same process-wide set.
    using CouponRelease = std::function<QCoro::Task<bool>(QString code)>;
    // Whether a release of the code (trimmed, any case) is under way here.
    static bool isCouponReleaseUnderWay(const QString& code);
    static QCoro::Task<QStringList> unblockCouponsWith(std::vector<zt_core::DiscountPtr> applied, CouponRelease release);
};

}  // namespace rodi
