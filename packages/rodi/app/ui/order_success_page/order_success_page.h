#pragma once

#include <functional>

#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/industry.h"
#include "zt_core/models/order/status_screen_model.h"

namespace zt_core {
class AppShortcutsScope;
}

namespace rodi {

// Where the success page leads once it is left.
enum class SuccessTarget {
    home,
    billing,
    quickServiceBilling,
    tables,
    onlineOrders,
    orderHistory,
    customers,
    transactions,
    purchaseOrders,
    inventory,
};
// By the model: a sale to the tables on a fine-dining store (an online one to
// the online orders), else to billing (the quick-service billing with the
// captain app on a quick-service store); a refund and a credit settlement to
// the history; and so on.
SuccessTarget successTargetOf(const zt_core::StatusScreenModel& model, bool isOnlineOrder,
                              zt_core::IndustrySubType subType, bool captainApp);
// The route the target opens ("/billing", "/tables" ...).
QString successTargetLocation(SuccessTarget target);

// The result screen of a finished operation over the shared success body: its
// follow-up actions (view details, print receipt, view PDF, send invoice), a
// main button ("New Sale" for a sale, "Done" otherwise, "Back to Customer"
// for a balance top-up) and the "new_sale" and "print_bill" shortcuts. Leaving
// pops to the home route and opens the model's target; a back gesture leaves
// the same way, except for a balance top-up, which simply closes.
struct OrderSuccessOptions {
    bool isOnlineOrder = false;
    std::function<void()> onPrintReceipt;
};

class OrderSuccessPage : public QWidget {
    Q_OBJECT
public:
    using Options = OrderSuccessOptions;

    static QCoro::Task<QVariant> navigate(QWidget* context, zt_core::StatusScreenModel model, bool dialog = false,
                                          Options options = {});

    OrderSuccessPage(zt_core::StatusScreenModel model, Options options, QWidget* parent = nullptr);

    const zt_core::StatusScreenModel& model() const { return model_; }
    // The shortcut handler ("new_sale", "print_bill"); public so a test can
    // press a shortcut without the key map.
    void onShortcut(const QString& id);
    // Pops to home and opens the target.
    void leaveToNextTarget();

    // Opens the next target on the navigator of the given page; tests replace
    // it to see where the page leads. The default pops to home and pushes the
    // target's page.
    static std::function<void(QWidget* context, SuccessTarget target)>& openTargetHook();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void viewPdf();
    void sendInvoice();

    zt_core::StatusScreenModel model_;
    Options options_;
    zt_core::AppShortcutsScope* shortcuts_ = nullptr;
    bool left_ = false;
};

}  // namespace rodi
