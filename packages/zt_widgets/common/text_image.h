#pragma once

#include <optional>

#include <QImage>
#include <QString>
#include <QWidget>

namespace zt_widgets {

// A product's picture box: nothing for an empty name; otherwise a 4:3 box
// with rounded corners that shows the picture at the image address (through
// zt_core's ImageCache, scaled to fit), or, without an address or while it
// cannot be had, the default product picture on white, named for
// accessibility by the product's name.
class TextImage : public QWidget {
    Q_OBJECT
public:
    TextImage(const QString& name, const std::optional<QString>& imageAddress, QWidget* parent = nullptr);

    bool showsPicture() const { return picture_.has_value(); }
    bool showsDefaultPicture() const { return !name_.isEmpty() && !picture_; }
    // The default product picture, drawn at `side` pixels square.
    static QImage defaultPicture(int side);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !name_.isEmpty(); }
    int heightForWidth(int width) const override;

signals:
    // The picture arrived (or it was refused and the default stays).
    void pictureSettled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    std::optional<QImage> picture_;
};

}  // namespace zt_widgets
