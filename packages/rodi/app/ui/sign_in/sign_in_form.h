#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QIcon>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace rodi {

// The pieces every merchant sign-in page is made of: the labelled field with
// its validation message, the flat card, the heading block, the top bar with
// the close control and the spinner that stands in for a busy button.

using SignInValidator = std::function<std::optional<QString>(const QString&)>;

// The password toggle's picture: what a press does (reveal while hidden).
QIcon signInToggleIcon(bool obscured);
// A field's leading picture, an asset path of the program's own.
QIcon signInFieldIcon(const QString& assetPath);

// Label, line edit and the message under it; an obscured field has a
// show/hide toggle after it.
class SignInField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString hint;
        bool obscured = false;
        SignInValidator validator;  // none: always valid
    };
    SignInField(const QString& label, Options options, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return field_; }
    QLabel* label() const { return label_; }
    QLabel* errorLabel() const { return error_; }
    QPushButton* toggle() const { return toggle_; }
    QString text() const;
    // Whether the text is hidden now (true at first for an obscured field).
    bool isObscured() const { return obscured_; }
    void setObscured(bool obscured);
    // Runs the validator and shows its message (or none); true when valid.
    bool validate();
    void setError(const QString& message);
    QString error() const;

private:
    QLineEdit* field_ = nullptr;
    QLabel* label_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* toggle_ = nullptr;
    SignInValidator validator_;
    bool obscured_ = false;
};

// The light page colour every sign-in page stands on.
void paintSignInBackground(QWidget* page);

// A flat white card with rounded corners; its layout is the returned frame's.
QFrame* signInCard(QWidget* parent = nullptr);

// The title in large bold type and the subtitle under it.
QWidget* signInHeading(const QString& title, const QString& subtitle, QLabel** titleLabel = nullptr,
                       QWidget* parent = nullptr);

// The heading and the form of a sign-in page: on a large window one card
// holds both; otherwise the heading stands above the card with the form.
class SignInBlock : public QWidget {
    Q_OBJECT
public:
    SignInBlock(QWidget* heading, QWidget* form, QWidget* parent = nullptr);
    QFrame* card() const { return card_; }
    bool headingInCard() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place();

    QWidget* heading_;
    QFrame* card_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    int placed_ = -1;  // 1: in the card, 0: above it, -1: not yet
};

// A transparent bar whose leading close control ("signInClose") is shown while
// the page's navigator can go back; it closes the page. With a title it shows it.
class SignInTopBar : public QWidget {
    Q_OBJECT
public:
    SignInTopBar(QWidget* page, const QString& title = QString(), QWidget* parent = nullptr);
    QPushButton* closeButton() const { return close_; }
    // Shows the close control when the page can be closed.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* page_;
    QPushButton* close_ = nullptr;
};

// The list's busy view, named "signInProgress", where a busy button stood.
QWidget* signInProgress(QWidget* parent = nullptr);

// A link-styled button.
QPushButton* signInLink(const QString& text, const QString& objectName, QWidget* parent = nullptr);

// Every field valid? Each shows its own message.
bool validateSignInFields(std::initializer_list<SignInField*> fields);

}  // namespace rodi
