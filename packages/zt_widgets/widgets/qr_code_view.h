#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace zt_widgets {

// A text drawn as a QR code (libqrencode, error correction M, byte mode, so
// the text is encoded exactly as given) in black on white with the standard
// quiet zone of four modules, scaled to the view's fixed square size.
class QrCodeView : public QWidget {
    Q_OBJECT
public:
    QrCodeView(const QString& text, int size, QWidget* parent = nullptr);

    QString text() const { return text_; }
    // The modules a side, quiet zone left out; 0 when the text could not be
    // encoded (then the view stays white).
    int modules() const { return modules_.isNull() ? 0 : modules_.width(); }
    // The code as a picture of `size` by `size` pixels, quiet zone included.
    QImage image(int size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QImage modules_;  // one pixel a module, black on white
};

}  // namespace zt_widgets
