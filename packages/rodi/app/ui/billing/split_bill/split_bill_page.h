#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/split_bill/split_bill_cubit.h"
#include "rodi/domain/billing/split_bill/split_bill_page_data.h"
#include "rodi/domain/billing/split_bill/split_bill_request.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/models/discount/base_discount.h"

class QVBoxLayout;
class QHBoxLayout;
class QPushButton;
class QCheckBox;
class QLabel;

namespace rodi {

namespace cart {
class CartBloc;
class CalculateCartCubit;
}  // namespace cart

// Divides a table's running order into bills; closes with one print job
// per bill once the split is stored.
class SplitBillPage : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        SplitBillPricer price;
        SplitBillAmountContext context;
        std::shared_ptr<DedoDodiOrderUseCase> orders;
        std::shared_ptr<zt_core::AppPreference> prefs;
        std::shared_ptr<zt_core::IDGenerator> ids;
        // The app-wide socket holder's split event; empty sends nothing.
        std::function<void(SyncSplitOrderEvent)> syncSplitOrder;
        QString currency = QStringLiteral("INR");
    };

    // The discounts and charges of the table's order that the bills are
    // priced with, when the cart holds none (the order as stored).
    struct OrderAdjustments {
        std::vector<zt_core::DiscountPtr> discounts;
        std::vector<zt_core::ApplyCharge> charges;
    };

    // Prices each bill with the caller's cart and calculation holders and
    // tells the other terminals through `socket` (may be null).
    static QCoro::Task<std::optional<std::vector<SplitBillPrintJob>>> navigate(
        QWidget* context, std::vector<zt_core::CartItem> lines, QString orderId, std::optional<QString> orderRefId,
        cart::CartBloc* cart, cart::CalculateCartCubit* calculate, DedoDodiSocketOperationsBloc* socket,
        OrderAdjustments stored = {});
    // What navigate gives the page: every bill priced on its own lines with
    // the whole order's discounts and charges (the cart's, else the stored
    // order's), and their stored forms written on every bill.
    static Dependencies dependenciesFor(cart::CartBloc* cart, cart::CalculateCartCubit* calculate,
                                        DedoDodiSocketOperationsBloc* socket, const OrderAdjustments& stored);

    SplitBillPage(std::vector<zt_core::CartItem> lines, QString orderId, std::optional<QString> orderRefId,
                  Dependencies deps, QWidget* parent = nullptr);

    const SplitBillPageData& pageData() const { return data_; }
    SplitBillCubit& cubit() { return *cubit_; }

    // The user's actions, as the buttons run them.
    void toggleItemSelection(qint64 lineId, bool selected);
    void toggleVisibleItems(bool selected);
    void showBill(int billIndex);
    void addBill();
    void deleteSelectedSplitBill();
    void moveSelectedItems(int targetBillIndex);
    QCoro::Task<void> saveAndPrint();

    // Where the page closes to, for a page not pushed (tests).
    std::function<void(std::optional<std::vector<SplitBillPrintJob>>)> onClose;

private:
    void updatePageData(SplitBillPageData next);
    void onSplitBillStateChanged();
    void close(std::optional<std::vector<SplitBillPrintJob>> jobs);
    void rebuild();
    QWidget* billCard(int billIndex);
    QWidget* itemTile(const SplitBillLine& line);
    QString price(double amount) const;

    QString orderId_;
    std::optional<QString> orderRefId_;
    Dependencies deps_;
    SplitBillPageData data_;
    SplitBillCubit* cubit_ = nullptr;
    QHBoxLayout* strip_ = nullptr;
    QHBoxLayout* moveBar_ = nullptr;
    QVBoxLayout* items_ = nullptr;
    QHBoxLayout* bottom_ = nullptr;
};

// The colour of a bill: primary, green, orange by index modulo 3.
QColor splitBillColor(int billIndex);

}  // namespace rodi
