// CGRZVisualStyles: one visual-styles theme class ("HEADER", "BUTTON", ...) opened
// through uxtheme. When the styles are off, or the class has no theme, Open fails and
// the caller draws its classic look instead.
#pragma once

#include <windows.h>
#include <uxtheme.h>

class CGRZVisualStyles
{
public:
    CGRZVisualStyles() = default;
    CGRZVisualStyles(const CGRZVisualStyles&) = delete;
    CGRZVisualStyles& operator=(const CGRZVisualStyles&) = delete;
    ~CGRZVisualStyles() { Close(); }

    // Attributes
    BOOL IsAvailable() const { return m_theme != nullptr; }
    HTHEME GetHandle() const { return m_theme; }

    // Operations
    // Closes the theme held and opens the class's theme; FALSE when it is unavailable.
    BOOL Open(HWND hwnd, const char* classList);
    void Close();
    BOOL DrawBackground(HDC dc, int part, int state, const RECT& rect) const;
    // The part's true size; (0, 0) without a theme.
    SIZE GetPartSize(HDC dc, int part, int state) const;

private:
    HTHEME m_theme = nullptr;
};
