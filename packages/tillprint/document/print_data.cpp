/*
 * Names the enumeration values, supplies the shared style sets and decodes pictures for the print
 * document. Each toText overload passes its own name table to one template, which picks the entry
 * by the value's number. The style getters hand out references to constants that are built on
 * first use and live until the program ends. PrintImage::getImage reports failure as an empty
 * result plus a console line, so a bad picture need not stop the rest of a slip.
 */
#include "tillprint/document/print_data.h"

#include <exception>

#include <QBuffer>
#include <QImageReader>

#include "zt_logging/console/developer_console.h"

namespace tillprint {

namespace {

// The value itself is the index into `names`, so a table must list its names in the order of the
// enumerators. A new enumerator needs its name at the same position, or the lookup reads past the
// table.
template <typename E, std::size_t N>
QString enumTextOf(const char* type, E value, const char* const (&names)[N]) {
    return QString::fromLatin1(type) + QLatin1Char('.') + QString::fromLatin1(names[static_cast<std::size_t>(value)]);
}

// Height and width stay at factor 1, and font and code table stay absent.
PrintStyles makeStyles(bool bold, PrintAlign align) {
    PrintStyles styles;
    styles.bold = bold;
    styles.align = align;
    return styles;
}

}  // namespace

QString toText(PrintAlign value) {
    static const char* const names[] = {"left", "center", "right"};
    return enumTextOf("PrintAlign", value, names);
}
QString toText(PrintFontType value) {
    static const char* const names[] = {"fontA", "fontB"};
    return enumTextOf("PrintFontType", value, names);
}
QString toText(PrintSize value) {
    static const char* const names[] = {"mm58", "mm80"};
    return enumTextOf("PrintSize", value, names);
}
QString toText(DeviceType value) {
    static const char* const names[] = {"bluetooth", "usb", "wifi"};
    return enumTextOf("DeviceType", value, names);
}
QString toText(ErrorType value) {
    static const char* const names[] = {"sessionError", "noPrinterError", "invalidPrinterMeta"};
    return enumTextOf("ErrorType", value, names);
}

const PrintStyles& PrintStyles::regularLeft() {
    static const PrintStyles s = makeStyles(false, PrintAlign::left);
    return s;
}
const PrintStyles& PrintStyles::regularCenter() {
    static const PrintStyles s = makeStyles(false, PrintAlign::center);
    return s;
}
const PrintStyles& PrintStyles::regularRight() {
    static const PrintStyles s = makeStyles(false, PrintAlign::right);
    return s;
}
const PrintStyles& PrintStyles::boldLeft() {
    static const PrintStyles s = makeStyles(true, PrintAlign::left);
    return s;
}
const PrintStyles& PrintStyles::boldCenter() {
    static const PrintStyles s = makeStyles(true, PrintAlign::center);
    return s;
}
const PrintStyles& PrintStyles::boldRight() {
    static const PrintStyles s = makeStyles(true, PrintAlign::right);
    return s;
}
const PrintStyles& PrintStyles::plainFontA() {
    // The lambda lets the two extra fields be set before the object becomes const.
    static const PrintStyles s = [] {
        PrintStyles styles = makeStyles(false, PrintAlign::left);
        styles.fontType = PrintFontType::fontA;
        styles.codeTable = QStringLiteral("CP437");
        return styles;
    }();
    return s;
}

// Empty bytes, a null decode result and a thrown std::exception each end in nullopt, with their
// own console text.
std::optional<QImage> PrintImage::getImage() const {
    if (bytes.isEmpty()) {
        zt_logging::debugConsolePrint(QStringLiteral("PrintImage: image bytes are empty"));
        return std::nullopt;
    }
    try {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);  // decides the format by content
        QImage decoded = reader.read();
        if (decoded.isNull()) {
            zt_logging::debugConsolePrint(QStringLiteral("PrintImage: decodeImage returned null"));
            return std::nullopt;
        }
        // The width is forced in both directions: 800 x 400 becomes 200 x 100, and 100 x 50 is
        // enlarged to the same size. Grey conversion comes last, so the smoothing still works on
        // the full colours.
        QImage scaled = decoded.scaledToWidth(200, Qt::SmoothTransformation);
        return scaled.convertToFormat(QImage::Format_Grayscale8);
    } catch (const std::exception& error) {
        zt_logging::debugConsolePrint(QStringLiteral("PrintImage decode error: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

}  // namespace tillprint
