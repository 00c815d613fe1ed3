#pragma once

// The held orders as the billing screen uses them: their count, and the
// restore data a held order carries. The held-orders list screen extends
// both (its own events and the serialisers of the stored details).

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/json/json.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/order/stored/hold_order.h"

namespace rodi {

struct HoldOrderLoading {};
struct HoldOrdersCountState {
    int count = 0;
};
struct NoHoldOrders {};
struct CreateHoldOrderBill {
    zt_core::HoldOrder holdOrder;
};
using HoldOrderState = std::variant<HoldOrderLoading, HoldOrdersCountState, NoHoldOrders, CreateHoldOrderBill>;

// The held-orders state holder's events.
struct GetHoldOrders {};
struct GetHoldOrderCount {};
struct DeleteHoldOrder {
    QString orderId;
};
// A held order chosen from the list to be billed on the open page.
struct BillHoldOrder {
    zt_core::HoldOrder holdOrder;
};
using HoldOrderEvent = std::variant<GetHoldOrderCount, DeleteHoldOrder, BillHoldOrder>;

class HoldOrderBloc : public zt_core::Bloc<HoldOrderEvent, HoldOrderState> {
    Q_OBJECT
public:
    struct Sources {
        std::function<QCoro::Task<int>()> count;                 // throws on a failed read
        std::function<QCoro::Task<void>(QString)> deleteOrder;  // throws on a failed delete
    };
    // Empty sources: the registered held-order use cases.
    explicit HoldOrderBloc(Sources sources = {}, QObject* parent = nullptr);

private:
    Sources sources_;
};

// What a held order needs to become the sale again.
struct HoldOrderRestoreState {
    std::optional<zt_core::SelectedCustomer> customer;
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::ApplyCharge> charges;
    bool discountAppliedManually = false;
    bool chargeAppliedManually = false;
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;
};

struct HoldOrderRestoreMapper {
    // Tolerant: an absent meta, or a part that cannot be read, gives empty
    // lists, false flags and no customer. A charge is its charge record with
    // its "baseIds".
    static HoldOrderRestoreState parse(const std::optional<zt_core::Json>& restoreMeta);
    // The charge and discount lists in the form parse reads.
    static zt_core::Json chargesJson(const std::vector<zt_core::ApplyCharge>& charges);
    static zt_core::Json discountsJson(const std::vector<zt_core::DiscountPtr>& discounts);
    // The "discountDetails" and "chargesDetails" texts of a stored order and
    // their readers; a blank text, one that is no list, or an entry that
    // cannot be read gives nothing for it.
    static QString serializeDiscountDetails(const std::vector<zt_core::DiscountPtr>& discounts);
    static QString serializeChargesDetails(const std::vector<zt_core::ApplyCharge>& charges);
    static std::vector<zt_core::DiscountPtr> parseDiscountDetails(const std::optional<QString>& text);
    static std::vector<zt_core::ApplyCharge> parseChargesDetails(const std::optional<QString>& text);
};

}  // namespace rodi
