#pragma once

#include <optional>

#include <QColor>
#include <QWidget>

namespace zt_core {

struct SvgIconOptions {
    std::optional<QColor> tint;
    int height = 24;
    int width = 24;
    QString folder = QStringLiteral("assets/svg/");
    QString package;  // the package whose resources hold it; empty: the app's
    bool fullPath = false;
};

// A vector icon from the resources, optionally tinted (source-in: the tint
// replaces the icon's colours where it draws).
class SvgIcon : public QWidget {
    Q_OBJECT
public:
    explicit SvgIcon(const QString& name, const SvgIconOptions& options = {}, QWidget* parent = nullptr);

    // folder + name + ".svg", or the name itself as a full path.
    static QString assetPath(const QString& name, const SvgIconOptions& options);
    // The resource file behind an asset path: ":/packages/<package>/<path>" or ":/<path>".
    static QString resourcePath(const QString& assetPath, const QString& package);
    static QImage render(const QString& resourcePath, QSize size, std::optional<QColor> tint);

    QString path() const { return resource_; }
    QImage image() const { return image_; }
    QSize sizeHint() const override { return image_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
    QImage image_;
};

}  // namespace zt_core
