/*
 * Turns the phases of a document post into what the sheet shows: the progress dialog while
 * submitting, then a message for the outcome. Outcomes hang on the step out of submitting, so the
 * previous phase is remembered on each call that finds the sheet alive.
 */
#include "rodi/app/ui/sales_documents/sales_order/sheet_post_feedback_p.h"

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"

namespace rodi {

SheetPostFeedback::~SheetPostFeedback() {
    // A sheet dropped in the middle of a post still takes its dialog down.
    if (progressShown_ && sheet_) zt_core::ProgressHelper::hideProgress(sheet_);
}

void SheetPostFeedback::follow(Phase phase, const std::optional<QString>& message) {
    if (!sheet_) return;
    const Phase was = last_;
    last_ = phase;
    if (phase == Phase::submitting) {
        if (!progressShown_) {
            progressShown_ = true;
            zt_core::ProgressHelper::showProgress(sheet_, texts_.progress);
        }
        return;
    }
    if (progressShown_) {
        progressShown_ = false;
        zt_core::ProgressHelper::hideProgress(sheet_);
    }
    if (was != Phase::submitting) return;
    const QString text = message.value_or(QString());
    if (phase == Phase::success) {
        if (closed_) return;
        // Set before the callback runs, so a second post ending inside it cannot close the sheet
        // again.
        closed_ = true;
        zt_core::SnackBarOptions options;
        options.alertType = zt_core::AlertType::success;
        zt_core::showSnackBar(sheet_, text.isEmpty() ? texts_.successFallback : text, options);
        if (onSuccess_) onSuccess_();
        zt_core::AppNavigator::pop(sheet_, true);
    } else if (phase == Phase::failure) {
        zt_core::showSnackBar(sheet_, text.isEmpty() ? texts_.failureFallback : text);
    }
}

}  // namespace rodi
