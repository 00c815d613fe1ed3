/*
 * Keeps the choices of an order filter as a copied and re-emitted state, while the values on offer
 * sit beside it in values_. Both maps are keyed by the category's display string. A change copies
 * the current state, edits one part and emits the copy, and the getters read the result back,
 * turning "ALL" into no restriction. The list of users starts with "ALL" alone and is filled when
 * fetchUsers has finished.
 */
#include "rodi/domain/orders/order_filter_cubit.h"

#include <array>
#include <utility>

#include "zt_auth/staff/staff_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

// These strings are both the shown text and the map keys, so changing one changes the key in every
// map that uses it. They are built during static initialisation, so another file's static
// initialiser must not rely on them.
const QString OrderFilterCubit::kSearchBy = QStringLiteral("Search By");
const QString OrderFilterCubit::kUser = QStringLiteral("User");
const QString OrderFilterCubit::kPaymentStatus = QStringLiteral("Payment Status");
const QString OrderFilterCubit::kOrderType = QStringLiteral("Order Type");
const QString OrderFilterCubit::kOrderStatus = QStringLiteral("Order Status");
const QString OrderFilterCubit::kPaymentTypes = QStringLiteral("Payment Types");
const QString OrderFilterCubit::kAll = QStringLiteral("ALL");
const QString OrderFilterCubit::kOrderId = QStringLiteral("Order Id");
const QString OrderFilterCubit::kCustomerPhone = QStringLiteral("Customer Phone");

namespace {

// The order here is the order in which the labels are offered. The size is fixed: an extra row
// does not compile, while a missing one leaves a null pair that would be offered as a blank label.
constexpr std::array<std::pair<const char*, const char*>, 14> kPaymentKeys{{
    {"Cash", "PAYMENT_CASH"},
    {"Card", "PAYMENT_CARD"},
    {"Voucher", "PAYMENT_VOUCHER"},
    {"Cheque", "PAYMENT_CHEQUE"},
    {"No charge", "PAYMENT_NO_CHARGE"},
    {"Wallet", "PAYMENT_WALLET"},
    {"Credit Sales", "PAYMENT_CREDIT"},
    {"UPI", "PAYMENT_UPI"},
    {"Loyalty", "PAYMENT_LOYALTY"},
    {"Credit Note", "PAYMENT_CREDIT_NOTE"},
    {"eStore", "PAYMENT_ZT_WALLET"},
    {"Bharat QR", "PAYMENT_BHARATQR"},
    {"GooglePay", "PAYMENT_GPAY"},
    {"Dynamic QR", "PAYMENT_UNKNOWN"},
}};

}  // namespace

OrderFilterState OrderFilterState::initial() {
    OrderFilterState s;
    s.selectedCategory = OrderFilterCubit::kSearchBy;
    // clearAll resets only the keys present in this map, so a new category needs an entry here as
    // well as in the constructor.
    s.selectedValues = {{OrderFilterCubit::kSearchBy, OrderFilterCubit::kOrderId},
                        {OrderFilterCubit::kUser, OrderFilterCubit::kAll},
                        {OrderFilterCubit::kPaymentStatus, OrderFilterCubit::kAll},
                        {OrderFilterCubit::kOrderType, OrderFilterCubit::kAll},
                        {OrderFilterCubit::kOrderStatus, OrderFilterCubit::kAll},
                        {OrderFilterCubit::kPaymentTypes, OrderFilterCubit::kAll}};
    return s;
}

OrderFilterCubit::OrderFilterCubit(OrderFilterState initial, UserRead users, QObject* parent)
    : Cubit(std::move(initial), parent),
      categories_{kSearchBy, kUser, kPaymentStatus, kOrderType, kOrderStatus, kPaymentTypes},
      users_(std::move(users)) {
    // "Search By" has no "ALL" entry, because a search needs one concrete mode.
    values_[kSearchBy] = {kOrderId, kCustomerPhone};
    values_[kUser] = {kAll};
    values_[kPaymentStatus] = {kAll, QStringLiteral("PAID"), QStringLiteral("PARTIALLY_PAID"), QStringLiteral("UNPAID")};
    values_[kOrderType] = {kAll, QStringLiteral("Dine In"), QStringLiteral("Takeaway"), QStringLiteral("Home Delivery")};
    values_[kOrderStatus] = {kAll, QStringLiteral("ORST_DELIVERED"), QStringLiteral("ORST_CANCELLED"),
                             QStringLiteral("ORST_PARTIAL_CANCELLED")};
    QStringList payments{kAll};
    for (const auto& [label, key] : kPaymentKeys) payments << QString::fromLatin1(label);
    values_[kPaymentTypes] = payments;
    // The default read looks up its use case each time it is called, so constructing the cubit
    // does not need the locator to be ready.
    if (!users_) {
        users_ = []() -> QCoro::Task<std::vector<zt_core::UserInfo>> {
            auto useCase = zt_core::CoreDependencyInjection::inject<zt_auth::GetUsersUseCase>();
            auto reading = useCase->call();
            co_return co_await std::move(reading);
        };
    }
}

QStringList OrderFilterCubit::valuesOf(const QString& category) const {
    // A lookup with find leaves the map unchanged for an unknown category, where operator[] would
    // insert an empty list.
    const auto it = values_.find(category);
    return it == values_.end() ? QStringList{} : it->second;
}

QCoro::Task<void> OrderFilterCubit::fetchUsers() {
    // The cubit may be destroyed while the read is suspended, so the guard is taken before the
    // wait and tested before values_ is touched.
    QPointer<OrderFilterCubit> self(this);
    std::vector<zt_core::UserInfo> users;
    try {
        auto reading = users_();
        users = co_await std::move(reading);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(QString::fromUtf8(e.what()), QStringLiteral("OrderFilterCubit"));
        co_return;
    }
    if (!self) co_return;
    // The list is built anew from "ALL", so a repeated fetch does not duplicate names. The chosen
    // user is not compared with the new list.
    QStringList names{kAll};
    for (const zt_core::UserInfo& user : users) names << user.userName;
    values_[kUser] = names;
}

void OrderFilterCubit::selectCategory(const QString& category) {
    OrderFilterState next = state();
    next.selectedCategory = category;
    emitState(std::move(next));
}

void OrderFilterCubit::selectValue(const QString& category, const QString& value) {
    OrderFilterState next = state();
    // Neither argument is checked against the offered values, and an unknown category is added to
    // the map.
    next.selectedValues[category] = value;
    emitState(std::move(next));
}

void OrderFilterCubit::clearAll() {
    OrderFilterState next = state();
    // "Search By" goes back to "Order Id" and the others to "ALL".
    for (auto& [category, value] : next.selectedValues) value = category == kSearchBy ? kOrderId : kAll;
    emitState(std::move(next));
}

std::optional<QString> OrderFilterCubit::chosen(const QString& category) const {
    // With "Dine In" held for "Order Type" the answer is "Dine In"; with "ALL" it is empty, which
    // callers read as no filter.
    const auto it = state().selectedValues.find(category);
    if (it == state().selectedValues.end() || it->second == kAll) return std::nullopt;
    return it->second;
}

std::optional<QString> OrderFilterCubit::selectedPaymentType() const {
    const std::optional<QString> label = chosen(kPaymentTypes);
    if (!label) return std::nullopt;
    return paymentKeyOf(*label);
}

QString OrderFilterCubit::paymentKeyOf(const QString& label) {
    // The comparison is exact and case-sensitive: "eStore" gives "PAYMENT_ZT_WALLET", while
    // "estore" comes back unchanged.
    for (const auto& [name, key] : kPaymentKeys) {
        if (label == QLatin1String(name)) return QString::fromLatin1(key);
    }
    return label;
}

QString OrderFilterCubit::searchMode() const {
    // Read directly rather than through chosen, since a search mode must always be answered.
    const auto it = state().selectedValues.find(kSearchBy);
    return it == state().selectedValues.end() ? kOrderId : it->second;
}

}  // namespace rodi

#include "moc_order_filter_cubit.cpp"
