#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "zt_core/models/order/status_screen_model.h"

namespace zt_widgets {

// The creation or refund time as the result page writes it: "-" when empty,
// an ISO date-time or an epoch text (10 digits seconds, other digit runs
// milliseconds) as "Mar 5, 2024, 02:07 PM", anything else unchanged.
QString successTimeText(const std::optional<QString>& text);
// "-" without names, else the distinct names joined with ", ".
QString successPaymentMethodsText(const QStringList& names);
// "Product"/"Products", "Item"/"Items" by the count.
QString productWord(qint64 count);
QString itemWord(qint64 count);

struct OrderSuccessPageOptions {
    std::function<void()> onViewAll;
    std::function<void()> onViewDetails;
    std::function<void(const zt_core::StatusScreenModel&)> onSendInvoice;
    std::function<void()> onPrintReceipt;
    std::function<void()> onViewInvoice;
    QString currency = QStringLiteral("INR");
    std::optional<QString> titleText;
    std::optional<QString> amountPaidText;
    std::optional<QString> orderIdLabel;
    std::optional<QString> paymentMethodLabel;
    std::optional<QString> dateTimeLabel;
    std::optional<QString> viewDetailsLabel;
    std::optional<QString> printReceiptLabel;
    std::optional<QString> viewPdfLabel;
    std::optional<QString> sendInvoiceLabel;
};

// The body of the result screen of a finished operation: a picture above
// what was done, its amount and identifiers and the follow-up actions, chosen
// by the model's alternative. Texts from outside (ids, names, the server's
// message) are drawn as plain text; an action not given does nothing.
class OrderSuccessPageWidget : public QWidget {
    Q_OBJECT
public:
    OrderSuccessPageWidget(zt_core::StatusScreenModel model, OrderSuccessPageOptions options,
                           QWidget* parent = nullptr);

    // The picture's asset: the hold one for a held sale, else the done one.
    static QString animationAsset(const zt_core::StatusScreenModel& model);
    const zt_core::StatusScreenModel& model() const { return model_; }

private:
    zt_core::StatusScreenModel model_;
    OrderSuccessPageOptions options_;
};

}  // namespace zt_widgets
