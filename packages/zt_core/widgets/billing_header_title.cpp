/*
 * Builds the title as rich text with the stored counter behind it. The constructor and later
 * callers both go through refresh(), which reads the setting and preferences anew and rewrites
 * text, tooltip and counter_ together.
 */
#include "zt_core/widgets/billing_header_title.h"

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"

namespace zt_core {

BillingHeaderTitle::BillingHeaderTitle(const QString& title, QWidget* parent) : QLabel(parent), title_(title) {
    setObjectName(QStringLiteral("billingHeaderTitle"));
    setTextFormat(Qt::RichText);
    setStyleSheet(QStringLiteral("QLabel#billingHeaderTitle { color: #161747; font-size: 16pt; font-weight: 600; }"));
    refresh();
}

void BillingHeaderTitle::refresh() {
    // Cleared first, so a counter that was removed or switched off since the last call disappears.
    counter_.clear();
    if (SettingHelper::isCounterManagementEnabled()) {
        auto prefs = CoreDependencyInjection::inject<AppPreference>();
        const QString id = prefs->getString(QStringLiteral("counterID")).value_or(QString());
        const QString name = prefs->getString(QStringLiteral("counterName")).value_or(QString());
        // A half-stored counter, an id without a name or the reverse, counts as none.
        if (!id.isEmpty() && !name.isEmpty()) counter_ = name;
    }
    // The label renders HTML, so both parts are escaped: a counter named "A<B" shows as typed.
    QString html = title_.toHtmlEscaped();
    if (!counter_.isEmpty()) {
        html += QStringLiteral("&nbsp;&nbsp;|&nbsp;&nbsp;<span style=\"color:#737491; font-weight:500;\">%1</span>")
                    .arg(counter_.toHtmlEscaped());
    }
    setText(html);
    setToolTip(counter_.isEmpty() ? title_ : title_ + QStringLiteral("  |  ") + counter_);
}

}  // namespace zt_core

#include "moc_billing_header_title.cpp"
