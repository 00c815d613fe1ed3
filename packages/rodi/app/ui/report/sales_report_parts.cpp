/*
 * Builds the small widgets and texts that the sales report pages are put together from. The
 * functions keep no state of their own: each call makes a new widget and leaves it to the parent
 * or caller. Input goes back to the page through the callbacks it passes in, search text at once
 * and page changes on a later turn of the event loop.
 */
#include "rodi/app/ui/report/sales_report_parts.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "rodi/app/ui/report/report_footer.h"
#include "zt_auth/session/session_manager.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_core/utils/number_formatter.h"

namespace rodi {

QLabel* reportText(const QString& text, QWidget* parent, int pointSize, bool bold, const QString& color) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    if (pointSize > 0) font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    if (!color.isEmpty()) label->setStyleSheet(QStringLiteral("color:%1;").arg(color));
    return label;
}

// The widget has no parent, so whoever asks for it has to place it in a layout or delete it.
// reportBusy hands out its holder the same way.
QWidget* reportMessage(const QString& text) {
    auto* label = reportText(text, nullptr, 14, false, QStringLiteral("#52606D"));
    label->setObjectName(QStringLiteral("reportMessage"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QWidget* reportBusy() {
    auto* holder = new QWidget();
    auto* centre = new QVBoxLayout(holder);
    auto* busy = new QProgressBar(holder);
    busy->setObjectName(QStringLiteral("reportLoading"));
    // An equal minimum and maximum of 0 makes the bar show movement instead of a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setMaximumWidth(200);
    centre->addWidget(busy, 0, Qt::AlignCenter);
    return holder;
}

QWidget* reportDivider(QWidget* parent) {
    auto* divider = new QFrame(parent);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:#E4E7EB;"));
    return divider;
}

QWidget* reportSmallInfo(const QString& label, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setFixedWidth(150);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(reportText(label, box, 0, true, QStringLiteral("#1F2933")));
    auto* shown = reportText(dashIfEmpty(value), box, 0, false, QStringLiteral("#52606D"));
    shown->setObjectName(QStringLiteral("smallInfoValue"));
    column->addWidget(shown);
    return box;
}

ReportDateRange selectedRange(const ReportRangeSelection* range) {
    // A missing holder and a holder with no choice both fall through to the default, whose two
    // ends share one reading of the clock and so are equal.
    if (range && range->state().selected) return *range->state().selected;
    const QDateTime now = QDateTime::currentDateTime();
    return {now, now};
}

zt_widgets::SearchField* reportSearchField(QWidget* page, const QString& name, QBoxLayout* column,
                                           std::function<void(const QString& query)> onQuery) {
    zt_widgets::SearchFieldOptions options;
    options.showClear = true;
    options.onChanged = [onQuery = std::move(onQuery)](const QString& text) { onQuery(text.toLower()); };
    auto* field = new zt_widgets::SearchField(std::move(options), page);
    field->setObjectName(name);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(12, 0, 12, 0);
    row->addWidget(field);
    column->addLayout(row);
    return field;
}

// Finds the button by position: with three icons and iconName the second, it returns the card's
// second button. Only direct children count, as a button nested deeper would shift the positions.
// A missing app bar or card, an unknown icon or too few buttons give null.
QPushButton* appBarAction(const QWidget* appBar, const QStringList& icons, const QString& iconName) {
    const auto* card = appBar ? appBar->findChild<QWidget*>(QStringLiteral("appBarOptions")) : nullptr;
    if (!card) return nullptr;
    const QList<QPushButton*> buttons = card->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    const qsizetype at = icons.indexOf(iconName);
    return at >= 0 && at < buttons.size() ? buttons[at] : nullptr;
}

QWidget* reportPagingFooter(int total, const ReportPaging& paging, QWidget* owner,
                            std::function<void(const ReportPaging&)> changed, QWidget* parent) {
    ReportFooterOptions options;
    options.totalItems = total;
    options.currentPage = paging.page;
    options.itemsPerPage = paging.size;
    options.itemsPerPageOptions = ReportPaging::sizeChoices();
    const QPointer<QWidget> alive(owner);
    // The callback may remove the footer whose signal is still running, so it waits for the event
    // loop. The owner is the timer's context and is tested again inside, so nothing is called once
    // it is gone.
    const auto later = [alive, changed](ReportPaging next) {
        QTimer::singleShot(0, alive, [alive, changed, next] {
            if (alive) changed(next);
        });
    };
    options.onPageChanged = [paging, later](int page) { later({page, paging.size}); };
    // A new size starts at page 1, as the old page may not exist any more: on page 5 with 10 rows
    // each, picking 50 gives {1, 50}.
    options.onItemsPerPageChanged = [later](int size) { later({1, size}); };
    auto* footer = new ReportFooter(std::move(options), parent);
    footer->setObjectName(QStringLiteral("reportFooter"));
    return footer;
}

QString reportCount(double value) { return zt_core::NumberFormatter::removeLastFromDouble(value); }

QString reportPrice(double value) {
    return zt_core::NumberFormatter::price(value, zt_auth::SessionManager::instance().currencyCode());
}

}  // namespace rodi
