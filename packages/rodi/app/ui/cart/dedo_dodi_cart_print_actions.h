#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/customer/selected_customer.h"

namespace rodi {
class BillingParam;
class CreateKotCubit;
class CreateOrderCubit;
class GetCustomerCubit;
class GetPrinterCubit;
class HoldOrderBloc;
class ProductInteractionCubit;
class TableOrderCubit;
class DedoDodiSocketOperationsBloc;
namespace cart {
class CartBloc;
class CalculateCartCubit;
class SelectedCustomerCubit;
class SelectedTablePaxInfoCubit;
}  // namespace cart
}  // namespace rodi

namespace rodi::cart {

// The state holders a restaurant cart works on. The billing screen owns them
// and hands the same instances to the cart page, embedded or pushed; the
// printer list and the socket operations are the app's. A holder a caller
// does not have stays null and the actions that need it do nothing.
struct DedoDodiCartHolders {
    CartBloc* cart = nullptr;
    CalculateCartCubit* calculateCart = nullptr;
    CreateOrderCubit* createOrder = nullptr;
    CreateKotCubit* createKot = nullptr;
    HoldOrderBloc* holdOrders = nullptr;
    ProductInteractionCubit* productInteraction = nullptr;
    GetCustomerCubit* getCustomer = nullptr;
    SelectedCustomerCubit* selectedCustomer = nullptr;
    TableOrderCubit* tableOrder = nullptr;
    SelectedTablePaxInfoCubit* selectedTablePax = nullptr;
    GetPrinterCubit* printers = nullptr;
    DedoDodiSocketOperationsBloc* socketOperations = nullptr;
};

// Sending the cart's new lines to the kitchen, billing a running order and
// re-opening a printed bill. They prepare the data and hand it to the ticket
// state holder; the billing screen, which listens to the same holder, prints
// and tells the other terminals. Without state of their own.
struct DedoDodiCartPrintActions {
    struct KotArgs {
        std::optional<qint64> channelId;
        std::optional<QString> orderRefId;
        std::optional<zt_core::SelectedCustomer> selectedCustomer;
    };
    // Only the new lines make a ticket; a home delivery needs a customer with
    // a valid address (said in a snack bar otherwise).
    static QCoro::Task<void> printKot(QWidget* context, const DedoDodiCartHolders& holders, const BillingParam& param,
                                      bool shouldPrint, KotArgs args = {});
    // Only once every line was sent, and for an order with lines.
    static QCoro::Task<void> printBill(QWidget* context, const DedoDodiCartHolders& holders, const BillingParam& param,
                                       bool shouldPrint);
    // A table's order with lines only.
    static QCoro::Task<void> reOpenBill(QWidget* context, const DedoDodiCartHolders& holders, const BillingParam& param);
};

}  // namespace rodi::cart
