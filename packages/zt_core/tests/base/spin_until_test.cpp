#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include "zt_testing/test_support.h"

namespace {

// Deletes its target later when it gets a user event, as a page's handler
// closes the page when a click reaches it.
class Closer : public QObject {
public:
    explicit Closer(QObject* target) : target_(target) {}
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        target_->deleteLater();
        return true;
    }

private:
    QObject* target_;
};

}  // namespace

// A test sends a click from its own body, and the handler closes a page with
// deleteLater. The program's main loop deletes it as soon as the event is
// handled; the wait must too, or a test waiting for the page to go waits for
// ever on a machine where the close came inside the click.
TEST(SpinUntil, DeletesWhatAHandlerRunByTheTestBodyClosed) {
    QPointer<QObject> page(new QObject);
    Closer closer(page.data());
    QEvent click(QEvent::User);
    QCoreApplication::sendEvent(&closer, &click);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); }, 500));
}

// What a handler run inside the wait closes is deleted as before.
TEST(SpinUntil, DeletesWhatAHandlerRunInsideTheWaitClosed) {
    QPointer<QObject> page(new QObject);
    Closer closer(page.data());
    QCoreApplication::postEvent(&closer, new QEvent(QEvent::User));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); }, 500));
}
