#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tillprint {

// The order of the values is the ESC/POS alignment number (0, 1, 2).
enum class PrintAlign { left, center, right };
enum class PrintFontType { fontA, fontB };
enum class PrintSize { mm58, mm80 };
enum class DeviceType { bluetooth, usb, wifi };
// Why a print request failed before anything was sent.
enum class ErrorType { sessionError, noPrinterError, invalidPrinterMeta };

// "PrintAlign.center" and so on: the enumeration's name, a point, the value.
QString toText(PrintAlign value);
QString toText(PrintFontType value);
QString toText(PrintSize value);
QString toText(DeviceType value);
QString toText(ErrorType value);

// A magnification factor; 1 everywhere in the system.
struct PrintTextSize {
    int value = 1;
    bool operator==(const PrintTextSize&) const = default;
};

struct PrintStyles {
    bool bold = false;
    PrintAlign align = PrintAlign::left;
    PrintTextSize height;
    PrintTextSize width;
    // Absent: the printer keeps its current font / code table.
    std::optional<PrintFontType> fontType;
    std::optional<QString> codeTable;

    PrintStyles copyWith(bool newBold) const {
        PrintStyles copy = *this;
        copy.bold = newBold;
        return copy;
    }
    bool operator==(const PrintStyles&) const = default;

    // The shared style sets of every layout.
    static const PrintStyles& regularLeft();
    static const PrintStyles& regularCenter();
    static const PrintStyles& regularRight();
    static const PrintStyles& boldLeft();
    static const PrintStyles& boldCenter();
    static const PrintStyles& boldRight();
    // Font A with the "CP437" code table: the test line of the printer settings.
    static const PrintStyles& plainFontA();
};

struct PrintText {
    QString text;
    PrintStyles styles;
    bool operator==(const PrintText&) const = default;
};

// One cell of a row; `width` in twelfths of the line.
struct PrintColumn {
    QString text;
    PrintStyles styles;
    int width = 12;
    bool operator==(const PrintColumn&) const = default;
};

// Side-by-side cells on a 12-unit grid; the widths of one row add up to 12.
struct PrintRow {
    std::vector<PrintColumn> columns;
    bool dividerAfter = false;
    bool operator==(const PrintRow&) const = default;
};

struct PrintDivider {
    QString character = QStringLiteral("-");
    bool operator==(const PrintDivider&) const = default;
};

// Only the alignment of the styles is used for the three pictures.
struct PrintQR {
    QString data;
    int size = 4;  // module size 1 to 8; any other value prints as 4
    PrintStyles styles;
    bool operator==(const PrintQR&) const = default;
};

struct PrintBarcode {
    QString data;  // Code 128, surrounding blanks removed before encoding
    PrintStyles styles;
    bool operator==(const PrintBarcode&) const = default;
};

struct PrintImage {
    QByteArray bytes;  // an encoded image file (PNG, JPEG, ...)
    PrintStyles styles;

    // The picture ready for printing: 200 pixels wide, the height by the
    // aspect ratio, in grey. None for empty or undecodable bytes; the reason
    // goes to the developer console only.
    std::optional<QImage> getImage() const;
    bool operator==(const PrintImage&) const = default;
};

// Bytes passed to the printer unchanged (the drawer pulse).
struct PrintRawBytes {
    QByteArray bytes;
    bool operator==(const PrintRawBytes&) const = default;
};

// The closed family of sections; the renderer knows exactly these.
using PrintSection = std::variant<PrintText, PrintRow, PrintDivider, PrintQR, PrintBarcode, PrintImage, PrintRawBytes>;

// The device-independent document: no paper width, no printer kind.
struct PrintData {
    std::vector<PrintSection> sections;
    // Feed and cut after the content; every slip but the drawer pulse sets it.
    bool cutPaper = true;
};

}  // namespace tillprint
