#pragma once

// The pieces the sales-document forms share: a white card with a title, a
// field label, a date field that opens the picker when tapped, and the
// message line under a field.

#include <functional>
#include <optional>

#include <QLineEdit>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace zt_widgets {
class PrimaryFilledButton;
}

namespace rodi::sales_form {

QWidget* card(const QString& title, QVBoxLayout*& body, QWidget* parent);

// The frame of a form page: the side-sheet header, a scrolling column and
// a bottom bar holding the primary button `saveLabel` that runs `onSave`.
struct FormPage {
    QWidget* content = nullptr;
    QVBoxLayout* column = nullptr;
    QVBoxLayout* bar = nullptr;
    zt_widgets::PrimaryFilledButton* save = nullptr;
};
FormPage buildFormPage(QWidget* page, const QString& objectName, const QString& title, const QString& subtitle,
                       const QString& saveName, std::function<void()> onSave);
QLabel* fieldLabel(const QString& text, QWidget* parent);
QLabel* errorLine(QWidget* parent);
void showError(QLabel* line, const std::optional<QString>& message);

// Read-only; a click anywhere on it, or Enter or Space while it has the
// focus, runs `onTap`.
class TapDateField : public QLineEdit {
    Q_OBJECT
public:
    TapDateField(const QString& placeholder, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onTap_;
};

}  // namespace rodi::sales_form
