/*
 * Builds the whole paging bar once, in the constructor, from the figures reportFooterNumbers()
 * derives from the total, the page and the page size. The buttons and the size box only pass the
 * user's wish to the option callbacks; the range text, the page number and the enabled states stay
 * as built until the page makes a new footer. The width class is read at construction too, so a
 * later resize does not switch between the two layouts.
 */
#include "rodi/app/ui/report/report_footer.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/domain/report/report_rules.h"
#include "zt_core/navigation/context_ext.h"

namespace rodi {

ReportFooter::ReportFooter(ReportFooterOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("reportFooter"));
    // The parent is asked when there is one, since this widget is still being built and has not
    // been laid out.
    const bool mobile = zt_core::ContextExt::isMobile(parent ? parent : this);
    const ReportFooterNumbers numbers =
        reportFooterNumbers(options_.totalItems, options_.currentPage, options_.itemsPerPage);
    QFont textFont = font();
    textFont.setPointSize(mobile ? 12 : 14);
    setFont(textFont);

    std::function<QString(const QString&, const QString&, const QString&)> rangeText = options_.showingRangeText;
    // The fallback is chosen before the label is made, because calling an empty std::function
    // would throw.
    if (!rangeText) rangeText = &defaultShowingRange;
    range_ = new QLabel(rangeText(QString::number(numbers.from), QString::number(numbers.to),
                                  QString::number(numbers.total)),
                        this);
    range_->setObjectName(QStringLiteral("reportFooterRange"));
    // Keeps text from the caller's function from being read as markup.
    range_->setTextFormat(Qt::PlainText);
    range_->setAlignment(Qt::AlignCenter);

    auto* sizeLabel = new QLabel(options_.itemsPerPageLabel, this);
    sizeLabel->setObjectName(QStringLiteral("reportFooterPageSizeLabel"));
    sizeLabel->setTextFormat(Qt::PlainText);
    pageSize_ = new QComboBox(this);
    pageSize_->setObjectName(QStringLiteral("reportFooterPageSize"));
    pageSize_->setAccessibleName(options_.itemsPerPageLabel);
    for (const int size : options_.itemsPerPageOptions) pageSize_->addItem(QString::number(size), size);
    // A page size missing from the options gives index -1, so the box shows no choice: 25 with the
    // options 10, 20 and 50, for example.
    pageSize_->setCurrentIndex(static_cast<int>(options_.itemsPerPageOptions.indexOf(options_.itemsPerPage)));
    sizeLabel->setBuddy(pageSize_);
    // `activated` fires only when the user picks an entry, so setting the index above reports
    // nothing. It also fires when the current size is picked again.
    connect(pageSize_, &QComboBox::activated, this, [this](int index) {
        const int size = pageSize_->itemData(index).toInt();
        if (options_.onItemsPerPageChanged) options_.onItemsPerPageChanged(size);
    });

    const QString buttonStyle = QStringLiteral(
        "QPushButton { border: 1px solid #D0D5DD; border-radius: 6px; background: white; color: #2A6AB4;"
        " font-weight: 700; min-width: 32px; min-height: 32px; }"
        "QPushButton:disabled { color: #B0B5BD; background: #F2F4F7; }"
        "QPushButton:focus { outline: none; border: 2px solid #2A6AB4; }");
    previous_ = new QPushButton(QStringLiteral("\u2039"), this);
    previous_->setObjectName(QStringLiteral("reportFooterPrevious"));
    // The button's text is only an arrow glyph, so assistive tools need a spoken name.
    previous_->setAccessibleName(QStringLiteral("Previous page"));
    next_ = new QPushButton(QStringLiteral("\u203A"), this);
    next_->setObjectName(QStringLiteral("reportFooterNext"));
    next_->setAccessibleName(QStringLiteral("Next page"));
    for (QPushButton* button : {previous_, next_}) {
        button->setStyleSheet(buttonStyle);
        // Inside a dialog an auto-default button could be pressed by Enter typed elsewhere; this
        // prevents it.
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
    }
    previous_->setEnabled(numbers.previousEnabled);
    next_->setEnabled(numbers.nextEnabled);
    const int page = options_.currentPage;
    const qint64 lastPage = numbers.pages;
    // The page number is captured by value, which holds because a footer stands for a single page.
    // The lower limit keeps the reported page at 1 or more.
    connect(previous_, &QPushButton::clicked, this, [this, page] {
        if (options_.onPageChanged) options_.onPageChanged(std::max(page - 1, 1));
    });
    connect(next_, &QPushButton::clicked, this, [this, page, lastPage] {
        // The upper limit is the last page: on page 3 of 3 the sum is 4 and the result 3. The
        // comparison is made in 64 bits, and the result is narrowed to the int the callback takes.
        if (options_.onPageChanged) options_.onPageChanged(static_cast<int>(std::min<qint64>(page + 1, lastPage)));
    });
    page_ = new QLabel(QString::number(page), this);
    page_->setObjectName(QStringLiteral("reportFooterPage"));
    page_->setAlignment(Qt::AlignCenter);
    page_->setMinimumWidth(32);
    page_->setStyleSheet(QStringLiteral("QLabel { font-weight: 700; border: 1px solid #D0D5DD; border-radius: 6px;"
                                        " padding: 4px 8px; background: white; }"));

    // These two rows have no parent yet; whichever branch below runs adds both to the footer's own
    // layout, which then owns them.
    auto* pager = new QHBoxLayout;
    pager->setSpacing(6);
    pager->addWidget(previous_);
    pager->addWidget(page_);
    pager->addWidget(next_);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(6);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(pageSize_);

    if (mobile) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(8, 6, 8, 6);
        column->addWidget(range_);
        auto* row = new QHBoxLayout;
        row->addLayout(sizeRow);
        // The stretch pushes the pager to the right edge while the size box stays on the left.
        row->addStretch(1);
        row->addLayout(pager);
        column->addLayout(row);
    } else {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 6, 12, 6);
        row->addLayout(sizeRow);
        // The range label takes all the spare width, so the size box and the pager sit at the two
        // ends.
        row->addWidget(range_, 1);
        row->addLayout(pager);
    }
}

}  // namespace rodi

#include "moc_report_footer.cpp"
