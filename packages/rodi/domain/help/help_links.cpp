#include "rodi/domain/help/help_links.h"

#include <QRegularExpression>

#include "zt_core/config/app_config.h"

namespace rodi {

namespace {

QString helpLinkOr(const std::optional<QString>& configured, const zt_core::AppConfig& config, const char* key) {
    if (configured && !configured->trimmed().isEmpty()) return configured->trimmed();
    const auto found = config.supportDefaults.find(QString::fromLatin1(key));
    return found == config.supportDefaults.end() ? QString() : found->second.trimmed();
}

}  // namespace

HelpLinks HelpLinks::of(const zt_core::AppConfig& config) {
    return {helpLinkOr(config.supportPhone, config, "SUPPORT_PHONE"),
            helpLinkOr(config.supportEmail, config, "SUPPORT_EMAIL"),
            helpLinkOr(config.facebookUrl, config, "FACEBOOK_URL"),
            helpLinkOr(config.twitterUrl, config, "TWITTER_URL"),
            helpLinkOr(config.youtubeUrl, config, "YOUTUBE_URL"),
            helpLinkOr(config.instagramUrl, config, "INSTAGRAM_URL"),
            helpLinkOr(config.tncUrl, config, "TNC_URL"),
            helpLinkOr(config.privacyPolicyUrl, config, "PRIVACY_POLICY_URL")};
}

QUrl phoneLink(const QString& number) {
    static const QRegularExpression allowed(QStringLiteral("^\\+?[0-9][0-9 -]*$"));
    const QString trimmed = number.trimmed();
    if (!allowed.match(trimmed).hasMatch()) return {};
    QString dialled = trimmed;
    dialled.remove(QLatin1Char(' '));
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(dialled);
    return link;
}

QUrl secureLink(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        return {};
    }
    return url;
}

QString supportMailSubject() { return QStringLiteral("Hello from the till"); }
QString supportMailBody() { return QStringLiteral("This is a test message sent from Help & Support."); }

}  // namespace rodi
