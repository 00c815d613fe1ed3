#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace rodi {

class SendDsrCubit;

// The bottom sheet that has the sales report of a period e-mailed. Until the
// recipient mode is known it shows a progress indicator. A holder of
// "ENABLE_SEND_DSR_APP" types addresses ("," or ";" at the end, or Enter,
// makes a chip) and picks remembered ones from the suggestions under the
// field (arrows and Enter, or a tap); anyone else sees the chain's brand
// e-mail read-only and can send only to it. Send commits the typed address
// first and sends to the chips; success says so and closes, a failure shows
// the message under the field and keeps the chips.
class SendDsrSheet : public QWidget {
    Q_OBJECT
public:
    // Opens the sheet over the page of `context` with a new SendDsrCubit;
    // done when the sheet closes. A blank `deviceID` is the report of all devices.
    static QCoro::Task<void> navigate(QWidget* context, QString deviceID, QString fromDate, QString storeID,
                                      QString toDate);

    // The cubit becomes the sheet's child.
    SendDsrSheet(QString deviceID, QString fromDate, QString storeID, QString toDate, SendDsrCubit* cubit,
                 QWidget* parent = nullptr);

    const QStringList& recipients() const { return recipients_; }
    const std::optional<QString>& inputError() const { return inputError_; }
    const std::optional<QString>& sendError() const { return sendError_; }
    bool resolving() const { return resolving_; }
    bool editable() const { return editable_; }
    QLineEdit* input() const { return input_; }
    QListWidget* suggestionList() const { return suggestions_; }
    SendDsrCubit* cubit() const { return cubit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> resolvePermissionAndBrandEmail();
    void buildRecipientsField(QWidget* page);
    void buildActions();
    bool canSend() const;
    void onSendPressed();
    // With no address: the typed text. False when the text was refused.
    // `emptyField` false leaves the field alone (a separator emptied it).
    bool commitInput(std::optional<QString> address = std::nullopt, bool emptyField = true);
    void clearInputErrorOnTyping();
    // Puts an address refused after its separator emptied the field back at
    // the field's front, after those of the same burst already put back.
    void returnToField(const QString& address);
    void removeChip(const QString& address);

    bool sending() const;
    void render();
    void rebuildChips();
    void fitContent();
    void refreshSuggestions();
    void hideSuggestions();
    void onState();

    QString deviceID_;
    QString fromDate_;
    QString storeID_;
    QString toDate_;
    SendDsrCubit* cubit_;

    QStringList recipients_;
    std::optional<QString> inputError_;
    // The refused addresses put back at the field's front, until the cashier
    // edits the field.
    QString returned_;
    bool returning_ = false;
    std::optional<QString> sendError_;
    bool resolving_ = true;
    bool editable_ = true;
    std::optional<QString> brandEmail_;
    QStringList history_;

    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLineEdit* fixedField_ = nullptr;
    QWidget* chips_ = nullptr;
    QLineEdit* input_ = nullptr;
    QListWidget* suggestions_ = nullptr;
    QLabel* inputErrorLine_ = nullptr;
    QLabel* sendErrorLine_ = nullptr;
    QWidget* actions_ = nullptr;
    QWidget* sendProgress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* send_ = nullptr;
};

}  // namespace rodi
