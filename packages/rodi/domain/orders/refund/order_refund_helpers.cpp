/*
 * Turns the chosen refund quantities of a saved order into refund lines, running totals and
 * payment splits. Both line builders walk the items and pass each order line with a
 * RefundLineShape to refundLine, which works out the accounts, discounts, charges and taxes of
 * that line. These look up their ledger data through one shared RefundMasters, which keeps what it
 * has read so that lines with the same tax or charge do not ask again. Comma-separated lists are
 * paired by position, and a list that is too short or an unreadable id throws RefundDataError,
 * which ends the whole build. The totals and payment splits are plain calculations that need no
 * lookups.
 */
#include "rodi/domain/orders/refund/order_refund_helpers.h"

#include <cmath>
#include <set>

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"

namespace rodi {

namespace {

// A plain split at commas: pieces keep their blanks, empty pieces stay, so
// the lists of a line pair up by position.
QStringList refundPlainSplit(const QString& text) { return text.split(QLatin1Char(',')); }

// The result refers into the list, so the list has to outlive it. Too short a list throws instead
// of giving an empty piece, because a missing price or rate would otherwise pass as a real one.
const QString& refundPieceAt(const QStringList& list, qsizetype i, const char* field) {
    if (i >= list.size()) throw RefundDataError(std::string("The order's ") + field + " list is shorter than its ids");
    return list[i];
}

// Blanks around the number are accepted, so " 12" gives 12. An empty piece, or one with decimals
// such as "12.0", throws.
qint64 refundIntOf(const QString& text, const char* field) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok) throw RefundDataError(std::string("The order's ") + field + " holds " + text.toStdString());
    return value;
}

// The strict counterpart of refundNumberOf: text that is no number throws here, where the other
// gives 0.
double refundStrictNumber(const QString& text, const char* field) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) throw RefundDataError(std::string("The order's ") + field + " holds " + text.toStdString());
    return value;
}

// The refunded part of a whole-line amount: 100 for 4 units with 1 refunded gives 100 / 4 * 1 =
// 25. A line without quantity has no unit price, so its share is 0 instead of a division by zero.
double refundShare(double value, double q, double x) { return q == 0 ? 0 : value / q * x; }
// What stays on the line after the refund, the complement of refundShare: 100 for 4 units with 1
// refunded leaves 75. With a quantity of 0 the whole value stays, so that share and rest still add
// up to it.
double refundRest(double value, double q, double x) { return q == 0 ? value : value - value / q * x; }

std::optional<std::vector<zt_core::ModifierOrderItemDto>> refundModifiers(const zt_core::OrderDetailItem& line,
                                                                         double x) {
    // No list stays no list; an empty one stays empty, so the two remain distinguishable in the
    // refund line.
    if (!line.modifierArrayList) return std::nullopt;
    std::vector<zt_core::ModifierOrderItemDto> out;
    const double q = line.quantityOrdered;
    for (const zt_core::ModifierOrderItemDto& m : *line.modifierArrayList) {
        zt_core::ModifierOrderItemDto copy = m;
        const auto k = static_cast<double>(m.modifierQuantity);
        // Only a modifier counted more often than the units refunded is reduced; others are copied
        // with their whole amounts. With 4 units, a modifier quantity of 4 and 1 unit refunded,
        // the quantity becomes 4 - round(4 / 4 * 1) = 3 and a value of 20 becomes 15.
        if (k > x) {
            copy.modifierValue = refundRest(m.modifierValue, q, x);
            copy.modifierPrice = refundRest(m.modifierPrice, q, x);
            copy.modifierQuantity = m.modifierQuantity - static_cast<qint64>(roundWhole(q == 0 ? 0 : k / q * x));
        }
        out.push_back(std::move(copy));
    }
    return out;
}

// Taxes are paired with their masters by id: the local tax table answers in
// its own order, and a master missing from it books nothing.
QCoro::Task<std::vector<zt_core::CalculatedTax>> refundTaxes(zt_core::OrderDetailItem line, double x, bool refundedShare,
                                                             std::shared_ptr<RefundMasters> masters) {
    // With refundedShare the values are those of the refunded units, as the account entries need
    // them; without it they are what is left on the line.
    std::vector<zt_core::CalculatedTax> out;
    // Written as a negation so that a NaN total counts as no tax too.
    if (!(line.totalTaxValue > 0)) co_return out;
    const QStringList ids = refundPlainSplit(line.taxIDs);
    const QStringList names = refundPlainSplit(line.taxNames);
    const QStringList rates = refundPlainSplit(line.taxPercentages);
    const QStringList values = refundPlainSplit(line.taxValues);
    // When ids and names differ in number, they cannot be paired, so the line gets no taxes at all
    // rather than names on the wrong ids.
    if (ids.size() != names.size()) co_return out;
    std::vector<qint64> numbers;
    for (const QString& id : ids) {
        // Blank ids are skipped here and again in the loop below. That loop still counts them in
        // its index, so the rates, values and names after a blank keep their places.
        if (id.trimmed().isEmpty()) continue;
        numbers.push_back(refundIntOf(id, "taxIDs"));
    }
    // Reads the taxes of the line in one go; the lookups in the loop are then answered from the
    // cache of the masters.
    co_await masters->loadTaxes(numbers);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (ids[i].trimmed().isEmpty()) continue;
        const qint64 id = refundIntOf(ids[i], "taxIDs");
        auto finding = masters->tax(id);
        const std::optional<zt_core::TaxData> master = co_await std::move(finding);
        if (!master) continue;
        // A copy, because remove() changes the string it works on: "5%" becomes "5" and then 5. An
        // unreadable rate throws, while an unreadable value below counts as 0.
        QString rate = refundPieceAt(rates, i, "taxPercentages");
        const double percentage = refundStrictNumber(rate.remove(QLatin1Char('%')), "taxPercentages");
        const double v = refundNumberOf(refundPieceAt(values, i, "taxValues"));
        zt_core::CalculatedTax tax;
        tax.taxID = id;
        tax.accountID = master->id;
        tax.accountName = master->name;
        tax.taxValue = roundTwoPlaces(refundedShare ? refundShare(v, line.quantityOrdered, x)
                                                    : refundRest(v, line.quantityOrdered, x));
        tax.taxPercentage = percentage;
        tax.nameOnBill = names[i];
        tax.taxName = names[i];
        tax.isIGST = names[i].toUpper().contains(QLatin1String("IGST"));
        out.push_back(std::move(tax));
    }
    co_return out;
}

// Gives the charges as they stand after the refund, with the price reduced to the remaining units
// and the charge value copied as it is. The refunded part is booked separately by refundAccounts.
QCoro::Task<std::vector<zt_core::AppliedCharge>> refundCharges(zt_core::OrderDetailItem line, double x,
                                                               std::shared_ptr<RefundMasters> masters) {
    std::vector<zt_core::AppliedCharge> out;
    if (line.additionalChargeIDs.isEmpty()) co_return out;
    const QStringList ids = refundPlainSplit(line.additionalChargeIDs);
    const QStringList names = refundPlainSplit(line.additionalChargeNames);
    const QStringList values = refundPlainSplit(line.additionalChargeValues);
    const QStringList prices = refundPlainSplit(line.additionalChargePrices);
    if (ids.size() != names.size()) co_return out;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Blank ids are not skipped as in refundTaxes: an empty piece between two commas throws.
        // The id, price and value are read before the lookup, so a malformed list throws even when
        // the charge has no master.
        const qint64 id = refundIntOf(ids[i], "additionalChargeIDs");
        const double p = refundNumberOf(refundPieceAt(prices, i, "additionalChargePrices"));
        const double value = refundNumberOf(refundPieceAt(values, i, "additionalChargeValues"));
        auto finding = masters->charge(id);
        const std::optional<zt_core::ChargeData> master = co_await std::move(finding);
        if (!master) continue;
        zt_core::AppliedCharge charge;
        charge.additionalChargeID = id;
        charge.additionalChargeName = names[i];
        charge.accountID = master->accountID;
        charge.accountName = master->accountName;
        charge.additionalChargePrice = roundTwoPlaces(refundRest(p, line.quantityOrdered, x));
        charge.additionalChargeValue = value;
        charge.appliedOnLevel = master->appliedOnLevel;
        charge.chargeType = master->chargeType;
        out.push_back(std::move(charge));
    }
    co_return out;
}

// Tells discounts without a master of their own by their id: one that contains "_loyalty" or is a
// negative number. So "-3" is a till discount, while "12" is looked up as a master. Text that is
// neither gives false and then throws when refundDiscountAccount reads it as a number.
bool isTillDiscountId(const QString& id) {
    if (id.contains(QLatin1String("_loyalty"))) return true;
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    return ok && n < 0;
}

// The account a discount is booked to. The id is kept as text because AppliedDiscount takes it so;
// refundAccounts turns it back into a number.
struct RefundDiscountAccount {
    QString id;
    QString name;
    QString type;
};

// Till discounts share one runtime account, which brings its own type; others use the account of
// their discount master, with the type ACC_DISCOUNT. Without an account the result is empty and
// both callers leave the discount out.
QCoro::Task<std::optional<RefundDiscountAccount>> refundDiscountAccount(QString id,
                                                                        std::shared_ptr<RefundMasters> masters) {
    if (isTillDiscountId(id)) {
        auto finding = masters->runtimeDiscountAccount();
        const std::optional<zt_core::Account> account = co_await std::move(finding);
        if (!account) co_return std::nullopt;
        co_return RefundDiscountAccount{QString::number(account->id), account->name, account->type};
    }
    auto finding = masters->discount(refundIntOf(id, "discountIDs"));
    const std::optional<zt_core::DiscountItem> master = co_await std::move(finding);
    if (!master) co_return std::nullopt;
    co_return RefundDiscountAccount{QString::number(master->accountId), master->accountName,
                                    QStringLiteral("ACC_DISCOUNT")};
}

// Gives the discounts left on the line after the refund. Types, prices and values are paired with
// the ids by position, and a shorter list throws before the account is looked up.
QCoro::Task<std::vector<zt_core::AppliedDiscount>> refundDiscounts(zt_core::OrderDetailItem line, double x,
                                                                   std::shared_ptr<RefundMasters> masters) {
    std::vector<zt_core::AppliedDiscount> out;
    if (!(line.discountTotalValue > 0)) co_return out;
    const QStringList ids = refundPlainSplit(line.discountIDs);
    const QStringList names = refundPlainSplit(line.discountNames);
    const QStringList values = refundPlainSplit(line.discountValues);
    const QStringList types = refundPlainSplit(line.discountType);
    const QStringList prices = refundPlainSplit(line.discountPrices);
    if (ids.size() != names.size()) co_return out;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const double p = refundNumberOf(refundPieceAt(prices, i, "discountPrices"));
        // The reference stays valid over the co_await below because the list lives in the frame of
        // this coroutine.
        const QString& type = refundPieceAt(types, i, "discountType");
        const double value = refundNumberOf(refundPieceAt(values, i, "discountValues"));
        auto finding = refundDiscountAccount(ids[i], masters);
        const std::optional<RefundDiscountAccount> account = co_await std::move(finding);
        if (!account) continue;
        zt_core::AppliedDiscount d;
        d.discountID = ids[i];
        d.discountName = names[i];
        d.accountID = account->id;
        d.accountName = account->name;
        d.discountPrice = roundTwoPlaces(refundRest(p, line.quantityOrdered, x));
        d.discountType = type;
        d.discountValue = value;
        out.push_back(std::move(d));
    }
    co_return out;
}

// Books the refunded units, not the remaining ones, to their accounts: sales first, then taxes,
// discounts and charges. The last field of an entry is the tax id for taxes and -1 for the others.
// An entry whose account or master is not found is left out, and the rest are still booked.
QCoro::Task<std::vector<zt_core::AccountDetail>> refundAccounts(zt_core::OrderDetailItem line, double x,
                                                                std::shared_ptr<RefundMasters> masters) {
    std::vector<zt_core::AccountDetail> out;
    const double q = line.quantityOrdered;
    auto salesFinding = masters->accountOfType(QStringLiteral("ACC_SALES"));
    if (const std::optional<zt_core::Account> sales = co_await std::move(salesFinding)) {
        out.push_back({sales->id, sales->name, sales->type, roundTwoPlaces(refundShare(line.itemSales, q, x)), -1});
    }
    // Asks for the refunded share; refundLine calls the same method with false for the taxes that
    // stay on the line.
    auto taxing = refundTaxes(line, x, true, masters);
    const std::vector<zt_core::CalculatedTax> shareTaxes = co_await std::move(taxing);
    for (const zt_core::CalculatedTax& tax : shareTaxes) {
        out.push_back({tax.accountID, tax.accountName, QStringLiteral("ACC_TAX"), tax.taxValue, tax.taxID});
    }
    const QStringList discountIds = refundPlainSplit(line.discountIDs);
    const QStringList discountNames = refundPlainSplit(line.discountNames);
    // Lists of unequal length give no discount entries, as in refundDiscounts. The check on the
    // total also keeps out a line without discounts, whose empty text still splits into one empty
    // piece.
    if (line.discountTotalValue > 0 && discountIds.size() == discountNames.size()) {
        const QStringList prices = refundPlainSplit(line.discountPrices);
        // Divided by the quantity before any refund: the price is the whole line's.
        const double before = q + line.voidQuantity;
        for (qsizetype i = 0; i < discountNames.size(); ++i) {
            // Read strictly, so an unreadable price stops the build instead of booking 0. With a
            // price of 30, 2 units ordered, 1 voided before and 1 refunded now, the entry is 30 /
            // 3 * 1 = 10.
            const double p = refundStrictNumber(refundPieceAt(prices, i, "discountPrices"), "discountPrices");
            auto finding = refundDiscountAccount(discountIds[i], masters);
            const std::optional<RefundDiscountAccount> account = co_await std::move(finding);
            if (!account) continue;
            out.push_back({account->id.toLongLong(), account->name, account->type,
                           roundTwoPlaces(before == 0 ? 0 : p / before * x), -1});
        }
    }
    if (!line.additionalChargeIDs.isEmpty()) {
        const QStringList ids = refundPlainSplit(line.additionalChargeIDs);
        const QStringList names = refundPlainSplit(line.additionalChargeNames);
        const QStringList prices = refundPlainSplit(line.additionalChargePrices);
        if (!ids.isEmpty() && ids.size() == names.size()) {
            for (qsizetype i = 0; i < ids.size(); ++i) {
                const qint64 id = refundIntOf(ids[i], "additionalChargeIDs");
                const double p = refundNumberOf(refundPieceAt(prices, i, "additionalChargePrices"));
                auto finding = masters->charge(id);
                const std::optional<zt_core::ChargeData> master = co_await std::move(finding);
                if (!master) continue;
                out.push_back({master->accountID, master->accountName, QStringLiteral("ACC_ADD_CHARGE"),
                               roundTwoPlaces(refundShare(p, q, x)), -1});
            }
        }
    }
    co_return out;
}

// How one line is split by the refund. Both builders set x and remaining so that together they
// make up the ordered quantity of the line.
struct RefundLineShape {
    double x = 0;          // units refunded
    double remaining = 0;  // units left
    qint64 bundleQuantity = 0;
    QString status;
    // Switched off for lines left on the order: their amounts stay where they were booked, so
    // there is nothing to post to accounts.
    bool withAccounts = true;
};

// Builds one refund line for both builders. The line and shape are taken by value, so they live in
// the frame of the coroutine and the caller's copies may change or go while a lookup is awaited.
QCoro::Task<zt_core::OrderRefundItem> refundLine(zt_core::OrderDetailItem line, RefundLineShape shape,
                                                  QString voidTime, std::shared_ptr<RefundMasters> masters) {
    zt_core::OrderRefundItem r;
    const double q = line.quantityOrdered;
    const double x = shape.x;
    if (shape.withAccounts) {
        auto accounting = refundAccounts(line, x, masters);
        r.accountList = co_await std::move(accounting);
    }
    auto discounting = refundDiscounts(line, x, masters);
    r.discounts = co_await std::move(discounting);
    auto charging = refundCharges(line, x, masters);
    r.additionalCharges = co_await std::move(charging);
    auto taxing = refundTaxes(line, x, false, masters);
    r.taxes = co_await std::move(taxing);
    r.bundleID = line.bundleId;
    // A bundle name is passed on only together with a bundle id, so that a plain line carries
    // neither.
    r.bundleName = line.bundleId ? line.bundleName : std::nullopt;
    r.bundleSubID = line.bundleSubId;
    r.bundleQuantity = shape.bundleQuantity;
    r.productID = line.productID;
    // The refund line states the quantity after the refund as ordered and the refunded units as
    // void: 3 of 4 units left gives 3 and 1.
    r.quantityOrdered = shape.remaining;
    r.voidQuantity = x;
    r.productActualPrice = line.productActualPrice;
    r.productBasePrice = line.productBasePrice;
    r.orderSubID = refundIntOf(line.orderSubID, "orderSubID");
    r.status = shape.status;
    r.voidRemarks = QString();
    r.voidTimeLocal = voidTime;
    // The amounts of the line are what remains, while accountList holds what is refunded: sales of
    // 100 for 4 units with 1 refunded give 75 here and 25 in the ACC_SALES entry. They are not
    // rounded here, unlike the prices in the lists.
    r.itemSales = refundRest(line.itemSales, q, x);
    r.productValue = refundRest(line.productValue, q, x);
    r.discountValues = refundRest(line.discountTotalValue, q, x);
    r.taxableValue = refundRest(line.taxableValue, q, x);
    // A line refunded whole keeps its full modifier total instead of 0, in line with
    // refundModifiers, which leaves modifiers alone when their quantity is not above the refunded
    // units.
    r.totalModifierValue = q > x ? refundRest(line.totalModifierValue, q, x) : line.totalModifierValue;
    r.productName = line.productName;
    r.batchVariantID = line.batchID;
    r.modifiersList = refundModifiers(line, x);
    co_return r;
}

// The result points into the given vector and is valid only as long as that is unchanged. An
// unknown id gives null, which the callers skip.
const zt_core::RefundItem* refundItemById(const std::vector<zt_core::RefundItem>& items, qint64 id) {
    for (const zt_core::RefundItem& item : items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

}  // namespace

// Null means that the item was not chosen, which differs from a stored quantity of 0. The pointer
// leads into entries_, so use it before the next set or remove.
const double* RefundCounts::find(qint64 id) const {
    for (const Entry& e : entries_) {
        if (e.first == id) return &e.second;
    }
    return nullptr;
}

// Overwrites in place, so an id occurs once and keeps its position; the refund lines come out in
// this order. The quantity is stored unchecked, so limits are up to the caller.
void RefundCounts::set(qint64 id, double quantity) {
    for (Entry& e : entries_) {
        if (e.first == id) {
            e.second = quantity;
            return;
        }
    }
    entries_.emplace_back(id, quantity);
}

void RefundCounts::remove(qint64 id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.first == id; });
}

// Each function looks up its use case when it is called, not when the sources are built. An answer
// other than a Result becomes nullopt, so for the callers a failed read looks the same as a master
// that does not exist.
RefundMasterSources RefundMasterSources::fromLocator() {
    using zt_core::CoreDependencyInjection;
    RefundMasterSources s;
    s.chargeById = [](qint64 id) -> QCoro::Task<std::optional<zt_core::ChargeData>> {
        auto reading = CoreDependencyInjection::inject<GetAccountTypeUseCase>()->getChargeByChargeId(id);
        auto answer = co_await std::move(reading);
        if (auto* r = std::get_if<zt_core::Result<zt_core::ChargeData>>(&answer)) co_return r->data;
        co_return std::nullopt;
    };
    s.taxesByIds = [](std::vector<qint64> ids) -> QCoro::Task<std::optional<std::vector<zt_core::TaxData>>> {
        auto reading = CoreDependencyInjection::inject<GetAccountTypeUseCase>()->getTaxesByIds(std::move(ids));
        auto answer = co_await std::move(reading);
        if (auto* r = std::get_if<zt_core::Result<std::vector<zt_core::TaxData>>>(&answer)) co_return r->data;
        co_return std::nullopt;
    };
    s.discountById = [](qint64 id) -> QCoro::Task<std::optional<zt_core::DiscountItem>> {
        auto reading = CoreDependencyInjection::inject<GetDiscountUseCase>()->getAccountNameByDiscountId(id);
        auto answer = co_await std::move(reading);
        // The data is itself optional here, so a successful read can still report that there is no
        // such discount.
        if (auto* r = std::get_if<zt_core::Result<std::optional<zt_core::DiscountItem>>>(&answer)) co_return r->data;
        co_return std::nullopt;
    };
    s.runtimeDiscountAccount = []() -> QCoro::Task<std::optional<zt_core::Account>> {
        auto reading = CoreDependencyInjection::inject<GetAccountTypeUseCase>()->getAccountsByName();
        auto answer = co_await std::move(reading);
        if (auto* r = std::get_if<zt_core::Result<zt_core::Account>>(&answer)) co_return r->data;
        co_return std::nullopt;
    };
    s.accountByType = [](QString type) -> QCoro::Task<std::optional<zt_core::Account>> {
        auto reading = CoreDependencyInjection::inject<GetAccountTypeUseCase>()->getAccountByType(std::move(type));
        auto answer = co_await std::move(reading);
        if (auto* r = std::get_if<zt_core::Result<zt_core::Account>>(&answer)) co_return r->data;
        co_return std::nullopt;
    };
    return s;
}

QCoro::Task<std::optional<zt_core::ChargeData>> RefundMasters::charge(qint64 id) {
    // The cached entries are handed out as copies: a task's co_return of a
    // non-const lvalue moves from it, which would empty the cache.
    if (const auto known = charges_.find(id); known != charges_.end()) {
        co_return std::optional<zt_core::ChargeData>(known->second);
    }
    std::optional<zt_core::ChargeData> found;
    // A source that was not set counts as finding nothing, so masters can be built with only some
    // of the sources.
    if (sources_.chargeById) {
        auto reading = sources_.chargeById(id);
        found = co_await std::move(reading);
    }
    // Misses are stored as well: a charge that was not found, or whose read failed, is not asked
    // for again as long as this object lives.
    charges_[id] = found;
    co_return found;
}

// Asks the source once for the ids not yet known, each listed once: with 1 cached, the ids 1, 2,
// 2, 3 lead to one read of 2 and 3.
QCoro::Task<void> RefundMasters::loadTaxes(std::vector<qint64> ids) {
    std::vector<qint64> missing;
    for (qint64 id : ids) {
        if (!taxes_.count(id) && std::find(missing.begin(), missing.end(), id) == missing.end()) missing.push_back(id);
    }
    if (missing.empty()) co_return;
    std::optional<std::vector<zt_core::TaxData>> found;
    if (sources_.taxesByIds) {
        auto reading = sources_.taxesByIds(missing);
        found = co_await std::move(reading);
    }
    // Each id asked for first gets an empty entry, so that one missing from the answer is
    // remembered as not found. The entries also act as the filter below, where a tax nobody asked
    // for is dropped.
    for (qint64 id : missing) taxes_[id] = std::nullopt;
    if (found) {
        for (const zt_core::TaxData& tax : *found) {
            if (taxes_.count(tax.id)) taxes_[tax.id] = tax;
        }
    }
}

// Works without an earlier loadTaxes, at the price of a read of its own. After the load the id has
// an entry even when nothing was found, so the access below adds none.
QCoro::Task<std::optional<zt_core::TaxData>> RefundMasters::tax(qint64 id) {
    if (!taxes_.count(id)) {
        // Named first: g++ 12 rejects a braced list as the argument of a co_awaited call.
        std::vector<qint64> ids{id};
        co_await loadTaxes(std::move(ids));
    }
    co_return std::optional<zt_core::TaxData>(taxes_[id]);
}

QCoro::Task<std::optional<zt_core::DiscountItem>> RefundMasters::discount(qint64 id) {
    if (const auto known = discounts_.find(id); known != discounts_.end()) {
        co_return std::optional<zt_core::DiscountItem>(known->second);
    }
    std::optional<zt_core::DiscountItem> found;
    if (sources_.discountById) {
        auto reading = sources_.discountById(id);
        found = co_await std::move(reading);
    }
    discounts_[id] = found;
    co_return found;
}

QCoro::Task<std::optional<zt_core::Account>> RefundMasters::runtimeDiscountAccount() {
    // An account found once serves the later till discounts without another read.
    if (runtimeDiscount_) co_return std::optional<zt_core::Account>(*runtimeDiscount_);
    std::optional<zt_core::Account> found;
    if (sources_.runtimeDiscountAccount) {
        auto reading = sources_.runtimeDiscountAccount();
        found = co_await std::move(reading);
    }
    runtimeDiscount_ = found;
    co_return found;
}

QCoro::Task<std::optional<zt_core::Account>> RefundMasters::accountOfType(QString type) {
    if (const auto known = accountsByType_.find(type); known != accountsByType_.end()) {
        co_return std::optional<zt_core::Account>(known->second);
    }
    std::optional<zt_core::Account> found;
    if (sources_.accountByType) {
        auto reading = sources_.accountByType(type);
        found = co_await std::move(reading);
    }
    accountsByType_[type] = found;
    co_return found;
}

// The number of bundles still on the order, worked out from one of their lines. With 4 units left,
// 2 voided before and 3 bundles applied, a bundle holds 6 / 3 = 2 units, so 4 / 2 = 2 bundles are
// left. Without an applied quantity the bundle quantity of the line is used, or 1 if that is not
// positive.
double effectiveBundleQuantity(const zt_core::OrderDetailItem& line) {
    const auto n = static_cast<double>(line.effectiveBundleAppliedQuantity());
    const double q = line.quantityOrdered;
    const double t = q + line.voidQuantity;
    if (n > 0 && t != 0) return q / (t / n);
    const std::optional<qint64> bundles = line.effectiveBundleQuantity();
    return bundles && *bundles > 0 ? static_cast<double>(*bundles) : 1.0;
}

// Builds the lines of the chosen items, in the order of the counts. A count means units for a
// plain item and whole bundles for a bundle, which yields one refund line for each of its order
// lines. Ids without an item are skipped.
QCoro::Task<std::vector<zt_core::OrderRefundItem>> buildRefundItemsHelper(std::vector<zt_core::RefundItem> items,
                                                                          RefundCounts counts,
                                                                          std::shared_ptr<RefundMasters> masters) {
    std::vector<zt_core::OrderRefundItem> out;
    // Taken once, so that the lines of one refund carry the same void time.
    const QString now = zt_core::DateTimeUtils::getCurrentDate(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const auto& [id, c] : counts.entries()) {
        const zt_core::RefundItem* item = refundItemById(items, id);
        if (!item) continue;
        if (item->isBundle) {
            for (const zt_core::OrderDetailItem& line : item->items) {
                const double e = effectiveBundleQuantity(line);
                const double left = std::max(0.0, e - c);
                RefundLineShape shape;
                // Turns bundles into units of this line: 4 units in 2 bundles with 1 bundle
                // refunded give 4 / 2 * 1 = 2 units, leaving 2 units and 1 bundle, so the line is
                // partially cancelled.
                shape.x = line.quantityOrdered / e * c;
                shape.remaining = line.quantityOrdered - shape.x;
                // The bundles left can be a fraction, and the part after the point is cut off: 1.5
                // left is stored as 1.
                shape.bundleQuantity = static_cast<qint64>(std::trunc(left));
                shape.status = QString::fromLatin1(left == 0 ? zt_core::OrderRefundItem::kCancelled
                                                             : zt_core::OrderRefundItem::kPartiallyCancelled);
                auto building = refundLine(line, shape, now, masters);
                zt_core::OrderRefundItem built = co_await std::move(building);
                out.push_back(std::move(built));
            }
            continue;
        }
        if (!item->item) continue;
        const zt_core::OrderDetailItem& line = *item->item;
        RefundLineShape shape;
        shape.x = c;
        shape.remaining = line.quantityOrdered - c;
        shape.bundleQuantity = line.effectiveBundleAppliedQuantity();
        // Cancelled only when the count equals the ordered quantity exactly: 3 of 3 is cancelled,
        // 2 of 3 partially cancelled.
        shape.status = QString::fromLatin1(line.quantityOrdered == c ? zt_core::OrderRefundItem::kCancelled
                                                                     : zt_core::OrderRefundItem::kPartiallyCancelled);
        auto building = refundLine(line, shape, now, masters);
        zt_core::OrderRefundItem built = co_await std::move(building);
        out.push_back(std::move(built));
    }
    co_return out;
}

// Builds the lines that stay on the order, in item order and without account entries. Items not
// chosen are included with 0 units refunded; a line refunded in part comes out of both this method
// and buildRefundItemsHelper, and one refunded whole only out of the latter.
QCoro::Task<std::vector<zt_core::OrderRefundItem>> buildRemainingItemsHelper(std::vector<zt_core::RefundItem> items,
                                                                             RefundCounts counts,
                                                                             std::shared_ptr<RefundMasters> masters) {
    std::vector<zt_core::OrderRefundItem> out;
    const QString now = zt_core::DateTimeUtils::getCurrentDate(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // No coroutine itself: it passes on the task of refundLine, which holds its own copy of the
    // line and shape. The captured references are used only during the call.
    const auto remainingLine = [&](const zt_core::OrderDetailItem& line, double x, double r) {
        RefundLineShape shape;
        shape.x = x;
        shape.remaining = r;
        shape.bundleQuantity = line.effectiveBundleAppliedQuantity();
        shape.status = QString::fromLatin1(zt_core::OrderRefundItem::kPartiallyCancelled);
        shape.withAccounts = false;
        return refundLine(line, shape, now, masters);
    };
    for (const zt_core::RefundItem& item : items) {
        const double* chosen = counts.find(item.id);
        // An item without a count is handled like a count of 0, so its whole quantity remains.
        const double c = chosen ? *chosen : 0;
        if (item.isBundle) {
            for (const zt_core::OrderDetailItem& line : item.items) {
                const double x = line.quantityOrdered / effectiveBundleQuantity(line) * c;
                const double r = line.quantityOrdered - x;
                if (r == 0) continue;
                auto building = remainingLine(line, x, r);
                zt_core::OrderRefundItem built = co_await std::move(building);
                out.push_back(std::move(built));
            }
            continue;
        }
        if (!item.item) continue;
        const double r = item.item->quantityOrdered - c;
        if (!(r > 0)) continue;
        auto building = remainingLine(*item.item, c, r);
        zt_core::OrderRefundItem built = co_await std::move(building);
        out.push_back(std::move(built));
    }
    co_return out;
}

bool isFullOrderVoid(const std::vector<zt_core::RefundItem>& items, const RefundCounts& counts) {
    if (counts.size() != items.size()) return false;
    for (const zt_core::RefundItem& item : items) {
        const double* chosen = counts.find(item.id);
        if (!chosen || std::fabs(*chosen - item.quantity) > 0.0001) return false;
    }
    return true;
}

// Adds up the refunded shares of the chosen lines, reading counts as units or bundles just as
// buildRefundItemsHelper does. It needs no masters, so it can run without waiting whenever a count
// changes.
RefundRunningTotals calculateRunningValuesHelper(const std::vector<zt_core::RefundItem>& items,
                                                 const RefundCounts& counts, const zt_core::OrderDetail& order) {
    RefundRunningTotals t;
    const auto add = [&t](const zt_core::OrderDetailItem& line, double x) {
        const double q = line.quantityOrdered;
        t.amount += refundShare(line.productValue, q, x);
        t.tax += refundShare(line.totalTaxValue, q, x);
        t.netBill += refundShare(line.taxableValue, q, x);
        t.discount += refundShare(line.discountTotalValue, q, x);
    };
    for (const auto& [id, c] : counts.entries()) {
        const zt_core::RefundItem* item = refundItemById(items, id);
        if (!item) continue;
        if (item->isBundle) {
            for (const zt_core::OrderDetailItem& line : item->items) {
                add(line, line.quantityOrdered / effectiveBundleQuantity(line) * c);
            }
        } else if (item->item) {
            add(*item->item, c);
        }
    }
    // The charges of the order as a whole belong to no line, so they are paid back only when
    // everything is refunded; a partial refund leaves them on the order.
    if (isFullOrderVoid(items, counts)) {
        for (const QString& price : splitCsv(order.summary.additionalChargePrices)) t.amount += refundNumberOf(price);
    }
    const zt_core::OrderSummaryItem& s = order.summary;
    if (s.isOrderRounded == 1) {
        // On a rounded order the amount left on it has to be whole, so the refund takes up the
        // difference. With a gross bill of 100, a rounding of 0.4 and 30.2 refunded, 69.4 would be
        // left; that becomes 69 and the refund 31. A full refund of 99.6 leaves 0 and pays back
        // 100.
        t.amount = s.grossBill - roundWhole(s.grossBill - s.rounding - t.amount);
        // Rounding may not pay back more than the bill: 101 in the example above would leave -1.4,
        // rounded to -1, and so refund 101 without this limit.
        if (t.amount > s.grossBill) t.amount = s.grossBill;
    }
    t.amount = roundTwoPlaces(t.amount);
    return t;
}

// Works out what each tender can take back. Payments are summed by type, so 50 and -20 of one type
// leave 30, and the splits follow the order in which the types first occur. An empty result means
// that no tender remains or that they hold less than the refund.
std::vector<zt_core::PaymentSplit> buildRefundPaymentSplits(const std::vector<zt_core::OrderPaymentDetail>& payments,
                                                            double refundAmount) {
    std::vector<QString> order;
    std::map<QString, double> totals;
    std::map<QString, const zt_core::OrderPaymentDetail*> first;
    for (const zt_core::OrderPaymentDetail& p : payments) {
        if (!totals.count(p.paymentType)) {
            order.push_back(p.paymentType);
            // Points into the payments passed in, which outlive this call. The references of a
            // split come from the first payment of its type, even when several were added up.
            first[p.paymentType] = &p;
        }
        totals[p.paymentType] += p.amount;
    }
    std::vector<zt_core::PaymentSplit> splits;
    for (const QString& type : order) {
        const double total = roundCents(totals[type]);
        // A tender with nothing left is dropped, except PAYMENT_NO_CHARGE when there is nothing to
        // pay back: such a refund still needs a payment type.
        const bool keep = total > 0 || (!(refundAmount > 0) && type == QLatin1String("PAYMENT_NO_CHARGE"));
        if (!keep) continue;
        splits.push_back({type, first[type]->referenceID, first[type]->transactionId, total});
    }
    // A refund above what all tenders still hold has nowhere to go back to.
    double held = 0;
    for (const zt_core::PaymentSplit& split : splits) held += split.amount;
    // The half cent allows for floating-point error in the sum, so a refund equal to what is held
    // is not turned down.
    if (refundAmount > held + 0.005) return {};
    // A single tender gets exactly the refund. With several, each keeps all it holds, so the
    // splits can add up to more than the refund.
    if (splits.size() == 1 && refundAmount > 0) splits.front().amount = refundAmount;
    return splits;
}

// The lenient reading for amounts: "5%" gives 5, and empty or unreadable text gives 0 instead of
// an error. It works on a copy, so the text of the order stays as it is.
double refundNumberOf(const QString& text) {
    QString t = text;
    bool ok = false;
    const double value = t.remove(QLatin1Char('%')).trimmed().toDouble(&ok);
    return ok ? value : 0;
}

double roundTwoPlaces(double value) { return zt_core::NumberFormatter::roundDouble(value); }
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
double roundWhole(double value) { return std::round(value); }
// Cleans up sums of payments before they are compared with 0, so that a remainder such as
// 0.0000001 does not keep an emptied tender.
double roundCents(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace rodi
