// A value of an IFR expression. A string is held as its text, so evaluating uses up no HII string ids.
#pragma once

#include "uefi/ifr.h"

struct ExpressionValue {
    IfrType Type = IfrType::Other; // undefined
    UINT64 Number = 0;
    String Text;

    static ExpressionValue OfNumber(UINT64 number, IfrType type = IfrType::Uint64) { return {type, number}; }
    static ExpressionValue OfBoolean(bool value) { return {IfrType::Boolean, value ? 1U : 0U}; }
    static ExpressionValue OfText(StringView text) { return {IfrType::String, 0, String{text}}; }

    bool IsUndefined() const { return Type >= IfrType::Other; }
    bool IsInteger() const { return Type <= IfrType::Uint64; }
    bool IsBoolean() const { return Type == IfrType::Boolean; }
    bool IsString() const { return Type == IfrType::String; }
    // What the arithmetic accepts: integers, booleans, times and dates.
    bool IsNumber() const { return Type <= IfrType::Date; }
    bool IsTrue() const { return IsNumber() && Number != 0; }

    bool operator==(const ExpressionValue&) const = default;
};
