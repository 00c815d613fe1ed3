#pragma once

#include <QString>

#include <functional>

#include <QStringList>

#include "rodi/app/ui/report/report_date_range_picker.h"
#include "rodi/domain/report/report_paging.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace zt_widgets {
class SearchField;
}

namespace rodi {

// The small pieces the sales report pages share.

// A plain-text label (texts of the back office), optionally sized, bold, coloured.
QLabel* reportText(const QString& text, QWidget* parent, int pointSize = 0, bool bold = false, const QString& color = {});
// A message in the middle of the report area.
QWidget* reportMessage(const QString& text);
// A busy indicator in the middle of the report area.
QWidget* reportBusy();
// A 1 px light-grey line between cards.
QWidget* reportDivider(QWidget* parent);
// A label over its value, 150 px wide; an empty value shows "-".
QWidget* reportSmallInfo(const QString& label, const QString& value, QWidget* parent);
// The holder's range; now to now when it holds none.
ReportDateRange selectedRange(const ReportRangeSelection* range);
// "-" for an empty text.
inline QString dashIfEmpty(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }
// The search field of a report page in its row of `column`: each change
// reports the text in lower case.
zt_widgets::SearchField* reportSearchField(QWidget* page, const QString& name, QBoxLayout* column,
                                           std::function<void(const QString& query)> onQuery);
// The app bar's action button of `iconName`, given the icons in their order.
QPushButton* appBarAction(const QWidget* appBar, const QStringList& icons, const QString& iconName);
// The paging footer of `total` rows; a new page or page size goes to
// `changed` after the click has returned (the footer is made again then).
QWidget* reportPagingFooter(int total, const ReportPaging& paging, QWidget* owner,
                            std::function<void(const ReportPaging&)> changed, QWidget* parent);
// Counts and prices as the report tables show them.
QString reportCount(double value);
QString reportPrice(double value);

}  // namespace rodi
