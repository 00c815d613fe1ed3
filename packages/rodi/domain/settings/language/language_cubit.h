#pragma once

// The interface language the cashier picks from the store's list: only the
// languages the message catalogue knows are offered.

#include <optional>
#include <variant>
#include <vector>

#include <QPointer>
#include <QString>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/locale/language_option.h"
#include "zt_core/locale/language_prefs.h"

namespace zt_core {
class LocaleCubit;
}

namespace rodi {

struct LanguageLoading {};
struct LanguageLoaded {
    std::vector<zt_core::LanguageOption> options;  // in the stored list's order
    std::optional<QString> selectedCode;
};
using LanguageState = std::variant<LanguageLoading, LanguageLoaded>;

// The catalogue's language codes ("ar" … "te"), taken once from its locales.
bool isSupportedLanguageCode(const QString& code);

class LanguageCubit : public zt_core::Cubit<LanguageState> {
    Q_OBJECT
public:
    LanguageCubit(zt_core::LanguagePrefs prefs, zt_core::LocaleCubit* locale, QObject* parent = nullptr);

    // The stored list without the codes the catalogue cannot show ("in" reads
    // as "id", codes are matched with their case), and the stored choice.
    void load();
    // Stores the choice and the interface locale in one write, then switches
    // the locale and reads the list again.
    void select(const QString& code);

private:
    zt_core::LanguagePrefs prefs_;
    QPointer<zt_core::LocaleCubit> locale_;
};

}  // namespace rodi
