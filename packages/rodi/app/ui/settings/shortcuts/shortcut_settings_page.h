#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/config/rodi_shortcuts.h"
#include "zt_core/shortcuts/app_shortcut.h"

class QVBoxLayout;

namespace zt_core {
class AppShortcutManager;
}

namespace rodi {

// The grey label of a shortcut's combination, "Ctrl + Shift + C".
class ShortcutKeyChip : public QFrame {
    Q_OBJECT
public:
    explicit ShortcutKeyChip(const QString& label, QWidget* parent = nullptr);
    QString text() const { return text_; }

private:
    QString text_;
};

// One shortcut: icon, label and description, the key chip and the reset
// button. A click or Enter/Space anywhere but the reset button edits it.
class ShortcutRow : public QFrame {
    Q_OBJECT
public:
    ShortcutRow(const zt_core::AppShortcut& shortcut, const ShortcutCatalogueEntry& entry, bool hasEntry,
                QWidget* parent = nullptr);
    const QString& shortcutId() const { return id_; }
    // The icon stem drawn ("keyboard" for an id without an entry).
    const QString& iconName() const { return icon_; }
    ShortcutKeyChip* chip() const { return chip_; }

signals:
    void editRequested(const QString& id);
    void resetRequested(const QString& id);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString id_;
    QString icon_;
    ShortcutKeyChip* chip_ = nullptr;
};

// A group's capital header over its card of rows.
class ShortcutGroupSection : public QWidget {
    Q_OBJECT
public:
    ShortcutGroupSection(ShortcutGroup group, QWidget* parent = nullptr);
    ShortcutGroup group() const { return group_; }
    QVBoxLayout* rowsLayout() const { return rows_; }

private:
    ShortcutGroup group_;
    QVBoxLayout* rows_ = nullptr;
};

// "Keyboard Shortcuts": every shortcut of the one manager by group, each
// given a new combination, reset, or all reset at once. Changes apply at once.
class ShortcutSettingsPage : public QWidget {
    Q_OBJECT
public:
    // A side sheet on medium and wider windows, a page otherwise.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    explicit ShortcutSettingsPage(QWidget* parent = nullptr);
    ShortcutSettingsPage(zt_core::AppShortcutManager* manager, QWidget* parent = nullptr);

    std::vector<ShortcutRow*> rows() const;
    ShortcutRow* row(const QString& id) const;
    // The section headers in order ("CART", …).
    QStringList groupHeaders() const;
    // The group a shortcut is listed under.
    static ShortcutGroup groupOf(const QString& id);

private:
    void build();
    void rebuild();
    QCoro::Task<void> edit(QString id);
    void confirmResetAll();

    QPointer<zt_core::AppShortcutManager> manager_;
    QVBoxLayout* sections_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace rodi
