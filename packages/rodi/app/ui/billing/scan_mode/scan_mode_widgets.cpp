/*
 * Draws the cart table, the scanner pill, the search in the cart and the footer as views driven
 * from outside: values are pushed in through setters, and taps, clicks and typed text leave
 * through std::function callbacks. The table and the footer store their Inputs, discard their
 * child widgets and build new ones on each setInputs, so a pointer to a row or a button must not
 * be kept across that call. The pill and the search keep their widgets and animate between states,
 * the pill by blending stylesheet colours, the search by cross-fading two stacked forms. An empty
 * callback is allowed and makes its control do nothing.
 */
#include "rodi/app/ui/billing/scan_mode/scan_mode_widgets.h"

#include <chrono>

#include <QEasingCurve>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// Empties a layout for a rebuild, going down into nested layouts. Deleting a layout item does not
// delete its widget, so widgets are removed separately from the items.
void clearScanLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // Detached at once, because the replacements reuse the same object names and a lookup
            // by name must not find the old widget while it waits for deletion.
            w->setParent(nullptr);
            // Deferred, because a rebuild can start inside the click of the very button or row
            // being removed; a plain delete would destroy the sender while its handler is still
            // running.
            w->deleteLater();
        }
        if (QLayout* inner = item->layout()) clearScanLayout(inner);
        delete item;
    }
}

// A frame that reports a click anywhere that no child button took.
class ScanTapFrame : public QFrame {
public:
    // May be empty, in which case a click is simply passed on.
    std::function<void()> onTap;
    using QFrame::QFrame;

protected:
    // A button inside the frame accepts its own mouse events, so they never arrive here. The base
    // class is called after onTap, which works even if onTap rebuilt the table, since the frame is
    // then only marked for later deletion.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && onTap) onTap();
        QFrame::mouseReleaseEvent(event);
    }
};

// One column of the header: its title, its share of the width and its alignment.
struct ScanColumn {
    const char* header;
    int stretch;
    Qt::Alignment align;
};
// The stretches must equal those that row() passes to addWidget, in the same order, or the titles
// drift away from their cells. They add up to 16, so the item column asks for 5 of 16 shares of
// the free width. A new column needs a change in both places.
const ScanColumn kScanColumns[] = {{"S.No", 1, Qt::AlignCenter},        {"Item", 5, Qt::AlignLeft},
                                   {"Barcode", 2, Qt::AlignLeft},       {"Per Unit", 2, Qt::AlignRight},
                                   {"Discount", 1, Qt::AlignCenter},    {"Tax", 1, Qt::AlignCenter},
                                   {"Quantity", 2, Qt::AlignCenter},    {"Total", 2, Qt::AlignRight}};

// The parent owns the label. Vertical centring is added here, so callers choose just the
// horizontal side.
QLabel* scanCell(const QString& text, Qt::Alignment align, QWidget* parent, const QString& style = {}) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(align | Qt::AlignVCenter);
    if (!style.isEmpty()) label->setStyleSheet(style);
    return label;
}

// A coloured badge for a discount or tax text; an empty text gives a grey dash instead, so the
// column keeps its place in the row.
QLabel* scanBadge(const QString& text, const QString& fg, const QString& bg, QWidget* parent) {
    if (text.isEmpty()) return scanCell(QStringLiteral("\u2014"), Qt::AlignCenter, parent, QStringLiteral("color:#98A2B3;"));
    return scanCell(text, Qt::AlignCenter, parent,
                    QStringLiteral("color:%1;background:%2;border-radius:6px;padding:2px 6px;font-weight:600;").arg(fg, bg));
}

}  // namespace

// ---- table ----

ScanModeCartTable::ScanModeCartTable(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("scanModeCartTable"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("scanModeHeader"));
    header->setStyleSheet(QStringLiteral("QFrame#scanModeHeader{background:#F2F4F7;border-bottom:1px solid #D0D5DD;}"));
    // Header and rows both leave the margins and spacing of this layout at the style's defaults.
    // Changing them on one side only would shift the columns against each other.
    auto* h = new QHBoxLayout(header);
    for (const auto& c : kScanColumns) {
        h->addWidget(scanCell(QString::fromLatin1(c.header).toUpper(), c.align, header,
                              QStringLiteral("color:#667085;font-size:11px;font-weight:700;")),
                     c.stretch);
    }
    // Leaves room for the untitled end of a row: its 12 px gap plus the 36 px wide delete button
    // make 48.
    h->addSpacing(48);
    root->addWidget(header);
    auto* scroll = new QScrollArea(this);
    // Lets the host widget follow the viewport's width and grow with its rows; otherwise the
    // stretches would have no width to share out.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* host = new QWidget(scroll);
    body_ = new QVBoxLayout(host);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    scroll->setWidget(host);
    root->addWidget(scroll, 1);
    // Shows the empty state until the first real inputs arrive. It needs body_, so it comes last.
    setInputs({});
}

// Rebuilds the table from scratch. As no row outlives the call, the position a row was built with
// stays valid for the lines held in inputs_.
void ScanModeCartTable::setInputs(Inputs inputs) {
    // Stored before anything is built, since row() reads the lines, the currency and the callbacks
    // from inputs_.
    inputs_ = std::move(inputs);
    clearScanLayout(body_);
    if (inputs_.lines.empty()) {
        auto* empty = new ScanTapFrame(this);
        empty->setObjectName(QStringLiteral("scanModeEmptyState"));
        auto* v = new QVBoxLayout(empty);
        v->addStretch(1);
        v->addWidget(scanCell(tr("Scan or search to add the first item"), Qt::AlignCenter, empty,
                              QStringLiteral("font-weight:700;font-size:15px;")));
        v->addWidget(scanCell(tr("Barcode-scanner shortcuts work anywhere on this page."), Qt::AlignCenter, empty,
                              QStringLiteral("color:#667085;")));
        v->addStretch(1);
        // Looks up the callback at the time of the tap, unlike the rows, which carry their own
        // copies.
        empty->onTap = [this] { if (inputs_.onEmptyTap) inputs_.onEmptyTap(); };
        body_->addWidget(empty, 1);
        return;
    }
    // Adding a row to the layout also moves it from the table to the scroll area's host widget,
    // which then owns it.
    for (int i = 0; i < static_cast<int>(inputs_.lines.size()); ++i) body_->addWidget(row(i));
    auto* next = new ScanTapFrame(this);
    next->setObjectName(QStringLiteral("scanModeNextItemRow"));
    auto* n = new QHBoxLayout(next);
    n->addWidget(scanCell(QStringLiteral("+  ") + tr("Scan or search the next item"), Qt::AlignLeft, next,
                          QStringLiteral("color:#2A6AB4;font-weight:600;")));
    next->onTap = [this] { if (inputs_.onEmptyTap) inputs_.onEmptyTap(); };
    body_->addWidget(next);
    // Takes up the height left over, so a short cart stays at the top instead of spreading its
    // rows apart.
    body_->addStretch(1);
}

// Builds one row. The position counts from 0, must lie inside the lines, and the line there must
// not be null, as it is dereferenced unchecked.
QWidget* ScanModeCartTable::row(int position) {
    const zt_core::CartItem& line = *inputs_.lines[static_cast<std::size_t>(position)];
    // The displays may be fewer than the lines: with 3 lines and 2 displays, position 2 gets a
    // blank display, and its texts fall back to a dash or to values worked out from the line.
    const ScanModeCartLineDisplay display = position < static_cast<int>(inputs_.lineDisplays.size())
                                                ? inputs_.lineDisplays[static_cast<std::size_t>(position)]
                                                : ScanModeCartLineDisplay{};
    // Turns a callback that takes a position into a handler without arguments. The callback is
    // copied, so it stays alive even if it leads to setInputs and inputs_ is overwritten while it
    // runs.
    const auto call = [position](const std::function<void(int)>& f) {
        return [f, position] { if (f) f(position); };
    };
    auto* frame = new ScanTapFrame(this);
    // Names count from 1 while callbacks count from 0: the first row is "scanModeRow1" and reports
    // 0.
    frame->setObjectName(QStringLiteral("scanModeRow%1").arg(position + 1));
    // The rule carries the row's id because a QLabel is a QFrame too; a bare QFrame rule would
    // draw the line under each cell as well.
    frame->setStyleSheet(QStringLiteral("ScanTapFrame,QFrame#%1{border-bottom:1px solid #EAECF0;}").arg(frame->objectName()));
    frame->onTap = call(inputs_.onRowTap);
    auto* h = new QHBoxLayout(frame);
    const QString unitAmount = zt_core::NumberFormatter::price(line.perItemPrice(), inputs_.currency);
    h->addWidget(scanCell(QString::number(position + 1), Qt::AlignCenter, frame), 1);
    auto* item = new QLabel(QStringLiteral("<span style='color:#667085;background:#EEF4FF'>&nbsp;%1&nbsp;</span>&nbsp;&nbsp;<b>%2</b>")
                                .arg(scanModeInitials(line.name), line.name.toHtmlEscaped()),
                            frame);
    item->setObjectName(QStringLiteral("scanModeItem"));
    h->addWidget(item, 5);
    const QString barcode = scanModeLineBarcode(line);
    h->addWidget(scanCell(barcode.isEmpty() ? QStringLiteral("\u2014") : barcode, Qt::AlignLeft, frame), 2);
    // The prepared text wins; the line's own price is shown only when there is none.
    const QString unitText = display.unitPriceText.isEmpty() ? unitAmount : display.unitPriceText;
    // A line with variable pricing shows its price as a button that asks for an edit; otherwise it
    // is a plain label under another object name. Both take the same stretch of 2.
    if (line.allowVariablePricing) {
        auto* edit = new QPushButton(unitText + QStringLiteral(" \u270E"), frame);
        edit->setObjectName(QStringLiteral("scanModePriceEdit"));
        edit->setFlat(true);
        edit->setStyleSheet(QStringLiteral("color:#2A6AB4;text-align:right;"));
        connect(edit, &QPushButton::clicked, frame, call(inputs_.onPriceEdit));
        h->addWidget(edit, 2);
    } else {
        auto* unit = scanCell(unitText, Qt::AlignRight, frame);
        unit->setObjectName(QStringLiteral("scanModeUnitPrice"));
        h->addWidget(unit, 2);
    }
    h->addWidget(scanBadge(display.discountText, QStringLiteral("#15803D"), QStringLiteral("#DCFCE7"), frame), 1);
    h->addWidget(scanBadge(display.taxText, QStringLiteral("#C2410C"), QStringLiteral("#FFEDD5"), frame), 1);
    // Lines with soldIn 1 and bundles get minus and plus buttons. For the rest the quantity is
    // read-only here. Both variants name the label "scanModeQty" and take a stretch of 2.
    if (line.soldIn == 1 || line.bundle) {
        auto* box = new QWidget(frame);
        auto* q = new QHBoxLayout(box);
        q->setContentsMargins(0, 0, 0, 0);
        auto* minus = new QPushButton(QStringLiteral("\u2212"), box);
        minus->setObjectName(QStringLiteral("scanModeMinus"));
        minus->setFixedSize(26, 26);
        // The row does not change its own quantity. It only reports the wish, and the new number
        // appears with the next setInputs.
        connect(minus, &QPushButton::clicked, frame, call(inputs_.onDecrement));
        auto* plus = new QPushButton(QStringLiteral("+"), box);
        plus->setObjectName(QStringLiteral("scanModePlus"));
        plus->setFixedSize(26, 26);
        connect(plus, &QPushButton::clicked, frame, call(inputs_.onIncrement));
        auto* qty = scanCell(scanModeCountQtyText(line.qty), Qt::AlignCenter, box);
        qty->setObjectName(QStringLiteral("scanModeQty"));
        q->addWidget(minus);
        q->addWidget(qty, 1);
        q->addWidget(plus);
        h->addWidget(box, 2);
    } else {
        auto* qty = scanCell(scanModeReadOnlyQtyText(line), Qt::AlignCenter, frame,
                             QStringLiteral("background:#F2F4F7;border-radius:6px;padding:2px 6px;"));
        qty->setObjectName(QStringLiteral("scanModeQty"));
        h->addWidget(qty, 2);
    }
    // Without a prepared total the row shows unit price times quantity, for example 12.50 x 3 =
    // 37.50.
    const QString total = display.totalText.isEmpty()
                              ? zt_core::NumberFormatter::price(line.perItemPrice() * line.qty, inputs_.currency)
                              : display.totalText;
    auto* totalLabel = scanCell(total, Qt::AlignRight, frame, QStringLiteral("font-weight:800;font-size:15px;"));
    totalLabel->setObjectName(QStringLiteral("scanModeTotal"));
    h->addWidget(totalLabel, 2);
    h->addSpacing(12);
    auto* remove = new QPushButton(QStringLiteral("\u2715"), frame);
    remove->setObjectName(QStringLiteral("scanModeDelete"));
    remove->setFixedSize(36, 30);
    remove->setStyleSheet(QStringLiteral("background:#FEE4E2;color:#D92D20;border-radius:6px;"));
    connect(remove, &QPushButton::clicked, frame, call(inputs_.onDelete));
    h->addWidget(remove);
    return frame;
}

// ---- scanner pill ----

ScannerStatusPill::ScannerStatusPill(std::shared_ptr<zt_core::TimerFactory> timers, QWidget* parent)
    : QWidget(parent), flashTimer_(timers->create()) {
    // The timer factory must not be null, as the initialiser list has already called it. The label
    // has to exist before redraw() writes to it.
    setObjectName(QStringLiteral("scannerStatusPill"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    label_ = new QLabel(this);
    h->addWidget(label_);
    redraw();
}

// Redraws even when the value is unchanged. A settled pill then moves from its colour to the same
// colour, which cannot be seen.
void ScannerStatusPill::setDetected(bool detected) {
    detected_ = detected;
    redraw();
}

void ScannerStatusPill::setScanCount(int count) {
    // The count starts at 0, so a first call with 0 does not flash. Any difference counts, also a
    // lower number, while repeating the same count has no effect.
    if (count == lastCount_) return;
    lastCount_ = count;
    flash_ = true;
    redraw();
    QPointer<ScannerStatusPill> self(this);
    // The flash outlasts the 220 ms colour move: the green is reached at 220 ms, held until 350
    // ms, and the way back ends at about 570 ms. The QPointer makes a callback that arrives after
    // the pill is gone do nothing.
    flashTimer_->start(std::chrono::milliseconds(350), [self] {
        if (!self) return;
        self->flash_ = false;
        self->redraw();
    });
}

QString ScannerStatusPill::text() const { return detected_ ? tr("Scanner Connected") : tr("Scanner Not Detected"); }

namespace {

struct PillColours {
    QColor ground, fg;
};

// Flashing takes precedence over the detected state. The drawing, the running move and
// groundTarget() all ask this function, so they agree on where the colour is heading.
PillColours pillColours(bool flash, bool detected) {
    if (flash) return {QColor(0x16, 0xA3, 0x4A), QColor(Qt::white)};
    if (detected) return {QColor(0xDC, 0xFC, 0xE7), QColor(0x15, 0x80, 0x3D)};
    return {QColor(0xF2, 0xF4, 0xF7), QColor(0x66, 0x70, 0x85)};
}

// Blends each channel and rounds to the nearest whole number: from 244 to 163 at t = 0.5 gives
// 203.5, plus 0.5 and cut to 204. With t from 0 to 1 the result stays between the two colours, and
// t = 1 gives the target exactly.
QColor mix(const QColor& from, const QColor& to, double t) {
    auto at = [t](int a, int b) { return int(a + (b - a) * t + 0.5); };
    return QColor(at(from.red(), to.red()), at(from.green(), to.green()), at(from.blue(), to.blue()));
}

}  // namespace

QColor ScannerStatusPill::groundTarget() const { return pillColours(flash_, detected_).ground; }

// Brings the label in line with detected_ and flash_. The text changes at once; only the colours
// travel.
void ScannerStatusPill::redraw() {
    label_->setText((detected_ ? QStringLiteral("\u2714 ") : QStringLiteral("\u2716 ")) + text());
    const PillColours target = pillColours(flash_, detected_);
    // An invalid colour means nothing has been painted yet. The first call, from the constructor,
    // therefore sets the colours directly instead of moving in from nowhere.
    if (!groundShown_.isValid()) {
        paintColours(target.ground, target.fg);
        return;
    }
    // Created on the first change and reused afterwards, so the connection below is made only
    // once.
    if (!colourMove_) {
        colourMove_ = new QVariantAnimation(this);
        colourMove_->setDuration(kColourMs);
        colourMove_->setEasingCurve(QEasingCurve::OutCubic);
        colourMove_->setStartValue(0.0);
        colourMove_->setEndValue(1.0);
        connect(colourMove_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            // The target is read from the flags at each step rather than captured, which lets one
            // connection serve all later moves. It relies on each change of a flag being followed
            // by redraw(), which also resets the starting colours.
            const PillColours to = pillColours(flash_, detected_);
            const double t = value.toDouble();
            paintColours(mix(groundFrom_, to.ground, t), mix(fgFrom_, to.fg, t));
        });
    }
    // A change during a move starts from what is drawn, so the colour never jumps.
    colourMove_->stop();
    groundFrom_ = groundShown_;
    fgFrom_ = fgShown_;
    colourMove_->start();
}

// Records what it paints, because redraw() starts the next move from these values. The foreground
// colour is used for both the text and the border.
void ScannerStatusPill::paintColours(const QColor& ground, const QColor& fg) {
    groundShown_ = ground;
    fgShown_ = fg;
    label_->setStyleSheet(QStringLiteral("background:%1;color:%2;border:1px solid %2;border-radius:14px;padding:4px 10px;"
                                         "font-weight:700;")
                              .arg(ground.name(), fg.name()));
}

// ---- cart search ----

namespace {

constexpr int kCartSearchOpenWidth = 260;
constexpr int kCartSearchButtonSize = 36;

// The shared element library's icon, as a button's.
QIcon cartSearchIcon(const QString& name, int size) {
    // The icon is needed only until its image is copied into the pixmap, so it is freed on return.
    std::unique_ptr<zt_core::SvgIcon> icon(zt_widgets::widgetIcon(name, size, size, QColor(0xFF667085u)));
    return QIcon(QPixmap::fromImage(icon->image()));
}

QToolButton* cartSearchButton(const QString& name, const QString& icon, int size, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(cartSearchIcon(icon, size));
    button->setIconSize(QSize(size, size));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

// Returns the form's opacity effect, making it on first use. The form owns it, and setting another
// would delete the current one, so both animations keep working on this single object.
QGraphicsOpacityEffect* opacityOf(QWidget* form) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(form->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(form);
        form->setGraphicsEffect(effect);
    }
    return effect;
}

}  // namespace

ScanModeCartSearch::ScanModeCartSearch(std::function<void(const QString&)> onFilterChanged, QWidget* parent)
    : QWidget(parent), onFilterChanged_(std::move(onFilterChanged)) {
    setObjectName(QStringLiteral("scanModeCartSearch"));
    // Both forms lie over each other while they fade.
    auto* stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);

    closedForm_ = new QWidget(this);
    closedForm_->setObjectName(QStringLiteral("scanModeCartSearchClosed"));
    auto* closedRow = new QHBoxLayout(closedForm_);
    closedRow->setContentsMargins(0, 0, 0, 0);
    // Keeps the button at the right edge while the widget is widened to 260 px for a fade.
    closedRow->addStretch(1);
    openButton_ = cartSearchButton(QStringLiteral("scanModeCartSearchOpen"), QStringLiteral("search"), 18, closedForm_);
    openButton_->setToolTip(tr("Search in cart"));
    openButton_->setFixedSize(kCartSearchButtonSize, kCartSearchButtonSize);
    openButton_->setStyleSheet(QStringLiteral("QToolButton{background:white;border:1px solid #D0D5DD;border-radius:8px;}"));
    closedRow->addWidget(openButton_);

    openForm_ = new QFrame(this);
    openForm_->setObjectName(QStringLiteral("scanModeCartSearchBox"));
    openForm_->setStyleSheet(QStringLiteral("QFrame#scanModeCartSearchBox{background:white;border:1px solid #D0D5DD;"
                                            "border-radius:8px;}"));
    auto* openRow = new QHBoxLayout(openForm_);
    openRow->setContentsMargins(8, 0, 4, 0);
    openRow->setSpacing(4);
    auto* icon = new QLabel(openForm_);
    icon->setPixmap(cartSearchIcon(QStringLiteral("search"), 16).pixmap(16, 16));
    icon->setStyleSheet(QStringLiteral("border:none;"));
    openRow->addWidget(icon);
    field_ = new QLineEdit(openForm_);
    field_->setObjectName(QStringLiteral("scanModeCartFilter"));
    field_->setPlaceholderText(tr("Search in cart"));
    field_->setFrame(false);
    field_->setStyleSheet(QStringLiteral("border:none;background:transparent;"));
    openRow->addWidget(field_, 1);
    closeButton_ = cartSearchButton(QStringLiteral("scanModeCartSearchClose"), QStringLiteral("close_small"), 16, openForm_);
    closeButton_->setToolTip(tr("Close"));
    closeButton_->setStyleSheet(QStringLiteral("QToolButton{border:none;}"));
    openRow->addWidget(closeButton_);

    stack->addWidget(closedForm_);
    stack->addWidget(openForm_);
    // With StackAll the layout leaves its pages visible, so the open form has to be hidden by
    // hand.
    openForm_->hide();
    setFixedHeight(kCartSearchButtonSize);
    setFixedWidth(kCartSearchButtonSize);

    fadeIn_ = new QPropertyAnimation(this);
    fadeOut_ = new QPropertyAnimation(this);
    // Only the shared settings are made here; fadeTo() gives each animation its target and its
    // range before every run.
    for (QPropertyAnimation* fade : {fadeIn_, fadeOut_}) {
        fade->setPropertyName("opacity");
        fade->setDuration(kFadeMs);
        fade->setEasingCurve(QEasingCurve::InOutQuad);
    }

    connect(openButton_, &QToolButton::clicked, this, [this] { openSearch(); });
    connect(closeButton_, &QToolButton::clicked, this, [this] { closeSearch(); });
    // This signal also fires for changes made by code, not just for typing, which is why
    // closeSearch() blocks it.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (onFilterChanged_) onFilterChanged_(text);
    });
}

ScanModeCartSearch::~ScanModeCartSearch() {
    // The animations end with the widget; their targets must not be told.
    fadeIn_->stop();
    fadeOut_->stop();
}

bool ScanModeCartSearch::isFading() const {
    return fadeIn_->state() == QAbstractAnimation::Running || fadeOut_->state() == QAbstractAnimation::Running;
}

void ScanModeCartSearch::openSearch() {
    if (open_) return;
    // Set before the fade, since the handler at the end of the fade reads open_ to choose the
    // final width.
    open_ = true;
    fadeTo(openForm_, closedForm_);
    QPointer<QLineEdit> field(field_);
    // Waits for the next turn of the event loop. With this widget as context, the call is dropped
    // if the widget is destroyed first.
    QTimer::singleShot(0, this, [field] {
        if (field) field->setFocus(Qt::OtherFocusReason);
    });
}

void ScanModeCartSearch::closeSearch() {
    // A second close is ignored, so the empty filter is not reported again.
    if (!open_) return;
    open_ = false;
    fadeTo(closedForm_, openForm_);
    // The text survives only while the search is open.
    const QSignalBlocker quiet(field_);
    // Cleared with the field's signals blocked and reported by hand below. The listener thus hears
    // the empty filter exactly once, also when the field was already empty and clearing it would
    // have signalled nothing.
    field_->clear();
    if (onFilterChanged_) onFilterChanged_(QString());
}

// Cross-fades from one form to the other, and can be called while an earlier fade is still
// running. An animation stopped midway does not emit finished, so the interrupted fade hides
// nothing.
void ScanModeCartSearch::fadeTo(QWidget* shown, QWidget* hidden) {
    fadeIn_->stop();
    fadeOut_->stop();
    // Wide enough for the field while both show; the shown form's width after.
    setFixedWidth(kCartSearchOpenWidth);
    shown->show();
    // Puts the incoming form on top, so it takes the clicks while both forms are visible.
    shown->raise();
    QGraphicsOpacityEffect* in = opacityOf(shown);
    QGraphicsOpacityEffect* out = opacityOf(hidden);
    fadeIn_->setTargetObject(in);
    fadeIn_->setStartValue(in->opacity() < 1.0 && hidden->isVisible() ? in->opacity() : 0.0);
    fadeIn_->setEndValue(1.0);
    fadeOut_->setTargetObject(out);
    fadeOut_->setStartValue(hidden->isVisible() ? out->opacity() : 0.0);
    fadeOut_->setEndValue(0.0);
    // Removes the handler of the previous fade. Otherwise, after opening and then closing, the old
    // handler would hide the closed form and the new one the open form, leaving neither visible.
    disconnect(fadeOut_, &QPropertyAnimation::finished, this, nullptr);
    QPointer<QWidget> gone(hidden);
    connect(fadeOut_, &QPropertyAnimation::finished, this, [this, gone] {
        if (gone) gone->hide();
        // Ends at 260 px when open and 36 px when closed, giving the extra width back only after
        // the field has faded out.
        setFixedWidth(open_ ? kCartSearchOpenWidth : kCartSearchButtonSize);
    });
    fadeIn_->start();
    fadeOut_->start();
}

// ---- footer ----

ScanModeFooter::ScanModeFooter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("scanModeFooter"));
    row_ = new QHBoxLayout(this);
    row_->setSpacing(10);
    setInputs({});
}

// Rebuilds the whole footer. The order of the calls below is the order on screen, from left to
// right.
void ScanModeFooter::setInputs(Inputs inputs) {
    inputs_ = std::move(inputs);
    clearScanLayout(row_);
    // A reference into inputs_, so it must be taken after the new inputs are stored.
    const auto& f = inputs_.figures;
    const auto money = [this](double v) { return zt_core::NumberFormatter::price(v, inputs_.currency); };
    // Adds one figure with its label above it. Label and value are escaped because the tile is
    // rich text. Placeholders are filled by number, not by place: the colour, %3, stands before
    // the value, %2.
    const auto stat = [this](const QString& name, const QString& label, const QString& value, const QString& color,
                             bool big) {
        auto* tile = new QLabel(QStringLiteral("<span style='color:#667085;font-size:11px;font-weight:700'>%1</span><br>"
                                               "<span style='color:%3;font-size:%4px;font-weight:%5'>%2</span>")
                                    .arg(label.toHtmlEscaped(), value.toHtmlEscaped(), color)
                                    .arg(big ? 20 : 15)
                                    .arg(big ? 800 : 700),
                                this);
        tile->setObjectName(name);
        row_->addWidget(tile);
    };
    stat(QStringLiteral("scanModeTotalItems"), tr("Total Items").toUpper(), f.totalItemsText(), QStringLiteral("#101828"),
         false);
    stat(QStringLiteral("scanModeSubtotal"), tr("Subtotal").toUpper(), money(f.subtotal), QStringLiteral("#101828"), false);
    stat(QStringLiteral("scanModeTax"), scanModeStatLabel(tr("Tax"), f.taxPercent), money(f.tax), QStringLiteral("#C2410C"),
         false);
    stat(QStringLiteral("scanModeDiscount"), scanModeStatLabel(tr("Discount"), f.discountPercent), money(f.discount),
         QStringLiteral("#15803D"), false);
    stat(QStringLiteral("scanModeTotalPayable"), tr("Total Payable").toUpper(), money(f.total), QStringLiteral("#2A6AB4"),
         true);
    // Adds one button. The click handler holds a copy of the action, which stays usable even if
    // the action causes setInputs to replace inputs_.
    const auto button = [this](const QString& name, const QString& text, bool enabled, int minWidth,
                               const std::function<void()>& action) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setEnabled(enabled);
        b->setMinimumWidth(minWidth);
        connect(b, &QPushButton::clicked, this, [action] { if (action) action(); });
        row_->addWidget(b);
        return b;
    };
    button(QStringLiteral("scanModeExpand"), QStringLiteral("\u2191"), true, 36, inputs_.onExpand);
    row_->addStretch(1);
    // Without items, the proforma, hold, clear and settle buttons are disabled; "More" and the
    // breakdown arrow stay usable.
    const bool has = f.hasItems();
    button(QStringLiteral("scanModeMore"), tr("More"), true, 64, inputs_.onMore);
    // Left out of the row altogether, rather than disabled, when showProforma is off.
    if (inputs_.showProforma) button(QStringLiteral("scanModeProforma"), tr("Proforma Invoice"), has, 110, inputs_.onProforma);
    button(QStringLiteral("scanModeHold"), tr("Hold"), has, 64, inputs_.onHold);
    button(QStringLiteral("scanModeClear"), tr("Clear"), has, 64, inputs_.onClear);
    QString settle = tr("Settle Bill").toUpper();
    // Appended after the upper-casing, so the key keeps its spelling: "SETTLE BILL  [Shift+P]".
    if (inputs_.openPaymentShortcut) settle += QStringLiteral("  [%1]").arg(*inputs_.openPaymentShortcut);
    // The second line of the button repeats the same total as the payable tile, so the two cannot
    // differ.
    auto* s = button(QStringLiteral("scanModeSettle"), settle + QStringLiteral("\n") + money(f.total) + QStringLiteral("  \u203A"),
                     has, 180, inputs_.onSettle);
    s->setStyleSheet(QStringLiteral("QPushButton{background:#2A6AB4;color:white;border-radius:8px;padding:6px 12px;"
                                    "font-weight:700;}QPushButton:disabled{background:#D0D5DD;}"));
}

}  // namespace rodi

#include "moc_scan_mode_widgets.cpp"
