/*
 * Builds the stock pieces of a page by hand from Qt widgets: dotted lines, list states, sheet
 * headers, an app bar, an order card and the scaffold that arranges a page. Constructors do most
 * of the work, creating labels and buttons once from their arguments, so changed data needs a new
 * widget. The scaffold is the part with lasting state: its constructor and every resize go through
 * layoutSlots, which picks one or two panes and hands each slot to place, which moves it at once
 * or by animation. It takes the app bar's height from the bar's size hint. Close and back controls
 * end in AppNavigator::pop.
 */
#include "zt_widgets/widgets/page_elements.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

namespace {
const QColor pageDark(0xFF161747u);
const QColor pageGrey(0xFF737491u);

QLabel* pageText(const QString& text, const QColor& color, double size, int weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    applyTextStyle(label, zt_core::TextStyle{color, weight, size, false});
    return label;
}

// A heading of one line that ends in "…" where the sheet is narrower than
// it (the header's height is fixed, so it cannot wrap); the whole text stays
// in its tooltip.
class ElidedLine : public QLabel {
public:
    // The Ignored width policy keeps the text's natural width out of the layout, so a long heading
    // can be squeezed and cut instead of widening the sheet. The argument has been moved from by
    // the time the body runs, so the member is read there.
    ElidedLine(QString text, QWidget* parent) : QLabel(parent), full_(std::move(text)) {
        setObjectName(QStringLiteral("sideSheetHeading"));
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(full_);
    }

protected:
    // Cuts from the stored full text rather than from what is displayed, so widening the sheet
    // brings the missing words back. The measurement uses the current font and happens only on a
    // resize, so the font should be set before the first layout, as SideSheetHeader does.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, contentsRect().width());
        // Setting a label's text asks the layout for another pass, so an unchanged result is not
        // set again.
        if (shown != text()) setText(shown);
        setToolTip(shown == full_ ? QString() : full_);
    }

private:
    QString full_;
};

// Numbers start at 1 and are not reused while the program runs. The plain counter has no lock
// because widgets are made on the GUI thread only.
int nextScaffoldId() {
    static int counter = 0;
    return ++counter;
}
}  // namespace

std::vector<std::pair<double, double>> dottedLineDashes(double length, double dash, double gap) {
    std::vector<std::pair<double, double>> dashes;
    // With a step of zero or less, x would never reach the length and the loop would fill the
    // vector without end.
    if (dash + gap <= 0) return dashes;
    // Each step covers a dash and its gap. Length 10 with 3 and 3 gives 0..3 and 6..9, and the
    // next start, 12, is past the end. A length of 0 or less gives no dashes.
    for (double x = 0; x < length; x += dash + gap) dashes.emplace_back(x, x + dash);
    return dashes;
}

HorizontalDottedLine::HorizontalDottedLine(double length, double dash, double gap, QColor color, QWidget* parent)
    : QWidget(parent), dash_(dash), gap_(gap), color_(color) {
    setObjectName(QStringLiteral("horizontalDottedLine"));
    setFixedHeight(1);
    // The fraction is dropped, so 10.9 becomes 10 wide. Zero is a real length here; only a
    // negative one asks the layout for the width.
    if (length >= 0) setFixedWidth(static_cast<int>(length));
    else setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HorizontalDottedLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(color_, height()));
    // The dashes are worked out from the present width at each paint, so a line that fills its
    // layout gains or loses dashes as it is resized. The 0.5 puts the pen on the middle of the
    // single pixel row.
    for (const auto& [from, to] : dottedLineDashes(width(), dash_, gap_)) p.drawLine(QPointF(from, 0.5), QPointF(to, 0.5));
}

VerticalDottedLine::VerticalDottedLine(double length, double dash, double gap, QColor color, QWidget* parent)
    : QWidget(parent), dash_(dash), gap_(gap), color_(color) {
    setObjectName(QStringLiteral("verticalDottedLine"));
    setFixedWidth(1);
    if (length >= 0) setFixedHeight(static_cast<int>(length));
    else setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void VerticalDottedLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(color_, width()));
    // Same scheme as the horizontal line with the axes swapped: the height is divided into dashes
    // and x stays at the middle of the one pixel column.
    for (const auto& [from, to] : dottedLineDashes(height(), dash_, gap_)) p.drawLine(QPointF(0.5, from), QPointF(0.5, to));
}

// Only the width is fixed; the height is left to the layout, so the gap does not force a row to be
// taller.
QWidget* horizontalGap(int width, QWidget* parent) {
    auto* gap = new QWidget(parent);
    gap->setFixedWidth(width);
    return gap;
}

QWidget* verticalGap(int height, QWidget* parent) {
    auto* gap = new QWidget(parent);
    gap->setFixedHeight(height);
    return gap;
}

QWidget* CommonStates::loading(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("commonLoading"));
    auto* column = new QVBoxLayout(box);
    auto* busy = new QProgressBar(box);
    // Equal minimum and maximum of 0 put a QProgressBar in its busy state, which moves without
    // showing a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(120, 6);
    column->addWidget(busy, 0, Qt::AlignCenter);
    return box;
}

QWidget* CommonStates::empty(const QString& message, QWidget* parent) {
    // The parent is used to find the catalogue only when no message is given. The text is fetched
    // once, when the label is made.
    auto* label = pageText(message.isEmpty() ? textsOf(parent)->no_data_available() : message, QColor(0xFF2A6AB4u), 14,
                           700, parent);
    label->setObjectName(QStringLiteral("commonEmpty"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QWidget* CommonStates::error(const QString& message, QWidget* parent) {
    auto* label = new QLabel(message, parent);
    // QLabel would otherwise guess the format, and an error message containing something like <b>
    // would be rendered as markup instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("commonError"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The bar may be null, and the page then starts at the top. The bar and both bodies are reparented
// into the scaffold, which deletes them with itself. The bar and the two slots have no common
// layout: layoutSlots sets their geometry by hand.
CustomAdaptiveScaffold::CustomAdaptiveScaffold(QWidget* appBar, QWidget* body, QWidget* secondaryBody, double bodyRatio,
                                               QColor background, QWidget* parent)
    : QWidget(parent), instanceId_(nextScaffoldId()), bodyRatio_(bodyRatio), appBar_(appBar) {
    setObjectName(QStringLiteral("customAdaptiveScaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // The name selector keeps the background from spreading to the child widgets. A QWidget
    // subclass paints a style sheet background only with WA_StyledBackground set.
    setStyleSheet(QStringLiteral("QWidget#customAdaptiveScaffold { background: %1; }").arg(cssColor(background)));
    if (appBar_) appBar_->setParent(this);
    left_ = new QWidget(this);
    // The number makes the name differ between scaffolds alive at the same time, for example
    // Left_1 and Left_2, so a lookup by name can tell them apart.
    left_->setObjectName(QStringLiteral("Left_") + QString::number(instanceId_));
    auto* leftBox = new QVBoxLayout(left_);
    leftBox->setContentsMargins(0, 0, 0, 0);
    leftBox->addWidget(body);
    right_ = new QWidget(this);
    right_->setObjectName(QStringLiteral("Right_") + QString::number(instanceId_));
    auto* rightRow = new QHBoxLayout(right_);
    rightRow->setContentsMargins(0, 0, 0, 0);
    rightRow->setSpacing(0);
    rightRow->addWidget(new VerticalDottedLine(-1, 3, 3, QColor(0xFFD1D5DBu), right_), 0, Qt::AlignTop);
    rightRow->addWidget(secondaryBody, 1);
    // Must come last, because it uses both slots. It also records the first one-pane or two-pane
    // state, against which later resizes are compared.
    layoutSlots();
}

// isHidden reports the slot's own setting, so the answer is right even before the page is on
// screen, when isVisible would still be false.
bool CustomAdaptiveScaffold::showsSecondary() const { return !right_->isHidden(); }

void CustomAdaptiveScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSlots();
}

// The slots follow the window's width: at once, or sliding when asked to and
// the layout changes on screen in the same window. A page made outside its
// window was laid out at its own size: the first layout in the window never
// slides.
void CustomAdaptiveScaffold::layoutSlots() {
    const int top = appBar_ ? appBar_->sizeHint().height() : 0;
    if (appBar_) appBar_->setGeometry(0, 0, width(), top);
    const int h = height() - top;
    const bool both = zt_core::ContextExt::isLargeWidth(zt_core::ContextExt::screenWidth(this));
    // Has to be worked out before the next two lines store the new state; after them the
    // comparisons would find no change and nothing would ever slide.
    const bool slide = animationMs_ > 0 && isVisible() && lastWindow_ == window() && both != showedBoth_;
    showedBoth_ = both;
    lastWindow_ = window();
    right_->setVisible(both);
    if (!both) {
        // Narrowing hides the detail at once, and only the body moves, from where it stands to the
        // full width. The hidden slot keeps its old geometry until two panes return.
        place(left_, leftSlide_, left_->geometry(), QRect(0, top, width(), h), slide);
        return;
    }
    const int bodyWidth = static_cast<int>(bodyRatio_ * width());
    // The detail takes what the rounded-down body leaves, so no pixel is lost between them: at
    // ratio 0.5 and width 1201 the body gets 600 and the detail 601.
    const QRect rightRect(bodyWidth, top, width() - bodyWidth, h);
    place(left_, leftSlide_, left_->geometry(), QRect(0, top, bodyWidth, h), slide);
    // The detail enters from just beyond the right edge. At ratio 0.5 and width 1200 it starts at
    // x 1200 and ends at x 600, keeping its width of 600.
    place(right_, rightSlide_, rightRect.translated(rightRect.width(), 0), rightRect, slide);
}

// A slide already under way keeps going, to the new end.
void CustomAdaptiveScaffold::place(QWidget* slot, QPropertyAnimation*& animation, const QRect& from, const QRect& to,
                                   bool slide) {
    const bool running = animation && animation->state() == QAbstractAnimation::Running;
    // Geometry is set directly only when no slide is running, since the animation's next step
    // would overwrite it.
    if (!slide && !running) {
        slot->setGeometry(to);
        return;
    }
    if (!animation) {
        animation = new QPropertyAnimation(slot, "geometry", this);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
    }
    if (slide) {
        // start does nothing on an animation that is already running, so a slide reversed halfway
        // has to be stopped first.
        animation->stop();
        animation->setDuration(animationMs_);
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->start();
    } else {
        // A plain resize during a slide changes only the target; the elapsed time carries on, so
        // repeated resizes do not prolong the movement.
        animation->setEndValue(to);
    }
}

BottomSheetHeader::BottomSheetHeader(const QString& title, const QString& subtitle, std::function<void()> onClose,
                                     bool showCross, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("bottomSheetHeader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (showCross) {
        // Pressing the cross without a close action does nothing.
        auto* cross = crossButton(onClose ? std::move(onClose) : std::function<void()>([] {}), this);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(4, 4, 4, 4);
        row->addWidget(cross);
        row->addStretch();
        column->addLayout(row);
    }
    column->addSpacing(16);
    auto* titleLabel = pageText(title, pageDark, 18, 600, this);
    titleLabel->setObjectName(QStringLiteral("sheetTitle"));
    column->addWidget(titleLabel);
    column->addSpacing(8);
    // Without a subtitle no label is made, but the 8 of space under the title remains.
    if (!subtitle.isEmpty()) {
        auto* sub = pageText(subtitle, pageGrey, 12, 500, this);
        sub->setObjectName(QStringLiteral("sheetSubtitle"));
        column->addWidget(sub);
    }
}

SideSheetHeader::SideSheetHeader(const QString& caption, const QString& heading, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sideSheetHeader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("sideSheetHeaderClose"));
    close->setFixedSize(32, 32);
    close->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none; border-radius: 8px; }"));
    // Passing the header as context drops the connection when the header is destroyed, so the
    // captured pointer is not used after that.
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    column->addWidget(close, 0, Qt::AlignLeft);
    // A sheet that names itself only by its caption shows that name as its
    // heading: the bold line is where a person reads what the sheet is, and
    // an empty one above a grey caption looks unfinished.
    const bool captionOnly = heading.isEmpty() && !caption.isEmpty();
    // The caption gets its own line only beside a heading. Caption "Orders" with heading "Table 4"
    // gives two lines, "Orders" alone gives one bold line, and with both empty the heading line is
    // still added, blank.
    if (!caption.isEmpty() && !captionOnly) {
        auto* captionLine = pageText(caption, pageGrey, 12, 400, this);
        captionLine->setObjectName(QStringLiteral("sideSheetCaption"));
        column->addWidget(captionLine);
    }
    auto* headingLine = new ElidedLine(captionOnly ? caption : heading, this);
    applyTextStyle(headingLine, zt_core::TextStyle{pageDark, 700, 15, false});
    column->addWidget(headingLine);
}

SideSheetHeaderAppBar::SideSheetHeaderAppBar(const QString& title, const QString& subtitle, bool isSideSheet,
                                             bool showCross, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sideSheetHeaderAppBar"));
    // The same 120 is returned by sizeHint, and the two must change together: the scaffold sizes
    // its bar from the hint, which a fixed height does not alter.
    setFixedHeight(120);
    auto* inset = new QVBoxLayout(this);
    inset->setContentsMargins(16, 8, 16, 8);
    // The cross flag matters only for the bottom sheet header; the side sheet header always has
    // its close button.
    if (isSideSheet) {
        inset->addWidget(new SideSheetHeader(title, subtitle, this));
    } else {
        inset->addWidget(new BottomSheetHeader(title, subtitle, [this] { zt_core::AppNavigator::pop(this); }, showCross,
                                               this));
    }
    // Takes up the height left under the header, so its lines stay together at the top.
    inset->addStretch();
}

ActionAppBar::ActionAppBar(const QString& title, std::vector<AppBarOptionItem> options, bool showBack, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("actionAppBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#actionAppBar { background: white; }"));
    // Must agree with the 56 in sizeHint, from which the scaffold reserves the bar's room.
    setFixedHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    if (showBack) {
        ZtIconButton::Look look;
        look.size = 40;
        look.iconName = QStringLiteral("back_arrow");
        auto* back = new ZtIconButton(look, [this] { zt_core::AppNavigator::pop(this); }, this);
        back->setObjectName(QStringLiteral("appBarBack"));
        row->addWidget(back);
    }
    auto* titleLabel = pageText(title, pageDark, 16, 600, this);
    titleLabel->setObjectName(QStringLiteral("appBarTitle"));
    titleLabel->setTextFormat(Qt::PlainText);  // a title may be a name from the back office
    row->addWidget(titleLabel);
    row->addStretch();
    // Stops here so that a bar without options does not show an empty coloured card.
    if (options.empty()) return;
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("appBarOptions"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("QWidget#appBarOptions { background: #F0F9FF; border-radius: 8px; }"));
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(14, 0, 14, 0);
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Dividers go before every option but the first, so three options get two.
        if (i > 0) {
            auto* divider = new QWidget(card);
            divider->setObjectName(QStringLiteral("appBarDivider"));
            divider->setFixedSize(1, 24);
            divider->setAttribute(Qt::WA_StyledBackground);
            divider->setStyleSheet(QStringLiteral("background: #D3EEFF;"));
            cardRow->addWidget(divider);
        }
        ZtIconButton::Look look;
        look.size = 40;
        look.iconName = options[i].iconName;
        look.iconColor = themePrimary();
        look.iconInset = QMargins(8, 8, 8, 8);
        cardRow->addWidget(new ZtIconButton(look, options[i].onTap, card));
    }
    row->addWidget(card);
}

// Looks for a known name anywhere in the lowercased text, so letter case and extra words do not
// matter, and the first match wins. An empty result tells the card to leave the logo out.
QString ListItemWidget::platformLogo(const QString& platform) {
    const QString name = platform.trimmed().toLower();
    if (name.contains(QLatin1String("zomato"))) return QStringLiteral("assets/svg/zomato.svg");
    if (name.contains(QLatin1String("swiggy"))) return QStringLiteral("assets/svg/swiggy.svg");
    return QString();
}

ListItemWidget::ListItemWidget(const Row& row, bool selected, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("listItemWidget"));
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("listItemCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("QWidget#listItemCard { background: %1; border: 1px solid #A7DDFF; border-radius: 12px; }")
                            .arg(selected ? QStringLiteral("#F0F9FF") : QStringLiteral("white")));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    auto* title = pageText(row.title, pageDark, 16, 900, card);
    title->setObjectName(QStringLiteral("listItemTitle"));
    top->addWidget(title, 1);
    // An empty or malformed date gives an invalid QDateTime. Both labels are still added, with
    // empty text, instead of showing a wrong date.
    const QDateTime moment = QDateTime::fromString(row.createdAt, Qt::ISODate);
    auto* when = new QVBoxLayout;
    when->addWidget(pageText(moment.isValid() ? zt_core::DateTimeUtils::formatDateAsDayMonthYear(moment) : QString(),
                             pageGrey, 12, 400, card));
    when->addWidget(pageText(moment.isValid() ? zt_core::DateTimeUtils::displayOrderTime(moment) : QString(), pageGrey,
                             12, 400, card));
    top->addLayout(when);
    column->addLayout(top);
    PriceTextOptions priceLook;
    priceLook.fontSize = 16;
    auto* amount = new PriceTextWrapper(row.amount, priceLook, card);
    auto* amountRow = new QHBoxLayout;
    amountRow->setContentsMargins(12, 0, 0, 8);
    amountRow->addWidget(amount);
    amountRow->addStretch();
    column->addLayout(amountRow);
    // The negative length lets the line follow the card's width.
    column->addWidget(new HorizontalDottedLine(-1, 6, 6, QColor(0xFFD1D5DBu), card));
    auto* bottom = new QHBoxLayout;
    bottom->addSpacing(8);
    bottom->addWidget(new StatusChip(row.status.toLower(), 12, QStringLiteral("assets/svg/currency_rupee.svg"), card));
    bottom->addStretch();
    const QString logo = platformLogo(row.platform);
    if (!logo.isEmpty()) {
        auto* icon = widgetIconAt(logo, 18, std::nullopt, card);
        icon->setObjectName(QStringLiteral("listItemLogo"));
        bottom->addWidget(icon);
    }
    column->addLayout(bottom);
}

void ListItemWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Qt delivers the release to the widget where the button went down, even if the pointer has
    // since left it. The position test therefore lets a person cancel a tap by dragging off the
    // card. An empty callback is skipped, since calling an empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace zt_widgets

#include "moc_page_elements.cpp"
