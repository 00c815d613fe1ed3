#include "rodi/app/ui/sales_documents/delivery_plan_page.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/sales_document_form_parts.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kPlanTag = QStringLiteral("DeliveryPlanPage");

QString planDateText(QDate date) { return zt_core::DateTimeUtils::displayOrderDate(QDateTime(date, QTime(0, 0))); }

}  // namespace

DashedOutline::DashedOutline(QWidget* parent) : QWidget(parent) {}

void DashedOutline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x90, 0xCA, 0xF9));
    pen.setWidthF(1);
    // A dash pattern counts in pen widths: 4 on, 3 off at width 1.
    pen.setDashPattern({4, 3});
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.drawPath(path);
}

QCoro::Task<std::optional<std::vector<zt_core::DeliveryPlanDetail>>> DeliveryPlanPage::navigate(
    QWidget* context, std::vector<zt_core::DeliveryPlanDetail> initialPlan, std::vector<zt_core::NewOrderItem> orderLines) {
    auto* page = new DeliveryPlanPage(std::move(initialPlan), std::move(orderLines));
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, page);
    using Plan = std::vector<zt_core::DeliveryPlanDetail>;
    if (result.metaType() != QMetaType::fromType<Plan>()) co_return std::nullopt;
    co_return result.value<Plan>();
}

DeliveryPlanPage::DeliveryPlanPage(std::vector<zt_core::DeliveryPlanDetail> initialPlan,
                                   std::vector<zt_core::NewOrderItem> orderLines, QWidget* parent)
    : QWidget(parent), units_(DeliveryPlanRules::unitsOf(orderLines)) {
    QPointer<DeliveryPlanPage> self(this);
    const sales_form::FormPage frame = sales_form::buildFormPage(
        this, QStringLiteral("deliveryPlanPage"), QStringLiteral("Delivery Plan"),
        QStringLiteral("Plan the deliveries of this order"), QStringLiteral("deliveryPlanSave"), [self] {
            if (self) self->handleSave();
        });
    QWidget* content = frame.content;
    QVBoxLayout* column = frame.column;
    dropsColumn_ = new QVBoxLayout;
    dropsColumn_->setSpacing(12);
    column->addLayout(dropsColumn_);

    // The outline is the button's frame, painted behind it.
    auto* addBox = new DashedOutline(content);
    addBox->setObjectName(QStringLiteral("addDeliveryOutline"));
    auto* addLayout = new QHBoxLayout(addBox);
    addLayout->setContentsMargins(2, 2, 2, 2);
    auto* add = new QPushButton(QStringLiteral("+ Add Delivery"), addBox);
    add->setObjectName(QStringLiteral("addDeliveryButton"));
    add->setFlat(true);
    add->setMinimumHeight(44);
    add->setStyleSheet(QStringLiteral("QPushButton { color: #1E88E5; font-weight: 600; border: none; }"));
    QObject::connect(add, &QPushButton::clicked, this, [self] {
        if (self) self->addDrop();
    });
    addLayout->addWidget(add);
    column->addWidget(addBox);
    column->addStretch(1);


    for (const DeliveryPlanDrop& drop : DeliveryPlanRules::dropsOf(initialPlan, units_)) appendDrop(drop);
}

void DeliveryPlanPage::addDrop() {
    DeliveryPlanDrop drop;
    drop.date = QDate::currentDate().addDays(1);
    drop.counts.assign(units_.size(), 0);
    appendDrop(drop);
}

void DeliveryPlanPage::appendDrop(const DeliveryPlanDrop& drop) {
    const int index = static_cast<int>(drops_.size());
    QVBoxLayout* body = nullptr;
    QWidget* box = sales_form::card(QStringLiteral("Delivery %1").arg(index + 1), body, this);
    box->setObjectName(QStringLiteral("deliveryDrop_%1").arg(index));
    box->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 10px; }").arg(box->objectName()));
    DropRow row;
    row.date = drop.date;
    row.start = drop.start;
    row.end = drop.end;
    row.box = box;
    QPointer<DeliveryPlanPage> self(this);
    body->addWidget(sales_form::fieldLabel(QStringLiteral("Delivery Date"), box));
    row.dateField = new sales_form::TapDateField(QStringLiteral("Select date"), [self, index] {
        if (self) zt_logging::runGuarded(self->pickDate(index), kPlanTag);
    }, box);
    row.dateField->setObjectName(QStringLiteral("deliveryDate"));
    row.dateField->setText(planDateText(drop.date));
    body->addWidget(row.dateField);
    auto* window = new QWidget(box);
    auto* windowRow = new QHBoxLayout(window);
    windowRow->setContentsMargins(0, 0, 0, 0);
    row.startField = new sales_form::TapDateField(QStringLiteral("Start Time"), [self, index] {
        if (self) zt_logging::runGuarded(self->pickTime(index, false), kPlanTag);
    }, window);
    row.startField->setObjectName(QStringLiteral("deliveryStart"));
    row.endField = new sales_form::TapDateField(QStringLiteral("End Time"), [self, index] {
        if (self) zt_logging::runGuarded(self->pickTime(index, true), kPlanTag);
    }, window);
    row.endField->setObjectName(QStringLiteral("deliveryEnd"));
    windowRow->addWidget(row.startField);
    windowRow->addWidget(row.endField);
    body->addWidget(window);
    for (std::size_t u = 0; u < units_.size(); ++u) {
        auto* line = new QWidget(box);
        auto* lineRow = new QHBoxLayout(line);
        lineRow->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(QStringLiteral("%1 (of %2)").arg(units_[u].name, QString::number(units_[u].available)), line);
        name->setWordWrap(true);
        lineRow->addWidget(name, 1);
        auto* count = new QDoubleSpinBox(line);
        count->setObjectName(QStringLiteral("deliveryCount_%1").arg(u));
        count->setDecimals(3);
        count->setRange(0, units_[u].available);
        count->setValue(u < drop.counts.size() ? drop.counts[u] : 0);
        lineRow->addWidget(count);
        row.counts.push_back(count);
        body->addWidget(line);
    }
    body->addWidget(sales_form::fieldLabel(QStringLiteral("Remarks"), box));
    row.remark = new QLineEdit(drop.remark, box);
    row.remark->setObjectName(QStringLiteral("deliveryRemark"));
    body->addWidget(row.remark);
    dropsColumn_->addWidget(box);
    drops_.push_back(row);
    setDropTimes(index, drop.start, drop.end);
}

QCoro::Task<void> DeliveryPlanPage::pickDate(int drop) {
    QPointer<DeliveryPlanPage> self(this);
    const QDate initial = drops_.at(static_cast<std::size_t>(drop)).date;
    const std::optional<QDate> picked = co_await zt_core::DatePickerDialogUtils::showDatePickerDialog(this, false, initial);
    if (self && picked) self->setDropDate(drop, *picked);
}

QCoro::Task<void> DeliveryPlanPage::pickTime(int drop, bool end) {
    QPointer<DeliveryPlanPage> self(this);
    const std::optional<QTime> picked = co_await zt_core::timePickerDialog(this);
    if (!self || !picked) co_return;
    const DropRow& row = self->drops_.at(static_cast<std::size_t>(drop));
    if (end) {
        self->setDropTimes(drop, row.start, *picked);
    } else {
        self->setDropTimes(drop, *picked, row.end);
    }
}

void DeliveryPlanPage::setDropTimes(int drop, std::optional<QTime> start, std::optional<QTime> end) {
    DropRow& row = drops_.at(static_cast<std::size_t>(drop));
    row.start = start;
    row.end = end;
    row.startField->setText(start ? start->toString(QStringLiteral("HH:mm")) : QString());
    row.endField->setText(end ? end->toString(QStringLiteral("HH:mm")) : QString());
}

void DeliveryPlanPage::setDropDate(int drop, QDate date) {
    DropRow& row = drops_.at(static_cast<std::size_t>(drop));
    row.date = date;
    row.dateField->setText(planDateText(date));
}

void DeliveryPlanPage::setCount(int drop, int unit, double count) {
    drops_.at(static_cast<std::size_t>(drop)).counts.at(static_cast<std::size_t>(unit))->setValue(count);
}

void DeliveryPlanPage::setRemark(int drop, const QString& remark) {
    drops_.at(static_cast<std::size_t>(drop)).remark->setText(remark);
}

std::vector<DeliveryPlanDrop> DeliveryPlanPage::drops() const {
    std::vector<DeliveryPlanDrop> out;
    for (const DropRow& row : drops_) {
        DeliveryPlanDrop drop;
        drop.date = row.date;
        drop.start = row.start;
        drop.end = row.end;
        drop.remark = row.remark->text();
        for (QDoubleSpinBox* count : row.counts) drop.counts.push_back(count->value());
        out.push_back(std::move(drop));
    }
    return out;
}

void DeliveryPlanPage::handleSave() {
    const std::vector<zt_core::DeliveryPlanDetail> plan = DeliveryPlanRules::buildPlan(drops(), units_);
    zt_core::AppNavigator::pop(this, QVariant::fromValue(plan));
}

}  // namespace rodi

#include "moc_delivery_plan_page.cpp"
