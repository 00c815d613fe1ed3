#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace rodi {

struct ReportFooterOptions {
    int totalItems = 0;   // the rows after the page's search and filters
    int currentPage = 1;  // counted from 1
    int itemsPerPage = 10;
    QList<int> itemsPerPageOptions{10, 20, 50};
    std::function<void(int page)> onPageChanged;
    std::function<void(int itemsPerPage)> onItemsPerPageChanged;
    QString itemsPerPageLabel = QStringLiteral("Items per page");
    // From, to and total as decimal text; empty: "Showing <from> - <to> of <total>".
    std::function<QString(const QString&, const QString&, const QString&)> showingRangeText;
};

// The paging bar under a report table: the page size, "Showing 21 - 25 of 25"
// and the previous and next buttons around the page number. It keeps no
// state: the page owns the page and its size, and makes the footer again
// with new numbers (with deleteLater, since the callbacks run from its
// buttons). Text is 12 pt under the mobile width, 14 pt otherwise; there the
// range text stands on its own line over the controls.
class ReportFooter : public QWidget {
    Q_OBJECT
public:
    explicit ReportFooter(ReportFooterOptions options, QWidget* parent = nullptr);

    QLabel* rangeLabel() const { return range_; }
    QLabel* pageLabel() const { return page_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QComboBox* pageSizeBox() const { return pageSize_; }

private:
    ReportFooterOptions options_;
    QLabel* range_ = nullptr;
    QLabel* page_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QComboBox* pageSize_ = nullptr;
};

}  // namespace rodi
