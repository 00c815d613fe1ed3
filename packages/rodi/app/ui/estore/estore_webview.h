#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace zt_widgets {
class WebPage;
}

namespace rodi {

// The web store in the till's own browser: the title with "Open in browser"
// (the system's browser, for http and https links only) and "Refresh" (the
// page loaded again), over the shared web view of the link.
class EStoreWebview : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<QVariant> navigate(QWidget* context, QString title, QString link);
    EStoreWebview(const QString& title, const QString& link, QWidget* parent = nullptr);

    QString currentAddress() const { return currentAddress_; }
    zt_widgets::WebPage* webView() const { return view_; }

private:
    void openInBrowser();
    void refresh();

    QString currentAddress_;
    QElapsedTimer lastOpened_;  // the last hand-over to the system's browser
    QVBoxLayout* column_ = nullptr;
    zt_widgets::WebPage* view_ = nullptr;
};

}  // namespace rodi
