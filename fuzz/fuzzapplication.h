// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

class DialogDismisser;

// The one QApplication of a fuzzer's run, offscreen and never deleted, with a
// DialogDismisser installed on it; the offscreen platform's warnings quietened.
DialogDismisser* startFuzzApplication(const char* name);

// Aborts, naming what broke, which libFuzzer reports as a crash with its input.
void require(bool condition, const char* what);
