#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "zt_core/navigation/navigator.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/widgets/network_guard_dialog.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

class OfflineSource : public ConnectivitySource {
public:
    ConnectivityKinds current() const override { return {ConnectivityKind::none}; }
    QCoro::Task<ConnectivityKinds> check() override { co_return ConnectivityKinds{ConnectivityKind::none}; }
};

struct GuardDialogOn {
    GuardDialogOn() { installNetworkGuardDialog(); }
    ~GuardDialogOn() { NetworkGuard::setAlertHook(nullptr); }
};

}  // namespace

// The refusal is the shared confirm dialog with its one "Ok", in a window of
// its own over the screen that asked (a page of a navigator, or a bare
// widget): the guard answers at once, the navigator's pages stay as they
// were, and the Ok closes it.
TEST(NetworkGuardDialog, TheSharedDialogWithItsOneOkOpensOverTheScreenWithoutBlocking) {
    const GuardDialogOn on;
    NetworkGuard guard(std::make_shared<OfflineSource>());
    for (const bool inNavigator : {true, false}) {
        SCOPED_TRACE(inNavigator ? "a page of a navigator" : "a bare widget");
        Navigator navigator;
        navigator.resize(800, 600);
        auto* screen = new QLabel(QStringLiteral("billing"));
        if (inNavigator) {
            navigator.pushPage(screen);
            navigator.show();
        } else {
            screen->setParent(&navigator);  // freed with it; never shown as a page
        }
        QApplication::processEvents();
        EXPECT_FALSE(zt_testing::await(inNavigator ? guard.ensureBilling(screen) : guard.ensureOnline(screen)));
        auto* dialog = screen->findChild<QDialog*>(QStringLiteral("internetNotAvailableDialog"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->isVisible(); }));
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("alertTitle"))->text(), "Internet Not Available");
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("alertMessage"))->text(),
                  inNavigator ? "Online billing is enabled, make sure you have internet"
                              : "Please connect to the internet and try again.");
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("alertNegativeButton")), nullptr);
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("alertPositiveButton"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "Ok");
        if (inNavigator) {
            EXPECT_EQ(navigator.topRoute()->content(), screen) << "no route of its own";
        }
        const QPointer<QDialog> shown(dialog);
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown || !shown->isVisible(); }));
        if (inNavigator) {
            EXPECT_EQ(navigator.topRoute()->content(), screen);
        }
    }
}
