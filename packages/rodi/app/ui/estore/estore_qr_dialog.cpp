/*
 * Builds a dialog that shows a web link as a QR code and as text, with buttons to close it, copy
 * the link or pass it to a share function. The constructor lays everything out from top to bottom,
 * and open hands the finished dialog to the navigator. The share function sits in one static slot
 * for the whole program and is read at the moment of a press. Each dialog keeps its own link and
 * the time of its last successful share.
 */
#include "rodi/app/ui/estore/estore_qr_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/qr_code_view.h"

namespace rodi {

namespace {

constexpr int kDialogWidth = 480;
const QString kTagline = QStringLiteral("Scan, shop and pay, all in one place");

// Plain text format keeps a store name or link that contains markup characters from being rendered
// as rich text. The scale works on the label's inherited point size, so 1.5 turns a 10 pt font
// into 15 pt and follows the application's font.
QLabel* plain(const QString& text, const char* name, QWidget* parent, double scale = 1.0, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    QFont font = l->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    if (bold) font.setWeight(QFont::DemiBold);
    l->setFont(font);
    return l;
}

// One step of the customer's way through the web store; it does nothing.
QWidget* step(const QString& icon, const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(zt_widgets::widgetIcon(icon, 28, 28, zt_widgets::themePrimary(), box), 0, Qt::AlignHCenter);
    // The caption's object name is derived from the step's: eStoreQrStepCart gives
    // eStoreQrStepCartCaption. The temporary byte array lives until the call ends, and plain
    // copies the name into a QString before that.
    column->addWidget(plain(caption, (QByteArray(name) + "Caption").constData(), box));
    return box;
}

}  // namespace

// The slot starts empty and is returned by reference, so assigning to the result sets the facility
// for every dialog, including those already open. While it is empty, share ends in the snack bar.
EStoreQrDialog::ShareFacility& EStoreQrDialog::shareFacility() {
    static ShareFacility facility;
    return facility;
}

// The dialog is made without a parent and given to the navigator. Close is focused once the dialog
// has been opened; it is found by object name, so renaming the button would silently drop this
// first focus.
zt_core::Route* EStoreQrDialog::open(QWidget* context, const QString& link, const QString& storeName) {
    auto* dialog = new EStoreQrDialog(link, storeName);
    zt_core::Route* route = zt_core::AppNavigator::openDialog(context, dialog, true, kDialogWidth);
    if (auto* close = dialog->findChild<QWidget*>(QStringLiteral("eStoreQrClose"))) close->setFocus();
    return route;
}

EStoreQrDialog::EStoreQrDialog(const QString& link, const QString& storeName, QWidget* parent)
    : QWidget(parent), link_(link) {
    setObjectName(QStringLiteral("eStoreQrDialog"));
    zt_widgets::ensureWidgetAssets();
    setMaximumWidth(kDialogWidth);
    auto* column = new QVBoxLayout(this);
    // No margin at the sides or top, so the coloured band reaches the dialog's edges. The rows
    // below it bring their own 20 px insets instead.
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);

    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("eStoreQrBand"));
    // The selectors name the band, so the background stays off other frames, and the white text
    // reaches just the labels inside it.
    band->setStyleSheet(QStringLiteral("QFrame#eStoreQrBand { background: #161747; border-top-left-radius: 16px;"
                                       " border-top-right-radius: 16px; } QFrame#eStoreQrBand QLabel { color: white; }"));
    auto* bandColumn = new QVBoxLayout(band);
    bandColumn->setContentsMargins(20, 16, 20, 16);
    bandColumn->setSpacing(2);
    bandColumn->addWidget(plain(QStringLiteral("Sellory"), "eStoreQrProduct", band, 1.5, true));
    bandColumn->addWidget(plain(kTagline, "eStoreQrTagline", band));
    bandColumn->addWidget(plain(storeName, "eStoreQrStoreName", band, 1.15, true));
    column->addWidget(band);

    // The code keeps its side whatever the screen: 60 % of it, held between 260 and 260.
    auto* code = new zt_widgets::QrCodeView(link, kQrSide, this);
    code->setObjectName(QStringLiteral("eStoreQrCode"));
    column->addWidget(code, 0, Qt::AlignHCenter);
    QLabel* shown = plain(link, "eStoreQrLink", this);
    shown->setWordWrap(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    shown->setContentsMargins(20, 0, 20, 0);
    column->addWidget(shown);

    auto* steps = new QHBoxLayout;
    steps->setContentsMargins(20, 4, 20, 4);
    steps->addWidget(step(QStringLiteral("search"), QStringLiteral("Search Items"), "eStoreQrStepSearch", this));
    steps->addWidget(step(QStringLiteral("ic_fd_view_cart"), QStringLiteral("Add to Cart"), "eStoreQrStepCart", this));
    steps->addWidget(step(QStringLiteral("estore"), QStringLiteral("Place Order"), "eStoreQrStepOrder", this));
    column->addLayout(steps);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 20, 0);
    buttons->setSpacing(8);
    // The button callbacks hold a guarded pointer that turns null when the dialog is destroyed, so
    // a callback that runs late does nothing.
    QPointer<EStoreQrDialog> self(this);
    zt_widgets::ButtonOptions options;
    options.fontSize = 14;
    options.verticalPadding = 8;
    auto* close = new zt_widgets::SecondaryButton(
        QStringLiteral("Close"), [self] { if (self) zt_core::AppNavigator::pop(self); }, options, this);
    close->setObjectName(QStringLiteral("eStoreQrClose"));
    auto* download = new zt_widgets::PrimaryOutlineButton(
        QStringLiteral("Download"),
        [self] {
            // Copying cannot be confirmed on every platform; nothing is said either way.
            if (QClipboard* clipboard = QGuiApplication::clipboard(); self && clipboard) clipboard->setText(self->link_);
        },
        options, this);
    download->setObjectName(QStringLiteral("eStoreQrDownload"));
    auto* print = new zt_widgets::PrimaryFilledButton(
        QStringLiteral("Print"), [self] { if (self) self->share(); }, options, this);
    print->setObjectName(QStringLiteral("eStoreQrPrint"));
    // The three buttons have different classes, and the braced list needs one element type, hence
    // the casts to their common base. Equal stretch gives them equal shares of the row.
    for (QPushButton* button : {static_cast<QPushButton*>(close), static_cast<QPushButton*>(download),
                                static_cast<QPushButton*>(print)}) {
        button->setFocusPolicy(Qt::StrongFocus);
        buttons->addWidget(button, 1);
    }
    column->addLayout(buttons);
}

// With a double-click interval of 400 ms, a share taken at 0 makes a press at 150 ms return at
// once, while one at 500 ms shares again.
void EStoreQrDialog::share() {
    // The second press of a double tap finds the dialog still in front, the
    // sheet opening beside it: no second sheet. A press that could not share
    // arms nothing, so the next one tries again.
    if (lastShared_.isValid() && lastShared_.elapsed() < QApplication::doubleClickInterval()) return;
    const ShareFacility& facility = shareFacility();
    bool shared = false;
    try {
        // An empty facility is false and is not called. A refusal and a standard exception end the
        // same way, with shared false and the message shown.
        shared = facility && facility(this, link_);
    } catch (const std::exception&) {
        shared = false;
    }
    if (shared) {
        lastShared_.start();
    } else {
        zt_core::showSnackBar(this, QStringLiteral("Unable to share"));
    }
}

}  // namespace rodi

#include "moc_estore_qr_dialog.cpp"
