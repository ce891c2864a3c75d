// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// A program that enters the sandbox first thing, as the reader does, and then
// ends through exit(): its exit handlers, and in sanitizer builds the leak
// check, run behind the walls. Run by tst_sandbox as
//
//   sandbox-exit-inside <socket fd> clean|leak
//
// with the socket's other end held by its parent. It exits with 0 when all
// went well, 4 when the sandbox could not be entered, 2 for wrong arguments.
#include "sandbox.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

__attribute__((noinline)) void leakBlock()
{
    void* block = std::malloc(4000);
    // Used, so that the allocation stays, and then forgotten.
    asm volatile("" : : "r"(block) : "memory");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const int socket = std::atoi(argv[1]);
    const bool leak = std::strcmp(argv[2], "leak") == 0;
    std::string error;
    if (!Zentiq::Sandbox::enterSandbox(socket, error)) {
        const std::string line = "sandbox-exit-inside: " + error + "\n";
        (void)!::write(STDERR_FILENO, line.data(), line.size());
        return 4;
    }
    // Large enough to be mapped, small enough to come from the heap.
    std::free(std::malloc(1 << 20));
    std::free(std::malloc(100));
    if (leak)
        leakBlock();
    return 0;
}
