// CGRZPrintOptions: the print settings of a view: margins in the locale's unit
// (thousandths of an inch, else hundredths of a millimetre), the page header and
// footer, and grayscale printing. Reference counted; it owns its header and footer.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/windows/Geometry.h"

#include <windows.h>

class CDC;
class CGRZPrintPageHeaderFooter;

class CGRZPrintOptions : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZPrintOptions)
public:
    CGRZPrintOptions();
    ~CGRZPrintOptions() override;

    // Attributes
    // Left, top, right and bottom margins in the locale's unit.
    const CRect& GetMargins() const { return m_margins; }
    void SetMargins(const RECT& margins) { m_margins = margins; }
    BOOL GetGrayscalePrinting() const { return m_grayscalePrinting; }
    void SetGrayscalePrinting(BOOL grayscale) { m_grayscalePrinting = grayscale; }
    // Lightness added to the grey, used clamped to 0..255.
    int GetGrayscaleLightness() const { return m_grayscaleLightness; }
    void SetGrayscaleLightness(int lightness) { m_grayscaleLightness = lightness; }
    CGRZPrintPageHeaderFooter* GetPageHeader() const { return m_pageHeader; }
    CGRZPrintPageHeaderFooter* GetPageFooter() const { return m_pageFooter; }

    // Overridables
    // Whether the locale measures in inches (LOCALE_IMEASURE is not 0).
    virtual BOOL UsesInches();
    virtual CRect GetMarginsHimetric();
    // The margins in the DC's logical units; empty without a DC.
    virtual CRect GetMarginsLP(CDC* dc);
    virtual LCID GetActiveLCID();

protected:
    static BOOL LocaleUsesInches(LCID locale);

    CRect m_margins;
    BOOL m_grayscalePrinting = FALSE;
    int m_grayscaleLightness = 0;
    CGRZPrintPageHeaderFooter* m_pageHeader; // owned
    CGRZPrintPageHeaderFooter* m_pageFooter; // owned
};
