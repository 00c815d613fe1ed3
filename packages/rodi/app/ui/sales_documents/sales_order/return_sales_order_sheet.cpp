/*
 * Shows what can be sent back of a sales order as one card per line or bundle, with a reason,
 * remarks, a list of open issues and the "Return" button. Controls call the holder, the holder
 * emits a new state, and onState() redraws cards, reason, issues and button from it; the remarks
 * text flows just one way, from the field to the holder. ReturnCard supplies the labels, the fade
 * and the stepper row that the line and bundle cards share. Cards are created once in the
 * constructor, and onState() finds them again by position, so both must walk the groups and skip
 * empty ones in the same way. Progress and outcome of the post are left to feedback_, which is
 * given the status on each redraw.
 */
#include "rodi/app/ui/sales_documents/sales_order/return_sales_order_sheet.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/fulfill_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/app/ui/sales_documents/sales_order/sheet_post_feedback_p.h"
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

using sales_elements::plainTextLabel;

const QString kReturnTag = QStringLiteral("ReturnSalesOrderSheet");
// The digits after 0x are alpha, red, green and blue, two each: FF, F6, 8E, 1E. QColor ignores the
// alpha byte of such a number, so the colour is opaque.
const QColor kReturnOrange{0xFFF68E1Eu};
const QColor kReturnGreyText{0xFF9CA3AFu};
const QColor kReturnCardBorder{0xFFBFDBFEu};
// Opacity of a card from which nothing is chosen to go back; a full card has 1.0.
constexpr double kReturnDimmed = 0.55;
constexpr int kReturnFadeMs = 150;

QString returnUnitOf(const zt_core::SalesOrderItem& item) {
    return sales_elements::shownUnitOf(item.displayUnitName, item.soldIn);
}

// Used for order lines, whose quantities may be fractions and so go through qtyText(). Bundles
// count in whole numbers and build the same wording themselves in showGroup().
QString alreadyReturnedLine(double returned, double returnable) {
    return QStringLiteral("Already returned ") + qtyText(returned) + QStringLiteral("  •  Returnable ") + qtyText(returnable);
}

// A press on the stepper's figure asks for a typed value.
class ReturnTypedValue : public QObject {
public:
    // The label is the parent of this filter, so the filter is deleted with it and whoever creates
    // one need not keep the pointer.
    ReturnTypedValue(QLabel* figure, std::function<void(double)> onTyped, bool allowDecimal)
        : QObject(figure), figure_(figure), onTyped_(std::move(onTyped)), allowDecimal_(allowDecimal) {
        figure->installEventFilter(this);
        figure->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == figure_ && event->type() == QEvent::MouseButtonRelease) {
            zt_logging::runGuarded(ask(figure_, figure_->text().toDouble(), allowDecimal_, onTyped_), kReturnTag);
        }
        // Returning false lets the label handle the event as well; the filter merely listens.
        return false;
    }

private:
    // Static, with its parameters taken by value, so that they live in the coroutine's frame. The
    // filter and its label can be deleted while the dialog is open, and nothing here reaches back
    // into the filter.
    static QCoro::Task<void> ask(QPointer<QLabel> figure, double now, bool allowDecimal, std::function<void(double)> onTyped) {
        auto asking = zt_widgets::showQtyDialog(figure, now, allowDecimal);
        const std::optional<double> typed = co_await std::move(asking);
        // Without a value, or with the card gone by the time the dialog ends, the quantity stays
        // as it was.
        if (figure && typed) onTyped(*typed);
    }
    QLabel* figure_;
    std::function<void(double)> onTyped_;
    bool allowDecimal_;
};

}  // namespace

// ---- cards ----

ReturnCard::ReturnCard(const QString& name, QWidget* parent) : QFrame(parent) {
    // The name does double duty: it limits the style rule to this frame, so that inner frames get
    // no border, and it prefixes the names of the parts, "returnLine3" giving "returnLine3Title".
    setObjectName(name);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2; border-radius: 12px; }")
                      .arg(name, zt_widgets::cssColor(kReturnCardBorder)));
    effect_ = new QGraphicsOpacityEffect(this);
    // A new QGraphicsOpacityEffect starts at 0.7, so full opacity has to be set explicitly.
    effect_->setOpacity(1.0);
    setGraphicsEffect(effect_);
    // The three labels are created empty and outside any layout. The derived card must add them to
    // its own layout and then fill them, through showLine() or showGroup().
    title_ = plainTextLabel(QString(), sales_elements::kInk, 700, 14, this);
    title_->setObjectName(name + QStringLiteral("Title"));
    title_->setWordWrap(true);
    returned_ = plainTextLabel(QString(), sales_elements::kMuted, 500, 12, this);
    returned_->setObjectName(name + QStringLiteral("Returned"));
    fully_ = plainTextLabel(QStringLiteral("Fully returned"), QColor(0xFF16A34Au), 600, 12, this);
    fully_->setObjectName(name + QStringLiteral("FullyReturned"));
}

// While a fade runs this is a value on the way, not yet the target.
double ReturnCard::opacity() const { return effect_->opacity(); }

void ReturnCard::fade(bool dimmed) {
    const double target = dimmed ? kReturnDimmed : 1.0;
    // Redraws come with each state change, so an unchanged target must not start a new animation.
    // Both targets are fixed constants, which makes the exact comparison of doubles reliable.
    if (target == targetOpacity_) return;
    targetOpacity_ = target;
    auto* animation = new QPropertyAnimation(effect_, "opacity", this);
    animation->setDuration(kReturnFadeMs);
    animation->setStartValue(effect_->opacity());
    animation->setEndValue(target);
    // The animation deletes itself when it has ended; a card deleted earlier takes it along as its
    // child.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Creates the stepper and the remove button in one go, so code that finds stepper_ set can use
// remove_ without asking. The caller places the returned row in its layout. allowDecimal affects
// the typed value alone, not the steps of the plus and minus buttons.
QWidget* ReturnCard::controls(const QString& label, std::function<void()> onDecrement, std::function<void()> onIncrement,
                              std::function<void()> onRemove, std::function<void(double)> onTyped, bool allowDecimal) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (!label.isEmpty()) {
        auto* text = plainTextLabel(label, sales_elements::kMuted, 600, 12, box);
        row->addWidget(text, 1);
    } else {
        // Without a label the stretch takes its place and keeps the buttons at the right edge.
        row->addStretch(1);
    }
    stepper_ = new FulfilQtyStepper(objectName() + QStringLiteral("Stepper"), std::move(onDecrement),
                                    std::move(onIncrement), box);
    // The object is not stored because it belongs to the stepper's label from here on.
    new ReturnTypedValue(stepper_->value(), std::move(onTyped), allowDecimal);
    row->addWidget(stepper_);
    zt_widgets::ZtIconButton::Look look;
    look.size = 36;
    look.radius = 8;
    look.iconName = QStringLiteral("delete");
    look.iconColor = QColor(0xFFEF4444u);
    look.iconInset = QMargins(8, 8, 8, 8);
    remove_ = new zt_widgets::ZtIconButton(look, std::move(onRemove), box);
    remove_->setObjectName(objectName() + QStringLiteral("Remove"));
    remove_->setToolTip(zt_widgets::textsOf(this)->remove());
    remove_->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(remove_);
    return box;
}

// index is the line's position in the holder, which each control passes back to say which line it
// means. It is not the card's position in the list, since a bundle takes several lines but one
// card.
ReturnLineCard::ReturnLineCard(ReturnSalesOrderCubit& holder, int index, const ReturnLineUi& line, QWidget* parent)
    : ReturnCard(QStringLiteral("returnLine%1").arg(index), parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    column->addWidget(title_);
    detail_ = plainTextLabel(QString(), sales_elements::kMuted, 500, 12, this);
    detail_->setObjectName(objectName() + QStringLiteral("Detail"));
    column->addWidget(detail_);
    column->addWidget(returned_);
    column->addWidget(fully_);
    // Decided once, when the card is built: a line with nothing left to return gets no controls,
    // and showLine() does not add them later.
    if (!line.isFullyReturned()) {
        // The handlers are kept by the buttons, so they hold a QPointer to the holder and do
        // nothing once it is gone.
        QPointer<ReturnSalesOrderCubit> cubit(&holder);
        controls_ = controls(
            QStringLiteral("Return quantity"), [cubit, index] { if (cubit) cubit->decrement(index); },
            [cubit, index] { if (cubit) cubit->increment(index); }, [cubit, index] { if (cubit) cubit->removeLine(index); },
            [cubit, index](double typed) { if (cubit) cubit->setQuantity(index, typed); }, true);
        column->addWidget(controls_);
    }
    // The labels are still empty here; the first filling takes the same path as each later redraw.
    showLine(line);
}

void ReturnLineCard::showLine(const ReturnLineUi& line) {
    title_->setText(line.item.productName);
    detail_->setText(quantityTimesPrice(line.item.quantityOrdered, returnUnitOf(line.item), line.item.productActualPrice));
    returned_->setText(alreadyReturnedLine(line.returnedQuantity(), line.returnableQuantity()));
    returned_->setVisible(line.returnedQuantity() > 0);
    fully_->setVisible(line.isFullyReturned());
    if (stepper_) {
        // The second number is the upper limit of the stepper: what is still returnable, not what
        // was ordered.
        stepper_->showValue(line.quantity, line.returnableQuantity());
        remove_->setEnabled(line.quantity > 0);
    }
    // Dimmed means that something could go back but nothing is chosen. With 3 returnable, a
    // quantity of 0 fades the card to 0.55 and 1 brings it back to 1.0. A fully returned line
    // stays at full opacity and says so in its own label.
    fade(!line.isFullyReturned() && line.quantity <= 0);
}

ReturnBundleCard::ReturnBundleCard(ReturnSalesOrderCubit& holder, int groupIndex, const ReturnGroupUi& group,
                                   QWidget* parent)
    : ReturnCard(QStringLiteral("returnBundle%1").arg(groupIndex), parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    header->addWidget(zt_widgets::widgetIcon(QStringLiteral("layers"), 20, 20, sales_elements::kInk, this));
    header->addWidget(title_, 1);
    // With no whole bundle left to return there is nothing to step, so the card gets no controls
    // and stepper_ stays unset.
    if (group.maxBundles() > 0) {
        QPointer<ReturnSalesOrderCubit> cubit(&holder);
        // The group as the state holds it now, not as it was when built.
        const auto now = [cubit, groupIndex]() -> std::optional<ReturnGroupUi> {
            if (!cubit) return std::nullopt;
            // groups() gives a list of its own here, so one entry can be moved out of it without
            // touching the holder's state.
            std::vector<ReturnGroupUi> groups = cubit->state().groups();
            if (groupIndex < 0 || groupIndex >= static_cast<int>(groups.size())) return std::nullopt;
            return std::move(groups[static_cast<std::size_t>(groupIndex)]);
        };
        // The handlers use cubit without a check of their own, because now() yields a group just
        // when the holder is alive and the index is in range. The false at the end asks for whole
        // numbers in the dialog, while line cards accept decimals.
        controls_ = controls(
            QString(), [cubit, now] { if (auto g = now()) cubit->decrementBundle(*g); },
            [cubit, now] { if (auto g = now()) cubit->incrementBundle(*g); },
            [cubit, now] { if (auto g = now()) cubit->removeBundleGroup(*g); },
            [cubit, now](double typed) { if (auto g = now()) cubit->setBundleQuantity(*g, typed); }, false);
        header->addWidget(controls_);
    }
    column->addLayout(header);
    column->addWidget(returned_);
    column->addWidget(fully_);
    auto* rule = new QFrame(this);
    rule->setObjectName(objectName() + QStringLiteral("Children"));
    // The frame shows a single line at its left edge, which sets the bundle's contents apart from
    // its header.
    rule->setStyleSheet(QStringLiteral("QFrame#%1 { border: none; border-left: 2px solid %2; }")
                            .arg(rule->objectName(), zt_widgets::cssColor(kReturnCardBorder)));
    auto* children = new QVBoxLayout(rule);
    children->setContentsMargins(10, 2, 0, 2);
    children->setSpacing(6);
    // One row per line, in the order of group.lines. The texts stay empty here, as showGroup()
    // fills them by the same position.
    for (std::size_t i = 0; i < group.lines.size(); ++i) {
        ReturnBundleChild child;
        auto* row = new QHBoxLayout();
        child.name = plainTextLabel(QString(), sales_elements::kInk, 500, 13, rule);
        child.name->setObjectName(QStringLiteral("returnBundleChildName"));
        child.name->setWordWrap(true);
        // Room for two lines of text plus 2 pixels: at a line spacing of 16 that is 34. A longer
        // name is cut off there and cannot stretch the card.
        child.name->setMaximumHeight(child.name->fontMetrics().lineSpacing() * 2 + 2);
        child.quantity = plainTextLabel(QString(), sales_elements::kMuted, 600, 13, rule);
        child.quantity->setObjectName(QStringLiteral("returnBundleChildQty"));
        row->addWidget(child.name, 1);
        row->addWidget(child.quantity, 0, Qt::AlignTop);
        children->addLayout(row);
        child.returned = plainTextLabel(QString(), sales_elements::kMuted, 500, 11, rule);
        child.returned->setObjectName(QStringLiteral("returnBundleChildReturned"));
        children->addWidget(child.returned);
        // Copies three pointers and no widgets; the labels themselves belong to the frame.
        children_.push_back(child);
    }
    column->addWidget(rule);
    showGroup(group);
}

void ReturnBundleCard::showGroup(const ReturnGroupUi& group) {
    const QString name = group.bundleName.value_or(QString());
    // A missing name and an empty one both end up as "Bundle".
    title_->setText(name.isEmpty() ? QStringLiteral("Bundle") : name);
    const int bundles = group.bundleQuantity();
    // Whole bundles, so plain integers do: 1 returned and 3 left reads "Already returned 1  •
    // Returnable 3".
    returned_->setText(QStringLiteral("Already returned %1  •  Returnable %2").arg(group.reversedBundles()).arg(group.maxBundles()));
    returned_->setVisible(group.reversedBundles() > 0);
    fully_->setVisible(group.isFullyReturned());
    if (stepper_) {
        stepper_->showValue(bundles, group.maxBundles());
        remove_->setEnabled(bundles >= 1);
    }
    // Bounded by both lists, so a group with fewer lines than the card has rows leaves the last
    // rows as they were instead of reading past the end.
    for (std::size_t i = 0; i < children_.size() && i < group.lines.size(); ++i) {
        const ReturnLineUi& line = group.lines[i];
        const QString unit = returnUnitOf(line.item).trimmed();
        // What goes back of the line: its units per bundle times the count,
        // or less where the line has less left (2.5 boxes left, 3 chosen).
        const QString units = qtyText(line.quantity);
        children_[i].name->setText(line.item.productName);
        // A quantity of 2.5 with the unit "boxes" reads "2.5 boxes". A unit of nothing but spaces
        // was trimmed away above and leaves no trailing blank.
        children_[i].quantity->setText(unit.isEmpty() ? units : units + QLatin1Char(' ') + unit);
        children_[i].returned->setText(alreadyReturnedLine(line.returnedQuantity(), line.returnableQuantity()));
        children_[i].returned->setVisible(line.returnedQuantity() > 0);
    }
    // A bundle of which none can go back is not dimmed; the fade is kept for a choice that is
    // still open.
    fade(group.maxBundles() > 0 && bundles <= 0);
}

// ---- the sheet ----

QCoro::Task<QVariant> ReturnSalesOrderSheet::open(QWidget* context, Args args, ReturnSalesOrderCubit::Services services) {
    auto* sheet = new ReturnSalesOrderSheet(std::move(args), std::move(services));
    auto showing = zt_core::AppNavigator::adaptivePush(context, sheet);
    co_return co_await std::move(showing);
}

ReturnSalesOrderSheet::ReturnSalesOrderSheet(Args args, ReturnSalesOrderCubit::Services services, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("returnSalesOrderSheet"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#returnSalesOrderSheet { background: #F8FAFC; }"));
    holder_ = new ReturnSalesOrderCubit(std::move(services), std::move(args.source), this);
    // Must exist before the first onState() at the end of the constructor, which already hands it
    // the status. It takes the three texts and the caller's callback.
    feedback_ = std::make_unique<SheetPostFeedback>(
        this,
        SheetPostFeedback::Texts{QStringLiteral("Processing return..."), QStringLiteral("Return processed successfully"),
                                 QStringLiteral("Failed to process return")},
        std::move(args.onReturned));
    const auto texts = zt_widgets::textsOf(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    title_ = plainTextLabel(QStringLiteral("Return Order"), sales_elements::kInk, 700, 18, this);
    title_->setObjectName(QStringLiteral("returnTitle"));
    header->addWidget(title_, 1);
    zt_widgets::ZtIconButton::Look closeLook;
    closeLook.size = 36;
    closeLook.iconName = QStringLiteral("close_small");
    closeLook.iconColor = sales_elements::kInk;
    closeLook.iconInset = QMargins(8, 8, 8, 8);
    QPointer<ReturnSalesOrderSheet> self(this);
    close_ = new zt_widgets::ZtIconButton(closeLook, [self] {
        // The status is read at the click, not when the button was made: the sheet can be left at
        // any time except while the post is under way.
        if (self && self->holder_->state().status != ReturnSubmitStatus::submitting) zt_core::AppNavigator::pop(self);
    }, this);
    close_->setObjectName(QStringLiteral("returnClose"));
    close_->setFocusPolicy(Qt::StrongFocus);
    close_->setToolTip(texts->close());
    header->addWidget(close_);
    column->addLayout(header);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("returnList"));
    // The content follows the width of the viewport, so long titles wrap. That matters because the
    // horizontal scroll bar is switched off.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(scroll_);
    content->setObjectName(QStringLiteral("returnListContent"));
    content->setStyleSheet(QStringLiteral("QWidget#returnListContent { background: transparent; }"));
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 4, 4, 4);
    list->setSpacing(10);
    const ReturnSalesOrderState& state = holder_->state();
    const std::vector<ReturnGroupUi> groups = state.groups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // g goes on counting over a skipped group, while cards_ does not grow. With groups A, an
        // empty one and B, the card of B sits at 1 in cards_ but is built with the group index 2,
        // the one its handlers look up in the state.
        if (groups[g].lines.empty()) continue;
        // A group that is no bundle stands for a single line, hence front(). The cast gives both
        // branches of the conditional a common type, as the two card classes are related through
        // ReturnCard alone.
        ReturnCard* card = groups[g].isBundle
                               ? static_cast<ReturnCard*>(new ReturnBundleCard(*holder_, static_cast<int>(g), groups[g], content))
                               : new ReturnLineCard(*holder_, groups[g].indexes.front(), groups[g].lines.front(), content);
        list->addWidget(card);
        cards_.push_back(card);
    }
    empty_ = plainTextLabel(QStringLiteral("Nothing on this order can be returned."), sales_elements::kMuted, 600, 15, content);
    empty_->setObjectName(QStringLiteral("returnEmptyText"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(0, 48, 0, 48);
    // Set once: onState() neither adds cards nor shows this text later.
    empty_->setVisible(state.lines.empty());
    list->addWidget(empty_);
    list->addStretch(1);
    scroll_->setWidget(content);
    column->addWidget(scroll_, 1);

    auto* reasonLabel = plainTextLabel(QStringLiteral("Return reason"), sales_elements::kMuted, 600, 12, this);
    column->addWidget(reasonLabel);
    reason_ = new QPushButton(this);
    reason_->setObjectName(QStringLiteral("returnReason"));
    reason_->setCursor(Qt::PointingHandCursor);
    reason_->setMinimumHeight(40);
    reason_->setFocusPolicy(Qt::StrongFocus);
    // The button carries its text and arrow as child widgets in a layout. Both let the mouse
    // through, so a press on them still counts as a press on the button.
    auto* reasonRow = new QHBoxLayout(reason_);
    reasonRow->setContentsMargins(10, 0, 10, 0);
    auto* reasonText = plainTextLabel(QString(), kReturnGreyText, 500, 13, reason_);
    // onState() finds the label by this name and uses it without a null check, so the two strings
    // must change together.
    reasonText->setObjectName(QStringLiteral("returnReasonText"));
    reasonText->setAttribute(Qt::WA_TransparentForMouseEvents);
    reasonRow->addWidget(reasonText, 1);
    auto* arrow = zt_widgets::widgetIcon(QStringLiteral("drop_down_arrow"), 20, 20, sales_elements::kInk, reason_);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    reasonRow->addWidget(arrow);
    reason_->setStyleSheet(QStringLiteral("QPushButton#returnReason { background: white; border: 1px solid #D0D5DD;"
                                          " border-radius: 8px; text-align: left; }"
                                          " QPushButton#returnReason:focus { border: 2px solid %1; }")
                               .arg(zt_widgets::cssColor(zt_widgets::themePrimary())));
    connect(reason_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(pickReason(), kReturnTag); });
    column->addWidget(reason_);

    auto* remarksLabel = plainTextLabel(texts->remarks(), sales_elements::kMuted, 600, 12, this);
    column->addWidget(remarksLabel);
    remarks_ = new QPlainTextEdit(this);
    remarks_->setObjectName(QStringLiteral("returnRemarks"));
    remarks_->setPlaceholderText(texts->remarks());
    // Tab moves on to the next control instead of typing a tab into the remarks.
    remarks_->setTabChangesFocus(true);
    // Two lines of text and 18 pixels around them: a line spacing of 16 gives a height of 50.
    remarks_->setFixedHeight(remarks_->fontMetrics().lineSpacing() * 2 + 18);
    remarks_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid #D0D5DD;"
                                           " border-radius: 8px; padding: 2px 6px; }"
                                           " QPlainTextEdit:focus { border: 1px solid %1; }")
                                .arg(zt_widgets::cssColor(zt_widgets::themePrimary())));
    // Every edit goes to the holder, which may emit and cause a redraw. onState() does not write
    // the text back, so there is no loop and the cursor stays where the user is typing.
    connect(remarks_, &QPlainTextEdit::textChanged, this, [this] { holder_->setRemarks(remarks_->toPlainText()); });
    column->addWidget(remarks_);

    issues_ = new QWidget(this);
    issues_->setObjectName(QStringLiteral("returnIssues"));
    issueColumn_ = new QVBoxLayout(issues_);
    issueColumn_->setContentsMargins(0, 0, 0, 0);
    issueColumn_->setSpacing(4);
    column->addWidget(issues_);
    submit_ = new QPushButton(QStringLiteral("Return"), this);
    submit_->setObjectName(QStringLiteral("returnSubmit"));
    submit_->setMinimumHeight(44);
    submit_->setCursor(Qt::PointingHandCursor);
    submit_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                                          " font-size: 15px; font-weight: 700; min-height: 44px; }"
                                          " QPushButton:focus { border: 2px solid #161747; }"
                                          " QPushButton:disabled { background: #98A2B3; }")
                               .arg(zt_widgets::cssColor(zt_widgets::themePrimary())));
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(submit_);

    // Tab follows the screen: close, each card's controls top to bottom, the
    // reason, the remarks, "Return".
    QWidget* previous = close_;
    for (ReturnCard* card : cards_) {
        // Cards without controls have nothing to focus, and their stepper() must not be followed.
        if (!card->stepper()) continue;
        for (QWidget* control : {static_cast<QWidget*>(card->stepper()->minus()), static_cast<QWidget*>(card->stepper()->plus()),
                                 static_cast<QWidget*>(card->removeButton())}) {
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
    QWidget::setTabOrder(previous, reason_);
    QWidget::setTabOrder(reason_, remarks_);
    QWidget::setTabOrder(remarks_, submit_);

    // Connected after everything is built, because onState() reaches into the cards, the reason,
    // the issue list, the button and feedback_ without checking them. The call below brings them
    // to the starting state.
    connect(holder_, &zt_core::StateNotifier::stateChanged, this, [this] { onState(); });
    onState();
}

// Defined here, where SheetPostFeedback is a complete type; the unique_ptr needs that to delete
// it.
ReturnSalesOrderSheet::~ReturnSalesOrderSheet() = default;

// Reads the labels back from the layout, so they come in the order shown, from top to bottom.
std::vector<QLabel*> ReturnSalesOrderSheet::issueTexts() const {
    std::vector<QLabel*> out;
    for (int i = 0; i < issueColumn_->count(); ++i) {
        if (QWidget* row = issueColumn_->itemAt(i)->widget()) {
            if (auto* text = row->findChild<QLabel*>(QStringLiteral("returnIssueText"))) out.push_back(text);
        }
    }
    return out;
}

QCoro::Task<void> ReturnSalesOrderSheet::pickReason() {
    // A second press while the picker is up opens no second one.
    if (picking_) co_return;
    picking_ = true;
    QPointer<ReturnSalesOrderSheet> self(this);
    auto picking = RemarkSelectionBottomSheet::navigate(this, QStringLiteral("ORDER_CANCEL"));
    const std::optional<zt_core::GlobalRemark> picked = co_await std::move(picking);
    // While the picker was open the sheet may have been deleted, so no member is touched before
    // this check.
    if (!self) co_return;
    picking_ = false;
    // Leaving the picker without a choice keeps the reason chosen before. Either way picking_ is
    // cleared first, so that the picker can be opened again.
    if (picked) holder_->setReason(*picked);
    // The focus returns to the reason button, from where the keyboard can go on.
    reason_->setFocus(Qt::OtherFocusReason);
}

void ReturnSalesOrderSheet::submit() {
    // A second press while the post runs, or Enter held down, sends nothing.
    if (!holder_->state().canSubmit()) return;
    // The task's end is not used here. The result is told when the holder's status changes and
    // onState() passes it on.
    zt_logging::runGuarded(holder_->submit(), kReturnTag);
}

void ReturnSalesOrderSheet::onState() {
    const ReturnSalesOrderState& state = holder_->state();
    const std::vector<ReturnGroupUi> groups = state.groups();
    std::size_t next = 0;
    // next counts cards and moves on for non-empty groups alone, mirroring the constructor. A
    // different rule for skipping here would draw one group's numbers on another group's card.
    for (const ReturnGroupUi& group : groups) {
        if (group.lines.empty() || next >= cards_.size()) continue;
        // One of the two casts gives null, so exactly the method that fits the card's type runs.
        if (auto* bundle = qobject_cast<ReturnBundleCard*>(cards_[next])) bundle->showGroup(group);
        if (auto* line = qobject_cast<ReturnLineCard*>(cards_[next])) line->showLine(group.lines.front());
        ++next;
    }
    auto* reasonText = reason_->findChild<QLabel*>(QStringLiteral("returnReasonText"));
    reasonText->setText(state.reason ? state.reason->remark : QStringLiteral("Select a reason"));
    reasonText->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                  .arg(zt_widgets::cssColor(state.reason ? sales_elements::kInk : kReturnGreyText)));

    std::vector<QString> issues;
    for (const ReturnValidationIssue& issue : state.issues()) issues.push_back(issue.message);
    // The rows are rebuilt when the messages differ, not on each state. Otherwise every letter
    // typed in the remarks could replace all the labels with equal ones.
    if (issues != shownIssues_) {
        // takeAt() removes an item from the layout and leaves both the item and its widget to the
        // caller, so each is deleted here, the widget first because it is reached through the
        // item. An empty layout returns null and ends the loop.
        while (QLayoutItem* item = issueColumn_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString& message : issues) {
            auto* row = new QWidget(issues_);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(6);
            line->addWidget(zt_widgets::widgetIcon(QStringLiteral("warning"), 16, 16, kReturnOrange, row), 0, Qt::AlignTop);
            auto* text = plainTextLabel(message, kReturnOrange, 500, 12, row);
            text->setObjectName(QStringLiteral("returnIssueText"));
            text->setWordWrap(true);
            line->addWidget(text, 1);
            issueColumn_->addWidget(row);
        }
        // Kept for the next comparison. The local list is moved from here, so the line below asks
        // shownIssues_ whether there is anything to show.
        shownIssues_ = std::move(issues);
    }
    // Hidden when empty, so that the column leaves no gap above the button.
    issues_->setVisible(!shownIssues_.empty());
    submit_->setEnabled(state.canSubmit());

    // A reason or remark changed after a failure keeps the status: the
    // failure is not told again.
    feedback_->follow(postPhaseOf(state.status), state.message);
}

}  // namespace rodi

#include "moc_return_sales_order_sheet.cpp"
