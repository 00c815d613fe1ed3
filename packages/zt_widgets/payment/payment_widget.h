#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QFrame>

#include "zt_widgets/payment/tender_arithmetic.h"

class QGridLayout;
class QVBoxLayout;

namespace zt_widgets {

class ObservablePayType;

// A refund's settlement action: a wide button with an icon box, the title
// over the amount, and a forward arrow; highlighted ones are filled with the
// theme's primary colour.
class SettlementButton : public QFrame {
    Q_OBJECT
public:
    SettlementButton(const QString& iconPath, const QString& title, std::function<void()> onTap, bool isHighlighted,
                     double amount, QWidget* customIcon = nullptr, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

struct PaymentWidgetOptions {
    TenderListInput tenders;  // the arithmetic's inputs; its payType is read from payType below
    ObservablePayType* payType = nullptr;  // the page's; the grid and the banner follow it
    std::optional<zt_core::Payment> selectedPayment;
    std::function<void(const zt_core::Payment&)> onPaymentTap;
    std::function<void()> onConfirm;
    std::function<void(const zt_core::Payment&, double)> onIssueCreditNote;
    std::function<void(const zt_core::Payment&, double)> onCashSettlement;
    std::function<void(const zt_core::Payment&, double)> onNectorWalletSettlement;
    std::function<void(const zt_core::SelectedPayment&)> onRemovePayment;
    std::vector<tenders::PaymentIcon> paymentIcons;
    QString currencyCode = QStringLiteral("INR");
    std::map<QString, QString> shortcutLabels;  // payment key -> label
    std::function<QString(const zt_core::Payment&)> paymentLabel;  // none: the tender's display text
    QString payableAmountLabel, refundAmountLabel, payInFullLabel, splitPaymentLabel, refundNoBalanceNote;
    int windowWidth = 0;  // 0: the width of the window the panel is shown in
};

// The right-hand panel of the payment page: the payable-amount banner, the
// tender grid, a refund's settlement buttons and, once the tenders cover the
// amount, the confirm button. It keeps nothing: the page rebuilds it when its
// values change; only a change of the pay type redraws the grid in place.
class PaymentWidget : public QWidget {
    Q_OBJECT
public:
    explicit PaymentWidget(PaymentWidgetOptions options, QWidget* parent = nullptr);

    // Grid columns by window width: 2 below 600 or from 1200, else 4.
    static int gridColumns(int windowWidth);

private:
    void buildGrid();
    TenderListInput inputNow() const;

    PaymentWidgetOptions options_;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
};

}  // namespace zt_widgets
