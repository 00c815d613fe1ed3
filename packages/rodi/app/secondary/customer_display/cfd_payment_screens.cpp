/*
 * Fills the customer display while a payment runs: the choice of modes, the mode in use, the
 * tenders of a split payment and the closing success. The first three derive from CfdSizedScreen
 * and share one division of work: showState writes the texts taken from the state, while refit
 * picks sizes by the screen's shortest side, sets fonts and fills the tiles, the card or the rows.
 * Fonts are fitted to the text a label holds at that moment, so the texts must be in place before
 * refit. CfdSuccessScreen has neither child widgets nor refit: it keeps the state pointer and
 * works out sizes, lines and fonts again at each paint.
 */
#include "rodi/app/secondary/customer_display/cfd_payment_screens.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <vector>

namespace rodi {

namespace {

const QColor kCfdPayDark("#1D2939");

// The label is pinned to the size the icon was asked for, so a tight layout cannot squeeze or
// stretch it.
QLabel* cfdPaymentIconLabel(PaymentMethodKey key, const QColor& colour, int size, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("cfdPaymentIcon"));
    icon->setPixmap(QPixmap::fromImage(CfdPaymentIcons::icon(key, colour, size)));
    icon->setFixedSize(size, size);
    return icon;
}

// The shorter side decides the size class, so a turned screen keeps its class: 1280 by 800 and 800
// by 1280 both count as 800, which is medium.
int cfdShortest(const QWidget* widget) { return qMin(widget->width(), widget->height()); }

}  // namespace

// ---- payment modes ----

CfdPaymentTile::CfdPaymentTile(const CustomerPaymentMethod& method, const CfdPaymentSizes& sizes, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("cfdPaymentTile"));
    // The id selector limits the white box to the tile itself; without it the style would also
    // reach the labels inside.
    setStyleSheet(QStringLiteral("#cfdPaymentTile { background: white; border-radius: 16px; }"));
    setFixedHeight(sizes.tileHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    // Equal stretches here and at the end keep icon and name in the middle of the fixed height.
    column->addStretch(1);
    column->addWidget(cfdPaymentIconLabel(method.key, kCfdPayDark, sizes.iconSize, this), 0, Qt::AlignHCenter);
    name_ = CfdText::label(cfdPaymentName(method), CfdText::base(kCfdPayDark, sizes.nameSize, QFont::Bold), this);
    // CfdPaymentScreen::refit finds the label by this object name and uses the result unchecked,
    // so the two strings must stay the same.
    name_->setObjectName(QStringLiteral("cfdPaymentTileName"));
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    column->addWidget(name_);
    column->addStretch(1);
}

// The text as shown, so a mode without a display name answers with its key's name.
QString CfdPaymentTile::name() const { return name_->text(); }

CfdPaymentScreen::CfdPaymentScreen(QWidget* parent) : CfdSizedScreen(CfdScreen::payment, parent) {
    const CfdHeaderedScreen frame = cfdHeaderedScreen(this);
    QVBoxLayout* column = frame.column;
    header_ = frame.header;
    // The size 32 holds only until refit sets the font for the actual screen; refit leaves the
    // colour alone.
    title_ = CfdText::label(QStringLiteral("Choose Payment Method"), CfdText::base(Qt::white, 32, QFont::Bold), this);
    title_->setObjectName(QStringLiteral("cfdPaymentTitle"));
    title_->setContentsMargins(28, 4, 28, 16);
    column->addWidget(title_);
    scroll_ = cfdScroller(this, "cfdPaymentGrid");
    // Made without a parent because setWidget hands it to the scroll area, which then owns it.
    tiles_ = new QWidget;
    grid_ = new QGridLayout(tiles_);
    // refit counts on these numbers: its 56 is the two side margins and its 16 the spacing, so
    // they have to change together.
    grid_->setContentsMargins(28, 0, 28, 28);
    grid_->setSpacing(16);
    scroll_->setWidget(tiles_);
    column->addWidget(scroll_, 1);
}

QString CfdPaymentScreen::title() const { return title_->text(); }

void CfdPaymentScreen::showState(const CustomerDisplayState& state) {
    header_->setContent(state.brand, state.customer, cfdPaymentHeaderLabel(state.paymentPurpose), state.amountDue);
}

// Rebuilds the tiles when the state, the size class or the width has changed, and returns early
// otherwise. It reads state() without a check, so a state must be set by then.
void CfdPaymentScreen::refit(bool stateChanged) {
    // No key is negative, so -1 matches none and new modes are built even when the size stayed the
    // same.
    if (stateChanged) builtFor_ = -1;
    const CfdSizeClass size = cfdSizeClassOf(cfdShortest(this));
    // Class and width share one number: medium at 1280 wide gives 101280. The width counts because
    // the title and the tile names are fitted to it.
    const int key = int(size) * 100000 + width();
    if (key == builtFor_) return;
    builtFor_ = key;
    const CfdPaymentSizes sizes = cfdPaymentSizesOf(size);
    title_->setFont(cfdFitFont(CfdText::base(Qt::white, sizes.titleSize, QFont::Bold).font, title_->text(),
                               qMax(100, width() - 56), 1));
    // takeAt hands over the layout item but not its widget, so both are deleted; a widget left
    // behind would stay visible as a child of tiles_.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The grid outlives a rebuild, so going from three columns to two must set the third column's
    // stretch back to 0, or it would go on taking a share of the width.
    for (int c = 0; c < 3; ++c) grid_->setColumnStretch(c, c < sizes.columns ? 1 : 0);
    // The width left for a name: margins and gaps off, divided by the columns, less the tile's own
    // 10 on either side. At 1280 with three columns that is (1280 - 56 - 32) / 3 - 20 = 377; a
    // very narrow screen still gets 60.
    const int tileWidth = qMax(60, (width() - 56 - (sizes.columns - 1) * 16) / sizes.columns - 20);
    for (std::size_t i = 0; i < state()->methods.size(); ++i) {
        auto* tile = new CfdPaymentTile(state()->methods[i], sizes, tiles_);
        auto* name = tile->findChild<QLabel*>(QStringLiteral("cfdPaymentTileName"));
        name->setFont(cfdFitFont(name->font(), name->text(), tileWidth, 2));
        // Row by row from the left: with three columns the fifth mode, index 4, lands in row 1,
        // column 1.
        grid_->addWidget(tile, int(i) / sizes.columns, int(i) % sizes.columns);
    }
    grid_->setRowStretch(grid_->rowCount(), 1);
}

// ---- paying with ----

CfdSelectedCard::CfdSelectedCard(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("cfdSelectedCard")); }

// Keeps its own copies of the method and sizes, since paintEvent runs later and reads them from
// the members.
void CfdSelectedCard::setMethod(const CustomerPaymentMethod& method, const CfdPaymentSelectedSizes& sizes) {
    method_ = method;
    name_ = cfdPaymentName(method);
    sizes_ = sizes;
    setFixedSize(sizes.cardSide, sizes.cardSide);
    // A new method at an unchanged side alters no geometry, so the repaint has to be asked for.
    update();
}

void CfdSelectedCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient violet(rect().topLeft(), rect().bottomRight());
    violet.setColorAt(0, QColor("#7C5CFC"));
    violet.setColorAt(1, QColor("#4F46E5"));
    p.setPen(Qt::NoPen);
    p.setBrush(violet);
    const double radius = width() * 0.12;
    p.drawRoundedRect(rect(), radius, radius);
    const int icon = sizes_.iconSize;
    const QFont nameFont = cfdFitFont(CfdText::base(Qt::white, sizes_.nameSize, QFont::Bold).font, name_,
                                      int(width() * 0.86), 1);
    const int nameHeight = QFontMetrics(nameFont).height();
    // Icon, gap and name are centred as one block. On a card of 360 with an icon of 101, a gap of
    // 22 and a name 57 high, the top is (360 - 180) / 2 = 90.
    const int top = (height() - icon - sizes_.nameGap - nameHeight) / 2;
    p.drawImage(QPoint((width() - icon) / 2, top), CfdPaymentIcons::icon(method_.key, Qt::white, icon));
    p.setFont(nameFont);
    p.setPen(Qt::white);
    // The name's box leaves 7 % free on either side and matches the 86 % its font was fitted to
    // above.
    const QRect nameRect(int(width() * 0.07), top + icon + sizes_.nameGap, int(width() * 0.86), nameHeight);
    // A name still too wide in the fitted font ends in an ellipsis instead of running over the
    // card's edge.
    p.drawText(nameRect, Qt::AlignCenter, QFontMetrics(nameFont).elidedText(name_, Qt::ElideRight, nameRect.width()));
}

CfdPaymentSelectedScreen::CfdPaymentSelectedScreen(QWidget* parent)
    : CfdSizedScreen(CfdScreen::paymentSelected, parent) {
    cfdUseBlueBackdrop(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addStretch(1);
    payingWith_ = CfdText::label(QStringLiteral("PAYING WITH"), CfdText::base(QColor(255, 255, 255, 190), 20, QFont::DemiBold), this);
    payingWith_->setObjectName(QStringLiteral("cfdPayingWith"));
    payingWith_->setAlignment(Qt::AlignCenter);
    column->addWidget(payingWith_);
    column->addSpacing(20);
    card_ = new CfdSelectedCard(this);
    column->addWidget(card_, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    auto* line = new QFrame(this);
    line->setFixedSize(64, 4);
    line->setStyleSheet(QStringLiteral("background: #8B7CF6; border: none; border-radius: 2px;"));
    column->addWidget(line, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    dueLabel_ = CfdText::label(QStringLiteral("Amount due"), CfdText::base(QColor(255, 255, 255, 200), 18), this);
    dueLabel_->setObjectName(QStringLiteral("cfdPayingWithDueLabel"));
    dueLabel_->setAlignment(Qt::AlignCenter);
    column->addWidget(dueLabel_);
    amount_ = CfdText::label(QString(), CfdText::base(Qt::white, 48, QFont::Bold), this);
    amount_->setObjectName(QStringLiteral("cfdPayingWithAmount"));
    amount_->setAlignment(Qt::AlignCenter);
    column->addWidget(amount_);
    column->addStretch(1);
}

QString CfdPaymentSelectedScreen::amount() const { return amount_->text(); }

void CfdPaymentSelectedScreen::showState(const CustomerDisplayState& state) {
    dueLabel_->setText(cfdPaymentAmountLabel(state.paymentPurpose));
    amount_->setText(formatMoney(state.brand.currencySymbol, state.amountDue));
}

// Ignores the flag and sets everything on each call: there is no list to rebuild, so no key is
// kept.
void CfdPaymentSelectedScreen::refit(bool) {
    const CfdPaymentSelectedSizes sizes = cfdPaymentSelectedSizesOf(cfdShortest(this));
    CfdTextStyle label = CfdText::base(QColor(255, 255, 255, 190), sizes.labelSize, QFont::DemiBold);
    // The spacing is in pixels and grows with the type: a label size of 20 spreads the letters by
    // 5.
    label.font.setLetterSpacing(QFont::AbsoluteSpacing, sizes.labelSize * 0.25);
    payingWith_->setFont(label.font);
    dueLabel_->setFont(CfdText::base(Qt::white, sizes.dueLabelSize).font);
    // Fitted to the amount showState has written, so a long sum gets its size from its own text;
    // the 48 is the column's two side margins.
    amount_->setFont(cfdFitFont(CfdText::base(Qt::white, sizes.amountSize, QFont::Bold).font, amount_->text(),
                                qMax(100, width() - 48), 1));
    // Without a selected mode the card is hidden and keeps its former method, which then goes
    // unpainted.
    card_->setVisible(state()->selected.has_value());
    if (state()->selected) card_->setMethod(*state()->selected, sizes);
}

// ---- tenders collected ----

CfdCollectedRow::CfdCollectedRow(const CustomerCollectedPayment& tender, const QString& currencySymbol,
                                 const CfdPaymentConfirmSizes& sizes, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("cfdCollectedRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 10, 24, 10);
    row->setSpacing(14);
    row->addWidget(cfdPaymentIconLabel(tender.key, QColor(kCfdIndigo), sizes.rowIconSize, this));
    name_ = new CfdElidedLabel(CfdText::base(kCfdPayDark, sizes.rowTextSize, QFont::Bold), this);
    name_->setObjectName(QStringLiteral("cfdCollectedName"));
    name_->setFullText(tender.displayName);  // an empty name stays empty
    // The name takes all the width left by the icon and the amount, so it is the name that gives
    // way on a narrow screen.
    row->addWidget(name_, 1);
    amount_ = CfdText::label(formatMoney(currencySymbol, tender.amount),
                             CfdText::base(kCfdPayDark, sizes.rowTextSize, QFont::Bold), this);
    amount_->setObjectName(QStringLiteral("cfdCollectedAmount"));
    amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A common least width with right alignment lines up the amounts of all rows, as long as none
    // needs more.
    amount_->setMinimumWidth(sizes.amountColumn);
    row->addWidget(amount_);
}

// Gives the whole name even where the row shows it shortened.
QString CfdCollectedRow::name() const { return name_->fullText(); }
QString CfdCollectedRow::amount() const { return amount_->text(); }

CfdPaymentConfirmScreen::CfdPaymentConfirmScreen(QWidget* parent) : CfdSizedScreen(CfdScreen::paymentConfirm, parent) {
    const CfdHeaderedScreen frame =
        cfdHeaderedScreen(this, CfdCardLayout{"cfdConfirmCard", QMargins(0, 18, 0, 14), 0, QMargins(24, 0, 24, 0)});
    QVBoxLayout* column = frame.column;
    header_ = frame.header;
    QFrame* card = frame.card;
    QVBoxLayout* inside = frame.inside;
    title_ = CfdText::label(QStringLiteral("Payments Collected"), CfdText::base(kCfdPayDark, 22, QFont::Bold), card);
    title_->setObjectName(QStringLiteral("cfdConfirmTitle"));
    // Title, rows and total row each bring their own 24 at the sides, while the dividers get none;
    // a new inset has to be set in all three to keep the texts aligned.
    title_->setContentsMargins(24, 0, 24, 12);
    inside->addWidget(title_);
    inside->addWidget(cfdDivider(card));
    scroll_ = cfdScroller(card, "cfdCollectedList");
    rowsHolder_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(rowsHolder_);
    rowsLayout_->setContentsMargins(0, 4, 0, 4);
    rowsLayout_->setSpacing(0);
    scroll_->setWidget(rowsHolder_);
    inside->addWidget(scroll_, 1);
    inside->addWidget(cfdDivider(card));
    auto* totalRow = new QHBoxLayout;
    totalRow->setContentsMargins(24, 12, 24, 0);
    totalLabel_ = CfdText::label(QStringLiteral("Total collected"), CfdText::base(QColor("#475467"), 18, QFont::DemiBold), card);
    totalLabel_->setObjectName(QStringLiteral("cfdConfirmTotalLabel"));
    totalRow->addWidget(totalLabel_);
    totalRow->addStretch(1);
    total_ = CfdText::label(QString(), CfdText::base(kCfdPayDark, 24, QFont::Bold), card);
    total_->setObjectName(QStringLiteral("cfdConfirmTotal"));
    totalRow->addWidget(total_);
    inside->addLayout(totalRow);
    CfdTextStyle awaiting = CfdText::base(QColor(255, 255, 255, 200), 18);
    awaiting.font.setItalic(true);
    awaiting_ = CfdText::label(QStringLiteral("Awaiting confirmation\u2026"), awaiting, this);
    awaiting_->setObjectName(QStringLiteral("cfdConfirmAwaiting"));
    awaiting_->setAlignment(Qt::AlignCenter);
    awaiting_->setContentsMargins(0, 14, 0, 18);
    column->addWidget(awaiting_);
}

QString CfdPaymentConfirmScreen::total() const { return total_->text(); }

QList<CfdCollectedRow*> CfdPaymentConfirmScreen::rows() const {
    // The rows are direct children of rowsHolder_ and refit deletes old ones at once, so the list
    // holds the current rows only.
    return rowsHolder_->findChildren<CfdCollectedRow*>(QString(), Qt::FindDirectChildrenOnly);
}

void CfdPaymentConfirmScreen::showState(const CustomerDisplayState& state) {
    header_->setContent(state.brand, state.customer, cfdPaymentHeaderLabel(state.paymentPurpose), state.amountDue);
    // The total is summed from the tenders, independently of the amount due in the header, so the
    // two figures can differ.
    total_->setText(formatMoney(state.brand.currencySymbol, cfdCollectedTotal(state.collected)));
}

void CfdPaymentConfirmScreen::refit(bool stateChanged) {
    if (stateChanged) builtFor_ = -1;
    const CfdSizeClass size = cfdSizeClassOf(cfdShortest(this));
    // The size class alone is the key here, unlike on the mode screen: no font in this refit is
    // fitted to the width, so a resize within one class needs no new rows.
    if (int(size) == builtFor_) return;
    builtFor_ = int(size);
    const CfdPaymentConfirmSizes sizes = cfdPaymentConfirmSizesOf(size);
    title_->setFont(CfdText::base(kCfdPayDark, sizes.titleSize, QFont::Bold).font);
    totalLabel_->setFont(CfdText::base(kCfdPayDark, sizes.totalLabelSize, QFont::DemiBold).font);
    total_->setFont(CfdText::base(kCfdPayDark, sizes.totalAmountSize, QFont::Bold).font);
    QFont awaiting = CfdText::base(Qt::white, sizes.awaitingSize).font;
    // setFont replaces the whole font, so the italic given in the constructor has to be set again.
    awaiting.setItalic(true);
    awaiting_->setFont(awaiting);
    // This also takes out the closing stretch, whose widget() is null and harmless to delete; that
    // is why the stretch is added anew below.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const CustomerCollectedPayment& tender : state()->collected)
        rowsLayout_->addWidget(new CfdCollectedRow(tender, state()->brand.currencySymbol, sizes, rowsHolder_));
    rowsLayout_->addStretch(1);
    scroll_->setVerticalScrollBarPolicy(cfdCollectedScrollbarAlwaysShown(state()->collected.size())
                                            ? Qt::ScrollBarAlwaysOn
                                            : Qt::ScrollBarAsNeeded);
}

// ---- success ----

CfdSuccessScreen::CfdSuccessScreen(QWidget* parent) : CfdScreenView(CfdScreen::success, parent) {}

void CfdSuccessScreen::setState(const CustomerDisplayStatePtr& state) {
    // A null state is ignored, so the last success stays on the screen.
    if (!state) return;
    state_ = state;
    update();
}

// The title comes first and the thanks last, even before a state arrives, so there are at least
// two lines; column() and paintEvent rely on that. With 200 paid and 299.99 due there are four:
// "Credit Sale", the paid line, the due line and the thanks.
QStringList CfdSuccessScreen::texts() const {
    QStringList out{cfdSuccessTitle(state_ ? state_->creditDue : std::nullopt)};
    if (state_) {
        if (const auto paid = cfdPaidLine(state_->brand.currencySymbol, state_->paidAmount)) out << *paid;
        if (const auto due = cfdCreditDueLine(state_->brand.currencySymbol, state_->creditDue)) out << *due;
    }
    out << QStringLiteral("Thank you for your visit");
    return out;
}

// Measures what paintEvent draws. Each gap counted here must match a step of y there, or the
// column is no longer centred.
CfdSuccessScreen::Column CfdSuccessScreen::column() const {
    const CfdSuccessSizes s = sizes();
    Column out;
    out.lines = texts();
    const int textWidth = qMax(100, width() - 48);
    // The title, then what was paid and what is due, then the thanks.
    for (int i = 0; i < out.lines.size(); ++i) {
        const bool title = i == 0;
        const bool thanks = i == out.lines.size() - 1;
        const CfdTextStyle style = title    ? CfdText::base(Qt::white, s.titleSize, QFont::Bold)
                                   : thanks ? CfdText::base(Qt::white, s.thanksSize)
                                            : CfdText::base(Qt::white, s.paidSize, QFont::Bold);
        out.fonts.push_back(cfdFitFont(style.font, out.lines[i], textWidth, 1));
        out.height += QFontMetrics(out.fonts.back()).height() + (title || thanks ? 0 : s.paidGap);
    }
    // The 3 is the thickness of the white line. For a shortest side of 800 this adds 256 + 40 + 40
    // + 3 + 28 = 367 to the text heights.
    out.height += s.circle + s.titleGap + s.lineGap + 3 + s.thanksGap;
    return out;
}

int CfdSuccessScreen::contentHeight() const { return column().height; }

void CfdSuccessScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient green(0, 0, 0, height());
    green.setColorAt(0, QColor("#16A34A"));
    green.setColorAt(1, QColor("#15803D"));
    p.fillRect(rect(), green);
    const CfdSuccessSizes s = sizes();
    const Column drawn = column();
    const QStringList& lines = drawn.lines;
    // From here y runs down the column, and each block drawn moves it to the top of the next.
    int y = (height() - drawn.height) / 2;

    const QRectF circle((width() - s.circle) / 2.0, y, s.circle, s.circle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 56));
    p.drawEllipse(circle);
    QPen ring(QColor(255, 255, 255, 150), s.ring);
    p.setPen(ring);
    // Stays in force for the check mark too; with a brush set, drawPath would fill the open angle.
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the ellipse shrinks by half the ring's width to keep the
    // ring inside the disc: a ring of 10 is inset by 5.
    p.drawEllipse(circle.adjusted(s.ring / 2.0, s.ring / 2.0, -s.ring / 2.0, -s.ring / 2.0));
    // The check mark as a drawn shape, so no font can lose it.
    const double h = s.check;
    const QPointF c = circle.center();
    QPainterPath check;
    // Three points as shares of the check size around the centre. At 174 the stroke starts about
    // 63 left, turns 17 left and 49 below, and ends 70 right and 45 above.
    check.moveTo(c.x() - h * 0.36, c.y() + h * 0.02);
    check.lineTo(c.x() - h * 0.10, c.y() + h * 0.28);
    check.lineTo(c.x() + h * 0.40, c.y() - h * 0.26);
    QPen tick(Qt::white, qMax(3.0, h * 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tick);
    p.drawPath(check);
    y += s.circle + s.titleGap;

    p.setPen(Qt::white);
    // Draws one line across the full width and advances y by its height, so the calls must come in
    // reading order.
    const auto drawLine = [&](int i) {
        p.setFont(drawn.fonts[std::size_t(i)]);
        const int lineHeight = QFontMetrics(drawn.fonts[std::size_t(i)]).height();
        p.drawText(QRect(0, y, width(), lineHeight), Qt::AlignCenter, lines[i]);
        y += lineHeight;
    };
    drawLine(0);
    // The lines between title and thanks, if there are any; each is preceded by the gap column()
    // counted for it.
    for (int i = 1; i < lines.size() - 1; ++i) {
        y += s.paidGap;
        drawLine(i);
    }
    y += s.lineGap;
    p.fillRect(QRect((width() - s.lineWidth) / 2, y, s.lineWidth, 3), Qt::white);
    y += 3 + s.thanksGap;
    p.setPen(QColor(255, 255, 255, 235));
    drawLine(int(lines.size()) - 1);
}

}  // namespace rodi
