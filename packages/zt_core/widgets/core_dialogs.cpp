/*
 * Builds one confirmation view and shows it in one of two ways: as a route of the navigator, or
 * inside a QDialog of its own. The view doesn't know which it got; its close() tries the route
 * first and then the window. Either button closes first and runs the caller's handler afterwards,
 * so a handler may open another dialog or page without this one in the way. The awaiting forms are
 * thin layers over openAlertDialog.
 */
#include "zt_core/widgets/core_dialogs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"
#include "zt_core/theme/theme_provider.h"

namespace zt_core {

namespace {
// The content shared by both ways of opening. It keeps its own copy of the options, so the
// caller's may go out of scope while the dialog is up.
class AlertDialogView : public QWidget {
public:
    AlertDialogView(const QString& positive, const QString& title, AlertDialogOptions options)
        : options_(std::move(options)) {
        setObjectName(QStringLiteral("alertDialog"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 20);
        column->setSpacing(12);
        auto* titleLabel = new QLabel(title, this);
        // Plain text keeps Qt from reading markup in a caller's title; a name with "<b>" in it
        // shows as typed.
        titleLabel->setTextFormat(Qt::PlainText);
        titleLabel->setObjectName(QStringLiteral("alertTitle"));
        titleLabel->setAlignment(Qt::AlignCenter);
        titleLabel->setWordWrap(true);
        titleLabel->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15pt; color: #161747;"));
        column->addWidget(titleLabel);
        if (!options_.message.isEmpty()) {
            auto* message = new QLabel(options_.message, this);
            message->setTextFormat(Qt::PlainText);
            message->setObjectName(QStringLiteral("alertMessage"));
            message->setAlignment(Qt::AlignCenter);
            message->setWordWrap(true);
            column->addWidget(message);
        }
        if (options_.showReasonField) {
            reason_ = new QLineEdit(this);
            reason_->setObjectName(QStringLiteral("alertReasonField"));
            reason_->setPlaceholderText(QStringLiteral("Reason"));
            // The limit counts what is typed, before onPositive trims it.
            reason_->setMaxLength(50);
            column->addWidget(reason_);
        }
        auto* row = new QHBoxLayout;
        row->addStretch();
        if (options_.showNegativeButton) {
            auto* negative = new QPushButton(options_.negativeButtonText, this);
            negative->setObjectName(QStringLiteral("alertNegativeButton"));
            negative->setStyleSheet(QStringLiteral("QPushButton { color: #EF4444; background: #FDECEC; border: none;"
                                                   " border-radius: 8px; padding: 8px 20px; }"));
            connect(negative, &QPushButton::clicked, this, [this] { onNegative(); });
            row->addWidget(negative);
        }
        auto* positiveButton = new QPushButton(positive, this);
        positiveButton->setObjectName(QStringLiteral("alertPositiveButton"));
        positiveButton->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none;"
                                                     " border-radius: 8px; padding: 8px 20px; }")
                                          .arg(defaultThemeProvider().getDefaultTheme().colorScheme.primary.name()));
        connect(positiveButton, &QPushButton::clicked, this, [this] { onPositive(); });
        row->addWidget(positiveButton);
        row->addStretch();
        column->addLayout(row);
        // Ctrl + Enter confirms, when the app has a shortcut manager.
        if (auto* manager = AppShortcutManager::current()) {
            // Owned by the view, so the shortcut ends with it. It runs the same onPositive as the
            // button; other shortcut ids are ignored here.
            new AppShortcutsScope(manager, [this](const QString& id) {
                if (id == QLatin1String("confirm_dialog")) onPositive();
            }, this);
        }
    }

private:
    // Its route closes, or the window of its own it sits in.
    void close() {
        // A successful pop ends it here. Going on to window() could otherwise close a dialog that
        // merely contains the navigator.
        if (AppNavigator::pop(this)) return;
        if (auto* own = qobject_cast<QDialog*>(window())) own->close();
    }
    void onPositive() {
        // The reason and the options are copied to locals before close(), since closing may
        // destroy this view and its members with it. Nothing after close() may touch options_ or
        // reason_.
        const QString reason = reason_ ? reason_->text().trimmed() : QString();
        auto options = options_;
        close();
        // The reason handler needs both the field and the callback. With the field shown but only
        // onPositiveTap set, that one runs and the reason is dropped; without the field,
        // onPositiveTapWithReason is not called. An empty reason is passed on as "", not refused.
        if (options.showReasonField && options.onPositiveTapWithReason) {
            options.onPositiveTapWithReason(reason);
        } else if (options.onPositiveTap) {
            options.onPositiveTap();
        }
    }
    void onNegative() {
        // Copied out for the same reason as in onPositive: the member may be gone once close()
        // returns.
        auto onNegativeTap = options_.onNegativeTap;
        close();
        if (onNegativeTap) onNegativeTap();
    }

    AlertDialogOptions options_;
    QLineEdit* reason_ = nullptr;
};
}  // namespace

QWidget* openAlertDialog(QWidget* context, const QString& positiveButtonText, const QString& title,
                         const AlertDialogOptions& options) {
    auto* view = new AlertDialogView(positiveButtonText, title, options);
    AppNavigator::openDialog(context, view, false, 400);
    return view;
}

QDialog* openAlertWindow(QWidget* parent, const QString& positiveButtonText, const QString& title,
                         const AlertDialogOptions& options) {
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    dialog->setFixedWidth(400);
    dialog->setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto* box = new QVBoxLayout(dialog);
    box->setContentsMargins(0, 0, 0, 0);
    // The layout takes the view into the dialog, so the view is deleted with it, and window() in
    // its close() finds this QDialog.
    box->addWidget(new AlertDialogView(positiveButtonText, title, options));
    // open() returns at once. As the dialog deletes itself on closing, a caller that keeps the
    // returned pointer longer should hold it in a QPointer.
    dialog->open();
    return dialog;
}

QCoro::Task<void> alertDialog(QWidget* context, QString positiveButtonText, QString title, AlertDialogOptions options) {
    QWidget* view = openAlertDialog(context, positiveButtonText, title, options);
    // The route is looked up from the view right after opening, while both surely exist; awaiting
    // its result is what makes this task last until the dialog closes.
    Navigator* nav = Navigator::of(context);
    co_await Navigator::result(nav ? nav->routeOf(view) : nullptr);
}

QCoro::Task<void> errorDialog(QWidget* context, QString message) {
    AlertDialogOptions options;
    options.showNegativeButton = false;
    // The message goes in as the title, so it shows in the bold title style and no separate
    // message label is made.
    co_await alertDialog(context, QStringLiteral("Ok"), message, options);
}

}  // namespace zt_core
