#ifndef TILLPRINT_PLUGIN_C_API_H_
#define TILLPRINT_PLUGIN_C_API_H_

#include "tillprint/plugin/plugin_registrar_api.h"

#if defined(_WIN32)
#ifdef TILLPRINT_PLUGIN_IMPLEMENTATION
#define TILLPRINT_PLUGIN_EXPORT __declspec(dllexport)
#else
#define TILLPRINT_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define TILLPRINT_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the plug-in with the runner's registrar: the "tillprint" channel
 * answers "getPlatformVersion". The registrar owns the plug-in from here and
 * destroys it when the runner destroys the registrar. */
TILLPRINT_PLUGIN_EXPORT void TillprintPluginCApiRegisterWithRegistrar(TillprintDesktopPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif /* TILLPRINT_PLUGIN_C_API_H_ */
