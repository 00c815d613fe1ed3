#pragma once

#include <optional>

#include <QList>
#include <QObject>

#include "zt_core/shortcuts/app_shortcut.h"
#include "zt_core/shortcuts/shortcut_repository.h"

namespace zt_core {

// The current key combinations of all actions: the defaults with the stored
// re-bindings applied. Every change is stored at once and announced by changed().
// No two shortcuts share a combination: stored re-bindings that collide are
// undone when read (and the repair stored).
class AppShortcutManager : public QObject {
    Q_OBJECT
public:
    AppShortcutManager(QList<AppShortcut> defaults, ShortcutRepository repository, QObject* parent = nullptr);
    ~AppShortcutManager() override;

    // The most recently constructed manager still alive, for code with none
    // at hand (the confirm dialog, the developer-page key).
    static AppShortcutManager* current();

    QList<AppShortcut> shortcuts() const { return active_; }
    const QList<AppShortcut>& defaults() const { return defaults_; }
    std::optional<AppShortcut> byId(const QString& id) const;

    // Rebinds one shortcut; refused (false, nothing changes) when another
    // shortcut holds the combination or the id is unknown.
    bool update(const QString& id, quint64 key, bool shift, bool alt);
    // Back to the default; refused (false, nothing changes) when another
    // shortcut holds the default now, as update refuses it.
    bool resetOne(const QString& id);
    void resetAll();
    // Whether another action than `exceptId` already has this combination.
    bool hasConflict(quint64 key, bool shift, bool alt, const QString& exceptId = QString()) const;

signals:
    void changed();

private:
    void persist();

    QList<AppShortcut> defaults_;
    QList<AppShortcut> active_;
    ShortcutRepository repository_;
};

}  // namespace zt_core

namespace zt_core {

// The combination that opens the developer page: the current manager's
// binding of "open_developer_page", else Ctrl + Shift + 0.
AppShortcut developerPageShortcut();

}  // namespace zt_core
