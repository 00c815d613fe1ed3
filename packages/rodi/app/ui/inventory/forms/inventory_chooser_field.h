#pragma once

#include <functional>

#include <QLineEdit>
#include <QString>

class QLabel;
class QVBoxLayout;

namespace rodi {

// A field that takes no typing: a click anywhere on it, or Enter or Space
// while it has the focus, opens its chooser. The trailing icon says which
// (a calendar, a down arrow).
class InventoryChooserField : public QLineEdit {
    Q_OBJECT
public:
    InventoryChooserField(const QString& placeholder, const QString& iconName, std::function<void()> onTap,
                          QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onTap_;
};

namespace inventory_form {

// A white rounded card; its fields go into `body`.
QWidget* card(QVBoxLayout*& body, QWidget* parent);
// A field's caption above it.
QLabel* caption(const QString& text, QWidget* parent);
// A red message line, hidden while empty.
QLabel* errorLine(const QString& objectName, QWidget* parent);
void showError(QLabel* line, const QString& message);

}  // namespace inventory_form

}  // namespace rodi
