#pragma once

#include <QString>

class QWidget;

namespace zt_app_shell {

// Why a new support code is refused, or the empty text when it is taken:
// both entries equal, at least ten characters, and not a code that opens the
// developer gate (the developer code must never open the support page).
QString supportCodeRefusal(const QString& code, const QString& repeated);

// The developer page's "Support Access Code": a new support code typed
// twice, kept only as its hash ("support_access_code_hash"); a refusal keeps
// the dialog open with its reason.
struct SupportCodeDialog {
    static void show(QWidget* context);
};

}  // namespace zt_app_shell
