/*
 * Defines an inline enterSandbox that ignores its arguments and returns true.
 */
#pragma once
#include <string>
namespace Zentiq::Sandbox {
inline bool enterSandbox(int, std::string&) { return true; }
}
