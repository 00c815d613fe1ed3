#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

namespace zt_core {
class Route;
}

namespace rodi {

// The web store's QR code to show a customer: the product's band with the
// store's name, the code of the link (260 by 260 on any screen), the link as
// selectable text, the three steps of ordering online, and Close, "Download"
// (the link to the clipboard) and "Print" (the link to the system's share
// facility; "Unable to share" where there is none or it fails). At most 480
// wide; Escape closes it.
class EStoreQrDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kQrSide = 260;

    // Opens the dialog over the page of `context` for a link already made
    // absolute (eStoreLink).
    static zt_core::Route* open(QWidget* context, const QString& link, const QString& storeName);
    EStoreQrDialog(const QString& link, const QString& storeName, QWidget* parent = nullptr);

    QString link() const { return link_; }

    // The system's share facility for a text: true when it took it. None on
    // the desktop platforms; the program or a test may set one.
    using ShareFacility = std::function<bool(QWidget* context, const QString& text)>;
    static ShareFacility& shareFacility();

private:
    void share();

    QString link_;
    QElapsedTimer lastShared_;  // the last link the share facility took
};

}  // namespace rodi
