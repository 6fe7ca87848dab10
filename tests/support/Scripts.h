// Names in several scripts, as UTF-8 (the programs' code page) and as UTF-16, for the
// tests of text that is not ASCII: two-byte letters with case (Polish, Greek, Cyrillic),
// three-byte ideographs, a four-byte emoji (a surrogate pair in UTF-16) and letters with
// combining accents (a letter and its mark make one character).
#pragma once

struct ScriptSample
{
    const char* script;
    const char* text;
    const wchar_t* wide;
};

inline constexpr ScriptSample kScriptSamples[] = {
    {"Polish", u8"Łukasz Żółć", L"Łukasz Żółć"},
    {"Greek", u8"Δημήτρης", L"Δημήτρης"},
    {"Cyrillic", u8"Иван Петров", L"Иван Петров"},
    {"Japanese", u8"山田太郎", L"山田太郎"},
    {"Emoji", u8"Party 🎉 time", L"Party 🎉 time"},
    {"Combining", u8"Jose\u0301 Mari\u0301a", L"Jose\u0301 Mari\u0301a"},
};
