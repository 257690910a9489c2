#pragma once

// How the viewer and its decoder helper (lumivex-decoder) talk. The viewer
// starts the helper for each metafile and each photo of the formats it
// leaves to the helper (photo_kinds.h) as
//
//   lumivex-decoder TASK WIDTH HEIGHT MEMORY CPU_MS PARENT [FAULT]
//
//   TASK      "measure" (the picture's own size) or "draw"
//   WIDTH     the size the drawing must cover; 0 0 for the own size
//   HEIGHT
//   MEMORY    the helper's address-space limit in bytes
//   CPU_MS    its processor-time limit in milliseconds: the helper ends
//             with SIGXCPU once it has used that much processor time
//   PARENT    the viewer's process id: the helper ends when the viewer does
//   FAULT     tests only: "crash", "hang", "memory" or "sleep" makes the
//             helper misbehave that way instead of reading the file;
//             "create-file" or "socket" makes it try that once in its sandbox
//             (which ends it), "shrink" makes it empty the memory file after
//             drawing (which the memory file's seal refuses)
//
// with the file on standard input, a pipe on standard output and, to draw, a
// memory file on descriptor 3 that the helper sizes and fills with the
// pixels (four bytes each, rows without padding); the viewer seals it against
// shrinking. Once the helper has read the file it runs in a seccomp sandbox
// (src/decoder/sandbox.h): no files opened for writing, no sockets, no
// processes. It answers one line:
//
//   picture W H OWN_W OWN_H rgb32|argb32p   the pixels are in the memory file
//   size OWN_W OWN_H
//   refused damaged|too-large|memory|fonts OWN_W OWN_H   (0 0 when unknown)
//
// and exits with status 0. SIGXCPU means its processor time ran out; anything
// else (another signal, another status, no answer, an answer that does not
// parse) is a failure of the helper.

#if defined(__SANITIZE_ADDRESS__)
#define LUMIVEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMIVEX_ADDRESS_SANITIZER 1
#endif
#endif

namespace lumivex::platform::decoder_protocol {

/// Whether the helper holds to the memory limit it is given: a build with
/// the address sanitizer reserves terabytes of address space up front, so its
/// helper runs without the limit (and under the sanitizer's own cap instead).
#ifdef LUMIVEX_ADDRESS_SANITIZER
inline constexpr bool memoryLimited = false;
#else
inline constexpr bool memoryLimited = true;
#endif

inline constexpr int pixelDescriptor = 3;
inline constexpr int argumentCount = 6; // without the fault

inline constexpr const char *measureTask = "measure";
inline constexpr const char *drawTask = "draw";

inline constexpr const char *crashFault = "crash";
inline constexpr const char *hangFault = "hang";
inline constexpr const char *memoryFault = "memory";
inline constexpr const char *sleepFault = "sleep"; // blocks without using processor time
inline constexpr const char *createFileFault = "create-file"; // after entering the sandbox
inline constexpr const char *socketFault = "socket";          // after entering the sandbox
inline constexpr const char *shrinkFault = "shrink";          // empties the memory file after drawing

} // namespace lumivex::platform::decoder_protocol
