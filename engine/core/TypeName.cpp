/*
 * Turns a std::type_info into readable text by demangling its name and, for the short form,
 * scanning for the outermost identifier; it also hands out the per-type numbers.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace Engine {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the buffer with malloc, so the pointer must release it with free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    // Keep the outermost name only; a template becomes Name`N as in the usual runtime's short names.
    std::size_t depth = 0, args = 0, start = 0;
    std::string outer;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') {
            if (depth == 0) {
                outer = full.substr(start, i - start);
                args = 1;
            }
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (c == ',' && depth == 1) {
            // Commas count only at depth 1: Foo<A,Bar<B,C>> has one there, giving Foo`2.
            ++args;
        } else if (c == ':' && depth == 0) {
            start = i + 1;
        }
    }
    if (outer.empty()) return full.substr(start);
    return outer + "`" + std::to_string(args);
}

TypeId NextTypeId() {
    // Counting starts at 1; the atomic keeps two threads from drawing the same id.
    static std::atomic<TypeId> next{1};
    return next++;
}

}  // namespace Engine
