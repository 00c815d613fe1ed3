#include "rodi/app/ui/help/pdf_page_channel.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QTimer>

#include "rodi/domain/help/user_guide_channel.h"

namespace rodi {

PdfPageChannel::PdfPageChannel(QPdfDocument* document, QPdfPageNavigator* navigator, QObject* parent)
    : QObject(parent), document_(document), navigator_(navigator), searchTimer_(new QTimer(this)) {
    // A search reads a page's text at each turn of the event loop, so a long
    // manual never freezes the till.
    searchTimer_->setInterval(0);
    connect(searchTimer_, &QTimer::timeout, this, &PdfPageChannel::searchStep);
    connect(document_, &QPdfDocument::statusChanged, this, &PdfPageChannel::onStatus);
    connect(navigator_, &QPdfPageNavigator::currentPageChanged, this, &PdfPageChannel::onPage);
    onStatus();
}

int PdfPageChannel::pageCount() const { return document_ ? document_->pageCount() : 0; }
int PdfPageChannel::currentPage() const { return navigator_ ? navigator_->currentPage() + 1 : 1; }
bool PdfPageChannel::searching() const { return searchTimer_->isActive(); }

void PdfPageChannel::onStatus() {
    if (!document_ || document_->status() != QPdfDocument::Status::Ready || ready_) return;
    ready_ = true;
    emit postMessage(QStringLiteral("READY/%1").arg(pageCount()));
    // The first page is drawn and reported like any other.
    if (navigator_ && navigator_->currentPage() != 0) navigator_->jump(0, {}, navigator_->currentZoom());
    else emit postMessage(QStringLiteral("1/%1").arg(pageCount()));
}

void PdfPageChannel::onPage(int zeroBased) {
    if (!ready_) return;
    emit postMessage(QStringLiteral("%1/%2").arg(zeroBased + 1).arg(pageCount()));
}

void PdfPageChannel::showPage(int oneBased) {
    if (!navigator_ || oneBased < 1 || oneBased > pageCount() || oneBased == currentPage()) return;
    navigator_->jump(oneBased - 1, {}, navigator_->currentZoom());
}

void PdfPageChannel::runJavaScript(const QString& script) {
    if (!ready_) return;
    if (script == kNextPageCommand) {
        showPage(currentPage() + 1);  // the last page ignores it
    } else if (script == kPrevPageCommand) {
        showPage(currentPage() - 1);  // the first page ignores it
    } else if (script.startsWith(QStringLiteral("search('")) && script.endsWith(QStringLiteral("');"))) {
        startSearch(unescapeFromJs(script.mid(8, script.size() - 11)));
    }
}

void PdfPageChannel::startSearch(const QString& query) {
    lastQuery_ = query;
    query_ = query;
    searchStart_ = currentPage() - 1;
    searched_ = 0;
    searchTimer_->start();
}

// One page per step, from the current page to the end, then from the start:
// the first match at or after the current page wins.
void PdfPageChannel::searchStep() {
    const int count = pageCount();
    if (!document_ || searched_ >= count) {
        searchTimer_->stop();
        emit postMessage(QStringLiteral("NOTFOUND/%1").arg(count));
        return;
    }
    const int page = (searchStart_ + searched_) % count;
    ++searched_;
    const QString text = document_->getAllText(page).text();
    emit postMessage(QStringLiteral("SEARCH_PROGRESS/%1/%2").arg(searched_).arg(count));
    if (!text.contains(query_, Qt::CaseInsensitive)) return;
    searchTimer_->stop();
    emit postMessage(QStringLiteral("FOUND/%1/%2").arg(page + 1).arg(count));
    showPage(page + 1);
}

}  // namespace rodi
