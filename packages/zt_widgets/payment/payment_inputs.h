#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QFrame>

#include "zt_core/models/sale/global_types_pojo.h"
#include "zt_core/utils/validation/text_input_formatter.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace zt_widgets {

class ObservableText;

// The amount row of a tender's accept sheet: the label and a 100-wide amount
// field bound to the caller's text. Typing keeps the leading amount with at
// most two decimals (12.345 leaves 12.34; a sign or a letter is dropped), then
// the caller's own filters (a refund's upper limit).
class PayableAmount : public QFrame {
    Q_OBJECT
public:
    PayableAmount(const QString& label, bool readOnly, ObservableText* amount,
                  zt_core::InputFormatters extraFormatters = {}, QWidget* parent = nullptr);
    QLineEdit* field() const { return field_; }

private:
    QLineEdit* field_;
};

// A card tender's details: the transaction number, the last four digits (or,
// with the store's card terminals, the terminal used) and the card type.
class InputCardTransactionDetails : public QFrame {
    Q_OBJECT
public:
    InputCardTransactionDetails(ObservableText* transactionNumber, ObservableText* lastFourDigits,
                                std::vector<zt_core::CardTypes> cardTypes, ObservableText* cardType,
                                std::optional<std::vector<QString>> posDevices = std::nullopt,
                                QWidget* parent = nullptr);
    QComboBox* cardTypeBox() const { return cardTypes_; }

private:
    QComboBox* cardTypes_ = nullptr;
};

// A cheque's number, bank and date, read by the accept sheet when the tender
// is accepted; an empty field or no picked date reads as none.
class InputChequeAdditionalDetails : public QFrame {
    Q_OBJECT
public:
    explicit InputChequeAdditionalDetails(QWidget* parent = nullptr);
    std::optional<QString> chequeNumber() const;
    std::optional<QString> bankName() const;
    // "2025-03-05T00:00:00": the day at midnight.
    std::optional<QString> chequeDate() const;
    // Picks a date as the picker does (today first, five years either way).
    void setChequeDate(const QDate& date);
    static QString formatDate(const QDate& date);  // 05/03/2025

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickDate();

    QLineEdit* number_;
    QLineEdit* bank_;
    QLabel* dateText_;
    QWidget* dateBox_;
    std::optional<QDate> date_;
};

// The wallet type of a wallet tender, none until one is chosen.
class InputWalletAdditionalDetails : public QFrame {
    Q_OBJECT
public:
    explicit InputWalletAdditionalDetails(std::vector<zt_core::WalletTypes> walletTypes, QWidget* parent = nullptr);
    const std::optional<QString>& selectedWalletType() const { return walletType_; }
    QComboBox* walletTypeBox() const { return box_; }

private:
    QComboBox* box_;
    std::optional<QString> walletType_;
};

}  // namespace zt_widgets
