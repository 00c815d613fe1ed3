#pragma once

#include <algorithm>

#include <QString>
#include <QStringList>

namespace zt_database {

// How a code finds its rows. A scanned code names one barcode: a code that
// matches none exactly (a burst read short, a mistyped label) must not be
// taken for every product whose barcode contains it. Codes typed to search
// may fall back to the containing rows.
enum class BarcodeMatch { exactThenContaining, exactOnly };

// The spellings under which the catalogue may hold the very code that was
// read: the code as read, in capitals and in small letters (a scanner typing
// with Caps Lock on inverts the case of a code with letters), and, for a
// 12- to 14-digit trade item number, the same number with the leading zeros
// of its other lengths (a scanner set to send the 12-digit form of a product
// the back office keeps as 13 digits, or the reverse). Each names one item;
// none is a part of another code.
inline QStringList sameBarcodeForms(const QString& code) {
    QStringList forms{code};
    const auto add = [&forms](const QString& form) {
        if (!forms.contains(form)) forms << form;
    };
    add(code.toUpper());
    add(code.toLower());
    const bool digits = std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits && code.size() >= 12 && code.size() <= 14) {
        qsizetype zeros = 0;
        while (zeros < code.size() && code.at(zeros) == u'0') ++zeros;
        const QString number = code.mid(zeros);
        for (const qsizetype length : {12, 13, 14}) {
            if (number.size() <= length) add(QString(length - number.size(), u'0') + number);
        }
    }
    return forms;
}

// "?, ?, ..." for the forms, to bind in an IN list.
inline QString barcodeFormPlaceholders(const QStringList& forms) {
    QStringList marks;
    for (qsizetype i = 0; i < forms.size(); ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

}  // namespace zt_database
