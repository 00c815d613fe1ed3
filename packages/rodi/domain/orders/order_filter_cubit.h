#pragma once

// The filters of the order history: six categories, the values offered in
// each and the value chosen in each. The history page owns the holder and
// reads the chosen values through the getters when it fetches.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/user/user_info.h"

namespace rodi {

struct OrderFilterState {
    QString selectedCategory;
    std::map<QString, QString> selectedValues;

    // "Search By" selected; "Search By" is "Order Id", every other "ALL".
    static OrderFilterState initial();
};

class OrderFilterCubit : public zt_core::Cubit<OrderFilterState> {
    Q_OBJECT
public:
    using UserRead = std::function<QCoro::Task<std::vector<zt_core::UserInfo>>()>;

    static const QString kSearchBy, kUser, kPaymentStatus, kOrderType, kOrderStatus, kPaymentTypes;
    static const QString kAll, kOrderId, kCustomerPhone;

    // The user read defaults to the located GetUsersUseCase (the local staff table).
    explicit OrderFilterCubit(OrderFilterState initial = OrderFilterState::initial(), UserRead users = {},
                              QObject* parent = nullptr);

    const QStringList& categories() const { return categories_; }
    // The values offered in a category, in order; empty for an unknown one.
    QStringList valuesOf(const QString& category) const;

    // "User" becomes "ALL" and the user names, in the order read; emits
    // nothing. A failed read leaves the values as they were.
    QCoro::Task<void> fetchUsers();
    void selectCategory(const QString& category);
    void selectValue(const QString& category, const QString& value);
    // Every category back to its first value; the selected category stays.
    void clearAll();

    // The chosen value; none when it is "ALL" or unset.
    std::optional<QString> selectedUser() const { return chosen(kUser); }
    std::optional<QString> selectedPaymentStatus() const { return chosen(kPaymentStatus); }
    std::optional<QString> selectedOrderType() const { return chosen(kOrderType); }
    std::optional<QString> selectedOrderStatus() const { return chosen(kOrderStatus); }
    // The payment key of the chosen label ("Cash" gives "PAYMENT_CASH"); a
    // label without a key is answered as it is.
    std::optional<QString> selectedPaymentType() const;
    // "Order Id" when nothing is held.
    QString searchMode() const;

    // The key of a payment-type label, or the label itself.
    static QString paymentKeyOf(const QString& label);

private:
    std::optional<QString> chosen(const QString& category) const;

    QStringList categories_;
    std::map<QString, QStringList> values_;
    UserRead users_;
};

}  // namespace rodi
