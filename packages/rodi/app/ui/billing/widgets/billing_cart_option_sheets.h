#pragma once

// The billing page's dialogs and sheets around the cart: the "More Cart
// Options" sheet (whose "Show DB" asks the developer access code before the
// database browser opens), "Clear Cart", the clear-cart suggestion before
// the page is left, and the running half of the option menu (the label a
// cashier chose opens its page, whose answer goes back to the page).

#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/page/billing_page_host.h"
#include "zt_core/models/restaurant/menu_option.h"
#include "zt_core/socket_engine/web_socket_status.h"

class QLabel;

namespace zt_widgets {
class ConnectionStatusChip;
}

namespace rodi {

class BillingPageState;
class DedoDodiSocketOperationsBloc;

// "More Cart Options": the entries (with "Proforma Invoice" and "Split Bill"
// added when asked); the chosen entry's label, none when dismissed or when
// "Show DB" was taken.
QCoro::Task<std::optional<QString>> showBillingMoreOption(QWidget* context, std::vector<zt_core::MenuOption> entries,
                                                          bool showProforma, bool showSplitBill);

// "Clear Cart" / "Are you sure you want to clear cart": true on "Confirm".
QCoro::Task<bool> showConfirmClearCart(QWidget* context);

// "Before moving to another page, please clear the cart or hold the order.":
// true when the page may be left. "Discard & Leave" answers true and then,
// once the page is left, calls `discard`; "Hold Order" (only with
// `canHold`) answers true once `hold` reports the sale held, else stays.
QCoro::Task<bool> showClearCartSuggestion(QWidget* context, bool canHold, std::function<QCoro::Task<bool>()> hold,
                                          std::function<void()> discard);

// The camera scanner dialog: the scanned text, none when closed. The
// program sets it (only it links the camera); unset, the billing page says
// the camera is not available.
using CameraBarcodeScanner = std::function<QCoro::Task<std::optional<QString>>(QWidget* context)>;
CameraBarcodeScanner& cameraBarcodeScanner();
// The camera scanner over `context`: the read code, none when closed; with
// no scanner the cashier is told the camera is not available.
QCoro::Task<std::optional<QString>> scanWithCamera(QWidget* context);
// The cashier told over `context` that there is no camera scanner to be had.
void sayCameraScannerUnavailable(QWidget* context);

// The option menu's actions on a billing page.
struct BillingOptionMenu {
    // Runs a label: Hold, Discount, Loyalty, More, Charges, Void, Split Bill,
    // Generate E-Way Bill; any other label answers itself.
    static QCoro::Task<CartOptionAnswer> handleCartMoreOptionTap(QWidget* context, QPointer<BillingPageState> page,
                                                                 QString label, bool showProforma,
                                                                 bool includeSplitBill = false);
    // The "More" sheet of the page, then the chosen entry.
    static QCoro::Task<CartOptionAnswer> openMoreOptionCart(QWidget* context, QPointer<BillingPageState> page,
                                                            bool includeSplitBill, bool includeVoid,
                                                            std::optional<bool> showProforma);
};

// The fine-dine socket's state for a quick-service store with the captain
// app: it follows the socket's status, none counting as disconnected.
class BillingSocketStatusChip : public QWidget {
    Q_OBJECT
public:
    BillingSocketStatusChip(DedoDodiSocketOperationsBloc* socket, bool large, QWidget* parent = nullptr);
    zt_widgets::ConnectionStatusChip* chip() const { return chip_; }
    void setStatus(std::optional<zt_core::WebSocketStatus> status);

private:
    zt_widgets::ConnectionStatusChip* chip_ = nullptr;
};

// The category column's tile for an open item: "Custom Sales Item".
class CustomSalesButton : public QWidget {
    Q_OBJECT
public:
    explicit CustomSalesButton(std::function<void()> onTap, const QString& label = QStringLiteral("Custom Sales Item"),
                               QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

}  // namespace rodi
