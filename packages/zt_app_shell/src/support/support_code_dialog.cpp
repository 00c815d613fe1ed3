/*
 * Asks for a new support code twice and stores it once it is accepted. supportCodeRefusal holds
 * the rules and gives the reason as text; show builds the box and one save action, shared by the
 * Save button and the dialog's keys. A refusal is written into the hidden error label and the box
 * stays; otherwise the code goes to DeveloperAccessCode, the box is popped and the calling screen
 * shows a message.
 */
#include "zt_app_shell/src/support/support_code_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/dialog_keys.h"

namespace zt_app_shell {

QString supportCodeRefusal(const QString& code, const QString& repeated) {
    using zt_core::DeveloperAccessCode;
    // The order decides which reason is seen: two short entries that also differ are told about
    // the length. The gate is asked last, only for a code that passed the other rules. Entries are
    // not trimmed, so spaces count as characters.
    if (code.size() < DeveloperAccessCode::minSupportCodeLength) {
        return QStringLiteral("The support code needs at least %1 characters.").arg(DeveloperAccessCode::minSupportCodeLength);
    }
    if (code != repeated) return QStringLiteral("The two entries differ.");
    if (DeveloperAccessCode::shared(DeveloperAccessCode::Gate::developer).opens(code)) {
        return QStringLiteral("This code opens the developer page; choose another.");
    }
    return {};
}

namespace {
QLineEdit* codeField(const QString& name, const QString& hint, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(hint);
    field->setMinimumHeight(40);
    return field;
}
}  // namespace

void SupportCodeDialog::show(QWidget* context) {
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("supportCodeDialog"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white background and the round corners off the child widgets.
    box->setStyleSheet(QStringLiteral("QWidget#supportCodeDialog { background: white; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Support Access Code"), box);
    title->setObjectName(QStringLiteral("supportCodeTitle"));
    title->setStyleSheet(QStringLiteral("color: #161747; font-size: 18px; font-weight: 700;"));
    column->addWidget(title);
    auto* message = new QLabel(QStringLiteral("Set the code that opens the support page on this terminal. It must differ from "
                                              "the developer code."),
                               box);
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("color: #5B6B86; font-size: 13px;"));
    column->addWidget(message);
    QLineEdit* first = codeField(QStringLiteral("supportCodeField"), QStringLiteral("New support code"), box);
    QLineEdit* second = codeField(QStringLiteral("supportCodeRepeat"), QStringLiteral("Repeat the code"), box);
    column->addWidget(first);
    column->addWidget(second);
    auto* error = new QLabel(box);
    error->setObjectName(QStringLiteral("supportCodeError"));
    error->setTextFormat(Qt::PlainText);
    error->setWordWrap(true);
    error->setStyleSheet(QStringLiteral("color: #D32F2F; font-size: 13px;"));
    error->hide();
    column->addWidget(error);
    // The fields and the label are children of the box and live as long as it does, so plain
    // pointers serve; the calling screen may close first and is therefore held by a QPointer.
    const auto save = [box, first, second, error, screen = QPointer<QWidget>(context)] {
        const QString refusal = supportCodeRefusal(first->text(), second->text());
        if (!refusal.isEmpty()) {
            error->setText(refusal);
            error->show();
            return;
        }
        using zt_core::DeveloperAccessCode;
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        // Stored before the pop, while the field holding the text surely exists; after the pop
        // only `screen` and local values are used.
        DeveloperAccessCode::storeCode(*prefs, first->text(), DeveloperAccessCode::Gate::support);
        zt_core::AppNavigator::pop(box);
        zt_core::SnackBarOptions options;
        options.alertType = zt_core::AlertType::success;
        if (screen) zt_core::showSnackBar(screen, QStringLiteral("Support access code saved"), options);
    };
    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    auto* cancel = new zt_widgets::SecondaryButton(QStringLiteral("Cancel"), [box] { zt_core::AppNavigator::pop(box); }, {}, box);
    cancel->setObjectName(QStringLiteral("supportCodeCancel"));
    auto* ok = new zt_widgets::PrimaryFilledButton(QStringLiteral("Save"), save, {}, box);
    ok->setObjectName(QStringLiteral("supportCodeSave"));
    actions->addWidget(cancel);
    actions->addWidget(ok);
    column->addLayout(actions);
    zt_widgets::DialogKeys::install(box, save);
    // Runs once the event loop turns, after openDialog below has shown the box; focus asked for
    // now would come too early. With the field as context the call is dropped if the field is
    // deleted first.
    QTimer::singleShot(0, first, [first] {
        if (first->isVisible()) first->setFocus(Qt::OtherFocusReason);
    });
    zt_core::AppNavigator::openDialog(context, box, true, 440);
}

}  // namespace zt_app_shell
