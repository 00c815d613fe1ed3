#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/settings/shortcuts/shortcut_capture.h"
#include "zt_core/shortcuts/app_shortcut.h"

class QLabel;

namespace zt_widgets {
class PrimaryFilledButton;
}

namespace rodi {

// What the recording dialog hands back: Ctrl is implied.
struct RecordedShortcut {
    quint64 key = 0;  // a logical key
    bool shift = false;
    bool alt = false;
};

// Answers whether (logical key, shift, alt) is held by another shortcut.
using ShortcutConflictCheck = std::function<bool(quint64, bool, bool)>;

// The box that takes every key while it has the focus (Tab, Enter and Escape
// included): the events reach it through the focus, never through a global hook.
class ShortcutCaptureBox : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutCaptureBox(QWidget* parent = nullptr);

signals:
    void keyEvent(QKeyEvent* event, bool* handled);

protected:
    bool event(QEvent* event) override;
};

// "Set shortcut for "<label>"": Ctrl with one key, optionally Shift and/or
// Alt; Save only for a captured combination without an error.
class RecordShortcutDialog : public QWidget {
    Q_OBJECT
public:
    // Completes with the combination saved, none when cancelled or dismissed.
    static QCoro::Task<std::optional<RecordedShortcut>> show(QWidget* context, ShortcutConflictCheck isTaken,
                                                             zt_core::AppShortcut shortcut);
    RecordShortcutDialog(ShortcutConflictCheck isTaken, const zt_core::AppShortcut& shortcut, QWidget* parent = nullptr);

    const ShortcutCaptureState& capture() const { return state_; }
    QString shownCombination() const;
    QString errorText() const;
    // The note under the box that a combination without Shift does not act
    // while typing; empty while it is not shown.
    QString typingNote() const;
    bool canSave() const;
    ShortcutCaptureBox* captureBox() const { return box_; }

private:
    void onKey(QKeyEvent* event, bool* handled);
    void saveNow();
    void render();

    ShortcutConflictCheck isTaken_;
    ShortcutCaptureState state_;
    quint64 capturedKey_ = 0;  // the logical key of state_.key
    ShortcutCaptureBox* box_ = nullptr;
    QLabel* combination_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* typingNote_ = nullptr;
    zt_widgets::PrimaryFilledButton* save_ = nullptr;
};

}  // namespace rodi
