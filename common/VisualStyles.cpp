/*
 * Owns one uxtheme handle: Open replaces it, drawing and measuring use it, and without one they
 * return FALSE or a zero size.
 */
#include "common/VisualStyles.h"

#include "framework/core/String.h"

#include <string>

BOOL CGRZVisualStyles::Open(HWND hwnd, const char* classList)
{
    // Closing first means a failed Open leaves no earlier theme behind, so IsAvailable then
    // reports FALSE.
    Close();
    if (!classList || !::IsThemeActive())
        return FALSE;
    m_theme = ::OpenThemeData(hwnd, ToWide(classList).c_str());
    return m_theme != nullptr;
}

void CGRZVisualStyles::Close()
{
    if (m_theme)
        ::CloseThemeData(m_theme);
    m_theme = nullptr;
}

BOOL CGRZVisualStyles::DrawBackground(HDC dc, int part, int state, const RECT& rect) const
{
    return m_theme && SUCCEEDED(::DrawThemeBackground(m_theme, dc, part, state, &rect, nullptr));
}

SIZE CGRZVisualStyles::GetPartSize(HDC dc, int part, int state) const
{
    SIZE size = {0, 0};
    if (m_theme && FAILED(::GetThemePartSize(m_theme, dc, part, state, nullptr, TS_TRUE, &size)))
        size = {0, 0};
    return size;
}
