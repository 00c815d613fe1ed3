/*
 * Shows the day's sales figures as one scrolling dark page and replaces them when a "dsr.push"
 * message arrives. The constructor and handleMethodCall() both decode JSON into state_, and
 * rebuild() then makes a whole new DsrSummaryView from it. The view copies the figures into labels
 * and bars while it is constructed and keeps no link to the state, so a change to state_ stays
 * invisible until rebuild() runs. stateReplaced is emitted last, once the new view is in place.
 */
#include "rodi/app/secondary/daily_sales/dsr_app.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "rodi/domain/daily_sales/dsr_display_rules.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/utils/number_text.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

// Shared by the window, the scroll area and the summary view, so no seam shows where the view
// ends.
const char* const kPage = "#0B1426";
const char* const kCard = "#15213A";

// Text, object name and style in one step; the parent owns the label. With QLabel's default format
// a value such as "<b>A</b>" would be drawn as bold markup instead of the characters themselves.
QLabel* dsrLabel(const QString& text, const QString& name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // The store's name comes from the back office.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// A small figure of the net sales card.
class HeroSubStat : public QWidget {
public:
    // The value label carries the plain name and the caption the name with "Label" added, for
    // example dsrGross and dsrGrossLabel. KpiCard and PaymentBar build their object names from the
    // same kind of stem, so a stem must be unique within the view for a lookup by name to find one
    // widget.
    HeroSubStat(const QString& label, const QString& value, const QString& name, QWidget* parent) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(dsrLabel(label, name + QStringLiteral("Label"),
                                   QStringLiteral("color: rgba(255,255,255,0.75); font-size: 11px;"), this));
        column->addWidget(dsrLabel(value, name, QStringLiteral("color: white; font-size: 14px; font-weight: 600;"), this));
    }
};

// A figure card with its icon in its accent colour.
class KpiCard : public QFrame {
public:
    KpiCard(const QString& icon, const QString& accent, const QString& label, const QString& value, const QString& name,
            QWidget* parent)
        : QFrame(parent) {
        // The name has to be set before the style is put together, because the selector is built
        // from objectName(). Selecting by id keeps the card's background and its coloured left
        // border off the labels inside it.
        setObjectName(name + QStringLiteral("Card"));
        setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 12px; border-left: 3px solid %3; }")
                          .arg(objectName(), QString::fromLatin1(kCard), accent));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 8, 10, 8);
        column->setSpacing(4);
        auto* top = new QHBoxLayout;
        top->setSpacing(8);
        auto* badge = new QLabel(this);
        badge->setFixedSize(24, 24);
        badge->setAlignment(Qt::AlignCenter);
        badge->setPixmap(QIcon(icon).pixmap(14, 14));
        // A radius of 12 is half the badge's fixed 24, which makes it a circle.
        badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(accent));
        top->addWidget(badge);
        top->addWidget(dsrLabel(label, name + QStringLiteral("Label"),
                                QStringLiteral("color: rgba(255,255,255,0.65); font-size: 11px;"), this),
                       1);
        column->addLayout(top);
        column->addWidget(dsrLabel(value, name, QStringLiteral("color: white; font-size: 16px; font-weight: 700;"), this));
    }
};

// One tender: its amount and share, and a bar filled to the share.
class PaymentBar : public QWidget {
public:
    // The tender's amount is set against the total passed in, and the one share drives both the
    // text and the bar, so the two agree apart from rounding.
    PaymentBar(const QString& label, double amount, double total, const QString& accent, const QString& name,
               QWidget* parent)
        : QWidget(parent) {
        setObjectName(name);
        const double share = dsrShare(amount, total);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 2, 0, 2);
        column->setSpacing(4);
        auto* line = new QHBoxLayout;
        line->addWidget(dsrLabel(label, name + QStringLiteral("Label"), QStringLiteral("color: white; font-size: 13px;"), this));
        line->addStretch();
        line->addWidget(dsrLabel(dsrRupees(amount, 2) + dsrShareText(share), name + QStringLiteral("Amount"),
                                 QStringLiteral("color: rgba(255,255,255,0.85); font-size: 13px;"), this));
        column->addLayout(line);
        auto* bar = new QProgressBar(this);
        bar->setObjectName(name + QStringLiteral("Bar"));
        bar->setRange(0, 1000);
        // The bar counts in thousandths, and adding 0.5 before the cast rounds to the nearest one:
        // a share of 0.2567 gives 257.2 and so 257. QProgressBar ignores a value outside its
        // range, so the share has to lie between 0 and 1 for the bar to follow it.
        bar->setValue(static_cast<int>(share * 1000 + 0.5));
        bar->setTextVisible(false);
        bar->setFixedHeight(8);
        bar->setStyleSheet(QStringLiteral("QProgressBar { background: rgba(255,255,255,0.08); border: none; border-radius: 4px; }"
                                          "QProgressBar::chunk { background: %1; border-radius: 4px; }")
                               .arg(accent));
        column->addWidget(bar);
    }
};

}  // namespace

DsrSummaryView::DsrSummaryView(const DsrWidgetState& state, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dsrSummaryView"));
    // A plain QWidget subclass paints a style sheet background only with this attribute; without
    // it the view would not draw its own page colour.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#dsrSummaryView { background: %1; }").arg(QString::fromLatin1(kPage)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 8);
    column->setSpacing(8);

    // Top bar: the store and the POS date under it.
    auto* bar = new QVBoxLayout;
    bar->setSpacing(2);
    QLabel* title = dsrLabel(dsrTitle(state), QStringLiteral("dsrTitle"),
                             QStringLiteral("color: white; font-size: 18px; font-weight: 700;"), this);
    title->setWordWrap(true);  // a long store name takes a second line
    bar->addWidget(title);
    bar->addWidget(dsrLabel(QStringLiteral("POS Date: ") + state.posDate, QStringLiteral("dsrPosDate"),
                            QStringLiteral("color: rgba(255,255,255,0.6); font-size: 12px;"), this));
    column->addLayout(bar);

    auto* hero = new QFrame(this);
    hero->setObjectName(QStringLiteral("dsrNetSalesCard"));
    // The gradient's coordinates are fractions of the card, so it runs from the top left corner to
    // the bottom right at whatever size the card has.
    hero->setStyleSheet(QStringLiteral("#dsrNetSalesCard { border-radius: 16px; background: qlineargradient(x1:0, y1:0, "
                                       "x2:1, y2:1, stop:0 #06B6D4, stop:1 #2563EB); }"));
    auto* heroColumn = new QVBoxLayout(hero);
    heroColumn->setContentsMargins(16, 10, 16, 10);
    heroColumn->setSpacing(4);
    heroColumn->addWidget(dsrLabel(QStringLiteral("NET SALES"), QStringLiteral("dsrNetSalesCaption"),
                                   QStringLiteral("color: rgba(255,255,255,0.85); font-size: 11px; letter-spacing: 1px;"), hero));
    heroColumn->addWidget(dsrLabel(dsrRupees(state.netSales, 2), QStringLiteral("dsrNetSales"),
                                   QStringLiteral("color: white; font-size: 26px; font-weight: 800;"), hero));
    auto* subs = new QHBoxLayout;
    // Equal stretch factors divide the row evenly, however long the single amounts are, as far as
    // their minimum widths allow.
    subs->addWidget(new HeroSubStat(QStringLiteral("Gross"), dsrRupees(state.grossSales, 0), QStringLiteral("dsrGross"), hero), 1);
    subs->addWidget(new HeroSubStat(QStringLiteral("Tax"), dsrRupees(state.totalTax, 0), QStringLiteral("dsrTax"), hero), 1);
    subs->addWidget(new HeroSubStat(QStringLiteral("Discount"), dsrRupees(state.totalDiscount, 0), QStringLiteral("dsrDiscount"), hero), 1);
    heroColumn->addLayout(subs);
    column->addWidget(hero);

    auto* kpis = new QHBoxLayout;
    kpis->setSpacing(12);
    kpis->addWidget(new KpiCard(QStringLiteral(":/packages/zt_widgets/assets/svg/ic_fd_receipt.svg"), QStringLiteral("#A855F7"),
                                QStringLiteral("Transactions"), QString::number(state.transactionCount),
                                QStringLiteral("dsrTransactions"), this),
                    1);
    kpis->addWidget(new KpiCard(QStringLiteral(":/packages/zt_widgets/assets/svg/reports.svg"), QStringLiteral("#F59E0B"),
                                QStringLiteral("Avg Order Value"), dsrRupees(dsrAverageOrderValue(state), 2),
                                QStringLiteral("dsrAverageOrder"), this),
                    1);
    column->addLayout(kpis);

    column->addWidget(dsrLabel(QStringLiteral("PAYMENT MODES"), QStringLiteral("dsrPaymentCaption"),
                               QStringLiteral("color: rgba(255,255,255,0.6); font-size: 11px; letter-spacing: 1px;"), this));
    auto* tenders = new QFrame(this);
    tenders->setObjectName(QStringLiteral("dsrTenders"));
    tenders->setStyleSheet(QStringLiteral("#dsrTenders { background: %1; border-radius: 12px; }").arg(QString::fromLatin1(kCard)));
    auto* tenderColumn = new QVBoxLayout(tenders);
    tenderColumn->setContentsMargins(12, 8, 12, 8);
    // One row for each tender, in the order shown; a further tender needs only another line here
    // with its own object name. All the rows are measured against netSales, not against the sum of
    // the tenders, so the bars fill up to a whole only when the tenders add up to net sales.
    const struct {
        const char* label;
        double amount;
        const char* accent;
        const char* name;
    } rows[] = {{"Cash", state.cashSales, "#22C55E", "dsrCash"},
                {"Card", state.cardSales, "#3B82F6", "dsrCard"},
                {"UPI", state.upiSales, "#F97316", "dsrUpi"},
                {"Others", state.otherSales, "#EC4899", "dsrOthers"}};
    for (const auto& row : rows) {
        tenderColumn->addWidget(new PaymentBar(QString::fromLatin1(row.label), row.amount, state.netSales,
                                               QString::fromLatin1(row.accent), QString::fromLatin1(row.name), tenders));
    }
    column->addWidget(tenders);

    auto* updated = dsrLabel(QStringLiteral("Updated: ") + state.lastUpdated, QStringLiteral("dsrUpdated"),
                             QStringLiteral("color: rgba(255,255,255,0.4); font-size: 10px;"), this);
    updated->setAlignment(Qt::AlignCenter);
    column->addWidget(updated);
    // Takes up the height left over when the window is taller than the content, so the cards stay
    // together at the top instead of spreading out.
    column->addStretch();
}

// Opens the window with the initial figures if there are some, else with a default state. A
// decoding error is caught here so that the window still opens and can take a later push. state_
// and scroller_ must both be set before the closing rebuild(), which reads the one and
// dereferences the other.
DsrApp::DsrApp(const std::optional<zt_core::Json>& initialState, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dailySalesWindow"));
    setWindowTitle(QStringLiteral("Daily Sales Report"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#dailySalesWindow { background: %1; }").arg(QString::fromLatin1(kPage)));
    if (initialState) {
        try {
            state_ = DsrWidgetState::fromJson(*initialState);
        } catch (const std::exception&) {
            state_ = DsrWidgetState{};  // the empty state, without a message
        }
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("dsrScroller"));
    // The view is stretched to the viewport's width and has no horizontal scroll bar to fall back
    // on, so content wider than the window would be cut off; the wrapping title depends on this
    // width.
    scroller_->setWidgetResizable(true);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setStyleSheet(QStringLiteral("QScrollArea { background: %1; }"
                                            "QScrollBar:vertical { background: %1; width: 6px; margin: 0; }"
                                            "QScrollBar::handle:vertical { background: rgba(255,255,255,0.25); "
                                            "border-radius: 3px; min-height: 24px; }"
                                            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                                            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
                                 .arg(QString::fromLatin1(kPage)));
    column->addWidget(scroller_);
    rebuild();
}

// Replaces the view instead of updating its labels. QScrollArea owns the widget it is given and
// deletes the former one in setWidget(), so a pointer to the view or to a label in it must not be
// kept across a call.
void DsrApp::rebuild() {
    // Read before the swap, because setWidget() puts the scroll position back to the top; a push
    // would otherwise throw a reader who has scrolled down back to the start.
    const int at = scroller_->verticalScrollBar() ? scroller_->verticalScrollBar()->value() : 0;
    scroller_->setWidget(new DsrSummaryView(state_));
    // The scroll bar clamps the value to its current range, so a position beyond the end is cut to
    // the last one possible.
    if (scroller_->verticalScrollBar()) scroller_->verticalScrollBar()->setValue(at);
}

// Takes new figures from a message and ignores other methods. A push that cannot be decoded is
// logged and dropped, and the figures on screen stay, unlike in the constructor, where a failure
// leads to the empty state.
void DsrApp::handleMethodCall(const QString& method, const zt_core::Json& arg) {
    if (method != QLatin1String("dsr.push")) return;
    try {
        // The JSON text of the figures; an object works as well.
        const std::string text = arg.is_string() ? arg.get<std::string>() : arg.dump();
        const zt_core::Json decoded = zt_core::parseJsonText(text);
        // Thrown only to reach the catch below, so that a wrong shape, such as the text "[1]", is
        // logged and dropped in the same way as text that does not parse.
        if (decoded.is_discarded() || !decoded.is_object()) throw std::invalid_argument("the push is not a JSON object");
        // The assignment happens only after fromJson() has returned, so an exception in it leaves
        // the former state_ whole.
        state_ = DsrWidgetState::fromJson(decoded);
    } catch (const std::exception& e) {
        zt_logging::debugConsolePrint(QStringLiteral("DSR: desktop push parse failed ") + QString::fromUtf8(e.what()));
        return;
    }
    zt_logging::debugConsolePrint(QStringLiteral("DSR: desktop push received, netSales=") +
                                  zt_core::doubleToQString(state_.netSales));
    // The view is renewed before the signal, so a slot connected directly already finds the new
    // labels. The constructor's first build does not emit it.
    rebuild();
    emit stateReplaced();
}

}  // namespace rodi
