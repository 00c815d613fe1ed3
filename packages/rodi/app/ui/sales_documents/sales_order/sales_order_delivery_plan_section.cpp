/*
 * Builds the timeline once, in the constructor, from an input it keeps; plans that change need a
 * new section. DeliveryPlanSectionRules decides texts, colours and the state of the fulfil button,
 * and the code here turns those answers into labels, rails and cards. Each plan becomes a rail
 * with a dot beside a card, and its position in the list names both widgets. A click on a plan's
 * button leaves through the callbacks of the input, so the section posts nothing and opens no
 * sheet itself.
 */
#include "rodi/app/ui/sales_documents/sales_order/sales_order_delivery_plan_section.h"
#include "rodi/app/ui/common/plain_label.h"

#include <QColor>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

QLabel* sectionPlain(const QString& text, const QString& style, QWidget* parent, const QString& name = {}) {
    return plainStyledLabel(text, style, parent, name);
}

// The dot of a plan and the line down to the next one.
class PlanRail : public QWidget {
public:
    // The dot's colour is also kept as the property "dotColour", in upper-case #RRGGBB form and
    // without its alpha, so it can be read without painting. A dot of red 22, green 163, blue 74
    // gives "#16A34A".
    PlanRail(QColor dot, bool isLast, QWidget* parent) : QWidget(parent), dot_(dot), isLast_(isLast) {
        setFixedWidth(20);
        setProperty("dotColour", dot.name(QColor::HexRgb).toUpper());
    }

protected:
    // Everything sits around x = 10, the middle of the fixed width of 20. The dot fills x 4 to 16
    // and y 6 to 18, so the line starts at y = 18, directly under it, and runs to the widget's
    // bottom edge. The last plan gets the dot alone.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!isLast_) {
            p.setPen(QPen(QColor(0xE5, 0xE7, 0xEB), 2));
            p.drawLine(QPointF(10, 18), QPointF(10, height()));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(dot_);
        p.drawEllipse(QRectF(4, 6, 12, 12));
    }

private:
    QColor dot_;
    bool isLast_;
};

// `svg` is a bare file name in the svg folder of zt_widgets. The picture is drawn at 14 by 14
// inside a fixed box of 16 by 16, so texts beside different icons start at the same x.
QLabel* sectionIconOf(const char* svg, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setPixmap(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/%1").arg(QLatin1String(svg))).pixmap(14, 14));
    l->setFixedSize(16, 16);
    return l;
}

// `parent` owns the icon and the label; the returned row is a bare layout that the caller must add
// to a layout of that same parent. The label wraps and takes the stretch, so a long remark grows
// downwards and does not widen the card.
QHBoxLayout* sectionIconLine(const char* svg, const QString& text, QWidget* parent, const QString& name) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(sectionIconOf(svg, parent));
    auto* label = sectionPlain(text, QStringLiteral("color: #4B5563; font-size: 12px;"), parent, name);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    return row;
}

// One planned item: name and quantity side by side, what was delivered below. `inBundle` changes
// only the look: 12 px text and a bare quantity instead of 13 px and a grey pill. The object names
// carry the item's orderSubID and not the plan's index, so look a row up inside its own card.
QWidget* sectionItemRow(const zt_core::SalesOrderDeliveryPlanItem& item, const QString& unit, bool inBundle, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("planItem_%1").arg(item.orderSubID));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(1);
    auto* line = new QHBoxLayout;
    const QString size = inBundle ? QStringLiteral("12px") : QStringLiteral("13px");
    auto* name = sectionPlain(item.productName, QStringLiteral("color: #111827; font-size: %1;").arg(size), row);
    name->setWordWrap(true);
    line->addWidget(name, 1);
    line->addWidget(sectionPlain(DeliveryPlanSectionRules::plannedText(item, unit),
                          inBundle ? QStringLiteral("color: #374151; font-size: 12px; font-weight: 600;")
                                   : QStringLiteral("color: #111827; font-weight: 600; background: #F3F4F6;"
                                                    " border-radius: 8px; padding: 2px 8px;"),
                          row, QStringLiteral("planItemQty_%1").arg(item.orderSubID)));
    column->addLayout(line);
    // The rules answer with nothing when there is no fulfilled text to show; the row then has one
    // line and no empty gap.
    if (const auto fulfilled = DeliveryPlanSectionRules::fulfilledLine(item, unit)) {
        column->addWidget(sectionPlain(*fulfilled, QStringLiteral("color: #16A34A; font-size: 11px;"), row,
                                QStringLiteral("planItemFulfilled_%1").arg(item.orderSubID)));
    }
    return row;
}

}  // namespace

// `input` is moved into `input_` before the body runs, so the body must read `input_`: the
// parameter's lists and callbacks can no longer be relied on.
SalesOrderDeliveryPlanSection::SalesOrderDeliveryPlanSection(SalesOrderDeliveryPlanSectionInput input, QWidget* parent)
    : QWidget(parent), input_(std::move(input)) {
    setObjectName(QStringLiteral("salesOrderDeliveryPlanSection"));
    setMaximumWidth(560);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const auto t = zt_widgets::textsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->addWidget(sectionPlain(t->delivery_plans(), QStringLiteral("font-size: 15px; font-weight: 600; color: #111827;"), this));
    header->addWidget(sectionPlain(QString::number(input_.plans.size()),
                            QStringLiteral("background: #E0E7FF; color: #3730A3; border-radius: 9px; padding: 1px 7px;"
                                           " font-size: 11px; font-weight: 600;"),
                            this, QStringLiteral("deliveryPlanCount")));
    header->addStretch(1);
    // With 1 of 3 plans delivered the badge reads 3 and this text is built from 1 and 3. With none
    // delivered it is left out.
    if (input_.deliveredPlanCount > 0) {
        header->addWidget(sectionPlain(t->deliveries_delivered_of(input_.deliveredPlanCount, static_cast<qint64>(input_.plans.size())), QStringLiteral("color: #16A34A; font-size: 12px; font-weight: 600;"), this,
                                QStringLiteral("deliveriesDelivered")));
    }
    column->addLayout(header);
    // Worked out once for the whole list, as a plan's answer depends on those before it. The loop
    // reads pending[i] for plan i, so the result must hold one entry per plan, in the same order.
    const std::vector<bool> pending = DeliveryPlanSectionRules::earlierPlanPending(input_.plans);
    auto* timeline = new QVBoxLayout;
    timeline->setSpacing(0);
    for (std::size_t i = 0; i < input_.plans.size(); ++i) {
        const bool last = i + 1 == input_.plans.size();
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        // The 10 below a row is the gap to the next card; the last row has none, so the section
        // ends flush with its card.
        row->setContentsMargins(0, 0, 0, last ? 0 : 10);
        auto* rail = new PlanRail(QColor::fromRgba(DeliveryPlanSectionRules::dotColour(input_.plans[i])), last, this);
        rail->setObjectName(QStringLiteral("planRail_%1").arg(i));
        row->addWidget(rail);
        row->addWidget(planCard(input_.plans[i], static_cast<int>(i), pending[i]), 1);
        timeline->addLayout(row);
    }
    column->addLayout(timeline);
}

// Builds one card from top to bottom: due date and status, slot, a divider, the items, the remarks
// and the button. Parts without content are left out. `index` is the plan's position in the list
// and not its ID; it makes the object names unique among the cards.
QWidget* SalesOrderDeliveryPlanSection::planCard(const zt_core::SalesOrderDeliveryPlan& plan, int index, bool earlierPending) {
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("planCard_%1").arg(index));
    // The rule selects the card by its object name. A rule for any QFrame would also put the
    // border and the round corners on the labels inside, since QLabel is a QFrame.
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }")
                            .arg(card->objectName()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto* title = new QHBoxLayout;
    title->addWidget(sectionPlain(DeliveryPlanSectionRules::dueDateText(plan.deliveryDueDate),
                           QStringLiteral("font-size: 14px; font-weight: 600; color: #111827;"), card,
                           QStringLiteral("planDue_%1").arg(index)),
                     1);
    const QString status = plan.planStatus.value_or(QString());
    if (!status.isEmpty()) {
        auto* chip = new zt_widgets::StatusChip(status, 11, QStringLiteral("assets/svg/currency_rupee.svg"), card);
        chip->setObjectName(QStringLiteral("planStatus_%1").arg(index));
        chip->setToolTip(QStringLiteral("Plan Status"));
        title->addWidget(chip);
    }
    column->addLayout(title);
    const QString slot = DeliveryPlanSectionRules::slotText(plan.deliverySlot);
    if (!slot.isEmpty()) column->addLayout(sectionIconLine("ic_fd_clock.svg", slot, card, QStringLiteral("planSlot_%1").arg(index)));
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    column->addWidget(divider);
    for (const zt_core::SalesOrderDeliveryPlanItemGroup& group : plan.groupedItems()) {
        // A bundleSubID of 0 or less marks an item in no bundle: its group is read with single()
        // and drawn at card level. From 1 upwards the group gets a header and its lines are
        // indented under it.
        if (group.bundleSubID <= 0) {
            column->addWidget(sectionItemRow(group.single(), DeliveryPlanSectionRules::unitFor(group.single(), input_.lineFor), false, card));
            continue;
        }
        auto* box = new QWidget(card);
        box->setObjectName(QStringLiteral("planBundle_%1_%2").arg(index).arg(group.bundleSubID));
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 2, 0, 2);
        boxColumn->setSpacing(2);
        auto* head = new QHBoxLayout;
        head->addWidget(sectionIconOf("inventory.svg", box));
        const QString name = group.bundleName.value_or(QString());
        head->addWidget(sectionPlain(name.isEmpty() ? QStringLiteral("Bundle") : name,
                              QStringLiteral("font-weight: 600; color: #111827;"), box));
        // A count the rules cannot give leaves the header with the name alone; a count of 2 is
        // shown as "×2".
        if (const auto count = DeliveryPlanSectionRules::bundleCountFor(group, input_.lineFor)) {
            head->addWidget(sectionPlain(QStringLiteral("×%1").arg(*count),
                                  QStringLiteral("background: #EEF2FF; color: #4338CA; border-radius: 8px; padding: 1px 6px;"
                                                 " font-size: 11px; font-weight: 600;"),
                                  box, QStringLiteral("bundleCount_%1_%2").arg(index).arg(group.bundleSubID)));
        }
        head->addStretch(1);
        boxColumn->addLayout(head);
        auto* inner = new QWidget(box);
        inner->setObjectName(QStringLiteral("bundleLines"));
        inner->setStyleSheet(QStringLiteral("#bundleLines { border-left: 2px solid #E5E7EB; }"));
        auto* innerColumn = new QVBoxLayout(inner);
        innerColumn->setContentsMargins(10, 0, 0, 0);
        for (const zt_core::SalesOrderDeliveryPlanItem& item : group.lines) {
            innerColumn->addWidget(sectionItemRow(item, DeliveryPlanSectionRules::unitFor(item, input_.lineFor), true, inner));
        }
        auto* indent = new QHBoxLayout;
        indent->setContentsMargins(8, 0, 0, 0);
        indent->addWidget(inner);
        boxColumn->addLayout(indent);
        column->addWidget(box);
    }
    const QString remarks = plan.planRemarks.value_or(QString()).trimmed();
    if (!remarks.isEmpty()) column->addLayout(sectionIconLine("note_stack_add.svg", remarks, card, QStringLiteral("planRemarks_%1").arg(index)));

    // The rules weigh the plan, the permission, an active return and an earlier open plan
    // together. `hidden` adds no button at all; `heldBack` adds one that is dimmed but still takes
    // clicks.
    const PlanFulfilButton look =
        DeliveryPlanSectionRules::fulfilButton(plan, input_.mayFulfil, input_.returnActive, earlierPending);
    if (look != PlanFulfilButton::hidden) {
        const auto t = zt_widgets::textsOf(this);
        auto* fulfil = new QPushButton(t->fulfil_delivery(), card);
        fulfil->setObjectName(QStringLiteral("fulfilPlan_%1").arg(index));
        fulfil->setAutoDefault(true);
        fulfil->setMinimumHeight(38);
        fulfil->setStyleSheet(QStringLiteral("QPushButton { background: #161747; color: white; border-radius: 8px; font-weight: 600; }"
                                             " QPushButton:focus { border: 2px solid #2A6AB4; }"));
        const bool heldBack = look == PlanFulfilButton::heldBack;
        fulfil->setProperty("heldBack", heldBack);
        // The tooltip follows the earlier plan alone. A button held back only by an active return
        // has none; there the click gives the reason.
        fulfil->setToolTip(earlierPending ? t->fulfil_earlier_plan_first() : QString());
        if (heldBack) {
            // setGraphicsEffect hands the effect to the button, which deletes it with itself.
            auto* dim = new QGraphicsOpacityEffect(fulfil);
            dim->setOpacity(0.6);
            fulfil->setGraphicsEffect(dim);
        }
        const bool returnActive = input_.returnActive;
        const auto onBlocked = input_.onBlocked;
        const auto onFulfil = input_.onFulfil;
        // The button is never disabled, so this slot is what holds a plan back. During an active
        // return the click runs onBlocked; behind an earlier plan it does nothing more, as the
        // tooltip explains it. Plan and callbacks are captured by value because `plan` is a
        // reference that need not live until the click. Both callbacks are tested first: calling
        // an empty std::function throws.
        connect(fulfil, &QPushButton::clicked, card, [heldBack, returnActive, onBlocked, onFulfil, plan] {
            if (heldBack) {
                if (returnActive && onBlocked) onBlocked();
                return;
            }
            if (onFulfil) onFulfil(plan);
        });
        column->addWidget(fulfil);
    }
    return card;
}

}  // namespace rodi

#include "moc_sales_order_delivery_plan_section.cpp"
