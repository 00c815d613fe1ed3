#pragma once

#include <functional>

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include "rodi/domain/print_helper/print_helper.h"

class QWidget;

namespace rodi {

// The home screen's till money movement during an open shift: the shift of
// the app-wide open-shift holder, the declaration dialog in till mode, the
// movement posted, its slip printed, the server's message shown; `refreshed`
// runs after a posted movement (the home screen reloads its figures).
struct TillManagementOptions {
    std::function<void()> refreshed;
    PrintHelperOptions print;
};
QCoro::Task<void> openTillManagement(QWidget* context, TillManagementOptions options = {});

// Opens the page of a route of the table under its path (a later screen's
// route shows its not-built page); a location's query ("?key=<tab>") reaches
// the page. With `replace` the page takes the place of the one on top.
QCoro::Task<void> openHomeRoute(QWidget* context, QString location, bool replace = false);

// The chat support's two send links, the application's first; the message
// names the store, URL-encoded.
struct ChatSupportLinks {
    QString message;
    QUrl app;
    QUrl web;
};
ChatSupportLinks chatSupportLinks(const QString& supportPhone, const QString& storeName, const QString& chainId,
                                  const QString& storeId, const QString& deviceId);

// Opens a link outside the program; answers whether it could. Tests replace
// it so that no program starts.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener& homeUrlOpener();
// The application link, else the web link, else the help page; a failure on
// the way says "Not implemented".
QCoro::Task<void> openChatSupport(QWidget* context);

}  // namespace rodi
