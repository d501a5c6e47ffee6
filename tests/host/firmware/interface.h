// What every service of the host firmware is built from: protocol members bound to C++ members, and the two-step
// protocol of "tell me the size, then fill my buffer".
#pragma once

#include "uefi/result.h"

#include <cstring>
#include <string>
#include <vector>

namespace host {

using ByteVector = std::vector<UINT8>;

// A protocol's record, with the object that serves it.
template <typename Protocol>
struct Interface : Protocol {
    Interface(void* owner, const Protocol& members) : Protocol{members}, Owner{owner} {}
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    void* Owner;
};

// `Bind<&Class::Member>::Call` is a protocol member that takes `self` and passes the other arguments to the owner.
template <auto Member>
struct Bind;

template <typename Class, typename Return, typename... Arguments, Return (Class::*Member)(Arguments...)>
struct Bind<Member> {
    template <typename Protocol>
    static Return EFIAPI Call(Protocol* self, Arguments... arguments) {
        return (static_cast<Class*>(static_cast<Interface<Protocol>*>(self)->Owner)->*Member)(arguments...);
    }
};

// Ends the process: the code under test did something that would corrupt or hang a real machine.
[[noreturn]] void Fatal(const std::string& reason);

// Sets `*size` to the size of `data`, and copies it when the caller's size was enough.
EFI_STATUS CopyOut(Bytes data, UINTN* size, void* buffer);

// A copy in pool memory, which the receiver frees; nullptr when the pool refuses.
void* PoolCopy(Bytes data);

template <typename Char>
Bytes BytesWithTerminator(const std::basic_string<Char>& text) {
    return ElementBytes(std::span{text.c_str(), text.size() + 1});
}

inline ByteVector ToVector(Bytes data) {
    return {data.begin(), data.end()};
}

inline void Append(ByteVector& target, Bytes data) {
    target.insert(target.end(), data.begin(), data.end());
}

} // namespace host
