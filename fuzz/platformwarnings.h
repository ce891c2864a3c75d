#pragma once

// Drops the offscreen platform's "does not support propagateSizeHints()",
// which it prints for every dialog shown, hundreds of times a second under a
// fuzzer; every other message still reaches stderr, and qFatal still aborts.
void quietenPlatformWarnings();
