#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/settings/language/language_cubit.h"
#include "zt_widgets/buttons/buttons.h"

class QLabel;
class QVBoxLayout;

namespace rodi {

// One language of the list: the native name, the English one under it when it
// differs, "Shown in English until translated" for a language without texts,
// and the check ring. Enter or Space chooses it; Up and Down move along the list.
class LanguageTile : public zt_widgets::LaidOutButton {
    Q_OBJECT
public:
    LanguageTile(const zt_core::LanguageOption& option, bool selected, QWidget* parent = nullptr);
    const QString& code() const { return code_; }
    bool isMarked() const { return selected_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString code_;
    bool selected_ = false;
};

// "Select Language": the store's languages the catalogue knows; a choice is
// stored and applied at once, and the dialog and the page it was opened from close.
class LanguageSelectionDialog : public QWidget {
    Q_OBJECT
public:
    // Over the root's locale holder and the locator's language preferences;
    // completes when the dialog closes.
    static QCoro::Task<void> show(QWidget* context);
    LanguageSelectionDialog(LanguageCubit* cubit, QWidget* parent = nullptr);

    LanguageCubit& cubit() const { return *cubit_; }
    std::vector<LanguageTile*> tiles() const;
    // The centred text of an empty list, empty otherwise.
    QString emptyText() const;

private:
    void render();
    void choose(const QString& code);

    LanguageCubit* cubit_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace rodi
