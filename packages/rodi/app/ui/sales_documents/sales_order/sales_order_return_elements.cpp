/*
 * Draws the return state of a sales order: the chooser's card for one return source, and the
 * timeline of the returns made. A card looks up the texts and colours for its source's kind once,
 * in the constructor, and passes the source on through the tap handling of SalesTapCard. The
 * timeline first turns the returns into rows_, then sets a rail and a card side by side for each
 * row. Nothing here updates a widget once it is built, so changed data needs a new one.
 */
#include "rodi/app/ui/sales_documents/sales_order/sales_order_return_elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "zt_widgets/common/price_text.h"

namespace rodi {

using namespace sales_elements;

namespace {

// There is no default label, so a compiler can warn when a new kind is missed here. The return
// after the switch covers a value that matches no case.
QString iconOf(ReturnSourceKind kind) {
    switch (kind) {
        case ReturnSourceKind::unfulfilledPool:
            return QStringLiteral("inventory");
        case ReturnSourceKind::deliveryPlan:
            return QStringLiteral("ic_fd_delivery");
        case ReturnSourceKind::fulfilment:
            return QStringLiteral("check_circle");
        case ReturnSourceKind::invoice:
            return QStringLiteral("ic_fd_receipt");
    }
    return QStringLiteral("inventory");
}

const QColor kRailBlue{0xFFBFDBFEu};
const QColor kLightBlue{0xFFE0F2FEu};

// A small grey icon and a line of text beside it.
QWidget* detailLine(const QString& icon, const QString& text, const QString& name, QWidget* parent) {
    // The caller's name goes on the label, not on the line widget, so looking up
    // returnTimelineRemarks, for one, finds the text itself. The label takes the stretch and
    // wraps, so a long remark grows downward beside its icon instead of widening the card.
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(zt_widgets::widgetIcon(icon, 14, 14, kMuted, line));
    QLabel* label = plainTextLabel(text, kMuted, 400, 12, line);
    label->setObjectName(name);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    return line;
}

// The dot of a row and, unless it is the last, the line down to the next.
QWidget* rail(const ReturnTimelineRow& row, QWidget* parent) {
    // The widths fit together: 16 less a margin of 2 on both sides leaves 12, exactly the dot. The
    // 6 points at the top lower the dot towards the card's title, and the bottom margin is 0 so
    // that the line can run to the very end of the row.
    auto* rail = new QWidget(parent);
    rail->setFixedWidth(16);
    auto* column = new QVBoxLayout(rail);
    column->setContentsMargins(2, 6, 2, 0);
    column->setSpacing(2);
    auto* dot = new QFrame(rail);
    dot->setObjectName(QStringLiteral("returnTimelineDot"));
    dot->setFixedSize(12, 12);
    dot->setAttribute(Qt::WA_StyledBackground);
    dot->setStyleSheet(QStringLiteral("QFrame#returnTimelineDot { background: %1; border-radius: 6px; }")
                           .arg(zt_widgets::cssColor(colourOf(row.dot))));
    column->addWidget(dot, 0, Qt::AlignHCenter);
    if (row.lineBelow) {
        auto* line = new QFrame(rail);
        line->setObjectName(QStringLiteral("returnTimelineLine"));
        line->setFixedWidth(2);
        line->setAttribute(Qt::WA_StyledBackground);
        line->setStyleSheet(QStringLiteral("QFrame#returnTimelineLine { background: %1; }").arg(zt_widgets::cssColor(kRailBlue)));
        // Aligned only horizontally, so the line still fills all the height the dot leaves. In a
        // row 90 high that is 90 - 6 - 12 - 2 = 70.
        column->addWidget(line, 1, Qt::AlignHCenter);
    } else {
        // Takes up the space the line would have had, which keeps the last dot at the top of its
        // row rather than in the middle.
        column->addStretch(1);
    }
    return rail;
}

// Builds one return from top to bottom. The title and the refund rows are always there, while each
// icon line is added only when its optional holds a value, so cards differ in height and the rail
// has to stretch with them.
QWidget* returnCard(const ReturnTimelineRow& row, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("returnTimelineCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The rule is tied to the object name because QLabel is a QFrame too: a plain QFrame rule
    // would reach the children and draw the border round every text in the card.
    card->setStyleSheet(
        QStringLiteral("QFrame#returnTimelineCard { background: white; border: 1px solid #E5E7EB; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);

    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    QLabel* title = plainTextLabel(row.title, kInk, 700, 13, card);
    title->setObjectName(QStringLiteral("returnTimelineTitle"));
    head->addWidget(title, 1);
    auto* approval = new SalesStatusChip(row.approval, 11, card);
    approval->setObjectName(QStringLiteral("returnApprovalChip"));
    head->addWidget(approval);
    column->addLayout(head);

    auto* figures = new QHBoxLayout();
    figures->setSpacing(8);
    QLabel* type = plainTextLabel(row.typeLine, kMuted, 500, 12, card);
    type->setObjectName(QStringLiteral("returnTimelineType"));
    figures->addWidget(type, 1);
    zt_widgets::PriceTextOptions refund;
    refund.fontSize = 13;
    refund.amountColor = colourOf(sales_colours::kReturned);
    auto* amount = new zt_widgets::PriceTextWrapper(row.refund, refund, card);
    amount->setObjectName(QStringLiteral("returnTimelineRefund"));
    figures->addWidget(amount);
    column->addLayout(figures);

    if (row.created) column->addWidget(detailLine(QStringLiteral("ic_fd_clock"), *row.created, QStringLiteral("returnTimelineCreated"), card));
    if (row.approvedLine) {
        column->addWidget(detailLine(QStringLiteral("person_rounded"), *row.approvedLine, QStringLiteral("returnTimelineApproved"), card));
    }
    if (row.remarks) column->addWidget(detailLine(QStringLiteral("ic_info"), *row.remarks, QStringLiteral("returnTimelineRemarks"), card));
    if (row.waitingLine) {
        column->addWidget(detailLine(QStringLiteral("ic_info"), *row.waitingLine, QStringLiteral("returnTimelineWaiting"), card));
    }
    return card;
}

}  // namespace

// The base is built before source_, so the action handed to it may read source_ only on a tap,
// when the constructor is long done. It reads the member through this, because the parameter is
// moved from as soon as source_ is set.
ReturnSourceCard::ReturnSourceCard(ReturnSource source, std::function<void(const ReturnSource&)> onChoose, QWidget* parent)
    : SalesTapCard(QStringLiteral("returnSourceCard"),
                   [this, onChoose = std::move(onChoose)] {
                       // Its own copy: closing the chooser may take this card away.
                       const ReturnSource chosen = source_;
                       // SalesTapCard::tap runs this closure from a copy, so onChoose also
                       // outlives a card that goes away during the call.
                       if (onChoose) onChoose(chosen);
                   },
                   parent),
      source_(std::move(source)) {
    const ReturnSourceLook look = returnSourceLook(source_.kind);
    // The selectors match the object name that the base constructor set from its first argument;
    // change both together, or the card loses its border and focus ring.
    setStyleSheet(QStringLiteral("QFrame#returnSourceCard { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"
                                 "QFrame#returnSourceCard:focus { border: 2px solid %1; }")
                      .arg(zt_widgets::cssColor(zt_widgets::themePrimary())));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);

    auto* tile = new QFrame(this);
    tile->setObjectName(QStringLiteral("returnSourceIcon"));
    tile->setFixedSize(40, 40);
    tile->setAttribute(Qt::WA_StyledBackground);
    tile->setStyleSheet(QStringLiteral("QFrame#returnSourceIcon { background: %1; border-radius: 10px; }")
                            .arg(zt_widgets::cssColor(colourOf(source_.stageBackground()))));
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(10, 10, 10, 10);
    tileRow->addWidget(zt_widgets::widgetIcon(iconOf(source_.kind), 20, 20, colourOf(look.stageText), tile));
    row->addWidget(tile, 0, Qt::AlignTop);

    auto* middle = new QVBoxLayout();
    middle->setSpacing(3);
    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    title_ = plainTextLabel(look.title, kInk, 700, 14, this);
    title_->setObjectName(QStringLiteral("returnSourceTitle"));
    head->addWidget(title_);
    stage_ = new SalesStatusChip(look.stage, look.stageText, kSalesChipFontSize, this);
    stage_->setObjectName(QStringLiteral("returnSourceStage"));
    // The stage chip has a fill of its own, not its text colour at 12 %.
    stage_->setStyleSheet(QStringLiteral("rodi--SalesStatusChip { background: %1; border-radius: 10px; }")
                              .arg(zt_widgets::cssColor(colourOf(source_.stageBackground()))));
    head->addWidget(stage_);
    head->addStretch(1);
    middle->addLayout(head);
    QLabel* explanation = plainTextLabel(look.explanation, kMuted, 400, 12, this);
    explanation->setObjectName(QStringLiteral("returnSourceExplanation"));
    middle->addWidget(explanation);
    if (source_.reference) {
        reference_ = plainTextLabel(*source_.reference, kInk, 500, 12, this);
        reference_->setObjectName(QStringLiteral("returnSourceReference"));
        reference_->setWordWrap(false);
        middle->addWidget(reference_);
    }
    if (source_.subtitle) {
        // Kept as the back office sent it; shown as every sales-order time is.
        QLabel* subtitle = plainTextLabel(SalesDetailFormat::dateTime(source_.subtitle), kMuted, 400, 11, this);
        subtitle->setObjectName(QStringLiteral("returnSourceSubtitle"));
        middle->addWidget(subtitle);
    }
    row->addLayout(middle, 1);

    auto* pill = new QFrame(this);
    pill->setObjectName(QStringLiteral("returnSourceQuantityPill"));
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(QStringLiteral("QFrame#returnSourceQuantityPill { background: %1; border-radius: 10px; }")
                            .arg(zt_widgets::cssColor(kLightBlue)));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 3, 10, 3);
    quantity_ = plainTextLabel(source_.quantityLabel(), kInk, 600, 12, pill);
    quantity_->setObjectName(QStringLiteral("returnSourceQuantity"));
    pillRow->addWidget(quantity_);
    row->addWidget(pill, 0, Qt::AlignVCenter);
    row->addWidget(zt_widgets::widgetIcon(QStringLiteral("arrow_forward"), 16, 16, kMuted, this), 0, Qt::AlignVCenter);
}

// The waiting refunds are worked into the rows by returnTimelineRows and not kept, so a refund
// that leaves the outbox later shows only in a timeline made anew.
SalesOrderReturnsTimeline::SalesOrderReturnsTimeline(const std::vector<zt_core::SalesOrderReturn>& returns,
                                                     QWidget* parent, const std::map<QString, KeptRefund>& waiting)
    : QFrame(parent), rows_(returnTimelineRows(returns, waiting)) {
    setObjectName(QStringLiteral("salesOrderReturnsTimeline"));
    // As wide as its place allows up to the limit; its height follows its
    // wrapped lines.
    setMaximumWidth(kReturnsTimelineMaxWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // An empty timeline gets no layout and no children. It is hidden explicitly, which means that
    // showing its parent later does not bring it back as an empty frame.
    if (rows_.empty()) {
        setVisible(false);
        return;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    QLabel* heading = plainTextLabel(QStringLiteral("Return orders"), kInk, 700, 15, this);
    heading->setObjectName(QStringLiteral("returnsTimelineHeading"));
    header->addWidget(heading);
    auto* count = new QFrame(this);
    count->setObjectName(QStringLiteral("returnsTimelineCount"));
    count->setAttribute(Qt::WA_StyledBackground);
    count->setStyleSheet(
        QStringLiteral("QFrame#returnsTimelineCount { background: %1; border-radius: 9px; }").arg(zt_widgets::cssColor(kLightBlue)));
    auto* countRow = new QHBoxLayout(count);
    countRow->setContentsMargins(8, 1, 8, 1);
    // Counts the rows drawn below, not the returns passed in, so the number and the list agree.
    QLabel* number = plainTextLabel(QString::number(rows_.size()), kInk, 600, 11, count);
    number->setObjectName(QStringLiteral("returnsTimelineCountText"));
    countRow->addWidget(number);
    header->addWidget(count);
    header->addStretch(1);
    column->addLayout(header);

    // Rows touch, so that a rail's line reaches the next dot; the 10 points
    // between the cards are below each card but the last.
    auto* rows = new QVBoxLayout();
    rows->setSpacing(0);
    for (const ReturnTimelineRow& row : rows_) {
        auto* line = new QHBoxLayout();
        line->setSpacing(10);
        line->addWidget(rail(row, this));
        auto* cardColumn = new QVBoxLayout();
        // The gap is part of the row and not spacing between rows, so the rail beside it runs
        // through the gap as well. A card 80 high with lineBelow set gives a row of 90, and the
        // line ends at its lower edge, 6 points above the next dot.
        cardColumn->setContentsMargins(0, 0, 0, row.lineBelow ? 10 : 0);
        cardColumn->addWidget(returnCard(row, this));
        line->addLayout(cardColumn, 1);
        rows->addLayout(line);
    }
    column->addLayout(rows);
}

}  // namespace rodi
