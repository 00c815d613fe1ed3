#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace zt_widgets {

struct VexalDropdownItem {
    QVariant value;
    QString label;
};

// The design system's single-choice picker: a compact trigger showing the
// chosen label (the hint when no item matches), opening the items as a menu
// under it on wide windows and as a bottom sheet below 600. It holds no
// selection: the caller rebuilds it with the new value after onChanged.
class VexalDropdown : public QWidget {
    Q_OBJECT
public:
    static constexpr int menuWidth = 280;
    static constexpr int menuMaxHeight = 320;

    VexalDropdown(std::vector<VexalDropdownItem> items, QVariant value, std::function<void(const QVariant&)> onChanged,
                  QString hint, std::optional<int> triggerWidth = std::nullopt, QWidget* parent = nullptr);
    ~VexalDropdown() override;

    bool isOpen() const { return menu_ != nullptr; }
    QWidget* menu() const { return menu_; }
    QLabel* triggerLabel() const { return label_; }
    // The trigger's tap: the sheet on a narrow window, else open or close the menu.
    void onTriggerTap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openMenu();
    void closeMenu();
    void openSheet();
    QWidget* buildTiles(QWidget* parent);
    void choose(const QVariant& value);
    void restyle();
    void focusChosenTile(QWidget* tiles);

    std::vector<VexalDropdownItem> items_;
    QVariant value_;
    std::function<void(const QVariant&)> onChanged_;
    QString hint_;
    QLabel* label_ = nullptr;
    QLabel* arrow_ = nullptr;
    QPointer<QWidget> menu_;
    QPointer<QWidget> catcher_;
    QVariantAnimation* open_ = nullptr;
    bool openedByKey_ = false;
    QMetaObject::Connection focusWatch_;
};

}  // namespace zt_widgets
