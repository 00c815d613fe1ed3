/*
 * Turns the bills of the split page into one save request. The lines of each bill are first
 * reduced to items, and a line without a KOT number ends the build there with a message. Then the
 * bills are priced one after another, Bill 1 first, while a running share tells the pricer how
 * much of the order came before each bill. That order matters: flat amounts add up to the cent
 * only when each bill starts where the previous one ended.
 */
#include "rodi/domain/billing/split_bill/split_bill_request.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <QStringList>

#include "zt_core/utils/id_generator_helper.h"

namespace rodi {

namespace {

// A stored list that is not empty wins over the children. Otherwise the list is built from the
// children that have a sub-id: children with 4, none and 6 give "4,6". A bundle whose children
// have none gives an empty string, not nullopt.
std::optional<QString> splitBundleSubIds(const zt_core::CartItem& item) {
    if (item.bundleKotSubIds && !item.bundleKotSubIds->isEmpty()) return item.bundleKotSubIds;
    if (item.bundle) {
        QStringList ids;
        for (const auto& child : item.bundle->cartItems()) {
            if (child.kotSubId) ids << QString::number(*child.kotSubId);
        }
        return ids.join(QLatin1Char(','));
    }
    return item.bundleKotSubIds;
}

// `price` and `context` are references held across the await, so the caller must keep both alive
// until this task ends. buildSplitBillRequest does so by awaiting it at once with its own by-value
// parameters. Details the pricer filled in are kept.
QCoro::Task<zt_core::SplitBillAmountSnapshot> splitSnapshot(const SplitBillPricer& price,
                                                            std::vector<zt_core::CartItem> lines,
                                                            SplitBillShare share,
                                                            const SplitBillAmountContext& context) {
    zt_core::SplitBillAmountSnapshot snapshot = co_await price(std::move(lines), share);
    if (!snapshot.discountDetails) snapshot.discountDetails = context.discountDetails;
    if (!snapshot.chargesDetails) snapshot.chargesDetails = context.chargesDetails;
    co_return snapshot;
}

double splitCents(double amount) { return std::round(amount * 100.0) / 100.0; }

}  // namespace

// Example: 50 shared over three bills of 100 each, whole 300. The first gets 16.67, the second
// 33.33 - 16.67 = 16.66, the third 50 - 33.33 = 16.67, together exactly 50. Rounding each part
// alone would give 50.01.
double SplitBillShare::of(double amount) const {
    if (!(whole > 0)) return amount;
    const double upTo = before + own;
    // The last bill reaches the whole and takes what is left exactly.
    const double through = upTo >= whole - 0.005 ? amount : splitCents(amount * upTo / whole);
    // The difference of two rounded values can carry a binary remainder, so it is rounded once
    // more.
    return splitCents(through - splitCents(amount * before / whole));
}

std::optional<std::vector<zt_core::SplitBillItem>> buildSplitItems(const std::vector<SplitBillLine>& lines) {
    std::vector<zt_core::SplitBillItem> items;
    for (const auto& line : lines) {
        // Tested before the KOT number, so a line whose quantity moved away cannot refuse the
        // split.
        if (!(line.qty > 0)) continue;
        if (!line.item.kotId) return std::nullopt;
        zt_core::SplitBillItem item;
        item.kotId = *line.item.kotId;
        item.productId = line.item.productId;
        // A missing sub-id counts as 1, so such a line merges with a line of sub-id 1 when the
        // other three fields agree.
        item.kotSubId = line.item.kotSubId.value_or(1);
        item.batchVariantId = line.item.batchVariantId;
        item.qty = line.qty;
        item.bundleKotSubIds = splitBundleSubIds(line.item);
        // The store finds a source line by its sub-id too: lines apart by
        // sub-id stay apart, or their sum would exceed either source line.
        const auto key = std::tie(item.kotId, item.kotSubId, item.productId, item.batchVariantId);
        const auto same = std::find_if(items.begin(), items.end(), [&](const auto& i) {
            return std::tie(i.kotId, i.kotSubId, i.productId, i.batchVariantId) == key;
        });
        if (same != items.end()) {
            // Quantities 2 and 1 of one source line become a single item of 3; the later line's
            // bundle ids replace the earlier ones.
            same->qty += item.qty;
            same->bundleKotSubIds = item.bundleKotSubIds;
        } else {
            items.push_back(std::move(item));
        }
    }
    return items;
}

QCoro::Task<SplitBillRequestOutcome> buildSplitBillRequest(SplitBillPageData data, QString sourceOrderId,
                                                           std::optional<QString> orderRefId,
                                                           SplitBillAmountContext context, SplitBillPricer price,
                                                           std::shared_ptr<zt_core::AppPreference> prefs,
                                                           std::shared_ptr<zt_core::IDGenerator> ids) {
    const QString printKotFirst = QString::fromLatin1(kSplitBillPrintKotFirst);
    // Bill 1 too: a request without the lines it keeps would tell the
    // other terminals that nothing stays on the source.
    auto mainItems = buildSplitItems(data.mainBillItems);
    if (!mainItems) co_return SplitBillRequestOutcome{std::nullopt, printKotFirst};
    std::vector<std::pair<int, std::vector<zt_core::SplitBillItem>>> billItems;
    for (const auto& [index, lines] : data.splitBills) {
        auto items = buildSplitItems(lines);
        if (!items) co_return SplitBillRequestOutcome{std::nullopt, printKotFirst};
        // A bill whose lines all have quantity 0 is left out here, so it takes no numbers below.
        if (!items->empty()) billItems.emplace_back(index, std::move(*items));
    }
    // Nothing was moved to a further bill: no request, and an empty message since there is nothing
    // to tell.
    if (billItems.empty()) co_return SplitBillRequestOutcome{};

    zt_core::SplitBillSaveRequest request;
    request.sourceOrderId = sourceOrderId;
    request.mainOrderRefId =
        orderRefId && !orderRefId->isEmpty() ? *orderRefId : ids->generateOrderID(/*isDedoDodi=*/true);
    // Bill 1 and then the further bills, in this order, share the order's flat amounts.
    SplitBillShare share;
    // With bills of 100, 120 and 80, `whole` stays 300 while `before` runs 0, 100, 220.
    share.whole = data.combinedAmount();
    share.own = data.billAmount(0);
    request.mainBillAmount = co_await splitSnapshot(price, data.cartItemsForBill(0), share, context);
    share.before = share.own;
    for (auto& [index, items] : billItems) {
        const qint64 temp = prefs->getInt(QStringLiteral("lastTempOrderNumber")).value_or(0) + 1;
        // Stored before the pricing below suspends, so a later reader of the counter already finds
        // this number taken.
        prefs->putInt(QStringLiteral("lastTempOrderNumber"), temp);
        zt_core::SplitBillOrderTarget target;
        target.orderId = zt_core::IDGeneratorHelper::generateTempOrderID(temp);
        // Takes the order number at once, as every table order does.
        target.orderRefId = ids->generateOrderID(/*isDedoDodi=*/true);
        share.own = data.billAmount(index);
        target.amount = co_await splitSnapshot(price, data.cartItemsForBill(index), share, context);
        // Added only after this bill is priced, because its own amount must not count as coming
        // before it.
        share.before += share.own;
        target.items = std::move(items);
        request.targets.push_back(std::move(target));
    }
    request.mainBillItems = std::move(*mainItems);
    co_return SplitBillRequestOutcome{std::move(request), {}};
}

}  // namespace rodi
