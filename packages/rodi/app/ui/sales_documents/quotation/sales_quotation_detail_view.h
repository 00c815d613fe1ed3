#pragma once

// One quotation as the back office holds it, with the actions of its status:
// a pending one is edited on the billing screen, approved or rejected; an
// approved one becomes a sales order unless the sales configuration forbids
// it. After a change the detail reloads and tells its list (the change
// callback). An action is ignored while the same action's confirmation,
// send or cart rebuild is still running, so two presses open one screen.

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "zt_core/models/sales_order/sales_quotation_responses.h"

class QPushButton;
class QVBoxLayout;

namespace rodi {

class SalesQuotationDetailCubit;
class UpdateSalesQuotationStatusCubit;

class SalesQuotationDetailView : public QWidget {
    Q_OBJECT
public:
    using BillingOpener = std::function<QCoro::Task<QVariant>(QWidget* context, std::shared_ptr<const BillingParam>)>;
    // How the view opens the billing screen: the app's billing page unless a
    // caller replaces it.
    static BillingOpener& billingOpener();

    SalesQuotationDetailView(zt_core::SalesQuotationSummary summary, std::function<void()> onChanged,
                             QWidget* parent = nullptr);
    ~SalesQuotationDetailView() override;

    // Another quotation: loaded when its id differs from the shown one.
    void setQuotation(const zt_core::SalesQuotationSummary& summary);
    const zt_core::SalesQuotationSummary& quotation() const { return summary_; }

    SalesQuotationDetailCubit* detailCubit() const { return detail_; }
    UpdateSalesQuotationStatusCubit* statusCubit() const { return status_; }

    // Reloads the detail, then runs the change callback.
    void reload();
    QCoro::Task<void> confirmStatus(QString status);
    QCoro::Task<void> editQuotation();
    QCoro::Task<void> createSalesOrder();

private:
    void render();
    void onStatusChanged();
    QWidget* buildBody(const zt_core::SalesQuotationDetailResponse& response, QWidget* parent);
    QWidget* buildActions(const zt_core::SalesQuotationDetailResponse& response, QWidget* parent);
    // The quotation's lines as cart lines, with the progress shown meanwhile;
    // none (and the failure shown) when they cannot be rebuilt.
    QCoro::Task<std::optional<std::vector<zt_core::CartItem>>> buildInitialCartItems(
            zt_core::SalesQuotationDetailResponse response);
    std::optional<zt_core::SalesQuotationDetailResponse> loaded() const;

    zt_core::SalesQuotationSummary summary_;
    std::function<void()> onChanged_;
    SalesQuotationDetailCubit* detail_ = nullptr;
    UpdateSalesQuotationStatusCubit* status_ = nullptr;
    QVBoxLayout* slot_ = nullptr;
    QPointer<QWidget> shown_;
    bool confirming_ = false;  // a status change's dialog is open
    bool editing_ = false;
    bool converting_ = false;
};

// The page around the view on windows under 1200 wide: a white title bar
// with the quotation id.
class SalesQuotationDetailPage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<QVariant> navigate(QWidget* context, zt_core::SalesQuotationSummary summary,
                                          std::function<void()> onChanged);
    SalesQuotationDetailPage(zt_core::SalesQuotationSummary summary, std::function<void()> onChanged,
                             QWidget* parent = nullptr);
    SalesQuotationDetailView* view() const { return view_; }

private:
    SalesQuotationDetailView* view_ = nullptr;
};

}  // namespace rodi
