// Writes the country table of the phone pickers (see ../gen-country-table):
// every ISO 3166-1 country that has an international dial code, in the order
// of its English name, with its name in its own language.
//   gen_country_table ISO_3166_1_JSON > packages/zt_core/utils/country_table_data.inc

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <QCollator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QString>

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

namespace {

struct Row {
    QString name, nativeName, alpha2, alpha3, dialCode, flag;
};

// A C++ string literal of UTF-8 text; non-ASCII bytes as escapes, so the
// generated file reads the same in every editor.
std::string literal(const QString& text) {
    std::string out = "\"";
    bool lastWasEscape = false;
    for (const unsigned char c : text.toUtf8()) {
        if (c < 0x80) {
            if (lastWasEscape && std::isxdigit(c)) out += "\" \"";
            if (c == '"' || c == '\\') out += '\\';
            out += static_cast<char>(c);
            lastWasEscape = false;
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
            lastWasEscape = true;
        }
    }
    return out + "\"";
}

// The members of the shared North American code dial by their own area code
// ("+1684"); the United States and Canada, which have many, keep "+1".
QString dialCodeOf(const std::string& region) {
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    const int code = util->GetCountryCodeForRegion(region);
    if (code == 0) return {};
    QString dial = QStringLiteral("+%1").arg(code);
    if (code == 1 && region != "US" && region != "CA") {
        PhoneNumber example;
        if (util->GetExampleNumber(region, &example)) {
            std::string national;
            util->GetNationalSignificantNumber(example, &national);
            dial += QString::fromStdString(national.substr(0, 3));
        }
    }
    return dial;
}

// How many territories have a locale of the language.
int territoriesOf(QLocale::Language language) {
    std::set<QLocale::Territory> seen;
    for (const QLocale& l : QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory))
        seen.insert(l.territory());
    return static_cast<int>(seen.size());
}

// The name in the country's own main language: Qt's locale of the territory,
// unless that is a language of this territory alone (Qt picks Cornish for the
// United Kingdom, Cherokee for the United States) while a wider language is
// spoken there too; English where Qt knows none.
QString nativeNameOf(const QString& alpha2, const QString& english) {
    const QLocale::Territory territory = QLocale::codeToTerritory(alpha2);
    if (territory == QLocale::AnyTerritory) return english;
    QLocale locale(QLocale::AnyLanguage, territory);
    if (locale.territory() != territory) return english;
    if (territoriesOf(locale.language()) == 1) {
        int widest = 1;
        for (const QLocale& candidate : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, territory)) {
            const int reach = territoriesOf(candidate.language());
            if (reach > widest) {
                widest = reach;
                locale = candidate;
            }
        }
    }
    const QString native = locale.nativeTerritoryName();
    return native.isEmpty() ? english : native;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_country_table ISO_3166_1_JSON\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "gen_country_table: cannot read %s\n", argv[1]);
        return 1;
    }
    const QJsonArray countries = QJsonDocument::fromJson(file.readAll()).object().value("3166-1").toArray();
    std::vector<Row> rows;
    for (const auto& item : countries) {
        const QJsonObject c = item.toObject();
        Row row;
        row.alpha2 = c.value("alpha_2").toString();
        row.alpha3 = c.value("alpha_3").toString();
        row.name = c.value("common_name").toString(c.value("name").toString());
        row.flag = c.value("flag").toString();
        row.dialCode = dialCodeOf(row.alpha2.toStdString());
        if (row.dialCode.isEmpty()) continue;  // no telephone service of its own
        row.nativeName = nativeNameOf(row.alpha2, row.name);
        rows.push_back(row);
    }
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return collator.compare(a.name, b.name) < 0; });
    if (rows.empty()) {
        std::fprintf(stderr, "gen_country_table: no country read\n");
        return 1;
    }
    std::printf("// Generated by scripts/gen-country-table from Debian's iso-codes and libphonenumber; do not edit.\n");
    std::printf("// English name, own-language name, two- and three-letter code, dial code, flag.\n");
    for (const Row& r : rows) {
        std::printf("{%s, %s, \"%s\", \"%s\", \"%s\", %s},\n", literal(r.name).c_str(), literal(r.nativeName).c_str(),
                    qPrintable(r.alpha2), qPrintable(r.alpha3), qPrintable(r.dialCode), literal(r.flag).c_str());
    }
    return 0;
}
