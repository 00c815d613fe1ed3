/*
 * Shows one fulfilment of a sales order as a column of cards, one per loose line or bundle, and
 * turns taps on them into calls on a FulfillSalesOrderCubit. Control runs in a circle: a card's
 * button or quantity prompt calls the cubit, its stateChanged signal runs onState(), and that
 * repaints the cards, the total and the submit button. Cards address the cubit's state by index,
 * so showGroups() replaces them when the grouping of indexes changes and repaints them in place
 * otherwise. The prompts are coroutines that can outlast their card, so they check that it still
 * exists before going on.
 */
#include "rodi/app/ui/sales_documents/sales_order/fulfill_sales_order_sheet.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "rodi/app/ui/sales_documents/sales_order/sheet_post_feedback_p.h"
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

using sales_elements::plainTextLabel;

const QString kFulfilTag = QStringLiteral("FulfillSalesOrderSheet");
// Written as alpha, red, green, blue. This QColor constructor ignores the alpha byte, so the
// colours are opaque whatever it holds.
const QColor kGreen{0xFF16A34Au};
const QColor kGrey{0xFF9CA3AFu};
const QColor kCardBorder{0xFFBFDBFEu};
constexpr double kDimmed = 0.55;
constexpr int kFadeMs = 150;

QString unitOf(const zt_core::SalesOrderItem& item) { return sales_elements::shownUnitOf(item.displayUnitName, item.soldIn); }


}  // namespace

// ---- stepper ----

FulfilStepButton::FulfilStepButton(bool plus, std::function<void()> onTap, QWidget* parent) : QPushButton(parent) {
    // U+2212 is the true minus sign, drawn to match the plus, where a hyphen would look short
    // beside it.
    setText(plus ? QStringLiteral("+") : QString(QChar(0x2212)));
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
    setToolTip(plus ? QStringLiteral("Add") : QStringLiteral("Take off"));
    // `onTap` is called without a test, so it must hold a function: calling an empty std::function
    // throws.
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    // Also gives the button its first style sheet; without this call it would keep the platform
    // look until the first figures arrive.
    setPressable(true);
}

// Disabling is what makes the button deaf; the colour only shows it. The focus ring keeps the
// primary colour in both states. When a button that holds the focus is disabled, Qt moves the
// focus on, so stepping down to 0 with the keyboard does not leave it on a dead minus.
void FulfilStepButton::setPressable(bool pressable) {
    setEnabled(pressable);
    const QColor colour = pressable ? zt_widgets::themePrimary() : kGrey;
    setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1; border-radius: 8px;"
                                 " font-size: 18px; font-weight: 700; min-height: 32px; max-height: 32px; padding: 0; }"
                                 " QPushButton:focus { border: 2px solid %2; }")
                      .arg(zt_widgets::cssColor(colour), zt_widgets::cssColor(zt_widgets::themePrimary())));
}

// The parts take their object names from `name`: the stepper "fulfilLine0Stepper" holds
// "fulfilLine0StepperMinus", "fulfilLine0StepperValue" and "fulfilLine0StepperPlus". The value
// stays blank until the first showValue().
FulfilQtyStepper::FulfilQtyStepper(const QString& name, std::function<void()> onDecrement,
                                   std::function<void()> onIncrement, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    minus_ = new FulfilStepButton(false, std::move(onDecrement), this);
    minus_->setObjectName(name + QStringLiteral("Minus"));
    value_ = plainTextLabel(QString(), sales_elements::kInk, 600, 14, this);
    value_->setObjectName(name + QStringLiteral("Value"));
    value_->setMinimumWidth(40);
    value_->setAlignment(Qt::AlignCenter);
    plus_ = new FulfilStepButton(true, std::move(onIncrement), this);
    plus_->setObjectName(name + QStringLiteral("Plus"));
    row->addWidget(minus_);
    row->addWidget(value_);
    row->addWidget(plus_);
}

// Shows the value as given, without clamping it. With an upper bound of 5, a value of 0 leaves
// just plus pressable, 3 leaves both, and 5 just minus; a bound of 0 with a value of 0 turns both
// off. The buttons do not change the number here: they call the cubit, and the new value comes
// back through this method.
void FulfilQtyStepper::showValue(double value, double upperBound) {
    value_->setText(qtyText(value));
    minus_->setPressable(value > 0);
    plus_->setPressable(value < upperBound);
}

// ---- the card of a line or a bundle ----

FulfilTileCard::FulfilTileCard(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_StyledBackground, true);
    // The selector names this one card. A bare QFrame rule would also reach the labels and the
    // divider inside, since QLabel is a QFrame, and draw a border round each of them.
    setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2; border-radius: 12px; }")
                      .arg(name, zt_widgets::cssColor(kCardBorder)));
    // The effect fades the card together with everything in it. The widget owns it once it is set,
    // and showFigures() animates its "opacity" property.
    effect_ = new QGraphicsOpacityEffect(this);
    effect_->setOpacity(1.0);
    setGraphicsEffect(effect_);
}

// The value at this instant, so it lies between 0.55 and 1.0 while a fade runs; targetOpacity()
// already gives the end value then.
double FulfilTileCard::opacity() const { return effect_->opacity(); }

// Kept apart from the constructor because the body is a widget the derived class makes first, as a
// child of this card. Each derived constructor calls it once, before any showFigures(), which uses
// the labels, badge slot and stepper made here without testing them.
void FulfilTileCard::build(QWidget* icon, QWidget* body, std::function<void()> onDecrement,
                           std::function<void()> onIncrement, std::function<void()> onRemove) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    // A line's card passes no icon, so its title starts at the left edge; a bundle's card passes
    // one.
    if (icon) top->addWidget(icon, 0, Qt::AlignTop);
    title_ = plainTextLabel(QString(), sales_elements::kInk, 600, 14, this);
    title_->setObjectName(objectName() + QStringLiteral("Title"));
    title_->setWordWrap(true);
    top->addWidget(title_, 1);
    // An empty layout that keeps the place to the right of the title, so a badge can come and go
    // later without touching the rest of the row.
    badgeSlot_ = new QHBoxLayout();
    top->addLayout(badgeSlot_);
    column->addLayout(top);
    if (body) column->addWidget(body);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    column->addWidget(divider);
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(8);
    bottom_ = plainTextLabel(QString(), sales_elements::kMuted, 500, 12, this);
    bottom_->setObjectName(objectName() + QStringLiteral("Figures"));
    bottom->addWidget(bottom_, 1);
    check_ = plainTextLabel(QString(QChar(0x2714)), kGreen, 700, 18, this);
    check_->setObjectName(objectName() + QStringLiteral("Check"));
    bottom->addWidget(check_);
    stepper_ = new FulfilQtyStepper(objectName() + QStringLiteral("Stepper"), std::move(onDecrement),
                                    std::move(onIncrement), this);
    bottom->addWidget(stepper_);
    zt_widgets::ZtIconButton::Look look;
    look.size = 36;
    look.radius = 8;
    look.iconName = QStringLiteral("delete");
    look.iconColor = QColor(0xFFEF4444u);
    look.iconInset = QMargins(8, 8, 8, 8);
    remove_ = new zt_widgets::ZtIconButton(look, std::move(onRemove), this);
    remove_->setObjectName(objectName() + QStringLiteral("Remove"));
    remove_->setToolTip(zt_widgets::textsOf(this)->remove());
    // Lets the button take the focus by Tab as well as by click. showGroups() puts it in the tab
    // chain and moves the focus to it after a removal.
    remove_->setFocusPolicy(Qt::StrongFocus);
    bottom->addWidget(remove_);
    column->addLayout(bottom);
}

// Repaints the card from figures its caller worked out. It may run on each state change, so the
// costly parts, the badge and the fade, are touched just when their input differs from last time.
void FulfilTileCard::showFigures(double ordered, double fulfilled, const QString& bottom, bool fullyFulfilled,
                                 double value, double upper, bool dimmed) {
    // Nothing fulfilled means no badge. The remembered figures go back to -1, which no positive
    // amount equals, so the next positive one builds a badge again.
    if (fulfilled <= 0) {
        delete badge_;
        badge_ = nullptr;
        badgeOrdered_ = badgeFulfilled_ = -1;
    } else if (ordered != badgeOrdered_ || fulfilled != badgeFulfilled_) {
        // The badge takes its figures in its constructor here, so new figures mean a new badge;
        // deleting the old one also takes it out of the slot. Stepping the quantity leaves ordered
        // and fulfilled alone, for instance 10 and 4, and so keeps the badge.
        delete badge_;
        badge_ = new FulfillmentBadge(ordered, fulfilled, kSalesChipFontSize, this);
        badge_->setObjectName(objectName() + QStringLiteral("Badge"));
        badgeSlot_->addWidget(badge_, 0, Qt::AlignTop);
        badgeOrdered_ = ordered;
        badgeFulfilled_ = fulfilled;
    }
    bottom_->setText(bottom);
    fullyFulfilled_ = fullyFulfilled;
    // The check mark and the stepper share one place: a fully fulfilled card shows the mark and
    // offers no way to change its quantity, while the remove button stays.
    check_->setVisible(fullyFulfilled);
    stepper_->setVisible(!fullyFulfilled);
    stepper_->showValue(value, upper);
    const double target = dimmed ? kDimmed : 1.0;
    // Comparing doubles exactly is sound here, as both sides come from the same two constants.
    // Without the early return, each tap on plus would start another fade towards the opacity the
    // card already has.
    if (target == targetOpacity_) return;
    targetOpacity_ = target;
    auto* fade = new QPropertyAnimation(effect_, "opacity", this);
    fade->setDuration(kFadeMs);
    // Starting from the opacity on screen rather than from 0.55 or 1.0 avoids a jump when the card
    // turns back halfway through a fade.
    fade->setStartValue(effect_->opacity());
    fade->setEndValue(target);
    // Each fade frees itself at its end, so the pointer must not be kept.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// A press held for half a second is a long press; a fully fulfilled card has none.
void FulfilTileCard::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || fullyFulfilled_) return;
    // Each press and each release takes a new number, and the timer acts if its own is still the
    // current one. A press takes 1; a release after 200 ms takes 2; at 500 ms the timer still
    // holds 1 and does nothing. A second quick press likewise voids the first one's timer.
    const int generation = ++pressGeneration_;
    QPointer<FulfilTileCard> self(this);
    zt_widgets::uiTimers().singleShot(this, kLongPressMs, [self, generation] {
        // fullyFulfilled_ is tested again because a state change may have set it during the half
        // second.
        if (self && self->pressGeneration_ == generation && !self->fullyFulfilled_) self->longPressed();
    });
}

void FulfilTileCard::mouseReleaseEvent(QMouseEvent* event) {
    // Ends the pending long press, whichever mouse button was let go.
    ++pressGeneration_;
    QFrame::mouseReleaseEvent(event);
}

// ---- a single line ----

FulfillLineTile::FulfillLineTile(FulfillSalesOrderCubit& holder, int index, QWidget* parent)
    : FulfilTileCard(QStringLiteral("fulfilLine%1").arg(index), parent), holder_(&holder), index_(index) {
    // Made before build(), which places it between the title row and the divider.
    detail_ = plainTextLabel(QString(), sales_elements::kMuted, 500, 12, this);
    detail_->setObjectName(objectName() + QStringLiteral("Detail"));
    // The callbacks need just the cubit and the index, so they hold no pointer to the tile. The
    // index stays right because the sheet makes new tiles once lines move to other positions.
    QPointer<FulfillSalesOrderCubit> cubit(&holder);
    build(
        nullptr, detail_, [cubit, index] { if (cubit) cubit->decrement(index); },
        [cubit, index] { if (cubit) cubit->increment(index); }, [cubit, index] { if (cubit) cubit->removeLine(index); });
}

// Writes the whole card from one line of the state. The card dims at a quantity of 0 or less, but
// not when the line is fully fulfilled: then there is nothing left to hand over and the check mark
// says so.
void FulfillLineTile::showLine(const FulfillLineUi& line) {
    title()->setText(line.item.productName);
    detail_->setText(quantityTimesPrice(line.orderedQuantity(), unitOf(line.item), line.item.productActualPrice));
    const QString figures = zt_widgets::textsOf(this)->fulfilled() + QLatin1Char(' ') + qtyText(line.fulfilledQuantity()) +
                            QStringLiteral("  •  Remaining ") + qtyText(line.remainingQuantity());
    const bool fully = line.isFullyFulfilled();
    showFigures(line.orderedQuantity(), line.fulfilledQuantity(), figures, fully, line.quantity, line.maxQuantity(),
                !fully && line.quantity <= 0);
}

// Starts the prompt as a guarded task under this sheet's tag; the mouse timer that leads here does
// not wait for the answer.
void FulfillLineTile::longPressed() { zt_logging::runGuarded(askQuantity(), kFulfilTag); }

// Asks for an exact quantity, starting from the current one. A dismissed prompt gives no value and
// changes nothing.
QCoro::Task<void> FulfillLineTile::askQuantity() {
    QPointer<FulfillLineTile> self(this);
    // Looked up anew, since the line list may have become shorter than when this tile was made.
    if (!holder_ || index_ >= static_cast<int>(holder_->state().lines.size())) co_return;
    auto asking = zt_widgets::showQtyDialog(this, holder_->state().lines[static_cast<std::size_t>(index_)].quantity, true);
    const std::optional<double> typed = co_await std::move(asking);
    // The tile may be deleted while the prompt is open, so `self` is tested first: holder_ is a
    // member and must not be read once the tile is gone.
    if (!self || !holder_ || !typed) co_return;
    holder_->setQuantity(index_, *typed);
}

// ---- a bundle ----

FulfilBundleChildLine::FulfilBundleChildLine(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* name = new sales_elements::ElidedLine(this);
    zt_widgets::applyTextStyle(name, zt_core::TextStyle{sales_elements::kInk, 500, 13, false});
    // Kept as a plain QLabel pointer, though showLine() casts it back to ElidedLine to set the
    // text. It must not be given any other kind of label.
    name_ = name;
    name_->setObjectName(QStringLiteral("fulfilBundleChildName"));
    quantity_ = plainTextLabel(QString(), sales_elements::kMuted, 600, 13, this);
    quantity_->setObjectName(QStringLiteral("fulfilBundleChildQty"));
    row->addWidget(name_, 1);
    row->addWidget(quantity_);
}

// The units the bundle count gives the product are what the line holds: its
// units per bundle times the count, or what it has left when that is less
// (half a bundle left counts as a whole one), so it shows what is sent.
void FulfilBundleChildLine::showLine(const FulfillLineUi& line) {
    static_cast<sales_elements::ElidedLine*>(name_)->setFullText(line.item.productName);
    // A unit made of spaces counts as none, so the number then stands alone with no trailing
    // blank.
    const QString unit = unitOf(line.item).trimmed();
    const QString units = qtyText(line.quantity);
    quantity_->setText(unit.isEmpty() ? units : units + QLatin1Char(' ') + unit);
}

FulfillBundleTile::FulfillBundleTile(FulfillSalesOrderCubit& holder, int groupIndex, QWidget* parent)
    : FulfilTileCard(QStringLiteral("fulfilBundle%1").arg(groupIndex), parent), holder_(&holder), groupIndex_(groupIndex) {
    auto* icon = zt_widgets::widgetIcon(QStringLiteral("layers"), 20, 20, sales_elements::kInk, this);
    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("fulfilBundleChildren"));
    // Limited to this frame by name, so that the rule on the left is not repeated on the labels of
    // the child lines, which are QFrames too.
    rule->setStyleSheet(QStringLiteral("QFrame#fulfilBundleChildren { border: none; border-left: 2px solid %1; }")
                            .arg(zt_widgets::cssColor(kCardBorder)));
    childColumn_ = new QVBoxLayout(rule);
    childColumn_->setContentsMargins(10, 2, 0, 2);
    childColumn_->setSpacing(4);
    QPointer<FulfillBundleTile> tile(this);
    // Unlike a line's callbacks, these go through the tile, because the cubit's bundle calls take
    // a whole group. The group is fetched at the moment of the tap, so they act on the present
    // state and not on the one last painted.
    build(
        icon, rule,
        [tile] {
            if (!tile || !tile->holder_) return;
            if (auto group = tile->current()) tile->holder_->decrementBundle(*group);
        },
        [tile] {
            if (!tile || !tile->holder_) return;
            if (auto group = tile->current()) tile->holder_->incrementBundle(*group);
        },
        [tile] {
            if (!tile || !tile->holder_) return;
            if (auto group = tile->current()) tile->holder_->removeBundleGroup(*group);
        });
}

// Finds this tile's group in the cubit's present state. The result is empty when the cubit is gone
// or the index is out of range, so a result that holds a value also proves that holder_ may be
// used.
std::optional<FulfillGroupUi> FulfillBundleTile::current() const {
    if (!holder_) return std::nullopt;
    std::vector<FulfillGroupUi> groups = holder_->state().groups();
    if (groupIndex_ < 0 || groupIndex_ >= static_cast<int>(groups.size())) return std::nullopt;
    // Moves the group out of the local vector, which is about to be destroyed, instead of copying
    // its lines.
    return std::move(groups[static_cast<std::size_t>(groupIndex_)]);
}

void FulfillBundleTile::showGroup(const FulfillGroupUi& group) {
    const QString name = group.bundleName.value_or(QString());
    // A missing name and an empty one look the same here and both fall back to "Bundle".
    title()->setText(name.isEmpty() ? QStringLiteral("Bundle") : name);
    // Child rows are reused and just their number is adjusted: 2 rows for 3 lines add one, 3 rows
    // for 1 line drop the last two. Adding a row to childColumn_ also makes the frame with the
    // rule its parent.
    while (children_.size() < group.lines.size()) {
        auto* child = new FulfilBundleChildLine(this);
        childColumn_->addWidget(child);
        children_.push_back(child);
    }
    while (children_.size() > group.lines.size()) {
        // Deleting at once is fine here, unlike for the tiles in showGroups(): a child row holds
        // two labels and no button whose click could still be running.
        delete children_.back();
        children_.pop_back();
    }
    const double bundles = group.bundleQuantity();
    // Both loops above have run, so children_ and group.lines have the same length.
    for (std::size_t i = 0; i < group.lines.size(); ++i) children_[i]->showLine(group.lines[i]);
    const QString figures = zt_widgets::textsOf(this)->fulfilled() + QLatin1Char(' ') + qtyText(group.fulfilledBundles()) +
                            QStringLiteral("  •  Remaining ") + qtyText(group.remainingBundles());
    const bool fully = group.isFullyFulfilled();
    // Counted in bundles, not units. The card dims below one whole bundle, where a line's card
    // dims at 0.
    showFigures(group.orderedBundles(), group.fulfilledBundles(), figures, fully, bundles, group.maxBundles(),
                !fully && bundles < 1);
}

void FulfillBundleTile::longPressed() { zt_logging::runGuarded(askBundles(), kFulfilTag); }

// Asks for the number of bundles. The group is read twice: once to fill the prompt, and again
// after the answer, since the state can change while the prompt is open.
QCoro::Task<void> FulfillBundleTile::askBundles() {
    QPointer<FulfillBundleTile> self(this);
    const std::optional<FulfillGroupUi> group = current();
    if (!group) co_return;
    auto asking = zt_widgets::showQtyDialog(this, group->bundleQuantity(), false);
    const std::optional<double> typed = co_await std::move(asking);
    if (!self || !typed) co_return;
    // `self` has been tested by now, as current() reads members. holder_ needs no test of its own,
    // because current() gives nothing without it.
    if (const std::optional<FulfillGroupUi> now = current()) holder_->setBundleQuantity(*now, *typed);
}

// ---- the sheet ----

FulfillSalesOrderSheet* FulfillSalesOrderSheet::openSheet(QWidget* context, Args args,
                                                          FulfillSalesOrderCubit::Services services) {
    // The sheet is made without a parent and handed to the navigator. The pointer comes back while
    // the sheet is still open.
    auto* sheet = new FulfillSalesOrderSheet(std::move(args), std::move(services));
    zt_core::AppNavigator::openAdaptivePush(context, sheet);
    return sheet;
}

QCoro::Task<QVariant> FulfillSalesOrderSheet::open(QWidget* context, Args args, FulfillSalesOrderCubit::Services services) {
    auto* sheet = new FulfillSalesOrderSheet(std::move(args), std::move(services));
    // The task finishes with the value the navigator gives when the sheet is left, and that value
    // is passed on unchanged.
    auto showing = zt_core::AppNavigator::adaptivePush(context, sheet);
    co_return co_await std::move(showing);
}

FulfillSalesOrderSheet::FulfillSalesOrderSheet(Args args, FulfillSalesOrderCubit::Services services, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("fulfillSalesOrderSheet"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#fulfillSalesOrderSheet { background: #F8FAFC; }"));
    // The sheet is the cubit's parent, so the cubit lives as long as the sheet and the tiles may
    // refer to it.
    holder_ = new FulfillSalesOrderCubit(std::move(services), std::move(args.summary), args.items,
                                         std::move(args.deliveryPlanId), args.planContexts, this);
    // Must exist before the onState() call at the end of this constructor, which uses it untested.
    // `args` is emptied member by member, so onFulfilled is still whole at this point.
    feedback_ = std::make_unique<SheetPostFeedback>(
        this,
        SheetPostFeedback::Texts{QStringLiteral("Fulfilling order..."), QStringLiteral("Sales Order fulfilled successfully"),
                                 QStringLiteral("Failed to fulfil Sales Order")},
        std::move(args.onFulfilled));
    const auto texts = zt_widgets::textsOf(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    title_ = plainTextLabel(QStringLiteral("Fulfil Order"), sales_elements::kInk, 700, 18, this);
    title_->setObjectName(QStringLiteral("fulfilTitle"));
    header->addWidget(title_, 1);
    zt_widgets::ZtIconButton::Look closeLook;
    closeLook.size = 36;
    closeLook.iconName = QStringLiteral("close_small");
    closeLook.iconColor = sales_elements::kInk;
    closeLook.iconInset = QMargins(8, 8, 8, 8);
    QPointer<FulfillSalesOrderSheet> self(this);
    // Also kept in close_, as the tab chain in showGroups() starts there. While the post runs, a
    // press is dropped and the sheet stays.
    auto* close = close_ = new zt_widgets::ZtIconButton(closeLook, [self] {
        if (self && self->holder_->state().status != FulfillSubmitStatus::submitting) zt_core::AppNavigator::pop(self);
    }, this);
    close->setObjectName(QStringLiteral("fulfilClose"));
    close->setFocusPolicy(Qt::StrongFocus);
    close->setToolTip(texts->close());
    header->addWidget(close);
    column->addLayout(header);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("fulfilList"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area would otherwise be a Tab stop of its own between the close button and the
    // tiles.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The sheet's own background behind the cards, not the viewport's grey.
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(scroll_);
    content->setObjectName(QStringLiteral("fulfilListContent"));
    // QScrollArea::setWidget() turns on background filling for its content, so the content needs
    // to be transparent as well as the viewport.
    content->setStyleSheet(QStringLiteral("QWidget#fulfilListContent { background: transparent; }"));
    auto* listColumn = new QVBoxLayout(content);
    listColumn->setContentsMargins(0, 4, 4, 4);
    listColumn->setSpacing(0);
    // The tiles get a nested column. New ones are appended to it and so stay above the empty-list
    // notice and the stretch, which follow in listColumn.
    column_ = new QVBoxLayout();
    column_->setSpacing(10);
    listColumn->addLayout(column_);
    empty_ = new QWidget(content);
    empty_->setObjectName(QStringLiteral("fulfilEmptyList"));
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(0, 48, 0, 48);
    auto* inbox = zt_widgets::widgetIcon(QStringLiteral("empty_cart"), 56, 56, sales_elements::kMuted, empty_);
    emptyColumn->addWidget(inbox, 0, Qt::AlignHCenter);
    auto* emptyText = plainTextLabel(texts->no_items(), sales_elements::kMuted, 600, 15, empty_);
    emptyText->setObjectName(QStringLiteral("fulfilEmptyText"));
    emptyColumn->addWidget(emptyText, 0, Qt::AlignHCenter);
    listColumn->addWidget(empty_);
    // Takes up the spare height, so that a few cards sit at the top instead of spreading out.
    listColumn->addStretch(1);
    scroll_->setWidget(content);
    column->addWidget(scroll_, 1);

    auto* remarksLabel = plainTextLabel(texts->remarks(), sales_elements::kMuted, 600, 12, this);
    column->addWidget(remarksLabel);
    remarks_ = new QPlainTextEdit(this);
    remarks_->setObjectName(QStringLiteral("fulfilRemarks"));
    remarks_->setPlaceholderText(texts->remarks());
    // Tab leaves the field instead of typing a tab character; without it the keyboard could not
    // move on to the submit button.
    remarks_->setTabChangesFocus(true);
    // Room for two lines of text plus 18 for frame and padding: a line spacing of 17 gives 52.
    remarks_->setFixedHeight(remarks_->fontMetrics().lineSpacing() * 2 + 18);
    remarks_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid #D0D5DD;"
                                           " border-radius: 8px; padding: 2px 6px; }"
                                           " QPlainTextEdit:focus { border: 1px solid %1; }")
                                .arg(zt_widgets::cssColor(zt_widgets::themePrimary())));
    // Each edit goes straight to the cubit, so submit() has no text to collect. onState() does not
    // write back into the field, so there is no loop and the cursor stays put.
    connect(remarks_, &QPlainTextEdit::textChanged, this, [this] { holder_->setRemarks(remarks_->toPlainText()); });
    column->addWidget(remarks_);

    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("fulfilFooter"));
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(0, 4, 0, 0);
    footerColumn->setSpacing(8);
    auto* totals = new QHBoxLayout();
    auto* totalLabel = plainTextLabel(texts->total(), sales_elements::kInk, 600, 14, footer);
    totalLabel->setObjectName(QStringLiteral("fulfilTotalLabel"));
    totals->addWidget(totalLabel, 1);
    total_ = plainTextLabel(QString(), sales_elements::kInk, 700, 14, footer);
    total_->setObjectName(QStringLiteral("fulfilTotal"));
    totals->addWidget(total_);
    footerColumn->addLayout(totals);
    fulfil_ = new QPushButton(QStringLiteral("Fulfil"), footer);
    fulfil_->setObjectName(QStringLiteral("fulfilSubmit"));
    fulfil_->setMinimumHeight(44);
    fulfil_->setCursor(Qt::PointingHandCursor);
    fulfil_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                                          " font-size: 15px; font-weight: 700; min-height: 44px; }"
                                          " QPushButton:focus { border: 2px solid #161747; }"
                                          " QPushButton:disabled { background: #98A2B3; }")
                               .arg(zt_widgets::cssColor(zt_widgets::themePrimary())));
    connect(fulfil_, &QPushButton::clicked, this, [this] { submit(); });
    footerColumn->addWidget(fulfil_);
    column->addWidget(footer);

    connect(holder_, &zt_core::StateNotifier::stateChanged, this, [this] { onState(); });
    // The signal reports later changes, so the first state is painted by hand. This comes last
    // because it uses the total, the button, the empty notice and the feedback made above.
    onState();
}

// Defined here, where SheetPostFeedback is a complete type; the header just declares it, and a
// unique_ptr cannot delete an incomplete type.
FulfillSalesOrderSheet::~FulfillSalesOrderSheet() = default;

void FulfillSalesOrderSheet::submit() {
    // A second press while the post runs, or Enter held down, sends nothing.
    if (!holder_->state().canSubmit()) return;
    zt_logging::runGuarded(holder_->fulfill(), kFulfilTag);
}

void FulfillSalesOrderSheet::showGroups() {
    const std::vector<FulfillGroupUi> groups = holder_->state().groups();
    std::vector<std::vector<int>> shape;
    for (const auto& group : groups) shape.push_back(group.indexes);
    if (shape != shape_ || tiles_.size() != groups.size()) {
        // Where the keys were, so that a removal leaves them on the next tile.
        QWidget* focused = QApplication::focusWidget();
        int focusedTile = -1;
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            // Stays -1 when the focus is outside the tiles. It is read before the tiles are
            // hidden, since hiding a focused widget makes Qt move the focus elsewhere.
            if (focused && tiles_[i]->isAncestorOf(focused)) focusedTile = static_cast<int>(i);
        }
        // Later: a tile's own remove button may be what asked for this.
        for (FulfilTileCard* tile : tiles_) {
            // Deletion waits for the event loop, so the old tile is hidden at once; otherwise it
            // would stand beside its replacement until then.
            tile->hide();
            tile->deleteLater();
        }
        tiles_.clear();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            FulfilTileCard* tile = nullptr;
            if (groups[g].isBundle) {
                tile = new FulfillBundleTile(*holder_, static_cast<int>(g), column_->parentWidget());
            } else {
                // The two kinds of tile count differently: a bundle takes its place among the
                // groups, a line its place among the lines. With {{0, 1}, {2}} the second tile is
                // made with index 2, not 1.
                tile = new FulfillLineTile(*holder_, groups[g].indexes.front(), column_->parentWidget());
            }
            column_->addWidget(tile);
            tiles_.push_back(tile);
        }
        shape_ = std::move(shape);
        // Tab follows the screen: the close control, each tile's controls
        // top to bottom, the remarks, "Fulfil".
        QWidget* previous = close_;
        for (FulfilTileCard* tile : tiles_) {
            for (QWidget* control : {static_cast<QWidget*>(tile->stepper()->minus()),
                                     static_cast<QWidget*>(tile->stepper()->plus()), static_cast<QWidget*>(tile->removeButton())}) {
                // Each call links one pair, so the chain holds just because the controls are
                // visited in screen order and `previous` moves along.
                QWidget::setTabOrder(previous, control);
                previous = control;
            }
        }
        QWidget::setTabOrder(previous, remarks_);
        QWidget::setTabOrder(remarks_, fulfil_);
        // The focus is moved just when it was in a tile, so a rebuild does not pull the user out
        // of the remarks.
        if (focusedTile >= 0) {
            if (!tiles_.empty()) {
                // The same position now holds the tile that followed the removed one. If the last
                // of 3 went, position 2 is cut to 1, the new last tile. The remove button takes
                // the focus because it is there on fully fulfilled cards too, where the stepper is
                // hidden.
                tiles_[std::min<std::size_t>(static_cast<std::size_t>(focusedTile), tiles_.size() - 1)]->removeButton()->setFocus(
                    Qt::TabFocusReason);
            } else {
                remarks_->setFocus(Qt::TabFocusReason);
            }
        }
    }
    // Runs after a rebuild and without one. By now there is one tile per group in the same order,
    // so `g` fits both lists.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (auto* bundle = qobject_cast<FulfillBundleTile*>(tiles_[g])) {
            bundle->showGroup(groups[g]);
        } else if (auto* line = qobject_cast<FulfillLineTile*>(tiles_[g])) {
            line->showLine(groups[g].single());
        }
    }
    empty_->setVisible(groups.empty());
}

// Brings the sheet in line with the cubit's state, on the first paint and after each change. The
// feedback comes last, when the cards, total and button already show the state it reports on.
void FulfillSalesOrderSheet::onState() {
    const FulfillSalesOrderState& state = holder_->state();
    showGroups();
    // This total is a quantity, not a sum of money.
    total_->setText(zt_widgets::textsOf(this)->splitBillQty(qtyText(state.totalQuantity())));
    // The same test that submit() makes, so the button's look and what a press does agree.
    fulfil_->setEnabled(state.canSubmit());

    feedback_->follow(postPhaseOf(state.status), state.message);
}

}  // namespace rodi

#include "moc_fulfill_sales_order_sheet.cpp"
