#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/help/user_guide_channel.h"

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QStackedWidget;

namespace rodi {

class PdfPageChannel;

// "User Guide": the user manual, drawn by Qt PDF from an https download (or
// the copy kept from the last one), with a search button, arrows and a page
// counter that follow the viewer's page channel. Opened under "/user-guide".
class UserGuidePageWindows : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 maxPdfBytes = 50LL * 1024 * 1024;

    struct Options {
        bool allowLoopbackHttp = false;  // tests fetch the manual from the simulator
        QString cacheFolder;             // empty: the platform's cache folder
        int timeoutMs = 30000;
    };
    // The process's options, which tests set.
    static Options& defaults();

    static QCoro::Task<QVariant> navigate(QWidget* context);
    explicit UserGuidePageWindows(QWidget* parent = nullptr);
    ~UserGuidePageWindows() override;

    // The manual's address: the configuration's, else its default.
    static QString pdfAddress();

    const UserGuideState& state() const { return state_; }
    PdfPageChannel* channel() const { return channel_; }
    QPdfDocument* document() const { return document_; }
    bool failed() const;
    // The last script command sent (tests read the escaping here).
    QString lastCommand() const { return lastCommand_; }

    // A message of the page channel, as the viewer posts it.
    void handlePageChannelMessage(const QString& message);
    void nextPage();
    void prevPage();
    // The search dialog, then the command for a non-empty query.
    QCoro::Task<void> openSearch();

private:
    void build();
    void render();
    void send(const QString& script);
    void showFailure();
    QCoro::Task<void> load();

    Options options_;
    UserGuideState state_;
    QString pdfUrl_;
    QString lastCommand_;
    QPdfDocument* document_ = nullptr;
    QPdfView* view_ = nullptr;
    PdfPageChannel* channel_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failure_ = nullptr;
    QPushButton* search_ = nullptr;
    QLabel* counter_ = nullptr;
    bool searchOpen_ = false;
};

}  // namespace rodi
