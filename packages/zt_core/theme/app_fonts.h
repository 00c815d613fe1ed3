#pragma once

#include <QStringList>

namespace zt_core {

// The bundled Poppins family. DejaVu Sans stays behind it for the characters
// Poppins lacks and for a build whose resources failed to load.
struct AppFonts {
    static constexpr const char* family = "Poppins";
    static constexpr const char* fallback = "DejaVu Sans";

    // Registers the bundled font files once per process; true when Poppins is
    // available afterwards.
    static bool ensureLoaded();
    static QStringList families() { return {QString::fromLatin1(family), QString::fromLatin1(fallback)}; }
};

}  // namespace zt_core
