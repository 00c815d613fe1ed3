#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace zt_widgets {

class ObservableText;
class ObservableFlag;

// The row of one-digit boxes. Typing moves on, a paste (or a second digit)
// spreads over the boxes from the one it went into, backspace clears the box
// or the one to its left; every change reports the code, and a complete code
// is handed to onCompleted.
class OtpFields : public QWidget {
    Q_OBJECT
public:
    OtpFields(int fieldCount, std::function<void(const QString&)> onChanged,
              std::function<void(const QString&)> onCompleted, ObservableText* errorNotifier, QWidget* parent = nullptr);

    QString code() const;
    QLineEdit* box(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    int fieldCount() const { return static_cast<int>(boxes_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleChange(const QString& value, int index);
    void handleBackspace(int index);
    void report(bool pasted);

    std::vector<QLineEdit*> boxes_;
    std::function<void(const QString&)> onChanged_;
    std::function<void(const QString&)> onCompleted_;
    QPointer<ObservableText> error_;
};

struct OtpDialogOptions {
    std::optional<QString> message;  // replaces the sent-to line (empty: an empty line)
    QString otp;                     // the expected code; empty: the caller checks through onSubmitTap
    int numberOfFields = 4;
    QString error;                   // shown from the start
    ObservableText* otpErrorMessage = nullptr;  // the caller's error line, cleared by every edit
    bool isSms = true;
    bool autoSubmitOnComplete = true;
    ObservableFlag* isSubmitting = nullptr;  // true: a busy box instead of the submit button
    std::function<void(bool)> onEmailTap;    // given: the SMS / e-mail switch shows
    std::function<void(const QString&)> onSubmitTap;
};

// The one dialog for typing a one-time password. It closes with the code when
// it matches the expected one; with none on "Dismiss", "Resend OTP" or the
// SMS / e-mail switch; a caller working through onSubmitTap closes it itself
// (AppNavigator::pop on the dialog, with the value to hand back).
struct OtpDialog {
    static QWidget* open(QWidget* context, const QString& phoneNumber, std::function<void(bool)> onResend,
                         OtpDialogOptions options = {});
    static QCoro::Task<std::optional<QString>> show(QWidget* context, QString phoneNumber,
                                                    std::function<void(bool)> onResend, OtpDialogOptions options = {});
};

}  // namespace zt_widgets
