// What the C++ language and libc++'s headers expect to find in a library.
#include "uefi/memory.h"
#include "uefi/runtime/halt.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocatePool(std::max<std::size_t>(size, 1));
}

void* operator new(std::size_t size) {
    void* memory = operator new(size, std::nothrow);
    if (memory == nullptr) {
        HaltOnFatalError();
    }
    return memory;
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* memory) noexcept {
    FreePool(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    FreePool(memory);
}

void operator delete[](void* memory) noexcept {
    FreePool(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    FreePool(memory);
}

// The pool aligns to 8 bytes, and whatever holds a std::function needs 16. The block's own address is kept just below
// the object.
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    const auto step = static_cast<UINTN>(alignment);
    auto* block = static_cast<UINT8*>(size + step > size ? AllocatePool(size + step) : nullptr);
    if (block == nullptr) {
        return nullptr;
    }
    UINT8* object = block + (step - reinterpret_cast<UINTN>(block) % step);
    reinterpret_cast<void**>(object)[-1] = block;
    return object;
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    void* memory = operator new(size, alignment, std::nothrow);
    if (memory == nullptr) {
        HaltOnFatalError();
    }
    return memory;
}

void operator delete(void* memory, std::align_val_t) noexcept {
    if (memory != nullptr) {
        FreePool(static_cast<void**>(memory)[-1]);
    }
}

void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
    operator delete(memory, alignment);
}

extern "C" void __cxa_pure_virtual() {
    HaltOnFatalError();
}

const std::nothrow_t std::nothrow{};

void std::__libcpp_verbose_abort(const char*, ...) {
    HaltOnFatalError();
}

// The out-of-line members of shared_ptr's control block. There is one thread, so the counts are plain numbers.
std::__shared_count::~__shared_count() = default;
std::__shared_weak_count::~__shared_weak_count() = default;

void std::__shared_weak_count::__release_weak() noexcept {
    if (__shared_weak_owners_-- == 0) {
        __on_zero_shared_weak();
    }
}

std::__shared_weak_count* std::__shared_weak_count::lock() noexcept {
    if (use_count() == 0) {
        return nullptr;
    }
    __add_shared();
    return this;
}

const void* std::__shared_weak_count::__get_deleter(const std::type_info&) const noexcept {
    return nullptr;
}

// The headers leave these instances to the library.
template class std::basic_string<char>;
template std::string std::operator+(const char*, const std::string&);

template <class Compare, class Iterator>
void std::__sort(Iterator first, Iterator last, Compare) {
    std::make_heap(first, last);
    std::sort_heap(first, last);
}
template void std::__sort<std::__less<UINT8>&>(UINT8*, UINT8*, std::__less<UINT8>&);
template void std::__sort<std::__less<UINT16>&>(UINT16*, UINT16*, std::__less<UINT16>&);
template void std::__sort<std::__less<UINT32>&>(UINT32*, UINT32*, std::__less<UINT32>&);
template void std::__sort<std::__less<UINT64>&>(UINT64*, UINT64*, std::__less<UINT64>&);
template void std::__sort<std::__less<int>&>(int*, int*, std::__less<int>&);
