#include "rodi/app/ui/catalog/catalog_section_frame.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "zt_core/navigation/context_ext.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

CatalogSectionFrame::CatalogSectionFrame(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setObjectName(QStringLiteral("catalogSectionFrame"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    buildBar();
    text_ = new zt_widgets::ObservableText(QString(), this);
    zt_widgets::SearchFieldOptions options;
    options.controller = text_;
    search_ = new zt_widgets::SearchField(std::move(options), this);
    search_->setObjectName(QStringLiteral("catalogSearch"));
    auto* searchRow = new QWidget(this);
    searchRow->setObjectName(QStringLiteral("catalogSearchRow"));
    searchRow->setAttribute(Qt::WA_StyledBackground);
    searchRow->setStyleSheet(QStringLiteral("QWidget#catalogSearchRow { background: white; }"));
    auto* searchLayout = new QVBoxLayout(searchRow);
    searchLayout->setContentsMargins(16, 8, 16, 8);
    searchLayout->addWidget(search_);
    column_->addWidget(searchRow);
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("catalogSectionArea"));
    area_->setAttribute(Qt::WA_StyledBackground);
    area_->setStyleSheet(QStringLiteral("QWidget#catalogSectionArea { background: #F2F9FA; }"));
    areaColumn_ = new QVBoxLayout(area_);
    areaColumn_->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(area_, 1);
    qApp->installEventFilter(this);
}

CatalogSectionFrame::~CatalogSectionFrame() { qApp->removeEventFilter(this); }

namespace {
// Whether the section stands in the catalogue's own pane (beside its list of
// sections), where the list is the way back; pushed as a page of its own it
// needs its back arrow at any width, or a page opened at 800 and then
// widened to 1280 would have no way back.
bool inCatalogPane(const QWidget* frame) {
    for (const QWidget* up = frame->parentWidget(); up; up = up->parentWidget()) {
        if (up->property(kCatalogPaneProperty).toBool()) return true;
    }
    return false;
}
}  // namespace

void CatalogSectionFrame::buildBar() {
    const bool back = !zt_core::ContextExt::isLarge(this) || !inCatalogPane(this);
    if (bar_ && back == barShowsBack_) return;
    auto* bar = new zt_widgets::ActionAppBar(title_, {}, back, this);
    bar->setObjectName(QStringLiteral("catalogSectionAppBar"));
    if (bar_) {
        delete column_->replaceWidget(bar_, bar);  // the item is the caller's
        // Out of the layout it would stay drawn where it was, over the new
        // bar, until its deferred delete runs (never inside a nested loop).
        bar_->hide();
        bar_->deleteLater();
    } else {
        column_->insertWidget(0, bar);
    }
    bar_ = bar;
    barShowsBack_ = back;
}

bool CatalogSectionFrame::showsBackArrow() const { return barShowsBack_; }

void CatalogSectionFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    buildBar();
}

void CatalogSectionFrame::setBody(QWidget* body) {
    // A body the page took back (a view it keeps across states) is not the frame's to delete.
    if (body_ && body_ != body && body_->parentWidget() == area_) {
        body_->hide();
        body_->deleteLater();
    }
    body->setParent(area_);
    areaColumn_->addWidget(body);
    body->show();
    body_ = body;
}

bool CatalogSectionFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* pressed = qobject_cast<QWidget*>(watched);
        QLineEdit* field = search_->lineEdit();
        if (pressed && field->hasFocus() && isAncestorOf(pressed) && pressed != field && !field->isAncestorOf(pressed))
            field->clearFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void CatalogSectionFrame::followListEnd(QAbstractScrollArea* view, std::function<bool()> hasMore,
                                        std::function<void()> loadMore) {
    QScrollBar* bar = view->verticalScrollBar();
    // Only a list that is shown is at its end: a hidden one (the table while
    // the tiles show) has an empty range and would read every page.
    const auto askAtEnd = [view, bar, hasMore, loadMore] {
        if (view->isVisible() && hasMore() && bar->value() >= bar->maximum()) loadMore();
    };
    QObject::connect(bar, &QScrollBar::valueChanged, view, [askAtEnd](int) { askAtEnd(); });
    // A range that changed after a load: a list that still does not scroll
    // (maximum 0) is at its end already.
    QObject::connect(bar, &QScrollBar::rangeChanged, view, [askAtEnd](int, int) { askAtEnd(); });
    QTimer::singleShot(0, view, askAtEnd);
}

}  // namespace rodi

#include "moc_catalog_section_frame.cpp"
