#include "rodi/app/ui/sign_in/sign_in_form.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/ui/common/rodi_assets.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

QIcon signInToggleIcon(bool obscured) {
    ensureRodiAssets();
    // The icon shows what a press does: reveal while hidden, hide while shown.
    const QString name = obscured ? QStringLiteral("assets/images/show_toggle.svg")
                                  : QStringLiteral("assets/images/hide_toggle.svg");
    return QIcon(QPixmap::fromImage(zt_core::SvgIcon::render(zt_core::SvgIcon::resourcePath(name, QString()), QSize(22, 22), std::nullopt)));
}

QIcon signInFieldIcon(const QString& assetPath) {
    ensureRodiAssets();
    return QIcon(QPixmap::fromImage(
        zt_core::SvgIcon::render(zt_core::SvgIcon::resourcePath(assetPath, QString()), QSize(20, 20), std::nullopt)));
}

SignInField::SignInField(const QString& label, Options options, QWidget* parent)
    : QWidget(parent), validator_(std::move(options.validator)), obscured_(options.obscured) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    label_ = new QLabel(label, this);
    label_->setObjectName(QStringLiteral("signInFieldLabel"));
    label_->setStyleSheet(QStringLiteral("color: #161747; font-size: 13px; font-weight: 500;"));
    column->addWidget(label_);

    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    field_ = new QLineEdit(this);
    field_->setPlaceholderText(options.hint);
    field_->setMinimumHeight(40);
    row->addWidget(field_, 1);
    if (options.obscured) {
        toggle_ = new QPushButton(this);
        toggle_->setObjectName(QStringLiteral("signInFieldToggle"));
        toggle_->setFlat(true);
        toggle_->setCursor(Qt::PointingHandCursor);
        toggle_->setFixedSize(36, 36);
        toggle_->setIconSize(QSize(22, 22));
        connect(toggle_, &QPushButton::clicked, this, [this] { setObscured(!obscured_); });
        row->addWidget(toggle_);
    }
    column->addLayout(row);

    error_ = new QLabel(this);
    error_->setTextFormat(Qt::PlainText);
    error_->setObjectName(QStringLiteral("signInFieldError"));
    error_->setStyleSheet(QStringLiteral("color: #E5484D; font-size: 12px;"));
    error_->setWordWrap(true);
    error_->hide();
    column->addWidget(error_);
    setObscured(obscured_);
}

QString SignInField::text() const { return field_->text(); }

void SignInField::setObscured(bool obscured) {
    obscured_ = obscured;
    field_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    if (toggle_) {
        toggle_->setIcon(signInToggleIcon(obscured));
        toggle_->setProperty("toggleImage", obscured ? QStringLiteral("show_toggle") : QStringLiteral("hide_toggle"));
    }
}

bool SignInField::validate() {
    const std::optional<QString> message = validator_ ? validator_(field_->text()) : std::nullopt;
    setError(message.value_or(QString()));
    return !message;
}

void SignInField::setError(const QString& message) {
    error_->setText(message);
    error_->setVisible(!message.isEmpty());
}

QString SignInField::error() const { return error_->text(); }

bool validateSignInFields(std::initializer_list<SignInField*> fields) {
    bool valid = true;
    for (SignInField* field : fields) valid = field->validate() && valid;
    return valid;
}

void paintSignInBackground(QWidget* page) {
    page->setAutoFillBackground(true);
    QPalette background = page->palette();
    background.setColor(QPalette::Window, QColor(0xFFF7F8FCu));
    page->setPalette(background);
}

QFrame* signInCard(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("signInCard"));
    card->setStyleSheet(QStringLiteral("QFrame#signInCard { background: #FFFFFF; border: 1px solid #E6E7EF;"
                                       " border-radius: 16px; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);
    return card;
}

QWidget* signInHeading(const QString& title, const QString& subtitle, QLabel** titleLabel, QWidget* parent) {
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("signInHeading"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* head = new QLabel(title, block);
    head->setObjectName(QStringLiteral("signInTitle"));
    head->setStyleSheet(QStringLiteral("color: #161747; font-size: 24px; font-weight: 700;"));
    auto* sub = new QLabel(subtitle, block);
    sub->setObjectName(QStringLiteral("signInSubtitle"));
    sub->setStyleSheet(QStringLiteral("color: #737491; font-size: 14px;"));
    sub->setWordWrap(true);
    column->addWidget(head);
    column->addWidget(sub);
    if (titleLabel) *titleLabel = head;
    return block;
}

SignInBlock::SignInBlock(QWidget* heading, QWidget* form, QWidget* parent) : QWidget(parent), heading_(heading) {
    setObjectName(QStringLiteral("signInBlock"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(16);
    card_ = signInCard(this);
    card_->layout()->addWidget(form);
    column_->addWidget(heading_);
    column_->addWidget(card_);
    place();
}

bool SignInBlock::headingInCard() const { return placed_ == 1; }

void SignInBlock::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void SignInBlock::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    place();
}

void SignInBlock::place() {
    const int inCard = zt_core::ContextExt::isLarge(this) ? 1 : 0;
    if (inCard == placed_) return;
    placed_ = inCard;
    auto* cardColumn = static_cast<QVBoxLayout*>(card_->layout());
    column_->removeWidget(heading_);
    cardColumn->removeWidget(heading_);
    if (inCard) {
        heading_->setParent(card_);
        cardColumn->insertWidget(0, heading_);
    } else {
        heading_->setParent(this);
        column_->insertWidget(0, heading_);
    }
    heading_->show();
}

SignInTopBar::SignInTopBar(QWidget* page, const QString& title, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("signInTopBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 0);
    close_ = zt_widgets::crossButton([this] { zt_core::AppNavigator::pop(page_); }, this);
    close_->setObjectName(QStringLiteral("signInClose"));
    row->addWidget(close_);
    if (!title.isEmpty()) {
        auto* label = new QLabel(title, this);
        label->setObjectName(QStringLiteral("signInTopBarTitle"));
        label->setStyleSheet(QStringLiteral("color: #161747; font-size: 18px; font-weight: 600;"));
        row->addWidget(label);
    }
    row->addStretch(1);
}

void SignInTopBar::refresh() {
    const zt_core::Navigator* navigator = zt_core::Navigator::of(page_);
    close_->setVisible(navigator && navigator->canPop());
}

void SignInTopBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

QWidget* signInProgress(QWidget* parent) {
    QWidget* busy = zt_widgets::CommonStates::loading(parent);
    busy->setObjectName(QStringLiteral("signInProgress"));
    return busy;
}

QPushButton* signInLink(const QString& text, const QString& objectName, QWidget* parent) {
    auto* link = new QPushButton(text, parent);
    link->setObjectName(objectName);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { color: #0090F0; font-size: 14px; font-weight: 600; border: none;"
                                       " background: transparent; padding: 2px; }"));
    return link;
}

}  // namespace rodi

#include "moc_sign_in_form.cpp"
