// Every case of this suite prints or previews on the default printer. Without one, the
// platform's "Command failed." box would wait for a click until the suite times out:
// the suite fails at once instead, saying why. The printer is asked for as the print
// commands ask for it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>

namespace
{
class DefaultPrinterRequired : public ::testing::Environment
{
public:
    void SetUp() override
    {
        PRINTDLGA defaults = {};
        defaults.lStructSize = sizeof(defaults);
        defaults.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
        BOOL found = ::PrintDlgA(&defaults);
        if (defaults.hDC)
            ::DeleteDC(defaults.hDC);
        ::GlobalFree(defaults.hDevMode);
        ::GlobalFree(defaults.hDevNames);
        ASSERT_TRUE(found && defaults.hDC)
            << "No default printer to print on: start CUPS with the cups-pdf queue \"PDF\" as the default "
               "printer (./scripts/run-tests.sh does), then run the printing tests again.";
    }
};

const ::testing::Environment* const defaultPrinterRequired =
    ::testing::AddGlobalTestEnvironment(new DefaultPrinterRequired);
} // namespace
