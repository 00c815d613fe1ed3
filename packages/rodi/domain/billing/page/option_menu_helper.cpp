/*
 * Decides which secondary actions a sale offers and releases the coupons of a sale. The action bar
 * is built from the table and lock predicates, and the More sheet is derived from that bar, so a
 * rule changed in the bar reaches both. The coupon release first reduces the applied discounts to
 * one per code, then awaits the releases one after another. A process-wide set of codes keeps
 * overlapping calls from asking for the same code twice.
 */
#include "rodi/domain/billing/page/option_menu_helper.h"

#include <set>

#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "zt_data_source/repository/discount_repository.h"

namespace rodi {

namespace {

bool menuFineDineTable(const BillingParam* param) { return param && param->isDineIn(); }
// Excludes dine-in, so a param is a fine-dine table or quick service but not both. A null param is
// neither, which makes the sale a plain, unlocked one.
bool menuRunningQuickService(const BillingParam* param) {
    return param && !param->isDineIn() && (param->isTakeaway() || param->isRestaurantOrder());
}

// Codes whose release has started and not ended, lower-cased.
std::set<QString>& couponReleasesUnderWay() {
    // One set is shared by all callers in the process. It has no lock, so its callers must stay on
    // one thread.
    static std::set<QString> codes;
    return codes;
}

QString couponReleaseKey(const zt_core::BaseDiscount& discount) {
    return discount.couponCode.value_or(QString()).trimmed().toLower();
}

}  // namespace

bool OptionMenuHelper::isTableOrder(const BillingParam* param) {
    return menuFineDineTable(param) || menuRunningQuickService(param);
}

// Each kind of order has its own locking status: a dine-in table at orderRunning is still open,
// and so is a takeaway at billPrinted. An empty status equals neither value and leaves the order
// unlocked.
bool OptionMenuHelper::isLocked(const BillingParam* param, std::optional<zt_core::TableStatus> status) {
    return (menuFineDineTable(param) && status == zt_core::TableStatus::billPrinted) ||
           (menuRunningQuickService(param) && status == zt_core::TableStatus::orderRunning);
}

OptionMenuHelper::Options OptionMenuHelper::buildBillingActionBarOptions(const BillingMenuInputs& in,
                                                                         const BillingMenuTexts& texts) {
    const bool table = isTableOrder(in.param);
    const bool locked = isLocked(in.param, in.tableStatus);
    // The order of the appends is the display order. A locked order loses Discount and Charges,
    // while a table order has no Loyalty or Hold.
    Options options;
    if (!locked) options.emplace_back(texts.discount, QStringLiteral("sell"));
    if (!table) options.emplace_back(texts.loyalty, QStringLiteral("loyalty_icon"));
    if (!locked) options.emplace_back(QStringLiteral("+") + texts.charges, QStringLiteral("note_stack_add"));
    if (!table) options.emplace_back(texts.hold, QStringLiteral("back_hand"));
    if (table && in.includeVoid && !in.secondaryTerminal) options.emplace_back(texts.voidAction, QStringLiteral("void_order"));
    if (!table && in.proformaSetting) options.emplace_back(texts.proformaInvoice, QStringLiteral("proforma_invoice"));
    if (in.includeSplitBill && !in.secondaryTerminal) options.emplace_back(texts.splitBill, QStringLiteral("split_bill"));
    options.emplace_back(texts.more, QStringLiteral("apps"));
    if (in.param) {
        const BillingMode mode = in.param->billingMode();
        if (mode != BillingMode::sale && mode != BillingMode::salesOrder && mode != BillingMode::salesQuotation) {
            // Matched by icon because the label is a translated text. Without a param the entry
            // stays as the setting decided.
            std::erase_if(options, [](const auto& entry) { return entry.second == u"proforma_invoice"; });
        }
    }
    return options;
}

std::vector<zt_core::MenuOption> OptionMenuHelper::buildBillingMoreSheetOptions(const BillingMenuInputs& in,
                                                                                const BillingMenuTexts& texts) {
    std::vector<zt_core::MenuOption> sheet;
    for (const auto& [label, icon] : buildBillingActionBarOptions(in, texts)) {
        if (label == texts.more || label == u"More") continue;
        // Icons without a sheet version, such as split_bill, pass through unchanged.
        QString shown = icon;
        if (icon == u"sell") shown = QStringLiteral("add_discount");
        if (icon == u"note_stack_add") shown = QStringLiteral("add_charges");
        if (icon == u"back_hand") shown = QStringLiteral("hold_order");
        sheet.push_back(zt_core::MenuOption{shown, label, true, shown});
    }
    return sheet;
}

bool OptionMenuHelper::showProformaInBillingMore(bool isLarge, const BillingParam* param, bool proformaSetting) {
    if (isLarge || menuFineDineTable(param)) return false;
    return proformaSetting;
}

std::vector<zt_core::DiscountPtr> OptionMenuHelper::couponsToRelease(const std::vector<zt_core::DiscountPtr>& applied) {
    std::vector<zt_core::DiscountPtr> out;
    std::set<QString> seen;
    for (const auto& discount : applied) {
        if (!discount) continue;
        const QString key = couponReleaseKey(*discount);
        // A missing or blank code gives an empty key and is skipped. " Save10" and "SAVE10" both
        // give "save10", so only the first of them is kept.
        if (key.isEmpty() || !seen.insert(key).second) continue;
        out.push_back(discount);
    }
    return out;
}

QCoro::Task<QStringList> OptionMenuHelper::unblockCoupons(std::vector<zt_core::DiscountPtr> applied, qint64 chainId,
                                                          std::shared_ptr<zt_data_source::DiscountRepository> discounts) {
    // The lambda is moved into the awaited coroutine's frame, so its captured chain id and
    // repository last until the final release ends.
    auto releasing = unblockCouponsWith(std::move(applied), [chainId, discounts](QString code) -> QCoro::Task<bool> {
        auto releasingCall = discounts->unblockCoupon(chainId, CouponCodeRequestHelper::buildRequest(code));
        co_await std::move(releasingCall);
        co_return true;
    });
    co_return co_await std::move(releasing);
}

bool OptionMenuHelper::isCouponReleaseUnderWay(const QString& code) {
    return couponReleasesUnderWay().count(code.trimmed().toLower()) > 0;
}

QCoro::Task<QStringList> OptionMenuHelper::unblockCouponsWith(std::vector<zt_core::DiscountPtr> applied,
                                                              CouponRelease release) {
    QStringList asked;
    for (const auto& coupon : couponsToRelease(applied)) {
        const QString key = couponReleaseKey(*coupon);
        // The key is inserted before the await, so a second call that starts meanwhile finds it
        // and skips the code. A skipped code is missing from the returned list.
        if (!couponReleasesUnderWay().insert(key).second) continue;
        // The code is sent in its own letter case; only the key is lower-cased.
        const QString code = coupon->couponCode.value_or(QString()).trimmed();
        asked << code;
        try {
            if (release) {
                auto releasingCall = release(code);
                co_await std::move(releasingCall);
            }
        } catch (...) {
            // The answer is not examined: a failed release changes nothing
            // here, and the next code is still released.
        }
        // Reached after a failed release too, since the exception is swallowed above; otherwise
        // the code would count as under way until the process ends.
        couponReleasesUnderWay().erase(key);
    }
    co_return asked;
}

}  // namespace rodi
