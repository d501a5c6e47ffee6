// Forms for tests, fuzz seeds and benchmarks, written as nested calls. The encodings are spelled out here on purpose,
// apart from the engine's own field table.
#pragma once

#include "uefi/ifr.h"

#include <string_view>
#include <vector>

namespace ifr {

using Code = std::vector<UINT8>;

inline void Append(Code& code, const Code& more) {
    code.insert(code.end(), more.begin(), more.end());
}

// The C++ type decides the width and the bytes go in as they lie in memory, so callers write
// UINT16{0}: a bare 0 would take four bytes.
template <PlainData T>
void Append(Code& code, const T& field) {
    const Bytes bytes = BytesOf(field);
    code.insert(code.end(), bytes.begin(), bytes.end());
}

// Fields and pieces of code, one after another.
template <typename... Parts>
Code Join(const Parts&... parts) {
    Code code;
    (Append(code, parts), ...);
    return code;
}

template <typename... Fields>
Code Op(IfrOp op, const Fields&... fields) {
    Code code = Join(op, UINT8{0}, fields...);
    // The length covers the two header bytes, so an opcode without fields has 2 and Number has 10.
    // It must stay below 0x80, as the top bit of this byte marks a scope.
    code[1] = code.size();
    return code;
}

// The first opcode of `opener` opens a scope that ends after `content`.
template <typename... Content>
Code Scope(Code opener, const Content&... content) {
    // Just the scope bit changes. The length still covers the opener alone, not the content or the
    // END.
    opener[1] |= 0x80;
    return Join(opener, content..., Op(IfrOp::End));
}

inline Code Ascii(std::string_view text) {
    return Join(Code{text.begin(), text.end()}, UINT8{0});
}

inline Code Package(const Code& opcodes) {
    // The low 24 bits hold the length including this header of 4 bytes, the top 8 the package
    // type: 10 bytes of opcodes give 0x0200000E.
    return Join(static_cast<UINT32>(0x02000000 | (opcodes.size() + 4)), opcodes);
}

// The first two strings of a package list, so lists of test texts begin with a title and a help
// text.
constexpr UINT16 FORM_SET_TITLE = 1;
constexpr UINT16 FORM_SET_HELP = 2;

template <typename... Content>
Code FormSet(const EFI_GUID& guid, const Content&... content) {
    // The UINT8{1} is the number of class GUIDs that follow.
    return Scope(Op(IfrOp::FormSet, guid, FORM_SET_TITLE, FORM_SET_HELP, UINT8{1}, EFI_HII_PLATFORM_SETUP_FORMSET_GUID),
                 content...);
}

template <typename... Content>
Code Form(UINT16 id, const Content&... content) {
    return Scope(Op(IfrOp::Form, id, UINT16{0}), content...);
}

inline Code VarStore(UINT16 id, const EFI_GUID& guid, std::string_view name, UINT16 size) {
    return Op(IfrOp::VarStore, guid, id, size, Ascii(name));
}

// Here the id comes before the GUID, unlike in VarStore. The default attributes, 7, are
// non-volatile, boot service and runtime access.
inline Code EfiVarStore(UINT16 id, const EFI_GUID& guid, std::string_view name, UINT16 size, UINT32 attributes = 7) {
    return Op(IfrOp::VarStoreEfi, id, guid, attributes, size, Ascii(name));
}

inline Code NameValueStore(UINT16 id, const EFI_GUID& guid) {
    return Op(IfrOp::VarStoreNameValue, id, guid);
}

// Store 0 means that there is no varstore. For a name/value store, Offset holds the string id of
// the name instead.
struct Question {
    UINT16 Id = 0;
    UINT16 Store = 0;
    UINT16 Offset = 0;
    UINT8 Flags = 0;
    UINT16 Prompt = 0;
    UINT16 Help = 0;
};

template <typename... Fields>
Code Ask(IfrOp op, const Question& question, const Fields&... fields) {
    return Op(op, question.Prompt, question.Help, question.Id, question.Store, question.Offset, question.Flags,
              fields...);
}

// The base-2 logarithm of the width: 1, 2, 4 and 8 bytes give 0, 1, 2 and 3. Half the size is
// right up to 4 bytes, but would give 4 for 8.
template <typename T>
constexpr UINT8 SIZE_BITS = sizeof(T) == 8 ? 3 : sizeof(T) / 2;

template <typename T = UINT8>
Code Numeric(const Question& question, T minimum = 0, T maximum = static_cast<T>(-1)) {
    // The default maximum, -1 cast to T, is the largest value of an unsigned type. The step is 1.
    return Ask(IfrOp::Numeric, question, SIZE_BITS<T>, minimum, maximum, T{1});
}

template <typename T = UINT8, typename... Content>
Code OneOf(const Question& question, const Content&... content) {
    // The three zeros stand for minimum, maximum and step, which take up room even though the
    // options define the values.
    return Scope(Ask(IfrOp::OneOf, question, SIZE_BITS<T>, T{}, T{}, T{}), content...);
}

inline Code Checkbox(const Question& question, UINT8 flags = 0) {
    return Ask(IfrOp::Checkbox, question, flags);
}

inline Code StringQuestion(const Question& question, UINT8 minimum, UINT8 maximum) {
    return Ask(IfrOp::String, question, minimum, maximum, UINT8{0});
}

template <typename... Content>
Code OrderedList(const Question& question, UINT8 containers, const Content&... content) {
    return Scope(Ask(IfrOp::OrderedList, question, containers, UINT8{0}), content...);
}

// `more` is the question id, formset and device path of the longer kinds.
template <typename... More>
Code Ref(const Question& question, UINT16 formId, const More&... more) {
    return Ask(IfrOp::Ref, question, formId, more...);
}

inline Code Subtitle(UINT16 prompt) {
    return Op(IfrOp::Subtitle, prompt, UINT16{0}, UINT8{0});
}

// std::type_identity_t keeps T from being deduced from the value: Option(0, 3) has a one-byte
// value, and Option<UINT16>(0, 3) two bytes.
template <typename T = UINT8>
Code Option(UINT16 text, std::type_identity_t<T> value, UINT8 flags = 0) {
    return Op(IfrOp::OneOfOption, text, flags, SIZE_BITS<T>, value);
}

// The width need not match that of the question, which lets tests give a one-byte question an
// eight-byte default.
template <typename T = UINT8>
Code Default(UINT16 id, std::type_identity_t<T> value) {
    return Op(IfrOp::Default, id, SIZE_BITS<T>, value);
}

inline Code EqIdVal(UINT16 question, UINT16 value) {
    return Op(IfrOp::EqIdVal, question, value);
}

// Pushes 64 bits whatever the value, so small operands need no type of their own.
inline Code Number(UINT64 value) {
    return Op(IfrOp::Uint64, value);
}

// The expression has to come directly after the opener. What follows it in the scope is what it
// governs.
template <typename... Content>
Code SuppressIf(const Code& expression, const Content&... content) {
    return Scope(Op(IfrOp::SuppressIf), expression, content...);
}

template <typename... Content>
Code GrayOutIf(const Code& expression, const Content&... content) {
    return Scope(Op(IfrOp::GrayOutIf), expression, content...);
}

} // namespace ifr
