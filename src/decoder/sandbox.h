#pragma once
// The helper's sandbox: once it holds its file and its memory file, the
// kernel lets it do only what drawing a metafile needs.

namespace lumivex::decoder {

/// Installs a seccomp filter on this process (and any thread it starts).
/// Allowed from then on: reading and writing descriptors already open,
/// memory, threads, time, signals to itself, sizing the memory file
/// (descriptor `memoryFile`), and opening files for reading only (libwmf and
/// fontconfig open font files when text is first drawn). Anything else ends
/// the process with SIGSYS: opening a file for writing or creating one,
/// sockets, new processes, running programs. False when the kernel refused
/// the filter.
bool enterSandbox(int memoryFile);

} // namespace lumivex::decoder
