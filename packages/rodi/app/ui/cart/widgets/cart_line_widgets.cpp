/*
 * Small widgets around a cart line, with the coroutines that ask the user something about it. The
 * note dialog and the customisation popup work alike: a button closes them through the navigator
 * with a QVariant, the waiting coroutine turns it back into a typed answer, and an invalid
 * QVariant means no choice was made. The flash runs from a clock and not from counted frames:
 * starting it stores the time, a timer asks for repaints, and the strength is computed from the
 * elapsed time. Its overlay is made when a flash starts and dropped when it ends.
 */
#include "rodi/app/ui/cart/widgets/cart_line_widgets.h"

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/utils/display_payment_utils.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi::cart {

QLabel* cartLabel(const QString& text, int pointSize, bool bold, QWidget* parent, const QString& name) {
    // Product and customer names come from the catalogue and the back
    // office: never read as rich text.
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    if (!name.isEmpty()) label->setObjectName(name);
    return label;
}

namespace {

}  // namespace

// The remarks decide the title once, at construction: text made only of spaces counts as empty and
// gives "Add Instructions".
InstructionDialog::InstructionDialog(const QString& initialRemarks, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("instructionDialog"));
    const auto texts = LocaleContext::locale(parent ? static_cast<const QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* badge = new QWidget(this);
    badge->setFixedSize(40, 40);
    badge->setStyleSheet(QStringLiteral("background:%1; border-radius:20px;")
                             .arg(zt_widgets::cssColor(zt_widgets::withOpacity(zt_widgets::themePrimary(), 0.12))));
    auto* badgeBox = new QHBoxLayout(badge);
    badgeBox->setContentsMargins(0, 0, 0, 0);
    badgeBox->addWidget(zt_widgets::widgetIcon(QStringLiteral("menu"), 20, 20, zt_widgets::themePrimary(), badge),
                        0, Qt::AlignCenter);
    header->addWidget(badge, 0, Qt::AlignTop);
    auto* heading = new QVBoxLayout;
    title_ = cartLabel(initialRemarks.trimmed().isEmpty() ? QStringLiteral("Add Instructions")
                                                          : QStringLiteral("Edit Instructions"),
                       13, true, this);
    title_->setObjectName(QStringLiteral("instructionTitle"));
    heading->addWidget(title_);
    heading->addWidget(cartLabel(QStringLiteral("Add preparation details for this item."), 10, false, this));
    header->addLayout(heading, 1);
    auto* corner = new QToolButton(this);
    corner->setObjectName(QStringLiteral("instructionCloseIcon"));
    corner->setToolTip(QStringLiteral("Close"));
    corner->setAutoRaise(true);
    auto* cornerBox = new QHBoxLayout(corner);
    cornerBox->setContentsMargins(4, 4, 4, 4);
    cornerBox->addWidget(zt_widgets::widgetIcon(QStringLiteral("close_small"), 16, 16, std::nullopt, corner));
    corner->setFixedSize(28, 28);
    connect(corner, &QToolButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    header->addWidget(corner, 0, Qt::AlignTop);
    column->addLayout(header);

    column->addWidget(cartLabel(QStringLiteral("Kitchen note"), 10, true, this));
    field_ = new QPlainTextEdit(this);
    field_->setObjectName(QStringLiteral("instructionField"));
    field_->setPlaceholderText(QStringLiteral("Example: No onion, extra spicy"));
    // Filled before textChanged is connected, hence the direct call to limitLength below, which
    // writes the first count.
    field_->setPlainText(initialRemarks.left(kMaxLength));
    const int line = field_->fontMetrics().lineSpacing();
    // Between four and six lines of text, plus 12 pixels: a line spacing of 16 gives 76 to 108.
    field_->setMinimumHeight(line * 4 + 12);
    field_->setMaximumHeight(line * 6 + 12);
    column->addWidget(field_);
    counter_ = cartLabel(QString(), 9, false, this);
    counter_->setObjectName(QStringLiteral("instructionCounter"));
    counter_->setAlignment(Qt::AlignRight);
    column->addWidget(counter_);
    connect(field_, &QPlainTextEdit::textChanged, this, &InstructionDialog::limitLength);
    limitLength();

    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(texts->close(), this);
    close->setObjectName(QStringLiteral("instructionClose"));
    auto* save = new QPushButton(texts->save(), this);
    save->setObjectName(QStringLiteral("instructionSave"));
    save->setDefault(true);
    buttons->addWidget(close, 1);
    buttons->addWidget(save, 1);
    column->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    // An emptied field still sends a valid QVariant holding an empty string, which open can tell
    // from a close without a result.
    connect(save, &QPushButton::clicked, this,
            [this] { zt_core::AppNavigator::pop(this, QVariant(field_->toPlainText().trimmed())); });
    field_->setFocus();
}

QString InstructionDialog::title() const { return title_->text(); }

// Runs on each change of the field and cuts from the end, so a paste into the middle of a full
// note pushes out the note's last characters. The length counts UTF-16 units, so many emoji count
// as two.
void InstructionDialog::limitLength() {
    const QString text = field_->toPlainText();
    if (text.size() > kMaxLength) {
        // A paste past the limit keeps its first 256 characters.
        const QSignalBlocker quiet(field_);
        // With signals blocked, this call does not come back here through textChanged. It also
        // puts the cursor at the start, which is why the cursor is moved to the end afterwards.
        field_->setPlainText(text.left(kMaxLength));
        field_->moveCursor(QTextCursor::End);
    }
    // Read again from the field, as text still has the length before the cut: 300 pasted
    // characters show 256/256.
    counter_->setText(QStringLiteral("%1/%2").arg(field_->toPlainText().size()).arg(kMaxLength));
}

QCoro::Task<std::optional<QString>> InstructionDialog::open(QWidget* context, QString initialRemarks) {
    auto* dialog = new InstructionDialog(initialRemarks, context);
    const int width = zt_core::ContextExt::isMobile(context) ? 0 : 420;
    const QVariant result = co_await zt_core::AppNavigator::showDialog(context, dialog, true, width);
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toString();
}

// The tile and the cart can be destroyed while the dialog is open, so both are watched through
// QPointer and checked after the wait; the raw pointers must not be used past it. An empty text
// still counts as an answer and is sent on.
QCoro::Task<void> editLineRemarks(QWidget* tile, CartBloc* bloc, CartItemPtr line) {
    QPointer<QWidget> shown(tile);
    QPointer<CartBloc> cart(bloc);
    const QString remarks = line->remarks.value_or(QString()).trimmed();
    const std::optional<QString> text = co_await InstructionDialog::open(tile, remarks);
    if (!text || !shown || !cart) co_return;
    cart->add(UpdateCartRemarks(line, text->trimmed()));
}

CustomizationPopup::CustomizationPopup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customizationPopup"));
    const auto texts = LocaleContext::locale(parent ? static_cast<const QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(0);
    auto* repeat = new QPushButton(texts->repeat_last(), this);
    repeat->setObjectName(QStringLiteral("customizationRepeat"));
    repeat->setFlat(true);
    auto* dots = new QFrame(this);
    dots->setFixedHeight(1);
    dots->setStyleSheet(QStringLiteral("border-top:1px dotted #B0B0B0;"));
    auto* chooseNew = new QPushButton(texts->no_will_choose(), this);
    chooseNew->setObjectName(QStringLiteral("customizationChooseNew"));
    chooseNew->setFlat(true);
    for (QPushButton* b : {repeat, chooseNew}) b->setMinimumHeight(44);
    column->addWidget(repeat);
    column->addWidget(dots);
    column->addWidget(chooseNew);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#customizationPopup { background:white; border-radius:12px; }"));
    connect(repeat, &QPushButton::clicked, this,
            [this] { zt_core::AppNavigator::pop(this, QVariant(static_cast<int>(CartCustomization::repeat))); });
    connect(chooseNew, &QPushButton::clicked, this,
            [this] { zt_core::AppNavigator::pop(this, QVariant(static_cast<int>(CartCustomization::chooseNew))); });
}

QCoro::Task<std::optional<CartCustomization>> CustomizationPopup::openDialog(QWidget* context) {
    zt_core::AdaptiveDialogOptions options;
    options.dialogWidthRatio = 0.1;
    const QVariant result = co_await zt_core::AppNavigator::adaptiveDialog(context, new CustomizationPopup(context), options);
    // Must come before the cast: an invalid QVariant reads as 0, which would be turned into a
    // choice nobody made.
    if (!result.isValid()) co_return std::nullopt;
    co_return static_cast<CartCustomization>(result.toInt());
}

// Drawn over the tile; lets the pointer through to it.
class CartItemHighlight::Overlay : public QWidget {
public:
    explicit Overlay(CartItemHighlight* owner) : QWidget(owner), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const double x = owner_->strength();
        // The same limit at which the timer ends the flash. Fill and border fade together: opacity
        // 0.18 and 0.55 at the start, 0.09 and 0.275 at half strength.
        if (x <= 0.01) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = owner_->color_;
        fill.setAlphaF(0.18 * x);
        QColor border = owner_->color_;
        border.setAlphaF(0.55 * x);
        QPainterPath box;
        // Inset by half the pen width of 1.5, so that the border is not clipped at the widget's
        // edge.
        box.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 10, 10);
        p.fillPath(box, fill);
        p.setPen(QPen(border, 1.5));
        p.drawPath(box);
    }

private:
    CartItemHighlight* owner_;
};

// Returns a reference to the one stored function, so assigning to the result replaces the clock
// for every highlight; an empty function means real time.
std::function<qint64()>& CartItemHighlight::clockForTesting() {
    static std::function<qint64()> clock;
    return clock;
}

namespace {
qint64 highlightNow() {
    if (const auto& clock = CartItemHighlight::clockForTesting()) return clock();
    // One timer shared by all highlights, started on first use. Only differences between two
    // readings are used, so its zero point does not matter.
    static QElapsedTimer elapsed;
    if (!elapsed.isValid()) elapsed.start();
    return elapsed.elapsed();
}
}  // namespace

// A type given here does not flash yet; that waits for the first show. The tile may be null and
// come later through setTile.
CartItemHighlight::CartItemHighlight(std::optional<CartHighlightType> type, QWidget* tile, QWidget* parent)
    : QWidget(parent), type_(type), tile_(tile) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (tile_) box->addWidget(tile_);
    frames_ = new QTimer(this);
    frames_->setInterval(16);
    // The overlay is not null while this timer runs: play makes it before starting the timer, and
    // it is dropped only here, after the stop.
    connect(frames_, &QTimer::timeout, this, [this] {
        if (strength() > 0.01) {
            overlay_->update();
            return;
        }
        frames_->stop();
        // The flash is over: its overlay goes until the next one. A cart of
        // 500 lines would otherwise keep 500 overlays that draw nothing.
        overlay_->deleteLater();
        overlay_ = nullptr;
    });
}

CartItemHighlight::~CartItemHighlight() = default;

void CartItemHighlight::setTile(QWidget* tile) {
    if (tile_ || !tile) return;
    tile_ = tile;
    layout()->addWidget(tile_);
    // A child added later lies on top, so the overlay of a running flash has to be raised above
    // the new tile.
    if (overlay_) overlay_->raise();
}

double CartItemHighlight::strength() const {
    if (!startedAt_) return 0;
    // Clamped, so that a late frame ends at 0 and not below. At 450 ms t is 0.5, the eased
    // progress 1 - 0.5^3 = 0.875 and the strength 0.125. It falls under 0.01 after about 707 ms,
    // so drawing stops before the full 900.
    const double t = std::clamp(double(highlightNow() - *startedAt_) / kDurationMs, 0.0, 1.0);
    return 1.0 - QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}

// A change to none lets a running flash finish. As none is stored too, going from added to none
// and back to added flashes again.
void CartItemHighlight::setType(std::optional<CartHighlightType> type) {
    const bool changed = type != type_;
    type_ = type;
    if (changed && type) play(*type);
}

void CartItemHighlight::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (overlay_) {
        overlay_->setGeometry(rect());
        overlay_->raise();
    }
    // Set on the first show even when there is no type, so hiding and showing the row again does
    // not replay the flash; a type set later starts it through setType.
    if (shownOnce_) return;
    shownOnce_ = true;
    if (!type_) return;
    // After the first frame, and only while still shown.
    QPointer<CartItemHighlight> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible() && self->type_) self->play(*self->type_);
    });
}

void CartItemHighlight::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The overlay is in no layout, so its size has to follow by hand.
    if (overlay_) {
        overlay_->setGeometry(rect());
        overlay_->raise();
    }
}

// Called during a flash, it starts over at full strength with the same overlay.
void CartItemHighlight::play(CartHighlightType type) {
    color_ = type == CartHighlightType::added ? QColor::fromRgba(0xFF16A34A) : QColor::fromRgba(0xFF6CC7FF);
    startedAt_ = highlightNow();
    ++flashes_;
    if (!overlay_) {
        overlay_ = new Overlay(this);
        overlay_->setGeometry(rect());
        overlay_->show();
    }
    overlay_->raise();
    overlay_->update();
    frames_->start();
}

CartItemSummary::CartItemSummary(const QString& name, double qty, double price, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cartItemSummary"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    auto* left = new QVBoxLayout;
    auto* title = cartLabel(name, 11, true, this);
    title->setObjectName(QStringLiteral("summaryName"));
    title->setWordWrap(true);
    // Two lines at most, the rest cut with an ellipsis.
    const QFontMetrics metrics(title->font());
    title->setMaximumHeight(metrics.lineSpacing() * 2 + 2);
    // The cut is by an assumed width of 60 letters M and not by the widget's real width, which is
    // not settled yet in the constructor.
    title->setText(metrics.elidedText(name, Qt::ElideRight, metrics.horizontalAdvance(QLatin1Char('M')) * 60));
    left->addWidget(title);
    auto* quantity = cartLabel(quantityText(qty), 10, false, this);
    quantity->setObjectName(QStringLiteral("summaryQty"));
    left->addWidget(quantity);
    row->addLayout(left, 1);
    auto* amount = new zt_widgets::PriceTextWrapper(price, {}, this);
    amount->setObjectName(QStringLiteral("summaryPrice"));
    row->addWidget(amount, 0, Qt::AlignRight | Qt::AlignVCenter);
}

QString CartItemSummary::quantityText(double qty) { return QStringLiteral("x ") + zt_core::doubleToQString(qty); }

}  // namespace rodi::cart

#include "moc_cart_line_widgets.cpp"
