#pragma once

#include <optional>

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace zt_widgets {

// Several e-mail addresses in one field: each committed address is a chip
// with a remove cross, and the box after the chips takes the next one (a
// "," or ";" typed at its end, or Enter, commits it). The caller's line edit
// (the external controller, never owned here) always holds the committed
// addresses joined by ","; text the caller sets there is read back into
// chips. Addresses are drawn as plain text.
class MultiEmailTextField : public QWidget {
    Q_OBJECT
public:
    MultiEmailTextField(QLineEdit* external, const QString& label, const QString& info, QWidget* parent = nullptr);

    // The external text read as addresses: split at ",", trimmed, empties dropped.
    static QStringList parseEmails(const QString& text);

    const QStringList& emails() const { return emails_; }
    QLineEdit* inputBox() const { return input_; }
    std::optional<QString> inputError() const { return error_; }
    // The form's check: only the text still in the box is judged.
    std::optional<QString> validate() const;
    // A different external controller: the chips follow it from now on.
    void setExternal(QLineEdit* external);

    // What a commit of this text does (Enter, or the text before a delimiter).
    void commitEmail(const QString& text);
    void removeEmail(const QString& email);

private:
    void parseExternal();
    void syncExternal();
    void rebuildChips();
    void showError(std::optional<QString> error);
    void onInputEdited(const QString& text);

    QPointer<QLineEdit> external_;
    QStringList emails_;
    QLineEdit* input_ = nullptr;
    QWidget* chips_ = nullptr;
    QLabel* errorLine_ = nullptr;
    std::optional<QString> error_;
    bool syncing_ = false;
};

}  // namespace zt_widgets
