// CGRZColorManager: the colours the drawing code of the program shares. It keeps a copy
// of the system colours, a few colours derived from them for the flat header looks, and
// which Windows XP colour scheme the visual styles use, all read again by RefreshColors
// (at start-up and whenever the system colours change).
#pragma once

#include <windows.h>

#include <array>

class CGRZColorManager
{
public:
    // Colours past the system ones, derived from them. Indexes below colorFirstExtended
    // are the system's COLOR_xxx.
    enum ExtendedColor
    {
        colorFirstExtended = 30,
        colorHeaderShadow = 30, // bottom edge of flat column headers
        colorHotFace = 31,      // face of the element under the mouse
        colorPressedFace = 33,  // face of a pressed element
        colorSeparator = 39,    // lines between flat column headers
        colorCount = 40
    };

    // The Windows XP visual-style colour schemes the drawing code knows.
    enum LunaScheme
    {
        lunaNone = 0, // visual-style colours are not in use, or the scheme is unknown
        lunaBlue = 1,
        lunaOlive = 2,
        lunaSilver = 3,
        lunaRoyale = 4,
        lunaAero = 5
    };

    // The program's one colour manager.
    static CGRZColorManager& Instance();

    // Attributes
    // A system colour (COLOR_xxx) or an extended colour as of the last refresh; black
    // for an index out of range.
    COLORREF GetColor(int index) const;
    // The scheme of the visual styles in use, lunaNone when they are off or unknown.
    int GetLunaScheme() const { return m_forcedScheme >= 0 ? m_forcedScheme : m_lunaScheme; }
    // Makes every caller see this scheme whatever the system uses; -1 follows the system.
    void SetForcedLunaScheme(int scheme) { m_forcedScheme = scheme; }

    // Operations
    // Reads the system colours and the visual-style scheme again.
    void RefreshColors();
    // Each channel of a moved by t of the way towards b (a − t × (a − b), truncated):
    // t = 0 gives a, t = 1 gives b.
    static COLORREF BlendColors(COLORREF a, COLORREF b, double t);

private:
    CGRZColorManager();
    CGRZColorManager(const CGRZColorManager&) = delete;
    CGRZColorManager& operator=(const CGRZColorManager&) = delete;

    // Implementation
    static int ReadLunaScheme();

    std::array<COLORREF, colorCount> m_colors{}; // system colours, then the extended ones; stale until RefreshColors
    int m_lunaScheme = lunaNone;                  // as read by the last refresh
    int m_forcedScheme = -1;
};
