/*
 * Holds one table of colours, the system ones first and a few blended from them behind, and works
 * out which visual-style scheme is active. The single instance fills the table when it is first
 * asked for, and GetColor then answers from that copy. A changed system colour or theme therefore
 * shows once RefreshColors has run again.
 */
#include "common/ColorManager.h"

#include <uxtheme.h>

#include <cwchar>

CGRZColorManager& CGRZColorManager::Instance()
{
    static CGRZColorManager manager;
    return manager;
}

CGRZColorManager::CGRZColorManager()
{
    RefreshColors();
}

COLORREF CGRZColorManager::GetColor(int index) const
{
    if (index < 0 || index >= colorCount)
        return 0;
    return m_colors[index];
}

void CGRZColorManager::RefreshColors()
{
    for (int index = 0; index < colorFirstExtended; ++index)
        m_colors[index] = ::GetSysColor(index);

    // The blends read the entries the loop above has just copied, so they must come after it.
    COLORREF face = m_colors[COLOR_3DFACE];
    COLORREF shadow = m_colors[COLOR_3DSHADOW];
    COLORREF window = m_colors[COLOR_WINDOW];
    COLORREF highlight = m_colors[COLOR_HIGHLIGHT];
    m_colors[colorHeaderShadow] = BlendColors(shadow, face, 0.3);
    m_colors[colorHotFace] = BlendColors(highlight, window, 0.7);
    m_colors[colorPressedFace] = BlendColors(highlight, window, 0.5);
    m_colors[colorSeparator] = BlendColors(shadow, window, 0.4);

    m_lunaScheme = ReadLunaScheme();
}

COLORREF CGRZColorManager::BlendColors(COLORREF a, COLORREF b, double t)
{
    // The cast drops the fraction: shadow 128 blended towards window 255 by 0.4 gives 178.8,
    // stored as 178.
    auto channel = [t](int x, int y) { return static_cast<int>(x - t * (x - y)); };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

int CGRZColorManager::ReadLunaScheme()
{
    if (!::IsThemeActive() || !::IsAppThemed())
        return lunaNone;

    wchar_t path[MAX_PATH] = {};
    wchar_t colorName[MAX_PATH] = {};
    if (FAILED(::GetCurrentThemeName(path, MAX_PATH, colorName, MAX_PATH, nullptr, 0)))
        return lunaNone;
    const wchar_t* fileName = std::wcsrchr(path, L'\\');
    fileName = fileName ? fileName + 1 : path;

    if (_wcsicmp(fileName, L"luna.msstyles") == 0)
    {
        if (_wcsicmp(colorName, L"NormalColor") == 0)
            return lunaBlue;
        if (_wcsicmp(colorName, L"HomeStead") == 0)
            return lunaOlive;
        if (_wcsicmp(colorName, L"Metallic") == 0)
            return lunaSilver;
        // Luna with a colour scheme other than these three counts as unknown.
        return lunaNone;
    }
    if (_wcsicmp(fileName, L"royale.msstyles") == 0)
        return lunaRoyale;
    if (_wcsicmp(fileName, L"aero.msstyles") == 0)
        return lunaAero;
    return lunaNone;
}
