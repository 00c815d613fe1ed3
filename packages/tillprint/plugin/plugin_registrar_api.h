/* The embedding library's side of a plug-in registration, as the runner that
 * loads the library hands it over: a registrar handle whose first member is
 * the table of the embedding functions the plug-in calls. The library links
 * nothing of the runner; every call goes through this table. Plain C. */
#ifndef TILLPRINT_PLUGIN_REGISTRAR_API_H_
#define TILLPRINT_PLUGIN_REGISTRAR_API_H_

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TillprintDesktopMessenger* TillprintDesktopMessengerRef;
typedef struct TillprintDesktopMessageResponseHandle TillprintDesktopMessageResponseHandle;

/* One message received on a channel. */
typedef struct {
    size_t struct_size;
    const char* channel;
    const uint8_t* message;
    size_t message_size;
    const TillprintDesktopMessageResponseHandle* response_handle;
} TillprintDesktopMessage;

typedef void (*TillprintDesktopMessageCallback)(TillprintDesktopMessengerRef messenger,
                                                const TillprintDesktopMessage* message, void* user_data);

struct TillprintDesktopPluginRegistrar;
typedef struct TillprintDesktopPluginRegistrar* TillprintDesktopPluginRegistrarRef;
typedef void (*TillprintDesktopOnPluginRegistrarDestroyed)(TillprintDesktopPluginRegistrarRef registrar);

typedef struct {
    TillprintDesktopMessengerRef (*registrar_get_messenger)(TillprintDesktopPluginRegistrarRef registrar);
    void (*registrar_set_destruction_handler)(TillprintDesktopPluginRegistrarRef registrar,
                                              TillprintDesktopOnPluginRegistrarDestroyed callback);
    void (*messenger_set_callback)(TillprintDesktopMessengerRef messenger, const char* channel,
                                   TillprintDesktopMessageCallback callback, void* user_data);
    /* Answers a received message once; a null data of size 0 is the empty reply. */
    int (*messenger_send_response)(TillprintDesktopMessengerRef messenger,
                                   const TillprintDesktopMessageResponseHandle* handle, const uint8_t* data,
                                   size_t data_length);
    /* While false the reply path drops answers (the engine is going away). */
    int (*messenger_is_available)(TillprintDesktopMessengerRef messenger);
} TillprintDesktopEmbedderApi;

/* The runner's registrar: the table first, then whatever the runner keeps. */
struct TillprintDesktopPluginRegistrar {
    const TillprintDesktopEmbedderApi* api;
};

#ifdef __cplusplus
}
#endif

#endif /* TILLPRINT_PLUGIN_REGISTRAR_API_H_ */
