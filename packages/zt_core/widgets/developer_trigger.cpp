#include "zt_core/widgets/developer_trigger.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/theme/button_styles.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/theme/theme_provider.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

std::function<void(QWidget*)>& developerPageHook() {
    static std::function<void(QWidget*)> hook;
    return hook;
}

DeveloperTrigger::DeveloperTrigger(QWidget* child, std::function<void()> onSuccess, std::function<void()> onLongPress,
                                   Options options, QWidget* parent)
    : QWidget(parent), onSuccess_(std::move(onSuccess)), onLongPress_(std::move(onLongPress)), options_(std::move(options)) {
    setObjectName(QStringLiteral("developerTrigger"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    longPressTimer_.setSingleShot(true);
    longPressTimer_.setInterval(options_.longPressMs);
    connect(&longPressTimer_, &QTimer::timeout, this, [this] {
        longPressFired_ = true;
        longPress();
    });
}

void DeveloperTrigger::tap() {
    const qint64 now = options_.clock();
    if (count_ > 0 && now - lastTapAt_ > options_.windowMs) count_ = 0;
    lastTapAt_ = now;
    if (++count_ < options_.taps) return;
    count_ = 0;
    DeveloperPasswordDialog::show(this, onSuccess_);
}

void DeveloperTrigger::longPress() {
    if (onLongPress_) onLongPress_();
}

void DeveloperTrigger::mousePressEvent(QMouseEvent* event) {
    longPressFired_ = false;
    longPressTimer_.start();
    event->accept();
}

void DeveloperTrigger::mouseReleaseEvent(QMouseEvent* event) {
    longPressTimer_.stop();
    if (!longPressFired_ && rect().contains(event->position().toPoint())) tap();
    event->accept();
}

namespace {
class DeveloperPasswordView : public QWidget {
public:
    DeveloperPasswordView(DeveloperAccessCode::Gate gate, const QString& title, const QString& message,
                          std::function<void()> onSuccess)
        : gate_(gate), onSuccess_(std::move(onSuccess)) {
        setObjectName(QStringLiteral("developerPasswordDialog"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        auto* titleLabel = new QLabel(title, this);
        titleLabel->setObjectName(QStringLiteral("developerPasswordTitle"));
        headingText(16).applyTo(titleLabel);
        auto* messageLabel = new QLabel(message, this);
        messageLabel->setTextFormat(Qt::PlainText);
        messageLabel->setWordWrap(true);
        bodyText(13).applyTo(messageLabel);
        field_ = new QLineEdit(this);
        field_->setObjectName(QStringLiteral("developerPasswordField"));
        field_->setEchoMode(QLineEdit::Password);
        field_->setPlaceholderText(QStringLiteral("Password"));
        error_ = new QLabel(this);
        error_->setObjectName(QStringLiteral("developerPasswordError"));
        error_->setStyleSheet(QStringLiteral("color: #EF4444;"));
        error_->hide();
        // The house's main action and, beside it, its outlined way back.
        PrimaryButtonOptions enterLook;
        enterLook.height = 44;
        auto* submitButton = new PrimaryButton(QStringLiteral("Enter"), true, enterLook, this);
        submitButton->setObjectName(QStringLiteral("developerPasswordSubmit"));
        submitButton->setAutoDefault(false);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("developerPasswordCancel"));
        cancel->setAutoDefault(false);
        cancel->setMinimumHeight(44);
        cancel->setCursor(Qt::PointingHandCursor);
        cancel->setStyleSheet(outlinedButtonStyle(defaultThemeProvider().getDefaultTheme().colorScheme.primary));
        column->addWidget(titleLabel);
        column->addWidget(messageLabel);
        column->addWidget(field_);
        column->addWidget(error_);
        auto* row = new QHBoxLayout;
        row->addWidget(cancel);
        row->addWidget(submitButton);
        column->addLayout(row);
        connect(field_, &QLineEdit::returnPressed, this, [this] { this->submit(); });
        connect(submitButton, &QPushButton::clicked, this, [this] { this->submit(); });
        connect(cancel, &QPushButton::clicked, this, [this] { AppNavigator::pop(this); });
    }

private:
    void submit() {
        auto& gate = DeveloperAccessCode::shared(gate_);
        const auto result = gate.check(field_->text());
        field_->clear();
        if (result == DeveloperAccessCode::Check::granted) {
            auto onSuccess = onSuccess_;
            AppNavigator::pop(this, true);
            if (onSuccess) onSuccess();
            return;
        }
        error_->setText(result == DeveloperAccessCode::Check::locked
                            ? QStringLiteral("Too many tries. Try again in %1 s")
                                  .arg((gate.remainingLockMs() + 999) / 1000)
                            : QStringLiteral("Invalid Password"));
        error_->show();
    }

    DeveloperAccessCode::Gate gate_;
    QLineEdit* field_;
    QLabel* error_;
    std::function<void()> onSuccess_;
};
}  // namespace

void DeveloperPasswordDialog::show(QWidget* context, std::function<void()> onSuccess, DeveloperAccessCode::Gate gate,
                                   const QString& title, const QString& message) {
    if (!Navigator::of(context)) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("Developer access asked outside a navigator"),
                                                  QStringLiteral("DeveloperTrigger"));
        return;
    }
    if (!DeveloperAccessCode::shared(gate).isSetUp()) {
        SnackBarOptions options;
        options.alertType = AlertType::warning;
        showSnackBar(context, QStringLiteral("Support access is not set up on this terminal."), options);
        return;
    }
    AppNavigator::openDialog(context, new DeveloperPasswordView(gate, title, message, std::move(onSuccess)), true, 380);
}

}  // namespace zt_core

#include "moc_developer_trigger.cpp"
