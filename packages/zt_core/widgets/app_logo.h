#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "zt_core/widgets/developer_trigger.h"

namespace zt_core {

// One logo image of the app configuration.
struct LogoImage {
    QString path;
    QString ext;
    QString package;
};

// An svg logo is drawn as a vector icon; any other as a raster image, at the height.
class AdaptiveLogo : public QWidget {
    Q_OBJECT
public:
    AdaptiveLogo(const LogoImage& logo, int height, QWidget* parent = nullptr);
};

// The staff-login logo with the hidden developer entry. Without a configured
// "textLogo" entry the core's own text logo shows.
class AppLogo : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<LogoImage> textLogo;
        // The session's device serial number; none or empty copies "".
        std::function<QString()> serialNumber;
        DeveloperTrigger::Options trigger;
    };
    explicit AppLogo(Options options, QWidget* parent = nullptr);
    DeveloperTrigger* trigger() const { return trigger_; }

private:
    DeveloperTrigger* trigger_;
};

}  // namespace zt_core
