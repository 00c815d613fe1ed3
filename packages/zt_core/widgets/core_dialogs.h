#pragma once

#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

class QDialog;
class QWidget;

namespace zt_core {

struct AlertDialogOptions {
    QString message;
    QString negativeButtonText = QStringLiteral("Cancel");
    std::function<void()> onNegativeTap;
    std::function<void()> onPositiveTap;
    std::function<void(const QString& reason)> onPositiveTapWithReason;
    bool showNegativeButton = true;
    bool showReasonField = false;
};

// The confirmation dialog; a tap outside does not close it. The handlers run
// after it has closed; the task completes when it closes. Object names:
// alertTitle, alertMessage, alertReasonField, alertNegativeButton, alertPositiveButton.
QCoro::Task<void> alertDialog(QWidget* context, QString positiveButtonText, QString title, AlertDialogOptions options = {});
// Opens it without awaiting; the dialog's content widget comes back.
QWidget* openAlertDialog(QWidget* context, const QString& positiveButtonText, const QString& title,
                         const AlertDialogOptions& options = {});

// The same dialog as a window of its own, modal to `parent`'s window and
// opened without blocking (for a caller outside any navigator, or one that
// must leave the navigator's pages as they are); deleted once closed.
QDialog* openAlertWindow(QWidget* parent, const QString& positiveButtonText, const QString& title,
                         const AlertDialogOptions& options = {});

QCoro::Task<void> errorDialog(QWidget* context, QString message);

}  // namespace zt_core
