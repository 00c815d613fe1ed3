#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace rodi {

// What the billing page state asks of its screen. The page implements it;
// domain tests play it with a recording host. Every awaitable call may find
// the page gone when it returns: the state checks stillShown() after it.
class BillingPageHost {
public:
    enum class SnackKind { error, success, warning };

    virtual ~BillingPageHost() = default;

    // False once the page was removed or is being removed.
    virtual bool stillShown() const = 0;
    virtual bool isLargeWindow() const = 0;
    virtual void showSnackBar(const QString& message, SnackKind kind = SnackKind::error) = 0;
    // One modal progress dialog at a time, with its text.
    virtual void showProgress(const QString& text) = 0;
    virtual void hideProgress() = 0;
    // Pops the billing page.
    virtual void closePage() = 0;

    // The start checks' dialogs (the mandatory sync, the counter, the day
    // and shift); the last closes the page itself when it refuses.
    virtual QCoro::Task<void> ensureMandatorySync() = 0;
    virtual QCoro::Task<bool> ensureCounterSelectedAndResync() = 0;
    virtual QCoro::Task<bool> ensureDayAndShiftOpened() = 0;

    // Widget-bound parts of the catalogue: the search field's text and the
    // category column's scroll position.
    virtual void clearSearchText() = 0;
    virtual void scrollCategoryIntoView(int index) = 0;
};

}  // namespace rodi
