#pragma once

namespace rodi {

// Registers the application's own pictures (the splash screens) once; a
// static library's resources need it before their first use.
void ensureRodiAssets();

}  // namespace rodi
