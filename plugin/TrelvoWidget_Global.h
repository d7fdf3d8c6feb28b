#pragma once

// Symbols a host needs when it links TrelvoWidget_Plugin directly. The library is built with hidden
// visibility, so only what carries this mark (and Qt's two plugin entry points) is exported.
#if defined(_WIN32)
#if defined(TRELVO_BUILDING_LIBRARY)
#define TRELVO_EXPORT __declspec(dllexport)
#else
#define TRELVO_EXPORT __declspec(dllimport)
#endif
#else
#define TRELVO_EXPORT __attribute__((visibility("default")))
#endif
