#pragma once

#include <optional>

#include <QColor>
#include <QPushButton>

#include "zt_core/theme/text_styles.h"

class QLabel;

namespace zt_core {

class InlineShortcutChip;

struct PrimaryButtonOptions {
    std::optional<int> width;   // none: as wide as the parent lets it
    int height = 45;
    std::optional<QColor> color;  // none: the theme's primary
    int radius = 12;
    QString shortcutLabel;        // empty: no chip
    std::optional<TextStyle> captionStyle;  // none: white, weight 600
};

// The main action button: flat, filled, rounded, one line of caption. It is
// disabled (grey) until it has a press handler: connect clicked and call
// setEnabled(true), or pass enabled to the constructor.
class PrimaryButton : public QPushButton {
    Q_OBJECT
public:
    PrimaryButton(const QString& caption, bool enabled, const PrimaryButtonOptions& options = {},
                  QWidget* parent = nullptr);

    QString caption() const;
    // A caption that follows the screen (a running price).
    void setCaption(const QString& caption);
    QColor fillColor() const { return fill_; }
    InlineShortcutChip* chip() const { return chip_; }
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();

    QColor fill_;
    int radius_;
    QLabel* captionLabel_ = nullptr;
    InlineShortcutChip* chip_ = nullptr;
    QString fullCaption_;
    QColor captionColor_;
    int captionWeight_ = 600;
};

// One option of a choice shown as buttons: filled orange when selected,
// outlined grey otherwise.
class SingleSelectedOutlinedButton : public QPushButton {
    Q_OBJECT
public:
    SingleSelectedOutlinedButton(const QString& caption, bool isSelected, const QIcon& icon = QIcon(),
                                 QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

private:
    bool selected_;
    QIcon icon_;
};

}  // namespace zt_core
