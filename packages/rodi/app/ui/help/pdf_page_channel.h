#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QPdfDocument;
class QPdfPageNavigator;
class QTimer;

namespace rodi {

// Speaks the user guide's page channel on top of Qt PDF: the document's
// status, its page changes and the results of a text search become the
// channel's messages ("READY/12", "3/12", "SEARCH_PROGRESS/4/12",
// "FOUND/5/12", "NOTFOUND/12"), and the page commands ("nextPage();",
// "prevPage();", "search('<escaped query>');") move the navigator. Pages are
// numbered from 1 on the channel, from 0 in Qt PDF. Nothing here runs a
// script: the commands are read as the fixed texts they are.
class PdfPageChannel : public QObject {
    Q_OBJECT
public:
    PdfPageChannel(QPdfDocument* document, QPdfPageNavigator* navigator, QObject* parent = nullptr);

    // One page command; an unknown text is ignored. The result is not awaited.
    void runJavaScript(const QString& script);

    // The query of the last search command, as the viewer read it back.
    QString lastQuery() const { return lastQuery_; }
    bool searching() const;

signals:
    void postMessage(const QString& message);

private:
    void onStatus();
    void onPage(int zeroBased);
    void showPage(int oneBased);
    void startSearch(const QString& query);
    void searchStep();
    int pageCount() const;
    int currentPage() const;

    QPointer<QPdfDocument> document_;
    QPointer<QPdfPageNavigator> navigator_;
    QTimer* searchTimer_;
    QString lastQuery_;
    QString query_;
    int searchStart_ = 0;   // 0-based page the search began on
    int searched_ = 0;      // pages searched so far
    bool ready_ = false;
};

}  // namespace rodi
