/*
 * Draws the cart as a list of rows and marks the newest one. CfdCartScreen::setState sends the
 * total to the header and the lines to the list, which keeps one row object per line and asks it
 * for its height. The heights add up to tops_, from which painting, scrolling and row rectangles
 * are read, so the layout must match the viewport's width before any of these. When the cart has
 * grown, highlightNew tints the last row, scrolls to it from a timer and takes the tint away after
 * a hold.
 */
#include "rodi/app/secondary/customer_display/cfd_cart_screen.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "zt_core/utils/timer.h"

namespace rodi {

// Returned by reference, so the factory can be replaced by assigning to it. A screen makes its
// timers at first need and keeps them, so a new factory serves only timers made afterwards.
std::shared_ptr<zt_core::TimerFactory>& cfdScreenTimers() {
    static std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory();
    return timers;
}

// Counts lines, not quantities: one line with a quantity of 5 is still "1 item".
QString cfdItemCount(std::size_t lines) {
    return lines == 1 ? QStringLiteral("1 item") : QString::number(lines) + QStringLiteral(" items");
}

// ---- one row ----

namespace {

// Sizes in pixels for measuring and painting. With these a row is at least 34 + 2 * 14 = 62 high.
constexpr int kRowPadH = 24;
constexpr int kRowPadV = 14;
constexpr int kPillHeight = 34;
constexpr int kPillMinWidth = 58;
constexpr int kRowGap = 16;
constexpr int kAmountMinWidth = 110;

struct CfdRowFonts {
    CfdTextStyle pill = CfdText::base(Qt::white, 16, QFont::Bold);
    CfdTextStyle name = CfdText::base(QColor("#101828"), 20, QFont::DemiBold);
    CfdTextStyle bundle = CfdText::base(QColor("#475467"), 15);
    CfdTextStyle modifiers = [] {
        CfdTextStyle style = CfdText::base(QColor("#667085"), 14);
        style.font.setItalic(true);
        return style;
    }();
    CfdTextStyle amount = CfdText::base(QColor("#101828"), 19, QFont::Bold);
};

// Built at the first call and kept, so text is measured in the very fonts it is drawn in.
const CfdRowFonts& cfdRowFonts() {
    static const CfdRowFonts fonts;
    return fonts;
}

// Up to `lines` wrapped lines of the text at the width.
int cfdWrappedHeight(const CfdTextStyle& style, const QString& text, int width, int lines) {
    const QFontMetrics metrics(style.font);
    const QRect needed = metrics.boundingRect(QRect(0, 0, qMax(1, width), 100000), Qt::TextWordWrap, text);
    const int line = qCeil(style.lineHeight);
    // Rounds up to whole lines and caps them: a height of 50 at a spacing of 20 gives (50 + 19) /
    // 20 = 3, cut to 2 when lines is 2. Empty text still takes one line. The result uses the
    // style's own line height, not the font's spacing.
    const int count = qBound(1, (needed.height() + metrics.lineSpacing() - 1) / qMax(1, metrics.lineSpacing()), lines);
    return count * line;
}

}  // namespace

// On a difference, drops the measured width so that the next heightFor measures again. A row not
// measured yet reports a change even for an equal line, since its rectangles do not exist.
bool CfdCartRow::setLine(const CustomerCartLine& line, const QString& currencySymbol) {
    if (width_ >= 0 && line == line_ && currencySymbol == symbol_) return false;
    line_ = line;
    symbol_ = currencySymbol;
    amount_ = formatMoney(currencySymbol, line.lineValue);
    width_ = -1;
    return true;
}

int CfdCartRow::heightFor(int width) {
    if (width != width_) measure(width);
    return height_;
}

// Lays the row out in its own coordinates: pill left, amount right, texts stacked between. At a
// width of 600 with the smallest pill and amount, the texts start at 24 + 58 + 16 = 98 and get 600
// - 98 - 16 - 110 - 24 = 352, which ends 16 before the amount.
void CfdCartRow::measure(int width) {
    const CfdRowFonts& fonts = cfdRowFonts();
    width_ = width;
    texts_.clear();
    const int pillWide = qMax(kPillMinWidth, QFontMetrics(fonts.pill.font).horizontalAdvance(pillText()) + 22);
    const int amountWide = qMax(kAmountMinWidth, QFontMetrics(fonts.amount.font).horizontalAdvance(amount_) + 4);
    const int textLeft = kRowPadH + pillWide + kRowGap;
    const int textWide = qMax(40, width - textLeft - kRowGap - amountWide - kRowPadH);
    int y = kRowPadV;
    const int nameHeight = qCeil(fonts.name.lineHeight);
    texts_.push_back({Part::name, line_.name, QRect(textLeft, y, textWide, nameHeight)});
    y += nameHeight;
    for (const QString& item : line_.bundleItems) {
        const QString text = QStringLiteral("\u2022  ") + item;
        const int h = cfdWrappedHeight(fonts.bundle, text, textWide, 2);
        texts_.push_back({Part::bundleItem, text, QRect(textLeft, y + 2, textWide, h)});
        y += h + 2;
    }
    if (!line_.modifiers.isEmpty()) {
        const int h = cfdWrappedHeight(fonts.modifiers, line_.modifiers, textWide, 2);
        texts_.push_back({Part::modifiers, line_.modifiers, QRect(textLeft, y + 4, textWide, h)});
        y += h + 4;
    }
    // A name alone can be lower than the pill needs: with a name line of 24, 14 + 24 + 14 = 52
    // becomes 62.
    height_ = qMax(y + kRowPadV, kPillHeight + 2 * kRowPadV);
    // Centred on the name line, then 1 down. A name line of 24 gives 14 - 5 + 1 = 10; one of 18
    // gives 7, which the next check moves to 8 to keep the pill off the row's top.
    pill_ = QRect(kRowPadH, kRowPadV + (nameHeight - kPillHeight) / 2 + 1, pillWide, kPillHeight);
    if (pill_.top() < kRowPadV - 6) pill_.moveTop(kRowPadV - 6);
    amountRect_ = QRect(width - kRowPadH - amountWide, kRowPadV, amountWide, nameHeight);
}

// Draws from the rectangles that measure left, so heightFor must have run since the last change by
// setLine; the list sees to that in relayout.
void CfdCartRow::paint(QPainter& p, const QRect& rect, double tint) {
    const CfdRowFonts& fonts = cfdRowFonts();
    if (tint > 0) {
        QColor wash(kCfdIndigo);
        wash.setAlphaF(0.12 * tint);
        p.fillRect(rect, wash);
    }
    p.save();
    p.translate(rect.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kCfdIndigo));
    p.drawRoundedRect(pill_, kPillHeight / 2.0, kPillHeight / 2.0);
    p.setFont(fonts.pill.font);
    p.setPen(fonts.pill.color);
    p.drawText(pill_, Qt::AlignCenter, pillText());
    for (const Text& text : texts_) {
        switch (text.part) {
        case Part::name: {
            p.setFont(fonts.name.font);
            p.setPen(fonts.name.color);
            // The name has a single line and is cut with an ellipsis, while bundle items and
            // modifiers may take two.
            const QString shown = QFontMetrics(fonts.name.font).elidedText(text.text, Qt::ElideRight, text.rect.width());
            p.drawText(text.rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
            break;
        }
        case Part::bundleItem: cfdDrawWrapped(p, fonts.bundle, text.rect, text.text); break;
        case Part::modifiers: cfdDrawWrapped(p, fonts.modifiers, text.rect, text.text); break;
        }
    }
    p.setFont(fonts.amount.font);
    p.setPen(fonts.amount.color);
    p.drawText(amountRect_, Qt::AlignRight | Qt::AlignVCenter, amount_);
    p.restore();
    // After restore() the painter is back in view coordinates and without antialiasing, which
    // keeps this thin line sharp.
    p.setPen(QColor("#EAECF0"));
    p.drawLine(rect.left() + kRowPadH, rect.bottom(), rect.right() - kRowPadH, rect.bottom());
}

// ---- the list ----

CfdCartList::CfdCartList(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("cfdCartList"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    // Nobody scrolls the display: the bar only tells that more lines are above.
    cfdUseSlimScrollBar(verticalScrollBar(), "transparent", "#D0D5DD");
}

CfdCartList::~CfdCartList() = default;

// Rows match lines by position. Removing a line from the middle gives the rows after it other
// lines to measure, while adding one at the end measures just that row.
void CfdCartList::setLines(const std::vector<CustomerCartLine>& lines, const QString& currencySymbol) {
    bool changed = lines.size() != rows_.size();
    if (lines.size() < rows_.size()) {
        // The fade is a child of the list, not of the slot, so it is deleted by hand. Left alive,
        // its handler would look for a row that is gone, or find a new one at the same address.
        for (std::size_t i = lines.size(); i < rows_.size(); ++i) delete rows_[i].fade;
        rows_.resize(lines.size());
    }
    while (rows_.size() < lines.size()) rows_.push_back(Slot{std::make_unique<CfdCartRow>()});
    // setLine stands before the ||, so it runs for every row even once a change is known.
    for (std::size_t i = 0; i < lines.size(); ++i) changed = rows_[i].row->setLine(lines[i], currencySymbol) || changed;
    if (highlighted_ >= count()) highlighted_ = -1;
    if (!changed) return;
    laidWidth_ = -1;
    relayout();
    viewport()->update();
}

// Stacks the rows: heights of 62 and 80 give tops of 0, 62 and 142, the last being the content's
// height. A view 100 high can then scroll from 0 to 42. Rows already measured at this width answer
// from their stored height, and an empty cart leaves the single top 0.
void CfdCartList::relayout() {
    const int width = viewport()->width();
    tops_.resize(rows_.size() + 1);
    int y = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        tops_[i] = y;
        y += rows_[i].row->heightFor(width);
    }
    tops_[rows_.size()] = y;
    laidWidth_ = width;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, qMax(0, y - viewport()->height()));
}

// index must lie from 0 to count() - 1.
QRect CfdCartList::rowRect(int index) {
    if (laidWidth_ != viewport()->width()) relayout();
    const std::size_t i = std::size_t(index);
    return QRect(0, tops_[i], viewport()->width(), tops_[i + 1] - tops_[i]);
}

// Moves the one highlight: the old row fades out while the new one fades in, and -1 just fades the
// old one out.
void CfdCartList::setHighlighted(int index) {
    if (index == highlighted_) return;
    if (highlighted_ >= 0 && highlighted_ < count()) animateTint(highlighted_, 0);
    highlighted_ = index;
    if (index >= 0 && index < count()) animateTint(index, 1);
}

double CfdCartList::tintOf(int index) const {
    return index >= 0 && index < count() ? rows_[std::size_t(index)].tint : 0;
}

void CfdCartList::animateTint(int index, double to) {
    Slot& slot = rows_[std::size_t(index)];
    if (!slot.fade) {
        slot.fade = new QVariantAnimation(this);
        slot.fade->setDuration(kCfdRowTintMs);
        // The row object keeps its address when rows_ grows and its slots move, so the handler
        // finds the slot by that address.
        CfdCartRow* row = slot.row.get();
        connect(slot.fade, &QVariantAnimation::valueChanged, this, [this, row](const QVariant& value) {
            for (std::size_t i = 0; i < rows_.size(); ++i) {
                if (rows_[i].row.get() != row) continue;
                rows_[i].tint = value.toDouble();
                if (laidWidth_ >= 0 && i + 1 < tops_.size()) {
                    const int offset = verticalScrollBar()->value();
                    viewport()->update(QRect(0, tops_[i] - offset, viewport()->width(), tops_[i + 1] - tops_[i]));
                }
                return;
            }
        });
    }
    slot.fade->stop();
    // Starts from the tint shown now, so a row turned back at 0.4 fades from 0.4 without a jump.
    slot.fade->setStartValue(slot.tint);
    slot.fade->setEndValue(to);
    slot.fade->start();
}

bool CfdCartList::scrollToEnd() {
    if (!isVisible() || viewport()->height() <= 0) return false;
    // The end is read from the bar's maximum, which must first belong to a layout of the current
    // width.
    if (laidWidth_ != viewport()->width()) relayout();
    QScrollBar* bar = verticalScrollBar();
    if (!scroll_) {
        scroll_ = new QPropertyAnimation(bar, "value", this);
        scroll_->setObjectName(QStringLiteral("cfdCartScroll"));
        scroll_->setDuration(kCfdScrollMs);
        scroll_->setEasingCurve(QEasingCurve::OutCubic);
    }
    scroll_->stop();
    scroll_->setStartValue(bar->value());
    scroll_->setEndValue(bar->maximum());
    scroll_->start();
    return true;
}

void CfdCartList::paintEvent(QPaintEvent* event) {
    if (laidWidth_ != viewport()->width()) relayout();
    QPainter p(viewport());
    const int offset = verticalScrollBar()->value();
    const QRect dirty = event->rect();
    // The first row reaching into the dirty area, then on while in it.
    auto first = std::upper_bound(tops_.begin(), tops_.end() - 1, dirty.top() + offset);
    // upper_bound gives the first row that starts below the dirty top, so painting begins one
    // before it: for rows at 0, 62 and 142, a dirty top of 70 finds the third and starts at the
    // second. The last entry of tops_ is left out of the search, as it is no row.
    std::size_t i = first == tops_.begin() ? 0 : std::size_t(first - tops_.begin() - 1);
    for (; i < rows_.size() && tops_[i] - offset <= dirty.bottom(); ++i) {
        const QRect rect(0, tops_[i] - offset, viewport()->width(), tops_[i + 1] - tops_[i]);
        rows_[i].row->paint(p, rect, rows_[i].tint);
    }
}

void CfdCartList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A change of height needs this too, as it alters the bar's range; the rows are then not
    // measured again.
    relayout();
}

// Painting subtracts the bar's value, so a moved bar needs a repaint and no new layout.
void CfdCartList::scrollContentsBy(int, int) { viewport()->update(); }

// ---- the screen ----

CfdCartScreen::CfdCartScreen(QWidget* parent) : CfdScreenView(CfdScreen::cart, parent) {
    const CfdHeaderedScreen frame =
        cfdHeaderedScreen(this, CfdCardLayout{"cfdCartCard", QMargins(0, 18, 0, 12), 0, QMargins(24, 0, 24, 24)});
    header_ = frame.header;
    QFrame* card = frame.card;
    QVBoxLayout* inside = frame.inside;
    auto* title = new QHBoxLayout;
    title->setContentsMargins(24, 0, 24, 14);
    auto* yourOrder = CfdText::label(QStringLiteral("Your Order"), CfdText::base(QColor("#101828"), 22, QFont::Bold), card);
    yourOrder->setObjectName(QStringLiteral("cfdCartTitle"));
    title->addWidget(yourOrder);
    title->addStretch(1);
    count_ = CfdText::label(cfdItemCount(0), CfdText::base(QColor(kCfdIndigo), 15, QFont::DemiBold), card);
    count_->setObjectName(QStringLiteral("cfdCartCount"));
    count_->setStyleSheet(QStringLiteral("background: #EEF2FF; border-radius: 13px; padding: 4px 14px;"));
    title->addWidget(count_);
    inside->addLayout(title);
    inside->addWidget(cfdDivider(card));
    list_ = new CfdCartList(card);
    inside->addWidget(list_, 1);
}

CfdCartScreen::~CfdCartScreen() = default;

QString CfdCartScreen::countText() const { return count_->text(); }

void CfdCartScreen::setState(const CustomerDisplayStatePtr& state) {
    if (!state) return;
    header_->setContent(state->brand, state->customer, QStringLiteral("TOTAL"), cfdShownCartTotal(*state));
    const QString count = cfdItemCount(state->cart.size());
    if (count != count_->text()) count_->setText(count);
    list_->setLines(state->cart, state->brand.currencySymbol);
    const bool creating = !created_;
    created_ = true;
    if (creating) return;  // the message that makes the screen highlights nothing
    highlightNew(int(state->cart.size()));
}

// Marks just the last line, and only when there are more than at the last call: going from 3 to 5
// marks index 4. A smaller count marks nothing but is remembered, so a line added after a removal
// is marked again.
void CfdCartScreen::highlightNew(int count) {
    if (count > rememberedCount_) {
        const int index = count - 1;
        list_->setHighlighted(index);
        if (!nextFrame_) nextFrame_ = cfdScreenTimers()->create();
        QPointer<CfdCartScreen> self(this);
        // Scrolling waits for the event loop, since scrollToEnd does nothing while the list is
        // hidden. The guarded pointer covers a screen deleted in the meantime.
        nextFrame_->start(std::chrono::milliseconds(0), [self, index] {
            if (!self) return;
            self->list_->scrollToEnd();
            if (!self->hold_) self->hold_ = cfdScreenTimers()->create();
            self->hold_->start(kCfdHighlightHold, [self, index] {
                // A line added during the hold may have moved the highlight on, and the newer one
                // must not be cleared here.
                if (self && self->list_->highlighted() == index) self->list_->setHighlighted(-1);
            });
        });
    }
    rememberedCount_ = count;
}

}  // namespace rodi
