#pragma once

#include <QString>
#include <QUrl>

namespace zt_core {
struct AppConfig;
}

namespace rodi {

// The help page's contacts and links: each the environment's value (trimmed)
// when it names one, else the built-in default of the app configuration.
struct HelpLinks {
    QString supportPhone;
    QString supportEmail;
    QString facebook;
    QString twitter;
    QString youtube;
    QString instagram;
    QString terms;
    QString privacyPolicy;

    static HelpLinks of(const zt_core::AppConfig& config);
};

// Only these reach the system's opener; an empty QUrl for anything else.
// A "tel:" number is digits with an optional leading "+", blanks and dashes
// (the blanks dropped, as a dialler's address takes none).
QUrl phoneLink(const QString& number);
// An https address with a host.
QUrl secureLink(const QString& address);

// The support e-mail's placeholder subject and body.
QString supportMailSubject();
QString supportMailBody();

}  // namespace rodi
