// A value or the status that says why there is none, and the means to pass a failure up.
#pragma once

#include "uefi/status.h"

#include <expected>
#include <utility>

// A function returns either its value or, as it stands, an error status: `return EFI_NOT_FOUND;`.
template <typename T>
class [[nodiscard]] Result : public std::expected<T, EFI_STATUS> {
public:
    using std::expected<T, EFI_STATUS>::expected;

    constexpr Result(EFI_STATUS error) : std::expected<T, EFI_STATUS>{std::unexpect, error} {}

    constexpr EFI_STATUS Status() const { return this->has_value() ? EFI_SUCCESS : this->error(); }
};

// Says that a failure here changes nothing for the caller.
template <typename T>
constexpr void Ignore(const T& /*result*/) {}

namespace detail {

constexpr bool Failed(EFI_STATUS status) {
    return IsError(status);
}
constexpr EFI_STATUS ErrorOf(EFI_STATUS status) {
    return status;
}
constexpr void ValueOf(EFI_STATUS /*status*/) {}

template <typename T>
constexpr bool Failed(const Result<T>& result) {
    return !result.has_value();
}
template <typename T>
constexpr EFI_STATUS ErrorOf(const Result<T>& result) {
    return result.error();
}
template <typename T>
constexpr T&& ValueOf(Result<T>& result) {
    return std::move(*result);
}

} // namespace detail

// Evaluates a Result or an EFI_STATUS. On an error the enclosing function, which returns either kind, returns that
// error; otherwise this is the Result's value.
#define TRY(...)                                                                                                       \
    ({                                                                                                                 \
        auto tried = (__VA_ARGS__);                                                                                    \
        if (::detail::Failed(tried)) [[unlikely]] {                                                                    \
            return ::detail::ErrorOf(tried);                                                                           \
        }                                                                                                              \
        ::detail::ValueOf(tried);                                                                                      \
    })
