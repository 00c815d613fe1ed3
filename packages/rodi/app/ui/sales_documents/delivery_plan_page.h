#pragma once

// The delivery plan of a sales order being made: an allocation summary of
// every line or bundle, one card per planned delivery (date, slot, remarks,
// the quantity of each unit) and a save bar that stays disabled until every
// unit is planned and every delivery is complete. Saving closes the page
// with the plan (DeliveryPlanCubit::buildPlan); back closes it with none.

#include <optional>
#include <vector>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/delivery_plan_cubit.h"
#include "zt_core/models/sales_order/delivery_plan_detail.h"
#include "zt_core/order_payload/new_order_item.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace rodi {

// The light-blue dashed outline around "Add Delivery": dashes of 4, gaps
// of 3, along a rounded rectangle of radius 10.
class DashedOutline : public QWidget {
    Q_OBJECT
public:
    explicit DashedOutline(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The framed panel over all units: what is left to plan, and one bar per
// unit (red when over-planned, green when planned, else amber and blue).
class DeliveryAllocationSummary : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryAllocationSummary(const DeliveryPlanState& state, QWidget* parent = nullptr);
};

// The card of the delivery at one position, drawn from the holder's state;
// its actions go to the holder, the pickers and dialogs open over it.
class DeliveryPlanCard : public QWidget {
    Q_OBJECT
public:
    DeliveryPlanCard(DeliveryPlanCubit* cubit, int index, QWidget* parent = nullptr);

    QCoro::Task<void> pickDate();
    QCoro::Task<void> pickSlot();
    QCoro::Task<void> editRemarks();
    QCoro::Task<void> editQuantity(QString key);

private:
    DeliveryPlanCubit* cubit_;
    int index_;
};

class DeliveryPlanPage : public QWidget {
    Q_OBJECT
public:
    // The plan saved, none when the page was dismissed.
    static QCoro::Task<std::optional<std::vector<zt_core::DeliveryPlanDetail>>> navigate(
        QWidget* context, std::vector<zt_core::DeliveryPlanDetail> initialPlan,
        std::vector<zt_core::NewOrderItem> orderLines);

    DeliveryPlanPage(std::vector<zt_core::DeliveryPlanDetail> initialPlan, std::vector<zt_core::NewOrderItem> orderLines,
                     QWidget* parent = nullptr);

    DeliveryPlanCubit& cubit() { return *cubit_; }
    const std::vector<DeliveryPlanUnit>& units() const { return cubit_->state().units; }
    int dropCount() const { return static_cast<int>(cubit_->state().deliveries.size()); }
    // Closes with the built plan, only when it may be saved.
    void save();

private:
    // Every state redraws summary, cards and save bar; the focus goes back
    // to the control of the same name.
    void rebuild();

    DeliveryPlanCubit* cubit_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyColumn_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace rodi
