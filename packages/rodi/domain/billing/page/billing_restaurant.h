#pragma once

// What a billing page does for a restaurant: the new lines of the cart go to
// the kitchen as a ticket, a table's bill is printed or only saved, a printed
// bill is re-opened, sent lines are voided with a reason and a VOID KOT, and
// every change of a running table order reaches the other terminals through
// the app-wide socket operations holder. Its reactions to the ticket, void,
// occupation and table order holders are listener slots of the page.
// It holds no widget: dialogs, the route stack and the printer's error go
// through BillingPageHost.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/split_bill/split_bill_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/create_kot_command.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"

namespace rodi {

class BillingPageState;
class DedoDodiOrderUseCase;
class DedoDodiSocketOperationsBloc;
class GetPrinterCubit;
class PrintHelper;
struct PrintSessionValues;

// The three print actions of a restaurant cart. The page's own (below) are
// used unless the fine-dine cart page hands its own.
struct RestaurantCartActions {
    std::function<void(bool shouldPrint, std::optional<qint64> channelId, std::optional<QString> orderRefId,
                       std::optional<zt_core::SelectedCustomer> customer)>
        printKot;
    std::function<void(bool shouldPrint)> printBill;
    std::function<void()> reOpenBill;
};

struct BillingRestaurantServices {
    std::shared_ptr<DedoDodiOrderUseCase> orders;  // the locator's when none
    // Makes the print job over the page's printers; none: PrintHelper's defaults.
    std::function<std::unique_ptr<PrintHelper>(GetPrinterCubit&)> printHelper;
    // What printed tickets and bills show of the session; none: the session's.
    std::function<PrintSessionValues()> printSession;
    // The wait after a closed price-detail sheet; none: a timer.
    std::function<QCoro::Task<void>(std::chrono::milliseconds)> pause;
};

class BillingRestaurant {
public:
    explicit BillingRestaurant(BillingPageState& page);
    ~BillingRestaurant();
    BillingRestaurant(const BillingRestaurant&) = delete;
    BillingRestaurant& operator=(const BillingRestaurant&) = delete;

    void setServices(BillingRestaurantServices services);
    // The app-wide holder the page was handed (none: nothing is told).
    void setSocketOperations(DedoDodiSocketOperationsBloc* socket);
    DedoDodiSocketOperationsBloc* socketOperations() const;
    // The app-wide printer holder (none: the page makes its own at the first print).
    void setPrinters(GetPrinterCubit* printers);
    // The holder the page's print jobs use (the app-wide one, else its own).
    GetPrinterCubit* printers();
    void setCartActions(RestaurantCartActions actions) { cartActions_ = std::move(actions); }

    // ---- kitchen tickets and bills ----
    void createKot(bool shouldPrint, std::optional<QString> orderId = std::nullopt,
                   std::optional<QString> orderRefId = std::nullopt);
    QCoro::Task<void> printKotReceipt(zt_core::CreateKotCommand command, bool shouldPrint);
    QCoro::Task<void> markKotPrinted(QString orderId);
    std::optional<QString> activeKotOrderId() const;
    // The bill number of the ticket part of a quick-service sale's print.
    std::optional<QString> qsrKotOrderId() const;
    QCoro::Task<void> printPendingVoidKot(TableOrderVoidKotSuccess state);
    QCoro::Task<void> printDedoDodiBill(std::vector<zt_core::CartItem> lines, zt_core::OrderDTO order,
                                        std::optional<zt_core::AmountDetail> amountDetail = std::nullopt);
    // The split bill's print jobs, each awaited in turn, then back to the tables.
    QCoro::Task<void> printSplitBills(std::vector<SplitBillPrintJob> jobs);
    void openPrintBillDialog(bool shouldPrint);
    void dedoDodiBillPrint(bool shouldPrint);
    void reOpenBill();

    // The checkout's quick-service steps: after a created order (its id),
    // and after a good print of the sale.
    void afterOrderCreated(const QString& createdOrderId);
    void afterSalePrinted();

    // ---- table and navigation ----
    void checkHoldOrderAndDelete();
    QCoro::Task<void> returnToTablesAfterClosingViewDetail();
    bool closeViewDetailBottomSheet();
    std::optional<zt_core::SelectedCustomer> selectedCustomer() const;
    // The cart's first new line on an open table marks it occupied; awaited
    // by the cart reaction before it prices.
    QCoro::Task<void> occupyTableIfNeeded();

    // ---- voids ----
    QCoro::Task<void> showConfirmVoidDialog();
    QCoro::Task<void> submitVoidWithReason(QString reason);
    QCoro::Task<zt_core::AmountDetail> calculateAmountAfterVoid();
    static std::vector<zt_core::CartItem> remainingItemsAfterVoid(const TableOrderState& state);
    // Product, ticket (a line on none matches nothing), position (1 when the
    // line has none) and variant (both absent counts as equal).
    static bool voidMatches(const zt_core::VoidKotItemDTO& voided, const zt_core::CartItem& line);
    const std::optional<std::vector<zt_core::OrderItemDTO>>& pendingVoidKotItems() const { return pendingVoidKotItems_; }
    std::optional<qint64> pendingVoidKotNumber() const { return pendingVoidKotNumber_; }
    const std::optional<QString>& pendingVoidReason() const { return pendingVoidReason_; }

    // ---- running-order update ----
    void scheduleUpdateOrderSync(bool clearCustomer = false, std::vector<zt_core::OrderItemDTO> orderItems = {});
    QCoro::Task<void> syncUpdateOrderIfNeeded(bool clearCustomer, std::vector<zt_core::OrderItemDTO> orderItems);
    zt_core::OrderDTO buildUpdateOrderSocketDto(const TableOrderState& state, const std::optional<zt_core::OrderDTO>& stored,
                                                bool clearCustomer) const;
    zt_core::OrderItemDTO buildKotPriceUpdateItemDto(const zt_core::CartItem& line) const;
    // The fine-dine cart page stored a new price of a sent line.
    void onSentLinePriceChanged(const zt_core::CartItem& line);

    // ---- the cart's print actions (the page's own) ----
    void cartPrintKot(bool shouldPrint, std::optional<qint64> channelId, std::optional<QString> orderRefId,
                      std::optional<zt_core::SelectedCustomer> customer);
    void cartPrintBill(bool shouldPrint);
    void cartReOpenBill();

    // Whether this page's sale is being saved (posted, then its booking's steps).
    bool saleUnderWay() const;

    // ---- listener slots ----
    void onTableOrderGone();      // 1
    void onOccupyTableState();    // 7
    void onCreateKotState();      // 9
    void onVoidKotState();        // 17
    void mirrorTableOrder();      // 18

private:
    // What a print job holds while it runs: the page may close meanwhile.
    std::shared_ptr<GetPrinterCubit> printersHeld();
    std::unique_ptr<PrintHelper> makePrintHelper(GetPrinterCubit& printers) const;
    PrintSessionValues printSession() const;
    DedoDodiOrderUseCase* orders();
    void leaveTable();
    template <typename Event>
    void tell(Event event);

    BillingPageState& page_;
    BillingRestaurantServices services_;
    QPointer<DedoDodiSocketOperationsBloc> socket_;
    QPointer<GetPrinterCubit> printers_;
    std::shared_ptr<GetPrinterCubit> ownPrinters_;
    RestaurantCartActions cartActions_;
    std::optional<QString> lastTableOrderId_;
    std::optional<std::vector<zt_core::OrderItemDTO>> pendingVoidKotItems_;
    std::optional<qint64> pendingVoidKotNumber_;
    std::optional<QString> pendingVoidReason_;
};

}  // namespace rodi
