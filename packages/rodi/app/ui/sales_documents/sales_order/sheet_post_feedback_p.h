#pragma once

// What a sheet that posts a document shows of its post: the progress dialog
// while it runs, then its outcome once, when the post ends (a later edit
// that keeps the failed status tells nothing again). A success runs the
// caller's callback and closes the sheet with true, once.

#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

namespace rodi {

class SheetPostFeedback {
public:
    struct Texts {
        QString progress;
        QString successFallback;
        QString failureFallback;
    };
    SheetPostFeedback(QWidget* sheet, Texts texts, std::function<void()> onSuccess)
        : sheet_(sheet), texts_(std::move(texts)), onSuccess_(std::move(onSuccess)) {}
    ~SheetPostFeedback();
    SheetPostFeedback(const SheetPostFeedback&) = delete;
    SheetPostFeedback& operator=(const SheetPostFeedback&) = delete;

    enum class Phase { editing, submitting, success, failure };
    // Called with every state of the sheet's holder.
    void follow(Phase phase, const std::optional<QString>& message);

private:
    QPointer<QWidget> sheet_;
    Texts texts_;
    std::function<void()> onSuccess_;
    Phase last_ = Phase::editing;
    bool progressShown_ = false;
    bool closed_ = false;
};

// A state holder's submit status (editing, submitting, success, failure) as a phase.
template <typename Status>
SheetPostFeedback::Phase postPhaseOf(Status status) {
    switch (status) {
        case Status::submitting: return SheetPostFeedback::Phase::submitting;
        case Status::success: return SheetPostFeedback::Phase::success;
        case Status::failure: return SheetPostFeedback::Phase::failure;
        default: return SheetPostFeedback::Phase::editing;
    }
}

}  // namespace rodi
