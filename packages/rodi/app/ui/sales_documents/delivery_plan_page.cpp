/*
 * Builds the page on which an order's quantities are spread over deliveries, and hands the
 * finished plan back to the code that pushed it. One cubit, owned by the page, holds the plan; the
 * summary and the cards are drawn from its state and keep no editable copy. A tap on a card either
 * calls the cubit directly or awaits a dialog first, and the cubit's stateChanged makes the page
 * discard the summary and cards and build new ones. A card can therefore be gone before its dialog
 * answers, so its coroutines copy what they need before they wait. Saving pops the page with the
 * plan, which navigate() returns.
 */
#include "rodi/app/ui/sales_documents/delivery_plan_page.h"
#include "rodi/app/ui/common/plain_label.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// Goes to runGuarded with each dialog coroutine that a card starts.
const QString kPlanTag = QStringLiteral("DeliveryPlanPage");
// What the back office keeps of a plan's remarks.
constexpr int kPlanRemarksLimit = 256;
// Quantities are doubles, so the summary takes planned and ordered as equal within this margin:
// 2.99995 of 3 counts as done, 2.999 does not.
constexpr double kPlanAllocatedEpsilon = 0.0001;

const char* kPlanAmber = "#B45309";
const char* kPlanGreen = "#16A34A";
const char* kPlanRed = "#DC2626";
const char* kPlanBlue = "#2563EB";
const char* kPlanOrange = "#F68E1E";
const char* kPlanGrey = "#6B7280";

// The path points into the Qt resources, so an icon has to be compiled in under this prefix.
QString planIcon(const char* name) { return QStringLiteral(":/packages/zt_widgets/assets/svg/%1").arg(QLatin1String(name)); }

QString planDateText(QDate date) { return zt_core::DateTimeUtils::displayOrderDate(QDateTime(date, QTime(0, 0))); }

// The formatter takes a QDateTime, so the time is put on a fixed day. Using today instead would
// let a daylight-saving gap on the current day affect the text.
QString planTimeText(QTime time) { return zt_core::DateTimeUtils::displayOrderTime(QDateTime(QDate(2000, 1, 1), time)); }

QLabel* planLabel(const QString& text, const QString& style, QWidget* parent, const QString& name = {}) {
    return plainStyledLabel(text, style, parent, name);
}

// A push button that Enter presses once it has the focus.
QPushButton* planButton(const QString& text, const QString& name, const QString& style, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    // rebuild() looks the focused control up again by this name, so a control needs the same name
    // before and after a redraw, and no other control may share it.
    b->setObjectName(name);
    // Qt turns this on by itself only for buttons inside a QDialog; on this page Enter would
    // otherwise do nothing and only Space would press the button.
    b->setAutoDefault(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style);
    return b;
}

// A warning outranks the active look: with both set, text and border are orange. Active alone
// turns the text blue and the border light blue but leaves the ground white.
QString planChipStyle(bool warning, bool active) {
    const QString text = warning ? QString::fromLatin1(kPlanOrange) : active ? QString::fromLatin1(kPlanBlue) : QStringLiteral("#374151");
    const QString border = warning ? QString::fromLatin1(kPlanOrange) : active ? QStringLiteral("#93C5FD") : QStringLiteral("#D1D5DB");
    const QString ground = warning ? QStringLiteral("#FFF7ED") : QStringLiteral("white");
    return QStringLiteral("QPushButton { color: %1; border: 1px solid %2; background: %3; border-radius: 14px;"
                          " padding: 4px 10px; font-size: 12px; min-height: 22px; max-height: 22px; }"
                          " QPushButton:focus { border: 2px solid #2A6AB4; }")
        .arg(text, border, ground);
}

// With both ends set the text is a range, with one end it is that time alone without a dash, and
// with neither it is empty, which makes the card leave the slot label out.
QString planSlotText(const PlannedDelivery& d) {
    if (d.startTime && d.endTime) return planTimeText(*d.startTime) + QStringLiteral(" – ") + planTimeText(*d.endTime);
    if (d.startTime) return planTimeText(*d.startTime);
    if (d.endTime) return planTimeText(*d.endTime);
    return {};
}

// The end a slot's second picker opens on: an hour after the start, or the
// last minute of the day when that would pass midnight.
QTime planInitialEnd(QTime start) { return start.hour() >= 23 ? QTime(23, 59) : QTime(start.hour() + 1, start.minute()); }

}  // namespace

DashedOutline::DashedOutline(QWidget* parent) : QWidget(parent) {}

// Strokes the outline without filling it, so the page's ground shows through and the button lying
// on top supplies the content.
void DashedOutline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x90, 0xCA, 0xF9));
    pen.setWidthF(1);
    // A dash pattern counts in pen widths: 4 on, 3 off at width 1.
    pen.setDashPattern({4, 3});
    // Qt's default square cap lengthens each dash by half the pen width at both ends, which would
    // turn 4 on, 3 off into 5 on, 2 off.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    // A stroke is centred on its path, so a 1 px line drawn on the very edge would lose half its
    // width. The half-pixel inset keeps it whole: a widget 200 wide gets a path from 0.5 to 199.5.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.drawPath(path);
}

// Takes a snapshot: the state is read only here and no reference to it is kept, so later changes
// need a new summary, which the page's rebuild() makes.
DeliveryAllocationSummary::DeliveryAllocationSummary(const DeliveryPlanState& state, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("deliveryAllocationSummary"));
    // A QWidget subclass does not paint a style sheet background or border by itself; without this
    // attribute the box would be invisible.
    setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the border to this box. A rule without a selector would also apply to
    // the labels inside and frame each of them.
    setStyleSheet(QStringLiteral("#deliveryAllocationSummary { background: white; border: 1px solid #E5E7EB;"
                                 " border-radius: 12px; }"));
    const auto t = zt_widgets::textsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->addWidget(planLabel(t->allocation(), QStringLiteral("font-size: 15px; font-weight: 600; color: #111827;"), this));
    header->addStretch(1);
    const double left = state.totalRemaining();
    // Both branches give the label the same object name, so it can be found whichever text it
    // shows.
    if (left > 0) {
        header->addWidget(planLabel(deliveryQtyText(left) + QLatin1Char(' ') + t->left_to_plan(),
                                QStringLiteral("color: %1; font-weight: 600;").arg(QLatin1String(kPlanAmber)), this,
                                QStringLiteral("allocationLeft")));
    } else {
        header->addWidget(planLabel(QStringLiteral("✓ ") + t->all_planned(),
                                QStringLiteral("color: %1; font-weight: 600;").arg(QLatin1String(kPlanGreen)), this,
                                QStringLiteral("allocationLeft")));
    }
    column->addLayout(header);
    for (const DeliveryPlanUnit& unit : state.units) {
        const double planned = state.plannedFor(unit.key);
        const double ordered = unit.orderedQuantity;
        const bool over = planned > ordered;
        const bool done = std::fabs(planned - ordered) < kPlanAllocatedEpsilon;
        // Over is tested before done, so it wins. With 5 ordered, 6 planned is red, 5 is green,
        // and 3 gives amber figures over a blue bar.
        const QString colour = QString::fromLatin1(over ? kPlanRed : done ? kPlanGreen : kPlanAmber);
        const QString barColour = QString::fromLatin1(over ? kPlanRed : done ? kPlanGreen : kPlanBlue);
        auto* row = new QHBoxLayout;
        // The label is made empty first so that its own font can measure the text. A QLabel does
        // not shrink below its unwrapped text, so a long name would widen the whole page; it is
        // cut at 360 px and the tooltip keeps it in full.
        auto* name = planLabel(QString(), QStringLiteral("color: #374151;"), this);
        name->setText(name->fontMetrics().elidedText(unit.label, Qt::ElideRight, 360));
        name->setToolTip(unit.label);
        row->addWidget(name, 1);
        row->addWidget(planLabel(deliveryQtyText(planned) + QStringLiteral(" / ") + deliveryQtyText(ordered),
                             QStringLiteral("color: %1; font-weight: 600;").arg(colour), this,
                             QStringLiteral("allocation_%1").arg(unit.key)));
        column->addLayout(row);
        auto* bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("allocationBar_%1").arg(unit.key));
        bar->setTextVisible(false);
        bar->setRange(0, 1000);
        // The bar takes integers, so the share is counted in thousandths: 1 of 3 gives 333.
        // Planning 6 of 5 is clamped to a full 1000, and only the red colour then tells it from
        // done. An ordered quantity of zero gives an empty bar instead of a division by zero.
        bar->setValue(ordered > 0 ? static_cast<int>(std::clamp(planned / ordered, 0.0, 1.0) * 1000) : 0);
        bar->setFixedHeight(6);
        bar->setStyleSheet(QStringLiteral("QProgressBar { background: #E5E7EB; border: none; border-radius: 3px; }"
                                          " QProgressBar::chunk { background: %1; border-radius: 3px; }")
                               .arg(barColour));
        column->addWidget(bar);
    }
}

// Draws the delivery at this position as it stands now. The index must lie inside the list, or
// at() throws, and it identifies the delivery only by position, so a card must not outlive a
// change to the list; the page replaces all cards on each state change.
DeliveryPlanCard::DeliveryPlanCard(DeliveryPlanCubit* cubit, int index, QWidget* parent)
    : QWidget(parent), cubit_(cubit), index_(index) {
    const DeliveryPlanState& state = cubit->state();
    // This reference, like the one to the state, serves only while the constructor runs. The click
    // handlers capture the cubit, the index and the unit's key by value, because the state may
    // have changed by the time they run.
    const PlannedDelivery& d = state.deliveries.at(static_cast<std::size_t>(index));
    const bool dated = d.date.has_value();
    setObjectName(QStringLiteral("deliveryCard_%1").arg(index));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1 { background: white; border: 1.5px solid %2; border-radius: 12px; }")
                      .arg(objectName(), dated ? QStringLiteral("#BFDBFE") : QString::fromLatin1(kPlanOrange)));
    // Repeats the border colour as a property, where it can be read without parsing the style
    // sheet. The two expressions have to be changed together.
    setProperty("outlineColour", dated ? QStringLiteral("#BFDBFE") : QString::fromLatin1(kPlanOrange));
    QPointer<DeliveryPlanCard> self(this);
    const auto t = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    // Positions count from zero, the badge from one: the card with index 0 shows 1.
    auto* badge = planLabel(QString::number(index + 1),
                        QStringLiteral("background: %1; color: white; border-radius: 12px; font-weight: 600;")
                            .arg(dated ? QString::fromLatin1(kPlanBlue) : QString::fromLatin1(kPlanOrange)),
                        this);
    badge->setFixedSize(24, 24);
    badge->setAlignment(Qt::AlignCenter);
    header->addWidget(badge);
    header->addWidget(planLabel(dated ? planDateText(*d.date) : t->pick_a_date(),
                            dated ? QStringLiteral("font-size: 14px; font-weight: 600; color: #111827;")
                                  : QStringLiteral("font-size: 14px; font-weight: 600; color: #92400E;"),
                            this, QStringLiteral("deliveryDate_%1").arg(index)));
    const QString slot = planSlotText(d);
    if (!slot.isEmpty()) {
        header->addWidget(planLabel(slot, QStringLiteral("color: %1;").arg(QLatin1String(kPlanGrey)), this,
                                QStringLiteral("deliverySlot_%1").arg(index)));
    }
    header->addStretch(1);
    // A plan with a single delivery offers no remove button, so the last card cannot be taken away
    // from here.
    if (state.deliveries.size() > 1) {
        auto* remove = planButton(QString(), QStringLiteral("removeDelivery_%1").arg(index),
                              QStringLiteral("QPushButton { border: none; } QPushButton:focus { border: 2px solid #2A6AB4; border-radius: 6px; }"),
                              this);
        remove->setIcon(QIcon(planIcon("delete.svg")));
        remove->setToolTip(QStringLiteral("Remove delivery"));
        remove->setAccessibleName(QStringLiteral("Remove delivery %1").arg(index + 1));
        connect(remove, &QPushButton::clicked, this, [cubit, index] { cubit->removeDelivery(index); });
        header->addWidget(remove);
    }
    column->addLayout(header);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    auto* date = planButton(dated ? t->change_date() : t->set_date(),
                        QStringLiteral("dateChip_%1").arg(index), planChipStyle(!dated, false), this);
    date->setIcon(QIcon(planIcon("calendar.svg")));
    date->setProperty("warningLook", !dated);
    // The handler only starts the coroutine and returns at once. The coroutine is a member
    // function rather than the lambda itself, because a lambda's captures are destroyed with the
    // card's connection while a dialog may still be open.
    connect(date, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->pickDate(), kPlanTag);
    });
    auto* slotChip = planButton(t->slot(), QStringLiteral("slotChip_%1").arg(index), planChipStyle(false, false), this);
    slotChip->setIcon(QIcon(planIcon("ic_fd_clock.svg")));
    connect(slotChip, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->pickSlot(), kPlanTag);
    });
    auto* remarks = planButton(t->remarks(), QStringLiteral("remarksChip_%1").arg(index),
                           planChipStyle(false, d.hasRemarks()), this);
    remarks->setIcon(QIcon(planIcon("note_stack_add.svg")));
    remarks->setProperty("activeLook", d.hasRemarks());
    connect(remarks, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->editRemarks(), kPlanTag);
    });
    // Heights are in the style sheets: the program's sheet gives every push
    // button a taller minimum, and the scrolled column is squeezed to its
    // minimums before it scrolls.
    for (QPushButton* chip : {date, slotChip, remarks}) chips->addWidget(chip);
    chips->addStretch(1);
    column->addLayout(chips);
    // An invalid slot is kept in the state and reported here; pickSlot() does not refuse it.
    if (!d.isSlotValid()) {
        column->addWidget(planLabel(t->invalid_time_slot(),
                                QStringLiteral("color: %1; font-size: 12px;").arg(QLatin1String(kPlanRed)), this,
                                QStringLiteral("invalidSlot_%1").arg(index)));
    }
    if (d.hasRemarks()) {
        auto* text = planLabel(d.remarks.trimmed(), QStringLiteral("color: %1; font-size: 12px;").arg(QLatin1String(kPlanGrey)), this,
                           QStringLiteral("deliveryRemarks_%1").arg(index));
        text->setWordWrap(true);
        column->addWidget(text);
    }
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    column->addWidget(divider);

    for (const DeliveryPlanUnit& unit : state.units) {
        const double here = d.quantityOf(unit.key);
        // This looks at the whole plan, while the quantity above belongs to this card. With 5
        // ordered and all 5 on the first delivery, the first card shows the unit without the fill
        // button but with its quantity box, so it can still be lowered, and the second card leaves
        // it out.
        const bool allocated = state.isUnitFullyAllocated(unit.key);
        // A unit planned in full elsewhere has no place on this card.
        if (allocated && here <= 0) continue;
        auto* tile = new QWidget(this);
        tile->setObjectName(QStringLiteral("unitTile_%1_%2").arg(index).arg(unit.key));
        auto* tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(0, 2, 0, 2);
        tileColumn->setSpacing(2);
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        auto* name = planLabel(QString(), QStringLiteral("color: #111827; font-weight: 500;"), tile);
        name->setText(name->fontMetrics().elidedText(unit.label, Qt::ElideRight, 300));
        name->setToolTip(unit.label);
        texts->addWidget(name);
        // The quantity left is counted over all deliveries, so the same figure stands on each card
        // that shows the unit.
        texts->addWidget(allocated ? planLabel(t->all_planned(), QStringLiteral("color: %1; font-size: 12px;").arg(QLatin1String(kPlanGreen)), tile,
                                           QStringLiteral("unitLeft_%1_%2").arg(index).arg(unit.key))
                                   : planLabel(t->qty_left(deliveryQtyText(state.remainingFor(unit.key))),
                                           QStringLiteral("color: %1; font-size: 12px;").arg(QLatin1String(kPlanGrey)), tile,
                                           QStringLiteral("unitLeft_%1_%2").arg(index).arg(unit.key)));
        row->addLayout(texts, 1);
        // Copied because the unit is a reference into the state, which the handlers below must not
        // rely on.
        const QString key = unit.key;
        if (!allocated) {
            auto* fill = planButton(t->fill_all(), QStringLiteral("fillAll_%1_%2").arg(index).arg(key),
                                QStringLiteral("QPushButton { color: %1; border: none; font-weight: 600; padding: 4px 8px; min-height: 22px; max-height: 22px; }"
                                               " QPushButton:focus { border: 2px solid #2A6AB4; border-radius: 6px; }")
                                    .arg(QLatin1String(kPlanBlue)),
                                tile);
            connect(fill, &QPushButton::clicked, this, [cubit, index, key] { cubit->fillRemaining(index, key); });
            row->addWidget(fill);
        }
        auto* qty = planButton(deliveryQtyText(here), QStringLiteral("qtyBox_%1_%2").arg(index).arg(key),
                           QStringLiteral("QPushButton { border: 1px solid #D1D5DB; border-radius: 8px; min-width: 56px;"
                                          " padding: 4px 8px; font-weight: 600; color: #111827; background: #F9FAFB; min-height: 26px; max-height: 26px; }"
                                          " QPushButton:focus { border: 2px solid #2A6AB4; }"),
                           tile);
        qty->setAccessibleName(QStringLiteral("Quantity of %1").arg(unit.label));
        connect(qty, &QPushButton::clicked, this, [self, key] {
            if (self) zt_logging::runGuarded(self->editQuantity(key), kPlanTag);
        });
        row->addWidget(qty);
        tileColumn->addLayout(row);
        // The parts of a bundle are not planned on their own: their lines have no control and only
        // follow the bundle's quantity.
        if (unit.isBundle) {
            for (const DeliveryPlanUnitChild& child : unit.children) {
                auto* line = new QHBoxLayout;
                line->setContentsMargins(14, 0, 0, 0);
                line->addWidget(planLabel(QStringLiteral("↳ ") + child.name, QStringLiteral("color: %1; font-size: 12px;").arg(QLatin1String(kPlanGrey)), tile), 1);
                // Worked out from this card's share: a part that occurs twice in a bundle shows 6
                // when 3 bundles are on this delivery.
                line->addWidget(planLabel(deliveryQtyText(child.perUnitQuantity * here),
                                      QStringLiteral("color: %1; font-size: 12px;").arg(QLatin1String(kPlanGrey)), tile,
                                      QStringLiteral("bundleChild_%1_%2").arg(index).arg(child.orderSubId)));
                tileColumn->addLayout(line);
            }
        }
        column->addWidget(tile);
    }
}

// The cubit and index are copied into the coroutine before the wait, and afterwards only the cubit
// is checked. The picked date is thus stored even if this card was replaced while the dialog was
// open.
QCoro::Task<void> DeliveryPlanCard::pickDate() {
    QPointer<DeliveryPlanCard> self(this);
    DeliveryPlanCubit* cubit = cubit_;
    // The cubit is a child of the page, so this pointer turns null if the page closes under the
    // dialog, and the answer is then dropped.
    QPointer<QObject> holder(cubit);
    const int index = index_;
    const QDate today = QDate::currentDate();
    const std::optional<QDate> current = cubit->state().deliveries.at(static_cast<std::size_t>(index)).date;
    // A stored date that has already passed lies before the range given to the picker, so it opens
    // on today instead. A delivery set for yesterday opens on today, one set for tomorrow on
    // tomorrow.
    const QDate initial = current && *current >= today ? *current : today;
    const std::optional<QDate> picked = co_await zt_core::DatePickerDialogUtils::showDatePickerDialog(
        this, false, initial, today, salesDocumentLastDate(today));
    if (holder && picked) cubit->setDate(index, *picked);
}

// Asks for the start and then the end. The start is stored before the second picker opens, so
// cancelling that one keeps the new start together with whatever end was there before; cancelling
// the first changes nothing.
QCoro::Task<void> DeliveryPlanCard::pickSlot() {
    QPointer<DeliveryPlanCard> self(this);
    DeliveryPlanCubit* cubit = cubit_;
    QPointer<QObject> holder(cubit);
    const int index = index_;
    // A copy, not a reference: the end time is read again after setStartTime() has changed the
    // state.
    const PlannedDelivery d = cubit->state().deliveries.at(static_cast<std::size_t>(index));
    const std::optional<QTime> start = co_await zt_core::timePickerDialog(this, d.startTime.value_or(QTime::currentTime()));
    if (!holder || !start) co_return;
    // Setting the start redraws the cards: the second picker opens over the
    // column that holds them, while the page is still there.
    QPointer<QWidget> over(self ? qobject_cast<QWidget*>(self->parent()) : nullptr);
    cubit->setStartTime(index, *start);
    // Null when the page has closed, or when the card was already gone as the first picker
    // answered. The start is kept in the second case, but no end is asked for.
    if (!over) co_return;
    // An end that is already set is offered again. Otherwise a start of 14:20 proposes 15:20, and
    // 23:10 proposes 23:59.
    const std::optional<QTime> end = co_await zt_core::timePickerDialog(over, d.endTime.value_or(planInitialEnd(*start)));
    if (holder && end) cubit->setEndTime(index, *end);
}

QCoro::Task<void> DeliveryPlanCard::editRemarks() {
    DeliveryPlanCubit* cubit = cubit_;
    QPointer<QObject> holder(cubit);
    const int index = index_;
    const QString present = cubit->state().deliveries.at(static_cast<std::size_t>(index)).remarks;
    const auto t = zt_widgets::textsOf(this);
    const std::optional<QString> text =
        co_await zt_widgets::showItemInstructionDialog(this, t->cancel(), present, t->save(), t->remarks());
    // Trimming comes before the cut, so blanks at the front do not use up the limit: of 300
    // characters after trimming, the first 256 stay. An empty text is an answer too and clears the
    // remarks, while no answer leaves them alone.
    if (holder && text) cubit->setRemarks(index, text->trimmed().left(kPlanRemarksLimit));
}

// The key is taken by value so that it lives in the coroutine's own frame. A reference would point
// into the click handler's capture, which goes away with the card while the dialog may still be
// open.
QCoro::Task<void> DeliveryPlanCard::editQuantity(QString key) {
    DeliveryPlanCubit* cubit = cubit_;
    QPointer<QObject> holder(cubit);
    const int index = index_;
    const double present = cubit->state().deliveries.at(static_cast<std::size_t>(index)).quantityOf(key);
    // Bundles are counted whole, so the dialog is asked for decimals only when the unit is not a
    // bundle.
    const bool decimals = !cubit->state().unitByKey(key).isBundle;
    const std::optional<double> value = co_await zt_widgets::showQtyDialog(this, present, decimals);
    if (holder && value) cubit->setQuantity(index, key, *value);
}

// Finishes when the page is popped. No value means that the page was left without saving and the
// caller's plan stands; an empty vector would be a saved plan.
QCoro::Task<std::optional<std::vector<zt_core::DeliveryPlanDetail>>> DeliveryPlanPage::navigate(
    QWidget* context, std::vector<zt_core::DeliveryPlanDetail> initialPlan, std::vector<zt_core::NewOrderItem> orderLines) {
    auto* page = new DeliveryPlanPage(std::move(initialPlan), std::move(orderLines));
    // Beside the window's content only where a wide card still fits next to it.
    zt_core::AdaptivePushOptions options;
    options.sidePanelBreakpoint = zt_core::ContextExt::isLargeWidth;
    options.sidePageWidth = 560;
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, page, options);
    using Plan = std::vector<zt_core::DeliveryPlanDetail>;
    // The type has to be checked first: value() on a result of another type yields an empty plan,
    // which would look as if the user had saved one.
    if (result.metaType() != QMetaType::fromType<Plan>()) co_return std::nullopt;
    co_return result.value<Plan>();
}

// Builds the fixed frame once: the app bar, the scrolled column and the save bar. The cubit gets
// the page as its parent and is destroyed with it, which is what the cards' guarded pointers to it
// rely on.
DeliveryPlanPage::DeliveryPlanPage(std::vector<zt_core::DeliveryPlanDetail> initialPlan,
                                   std::vector<zt_core::NewOrderItem> orderLines, QWidget* parent)
    : QWidget(parent), cubit_(new DeliveryPlanCubit(orderLines, initialPlan, this)) {
    setObjectName(QStringLiteral("deliveryPlanPage"));
    const auto t = zt_widgets::textsOf(this);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#deliveryPlanPage { background: #F5F7FA; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::SideSheetHeaderAppBar(t->delivery_plan(), QString(), true, false, this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("deliveryPlanScroll"));
    // Makes the content follow the width of the viewport, so the cards stretch with the panel
    // instead of staying at their preferred width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);
    // Only this inner widget is emptied and refilled on a state change. The add button below it
    // and the save bar stay the same objects throughout.
    body_ = new QWidget(content);
    bodyColumn_ = new QVBoxLayout(body_);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    bodyColumn_->setSpacing(12);
    column->addWidget(body_);

    // The outline is the button's frame, painted behind it.
    auto* addBox = new DashedOutline(content);
    addBox->setObjectName(QStringLiteral("addDeliveryOutline"));
    auto* addLayout = new QHBoxLayout(addBox);
    addLayout->setContentsMargins(2, 2, 2, 2);
    auto* add = planButton(QStringLiteral("+  ") + t->add_delivery(), QStringLiteral("addDeliveryButton"),
                       QStringLiteral("QPushButton { color: #1E88E5; font-weight: 600; border: none; background: transparent; }"
                                      " QPushButton:focus { border: 2px solid #2A6AB4; border-radius: 8px; }"),
                       addBox);
    add->setMinimumHeight(44);
    connect(add, &QPushButton::clicked, this, [this] { cubit_->addDelivery(); });
    addLayout->addWidget(add);
    column->addWidget(addBox);
    // Takes up the spare height, so a short plan stays at the top instead of being spread over the
    // page.
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("deliveryPlanSaveBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#deliveryPlanSaveBar { background: white; border-top: 1px solid #E5E7EB; }"));
    auto* barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(16, 8, 16, 12);
    hint_ = planLabel(t->delivery_plan_incomplete_hint(),
                  QStringLiteral("color: %1; font-size: 12px;").arg(QLatin1String(kPlanAmber)), bar,
                  QStringLiteral("deliveryPlanHint"));
    hint_->setWordWrap(true);
    barColumn->addWidget(hint_);
    save_ = planButton(QStringLiteral("Save"), QStringLiteral("deliveryPlanSave"),
                   QStringLiteral("QPushButton { background: #161747; color: white; border-radius: 8px; font-weight: 600;"
                                  " min-height: 44px; font-size: 14px; }"
                                  " QPushButton:disabled { background: #C7C9D9; color: #F3F4F6; }"
                                  " QPushButton:focus { border: 2px solid #2A6AB4; }"),
                   bar);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    barColumn->addWidget(save_);
    outer->addWidget(bar);

    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { rebuild(); });
    // The connection reports later changes only, so the first drawing is started by hand. It has
    // to come last, because rebuild() writes to the hint and the save button, and it also replaces
    // the button's first text.
    rebuild();
}

// Draws everything anew from the state instead of updating single labels, so object names and
// indexes always match the current list of deliveries.
void DeliveryPlanPage::rebuild() {
    QWidget* focused = QApplication::focusWidget();
    // Read before the old cards are hidden, because hiding a focused widget takes the focus away
    // from it. Focus outside this page gives an empty name and is left alone.
    const QString focusName = focused && isAncestorOf(focused) ? focused->objectName() : QString();
    // The old cards go once this turn of the event loop is over: the tap
    // that changed the state may still be running in one of them.
    while (QLayoutItem* item = bodyColumn_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // The old card remains a child of the body until it is deleted, so the search by name
            // further down could still find it. Controls inside it keep their names, but they fail
            // the visibility test there because the card around them is hidden.
            w->setObjectName(QString());
            w->deleteLater();
        }
        // takeAt() hands the layout item to the caller. The widget is not owned by the item and is
        // deleted separately.
        delete item;
    }
    const DeliveryPlanState& state = cubit_->state();
    bodyColumn_->addWidget(new DeliveryAllocationSummary(state, body_));
    for (int i = 0; i < static_cast<int>(state.deliveries.size()); ++i) bodyColumn_->addWidget(new DeliveryPlanCard(cubit_, i, body_));
    const double left = state.totalRemaining();
    const auto t = zt_widgets::textsOf(this);
    // With 2 left the button says so. The quantity left decides only the wording; whether the
    // button can be pressed is up to canSave() alone.
    save_->setText(left > 0 ? t->save_n_left(deliveryQtyText(left)) : t->save());
    save_->setEnabled(state.canSave());
    // While something is left to plan, the button's text already tells it, so the hint appears
    // only when nothing is left and the plan still cannot be saved.
    hint_->setVisible(!state.canSave() && left <= 0);
    if (!focusName.isEmpty()) {
        const auto named = findChildren<QWidget*>(focusName);
        for (QWidget* w : named) {
            if (w->isEnabled() && w->isVisibleTo(this)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

void DeliveryPlanPage::save() {
    // Repeats the condition behind the disabled button, so a plan that cannot be saved is not
    // built however this method is reached.
    if (!cubit_->state().canSave()) return;
    // navigate() compares the exact type held by this variant. If the type put in here changed
    // alone, a saved plan would come back as no answer.
    zt_core::AppNavigator::pop(this, QVariant::fromValue(cubit_->buildPlan()));
}

}  // namespace rodi

#include "moc_delivery_plan_page.cpp"
