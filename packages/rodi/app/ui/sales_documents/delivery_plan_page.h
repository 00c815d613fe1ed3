#pragma once

// The delivery plan of a sales order being created: drops, each on a day,
// in an optional time window, with a remark and how many units of each
// order line (a bundle counts as one unit of its lines) go with it. Saving
// closes the page with the plan; nothing is sent from here.

#include <optional>
#include <vector>

#include <QDate>
#include <QTime>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/sales_document_drafts.h"
#include "zt_core/models/sales_order/delivery_plan_detail.h"
#include "zt_core/order_payload/new_order_item.h"

class QDoubleSpinBox;
class QLineEdit;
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

class DeliveryPlanPage : public QWidget {
    Q_OBJECT
public:
    // The plan saved, none when the page was dismissed.
    static QCoro::Task<std::optional<std::vector<zt_core::DeliveryPlanDetail>>> navigate(
        QWidget* context, std::vector<zt_core::DeliveryPlanDetail> initialPlan,
        std::vector<zt_core::NewOrderItem> orderLines);

    DeliveryPlanPage(std::vector<zt_core::DeliveryPlanDetail> initialPlan, std::vector<zt_core::NewOrderItem> orderLines,
                     QWidget* parent = nullptr);

    // A drop for tomorrow with nothing counted.
    void addDrop();
    int dropCount() const { return static_cast<int>(drops_.size()); }
    void setDropDate(int drop, QDate date);
    void setCount(int drop, int unit, double count);
    void setRemark(int drop, const QString& remark);
    // The drop's time window; none keeps the whole day.
    void setDropTimes(int drop, std::optional<QTime> start, std::optional<QTime> end);
    const std::vector<DeliveryPlanUnit>& units() const { return units_; }
    std::vector<DeliveryPlanDrop> drops() const;
    // Closes with the built plan.
    void handleSave();

private:
    struct DropRow {
        QDate date;
        std::optional<QTime> start;
        std::optional<QTime> end;
        QWidget* box = nullptr;
        QLineEdit* dateField = nullptr;
        QLineEdit* startField = nullptr;
        QLineEdit* endField = nullptr;
        QLineEdit* remark = nullptr;
        std::vector<QDoubleSpinBox*> counts;
    };
    void appendDrop(const DeliveryPlanDrop& drop);
    QCoro::Task<void> pickDate(int drop);
    QCoro::Task<void> pickTime(int drop, bool end);

    std::vector<DeliveryPlanUnit> units_;
    std::vector<DropRow> drops_;
    QVBoxLayout* dropsColumn_ = nullptr;
};

}  // namespace rodi
